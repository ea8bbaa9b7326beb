// Flight starts of the user's plane: the dispatcher by situation code, what
// every start does first (the selection, advisories, the frame and the launch
// flags) and the start's kept choices. The places are found in
// start_place.cpp and the special situations' in flight_start_special.cpp;
// the common reset that gives every flight a fresh start is in
// start_reset.cpp, its trim in start_trim.cpp, the restart after a crash in
// crash_restart.cpp and the reset of any slot at a point in flight_reset.cpp.
#include "start/flight_start.h"

#include "aircraft/acf_struct.h"
#include "aircraft/launch_flags.h"
#include "core/alert.h"
#include "core/app_mode.h"
#include "core/geo.h"
#include "core/numeric.h"
#include "core/reset_registry.h"
#include "core/simvars.h"
#include "core/flt.h"
#include "world/terrain_query.h"
#include "links/net_slots.h"
#include "links/speech.h"
#include "start/flight_start_internal.h"
#include "world/navdb.h"
#include "world/scene_origin.h"
#include "world/ships.h"

int32_t chosen_navaid = -1;
int32_t& situation_hold_a = launch_flags.mothership_carried;
int32_t& situation_hold_b = launch_flags.tow_attached;
int32_t& situation_hold_c = launch_flags.winch_attached;

// The user's choices for the next starts: kept from start to start.
void FLIGHT_choices_reset() { chosen_navaid = -1; }
ORVELL_RESET(FLIGHT_choices_reset, program);

namespace {

constexpr float NO_SURFACE = -9999.0f;

bool advisory_code(int code)
{
    return code == SIT_CATAPULT || code == SIT_OPEN_WATER || (code >= SIT_AERO_TOW && code <= SIT_MOTHER_SHIP) ||
           code == SIT_CARRIER_APPROACH || code == SIT_FRIGATE_APPROACH || code == SIT_FOREST_FIRE ||
           (code >= SIT_SHUTTLE_FIRST && code <= SIT_SHUTTLE_LAST);
}

// What every start does first: the selection, advisories, the frame centred
// on the airport and the scenery a special situation needs.
void prepare(int code, int place_code, const airport_choice& choice)
{
    if (sim_joystick.eq_cirrusII_app && advisory_code(code))
        FLIGHT_notice("This start is not one the console's approach trainer knows:",
                      "its instruments and lights may not match the situation.", "The start goes on.", "");
    // Of the airport starts only the airport start proper re-centres the
    // frame here: the aero-tow, winch and nearest-runway starts become runway
    // starts after this step (the nearest-runway start centres the frame on
    // its runway itself).
    // An airport without runways has no first runway to centre on (it would be
    // read past the empty list): the frame stays where it is.
    if (code == SIT_AIRPORT && choice.airport && !choice.airport->runways.empty()) {
        const runway_record& first = choice.airport->runways.front();
        SCENE_recenter_origin(first.lat, first.lon);
        SCENE_recenter_origin(first.lat, first.lon);
    }
    // A start at the block's position takes the scenery there first, as an
    // airport start does: placed in the frame of an area far away, the plane
    // would be at the right place only until the next scene build moved the
    // frame under it, to the other side of the planet.
    if (code == SIT_FROM_BLOCK || code == SIT_IN_FLIGHT) {
        float lat, lon;
        FLIGHT_block_latlon(lat, lon);
        SCENE_recenter_origin(lat, lon);
        SCENE_recenter_origin(lat, lon);
    }
    if (code == SIT_CATAPULT &&
        TERRAIN_point_in_area(ship_x[SHIP_CARRIER], ship_y[SHIP_CARRIER], ship_z[SHIP_CARRIER], 0.0f)) {
        float elevation = 0.0f;
        GEO_local_to_latlon(flt[0].latitude, flt[0].longitude, elevation, ship_x[SHIP_CARRIER], ship_y[SHIP_CARRIER],
                            ship_z[SHIP_CARRIER]);
        SCENE_recenter_origin(flt[0].latitude, flt[0].longitude);
        SCENE_recenter_origin(flt[0].latitude, flt[0].longitude);
    }
    FLIGHT_special_scenery(code);
}

// The launch flags of a fresh start.
void launch_state(int code)
{
    airport_surface_height_m = NO_SURFACE;
    airport_surface_valid = 0;
    launch_flags_block& l = launch_flags;
    l.catapult_hold = l.catapult_fired = 0;
    l.catapult_launch_time = 0.0f;
    l.catapult_accel_mss = 0.0f;
    l.arrest_decel = 0.0f;
    l.arrest_engaged = 0;
    l.hook_active = 0;
    l.tow_attached = 0;
    l.winch_attached = 0;
    l.aero_tow_mode = l.tow_situation = code == SIT_AERO_TOW ? 1 : 0;
    l.winch_mode = code == SIT_WINCH ? 1 : 0;
    l.tow_armed = l.aero_tow_mode;
    l.winch_armed = l.winch_mode;
    l.plane1_straight_situation = l.mothership_carried = code == SIT_MOTHER_SHIP ? 1 : 0;
}

}  // namespace

void FLIGHT_block_latlon(float& lat, float& lon)
{
    const situation_start_record& b = situation_start_state;
    lat = UTIL_clamp(finite_or(b.latitude, 0.0f), -90.0f, 90.0f);
    lon = UTIL_wrap_pm180(finite_or(b.longitude, 0.0f));
}

bool FLIGHT_live_peer() { return net_slot_enabled[0] != 0 && net_peer_heard[0] != 0; }

void FLIGHT_notice(const char* l1, const char* l2, const char* l3, const char* l4)
{
    MACIBM_nuke_alert(app_mode, l1, l2, l3, l4, ALERT_NOTICE);
}

void FLIGHT_init_situation(int code, int sub_mode)
{
    // What the flight before put on screen goes with it; the lines of this
    // start follow.
    SOUND_speech_text_reset();
    // A nearest-runway start chooses its runway and centres the frame on it,
    // then starts there as a runway start. It does so before the placement
    // rather than after it: the placement works the runway's point out in the
    // frame of the moment, and centring the frame afterwards would leave that
    // point in the old frame, away from the runway. The steps before the
    // placement read neither the selection nor the frame for these codes.
    if (code >= SIT_NEAREST_RUNWAY_FIRST && code <= SIT_NEAREST_RUNWAY_LAST) FLIGHT_nearest_runway_of_type(code);
    int place_code = code;
    if ((code >= SIT_NEAREST_RUNWAY_FIRST && code <= SIT_NEAREST_RUNWAY_LAST) || code == SIT_AERO_TOW ||
        code == SIT_WINCH) {
        place_code = SIT_AIRPORT;
        sub_mode = SIT_RUNWAY;
    }
    // An airport start's sub-mode from a peer or a plug-in: anything but the
    // four starts is a runway start. Left as it came, the plane would be put
    // on the runway's middle point, keeping the attitude and speed of the
    // flight before.
    if (place_code == SIT_AIRPORT && (sub_mode < SIT_RAMP || sub_mode > SIT_APPROACH_10NM)) sub_mode = SIT_RUNWAY;

    const airport_choice choice = FLIGHT_airport_choice(place_code == SIT_AIRPORT ? sub_mode : SIT_RUNWAY);
    // No airport, or none with a runway or start position for this start:
    // placing the plane would read past the empty list. The plane stays.
    if (place_code == SIT_AIRPORT && !choice.airport) return;
    // An aircraft without wheels (the float plane) cannot take the runway
    // start, and its aero-tow or winch launch could not either: put on the
    // approach, the rope hooked at once (no parking brake is set in the air)
    // and pulled it down to the tow plane standing on the runway 950 ft
    // below, 253 KIAS and 62 degrees nose down on the first frame, then
    // dragged it along the runway on its back. It starts as its runway start
    // does (afloat on the nearest water, or on the approach), with no rope,
    // tow plane or winch, and one line says why.
    const int asked_code = code;
    if ((code == SIT_AERO_TOW || code == SIT_WINCH) && pln[0].acf_gear_type[PART_GEAR_FIRST] == 0) code = SIT_AIRPORT;

    prepare(code, place_code, choice);
    FLIGHT_special_aircraft(code);
    launch_state(code);

    const flt_struct& now = flt[0];
    start_place p{now.local_x, now.local_y, now.local_z, now.theta, now.psi, now.phi, now.groundspeed};
    if (place_code == SIT_AIRPORT) {
        FLIGHT_place_at_airport(code, asked_code, sub_mode, choice, p);
    } else if (code == SIT_FROM_BLOCK || code == SIT_IN_FLIGHT) {
        FLIGHT_place_from_block(p);
    } else if (FLIGHT_is_special_placement(code)) {
        if (!FLIGHT_place_special(code, p)) return;
    }
    FLIGHT_common_reset(code, place_code, sub_mode, p, choice);
}
