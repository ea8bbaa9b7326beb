// The flight plan's controllers, from clearance delivery to the ramp:
// departure, center with its en-route checks, approach, tower and ground.
#include <cmath>
#include <cstring>

#include "core/geo.h"
#include "core/simvars.h"
#include "core/flt.h"
#include "world/atc.h"
#include "world/atc/atc_internal.h"

namespace {

// The user's aircraft is read from slot 0 of flt in every check below.
const flt_struct& user() { return flt[0]; }
// Every controller timer here (the center hand-off and the en-route check) is set from and
// compared with this one running time.
double now() { return sim_time.total_running_time_sec; }

// atc_random(n) gives 0..n-1 for a random value below 32768, so the whole part is 118..134 and the
// fraction is 0..95 in steps of 5; draws of 3 and 9 give 121 and 45.
void append_frequency(char* out) { ATC_frequency_words(out, 118 + atc_random(17), 5 * atc_random(20)); }

// An airport index outside the table names no airport (an empty name)
// rather than reading past the table.
void append_name(char* out, int airport)
{
    char name[TEXT_SIZE] = {};
    if (const airport_record* a = atc_airport(airport)) atc_copy_name(a->name, APT_NAME_SIZE, name);
    UTIL_strcat(out, name);
}

void append_pressure(char* out)
{
    // The simulated pressure is converted from pascals to inches of mercury; atc_append_pressure
    // then picks the altimeter or QNH wording.
    atc_append_pressure(out, sim_physics.earth_pressure_p * static_cast<double>(UNIT.pa_to_inhg));
}

// "<hours> <minutes> Z" of a time of day in seconds.
void append_zulu(char* text, float seconds)
{
    int hours = 0, minutes = 0;
    // Minutes are appended as a plain number, so nine past fourteen reads "14 9 Z".
    UTIL_hours_minutes(seconds, hours, minutes);
    atc_append_int(text, hours);
    UTIL_strcat(text, " ");
    atc_append_int(text, minutes);
    UTIL_strcat(text, " Z");
}

// Says the text and moves the plan on to `phase`, where the next controller
// waits for the pilot to check in.
void hand_off(const char* text, int phase)
{
    atc_speak(text);
    // Setting checkin_expected makes ATC_clearance_and_handoffs skip its timed calls in phases 5
    // and 6 until the pilot calls, and the menu's check-in row shows while it is set.
    atc_state.atc_phase = phase;
    atc_state.atc_checkin_expected = 1;
}

// "CONTACT <destination><unit>" and a frequency, e.g. " TOWER ON ".
void append_contact(char* text, const char* unit)
{
    // With unit " TOWER ON " this gives "CONTACT <destination> TOWER ON " followed by the
    // frequency words.
    UTIL_strcat(text, "CONTACT ");
    append_name(text, atc_state.atc_dest_airport);
    UTIL_strcat(text, unit);
    append_frequency(text);
}

void clearance_delivery(char* text)
{
    atc_state_block& s = atc_state;
    // A start airport index outside the table would read past it; such a
    // departure counts as a field at sea level without a tower instead.
    const airport_record* dep = atc_airport(start_selection.airport_index);
    const int field_ft = dep ? atc_round(dep->elevation * M_TO_FT_DOUBLE) : 0;
    // The filed altitude is rounded to 500 ft, with halves away from zero (4,750 gives 5,000), and
    // written back, so later phrases and the en-route altitude check use the rounded value.
    const int filed = atc_round(s.atc_plan_altitude / 500.0) * 500;
    // The initial altitude is the field elevation plus 2,000 ft, rounded to 500: a 1,300 ft field
    // gives 3,300, which rounds to 3,500.
    s.atc_initial_altitude = atc_round((field_ft + 2000) / 500.0) * 500;
    s.atc_plan_altitude = filed;
    // The initial altitude must sit at least 500 ft under the filed one and within 1,000..10,000.
    // A sea-level field filed at 2,000 gets 1,500; filed at 1,000 it gets 500, raised to 1,000; a
    // 9,000 ft field filed at 11,000 gets 10,500, cut to 10,000.
    if (s.atc_initial_altitude > filed - 500) {
        int initial = filed - 500;
        if (initial < 1000) initial = 1000;
        if (initial > 10000) initial = 10000;
        s.atc_initial_altitude = initial;
    }
    const bool on_ground = user().onground_all != 0;
    const bool towered = dep && dep->tower_flag;
    // Only a departure on the ground at a towered field goes through taxi. Phase 3 then waits for
    // the climb above 200 ft AGL before the call to departure.
    if (on_ground && towered) {
        if (s.atc_plan_option1) {
            UTIL_strcat(text, "CLEARED AS FILED MAINTAIN AT OR BELOW ");
            atc_append_int(text, s.atc_initial_altitude);
            UTIL_strcat(text, " EXPECT ");
            atc_append_int(text, s.atc_plan_altitude);
            UTIL_strcat(text, " 10 MINUTES AFTER DEPARTURE. DEPARTURE WILL BE ON ");
        } else {
            UTIL_strcat(text, "YOU ARE CLEARED AS FILED MAINTAIN AT OR BELOW ");
            atc_append_int(text, s.atc_initial_altitude);
            UTIL_strcat(text, " INITIALLY, EXPECT HIGHER AFTER THAT. DEPARTURE WILL BE ON ");
        }
        append_frequency(text);
        UTIL_strcat(text, " SQUAWK ");
        atc_append_squawk(text);
        UTIL_strcat(text, ", ADVISE WHEN READY TO TAXI.");
        s.atc_phase = 3;
    } else {
        // Every other case goes straight to center in phase 5 with a check-in expected. The
        // option1 ground variant adds a clearance void time 600 s (ten minutes) after now.
        if (on_ground && s.atc_plan_option1) {
            UTIL_strcat(text, "CLEARED AS FILED MAINTAIN AT OR BELOW ");
            atc_append_int(text, s.atc_initial_altitude);
            UTIL_strcat(text, " EXPECT ");
            atc_append_int(text, s.atc_plan_altitude);
            UTIL_strcat(text, " 10 MINUTES AFTER THAT. CONTACT CENTER ON ");
            append_frequency(text);
            UTIL_strcat(text, " WHEN AIRBORNE, SQUAWK ");
            atc_append_squawk(text);
            // A non-finite time would make the hour conversion's integer cast
            // undefined (a garbage time spoken); it reads as 0 instead.
            const float zulu = std::isfinite(sim_time.zulu_time_sec) ? sim_time.zulu_time_sec : 0.0f;
            UTIL_strcat(text, ", TIME NOW ");
            append_zulu(text, zulu);
            UTIL_strcat(text, ", CLEARANCE VOID IF NOT OFF BY ");
            append_zulu(text, zulu + 600.0f);
            UTIL_strcat(text, ".");
        } else if (on_ground) {
            UTIL_strcat(text, "CLEARED AS FILED. CONTACT CENTER ON ");
            append_frequency(text);
            UTIL_strcat(text, " WHEN AIRBORNE. SQUAWK ");
            atc_append_squawk(text);
            UTIL_strcat(text, ".");
        } else {
            UTIL_strcat(text, "CLEARED AS FILED SQUAWK ");
            atc_append_squawk(text);
            UTIL_strcat(text, ", CONTACT CENTER ");
            append_frequency(text);
            UTIL_strcat(text, ".");
        }
        s.atc_checkin_expected = 1;
        s.atc_phase = 5;
    }
    atc_speak(text);
}

void enroute_check(char* text)
{
    atc_state_block& s = atc_state;
    // The next check is scheduled first, 15..30 s ahead, so each return below still leaves a
    // future check. Each check that speaks returns, so one run gives at most one message.
    atc_clearance.atc_enroute_check_time = now() + 15.0 + 15.0 * atc_chance();
    // The approach hand-off: 20 nm at sea level growing to 100 nm at 30,000 ft.
    const double handoff_m = 37040.0 + user().local_y * (185200.0 - 37040.0) / 9144.0;
    // A destination outside the table, or without runways, has no position:
    // no hand-off distance is measured rather than reading past the tables.
    float lat, lon;
    // The hand-off radius grows linearly with local_y. At a local_y of 4,572 m it is 37,040 +
    // 4,572 × 148,160 / 9,144 = 111,120 m (60 nm), measured flat in local x and z from the
    // destination's first runway point.
    if (atc_airport_point(s.atc_dest_airport, lat, lon)) {
        float x, y, z;
        GEO_latlon_to_local(x, y, z, lat, lon, 0.0);
        if (std::hypot(x - user().local_x, z - user().local_z) < handoff_m) {
            append_contact(text, " APPROACH ON ");
            hand_off(text, 6);
            return;
        }
    }
    const int a = atc_round(user().h_ind * M_TO_FT_DOUBLE);
    const int f = s.atc_plan_altitude;
    const double vs = user().vh_ind;
    // Off altitude means more than 200 ft from the plan and not already moving toward it. With a
    // plan of 8,000, a level aircraft at 8,300 ft gets a descend call; one at 8,300 ft with vh_ind
    // below -2 does not.
    if ((a > f + 200 && vs > -2.0) || (a < f - 200 && vs < 2.0)) {
        UTIL_strcat(text, "YOUR FLIGHT PLAN CALLS FOR ");
        atc_append_int(text, f);
        if (s.atc_plan_sir) UTIL_strcat(text, " FEET WHILE ENROUTE, SIR. I WILL NEED YOU TO ");
        if (s.atc_plan_madam) UTIL_strcat(text, " FEET WHILE ENROUTE, MADAM. I WILL NEED YOU TO ");
        UTIL_strcat(text, a < f ? "CLIMB" : "DESCEND");
        UTIL_strcat(text, " AND MAINTAIN THAT ALTITUDE. YOU MAY AMEND YOUR PLAN IF YOU WANT A DIFFERENT ALTITUDE.");
        atc_speak(text);
        return;
    }
    // The speed limit applies when indicated airspeed is above 250 while local_y is below 10,000
    // ft.
    if (user().indicated_airspeed > 250.0f && user().local_y * M_TO_FT_DOUBLE < 10000.0) {
        UTIL_strcat(text, "I WILL NEED YOU TO STAY BELOW 2 5 0 KNOTS WHILE BELOW TEN THOUSAND FEET.");
        atc_speak(text);
        return;
    }
    // Vectors from a traffic advisory are followed, on the next quiet check, by the back-on-course
    // call. That call clears the flag, so only a later check can give new vectors.
    if (atc_clearance.atc_vectors_given) {
        atc_clearance.atc_vectors_given = 0;
        UTIL_strcat(text, "PROCEED BACK ON COURSE TO ");
        append_name(text, s.atc_dest_airport);
        atc_speak(text);
        return;
    }
    // The flag keeps ATC_traffic_advisory's result, and a non-zero result arms the back-on-course
    // call above.
    atc_clearance.atc_vectors_given = ATC_traffic_advisory(1, 1);
}

void approach_clearance(char* text)
{
    atc_state_block& s = atc_state;
    int runway, end, found, localizer;
    ATC_active_runway(s.atc_dest_airport, runway, end, found, localizer, 1);
    // atc_navaid gives null for an index outside its table, so a missing localizer falls through
    // to the spoken clearance.
    const navaid_record* n = found ? atc_navaid(localizer) : nullptr;
    // With option1 and a localizer, the answer is the same request the ILS or LOC pick list would
    // send, chosen by the navaid's kind and carrying its name. The flight plan stays open on this
    // path.
    if (s.atc_plan_option1 && n) {
        char request[TEXT_SIZE];
        char name[TEXT_SIZE];
        atc_copy_name(n->name, APT_NAME_SIZE, name);
        UTIL_strcat3(n->kind == NAV_ILS_LOC ? "REQUEST ILS" : "REQUEST LOC", name, request);
        ATC_handle_request(request);
        return;
    }
    UTIL_strcat(text, s.atc_plan_option1 ? "CLEARED FULL APPROACH OF YOUR CHOICE." : "CLEARED VISUAL APPROACH OF YOUR CHOICE.");
    // A spoken approach clearance clears both flight plan flags.
    s.atc_plan_filed = 0;
    s.atc_plan_active = 0;
    atc_speak(text);
}

bool near_towered_destination()
{
    const airport_record* d = atc_airport(atc_state.atc_dest_airport);
    float lat, lon;
    if (!d || !d->tower_flag || !atc_airport_point(atc_state.atc_dest_airport, lat, lon)) return false;
    // Distance is the hypot of the latitude and longitude differences in degrees, and it must be
    // within 0.2 of the destination's first runway point.
    return std::hypot(user().latitude - lat, user().longitude - lon) < 0.2;
}

}  // namespace

void ATC_clearance_and_handoffs(int pilot_call)
{
    atc_state_block& s = atc_state;
    // The center hand-off timer is only live in phase 4 and reads as far future elsewhere. On
    // entering phase 4, the timed hand-off therefore waits until the pilot's check-in sets the
    // timer.
    if (s.atc_phase != 4) atc_clearance.atc_center_handoff_time = ATC_FAR_FUTURE;
    // While a check-in with center or approach is awaited, no timed call is made. The menu's
    // check-in row clears the flag and calls in with pilot_call 1.
    if ((s.atc_phase == 5 || s.atc_phase == 6) && !pilot_call && s.atc_checkin_expected) return;

    char text[TEXT_SIZE] = {};
    // Every message starts with the callsign, and the phase cases append to it.
    ATC_callsign(text, 1);
    switch (s.atc_phase) {
    case 0: clearance_delivery(text); break;
    case 3:
        if (user().y_agl > 200.0f) {
            UTIL_strcat(text, "CONTACT DEPARTURE.");
            hand_off(text, 4);
        }
        break;
    case 4:
        if (pilot_call) {
            UTIL_strcat(text, "RADAR CONTACT. CLIMB TO ");
            atc_append_int(text, s.atc_plan_altitude);
            UTIL_strcat(text, " APPROVED, PROCEED ON COURSE TO ");
            append_name(text, s.atc_dest_airport);
            UTIL_strcat(text, ".");
            atc_speak(text);
            // The hand-off to center follows 15..45 s after radar contact.
            atc_clearance.atc_center_handoff_time = now() + 15.0 + 30.0 * atc_chance();
        } else if (now() > atc_clearance.atc_center_handoff_time) {
            UTIL_strcat(text, "CONTACT CENTER ");
            append_frequency(text);
            UTIL_strcat(text, ".");
            hand_off(text, 5);
        }
        break;
    case 5:
        if (pilot_call) {
            UTIL_strcat(text, "ROGER PROCEED ON COURSE TO ");
            append_name(text, s.atc_dest_airport);
            UTIL_strcat(text, " ");
            append_pressure(text);
            UTIL_strcat(text, ". ");
            // About three check-ins in ten also get a new squawk.
            if (atc_chance() < 0.3) {
                UTIL_strcat(text, " RESET TRANSPONDER SQUAWK ");
                atc_append_squawk(text);
                UTIL_strcat(text, ".");
            }
            atc_speak(text);
            // En-route checks begin 15..45 s after the check-in.
            atc_clearance.atc_enroute_check_time = now() + 15.0 + 30.0 * atc_chance();
        } else if (now() > atc_clearance.atc_enroute_check_time) {
            enroute_check(text);
        }
        break;
    case 6: {
        if (pilot_call) {
            char answer[TEXT_SIZE];
            // The reply is built on a copy of the callsign. That leaves text holding only the
            // callsign for a tower hand-off in the same run.
            UTIL_strcpy(text, answer);
            approach_clearance(answer);
        }
        // The tower hand-off waits while a request is pending, and it needs a towered destination
        // within 0.2 degrees.
        if (!s.atc_request_pending && near_towered_destination()) {
            append_contact(text, " TOWER ON ");
            hand_off(text, 7);
        }
        break;
    }
    case 7:
        if (pilot_call) {
            // The wind is the first layer's, turned from true to magnetic by adding the variation;
            // the shear direction and speed fill the phrase's last two arguments.
            ATC_wind_phrase(text, atc_trunc(static_cast<double>(sim_weather.wind_direction_degt[0]) +
                                            sim_flightmodel_position.magnetic_variation),
                            atc_trunc(sim_weather.wind_speed_kt[0]), atc_trunc(sim_weather.shear_direction_degt[0]),
                            atc_trunc(sim_weather.shear_speed_kt[0]));
            UTIL_strcat(text, ", CLEARED TO LAND ");
            ATC_runway_name(text, s.atc_dest_airport, 1);
            UTIL_strcat(text, " ");
            append_name(text, s.atc_dest_airport);
            UTIL_strcat(text, ".");
            atc_speak(text);
            s.atc_phase = 8;
        }
        break;
    case 8:
        // Once the aircraft is on the ground below 10 groundspeed, it is sent to a ground
        // frequency of 121 plus 0..90 in steps of 10.
        if (user().onground_all && user().groundspeed < 10.0f) {
            UTIL_strcat(text, "MAKE NEXT TURN-OFF CONTACT GROUND ");
            ATC_frequency_words(text, 121, 10 * atc_random(10));
            UTIL_strcat(text, " WHEN CLEAR.");
            hand_off(text, 9);
        }
        break;
    case 9:
        if (pilot_call) {
            UTIL_strcat(text, "TAXI TO THE RAMP.");
            atc_speak(text);
            // Reaching the ramp clears both flight plan flags.
            s.atc_plan_filed = 0;
            s.atc_plan_active = 0;
        }
        break;
    default: break;
    }
}
