// The trim of a start in flight: the flaps, trims, throttle, attitude and
// engine lags of the level-flight balance at the start's speed and place.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "aircraft/acf_struct.h"
#include "aircraft/launch_flags.h"
#include "core/constants.h"
#include "core/geo.h"
#include "core/text_util.h"
#include "core/units.h"
#include "core/simvars.h"
#include "core/flt.h"
#include "flightmodel/derived_data.h"
#include "flightmodel/ground/water/water.h"
#include "flightmodel/trim/level_trim.h"
#include "world/terrain_query.h"
#include "flightmodel/propulsion/propulsion.h"
#include "flightmodel/systems/environment.h"
#include "links/speech.h"
#include "start/flight_start.h"
#include "start/flight_start_internal.h"

namespace {

// Where the trim's throttle search starts again when no balance is found
// from MOVING_THROTTLE.
constexpr float LOW_THROTTLE = 0.25f;

// Steeper than this over the start's path, a glide is the aircraft's own.
constexpr float STEEPER_DEG = 1.0f;
// A start that leaves a glider less than this before it is down is one that
// does not suit it.
constexpr float LEAST_GLIDE_SEC = 30.0f;

// An aircraft without engines starts gliding down its own glide at the
// start's speed, trimmed by `t`: velocity down the glide, attitude the
// balance's less the glide. Started level, the orbiter lost 30 kt as it nosed
// over into its glide at 1.3 times its stall speed (to 1.09 times it on the
// random start). On an approach to land shallower than that glide (from the
// 3-nm approach's 6 degrees it met the ground 27 s after the start) it starts
// higher, on its own glide path to the same place, at the speed and trims
// found there, and a line says so; a start it glides down from within 30 s
// (the orbiter's rooftop approach, a mile out) does not suit it, and the line
// says that and what to choose instead.
void glide_down(int place_code, int sub_mode, const start_place& p, flt_struct& f, level_trim& t)
{
    const float g = sim_physics.g_sealevel > 0.0f ? sim_physics.g_sealevel : UNIT.g_conv;
    const float glide = std::asin(std::clamp(-t.path_accel / g, 0.0f, 1.0f)) * RAD_TO_DEG_FLOAT;
    const bool approach = p.to_land_m > 0.0f;
    const float bottom = approach ? f.local_y - p.to_land_m * std::tan(p.path_deg * DEG_TO_RAD_FLOAT) : terrain_height_m;
    char line[TEXT_SIZE] = "";
    if (approach && glide > p.path_deg + STEEPER_DEG) {
        const float raise = p.to_land_m * (std::tan(glide * DEG_TO_RAD_FLOAT) - std::tan(p.path_deg * DEG_TO_RAD_FLOAT));
        f.local_y += raise;
        f.local_y_d = f.local_y;
        GEO_local_to_latlon(f.latitude, f.longitude, f.elevation, f.local_x, f.local_y, f.local_z);
        f.h_ind = f.elevation;
        // The same speed over the ground meets the thinner air up there slower.
        FLIGHT_speed_for_start(place_code, sub_mode);
        const level_trim there = FM_level_flight_trim(MOVING_THROTTLE);
        if (there.balanced) t = there;
        std::snprintf(line, sizeof line,
                      "This aircraft glides down at about %d degrees, steeper than this approach: it starts %d ft "
                      "higher, on its own glide path.",
                      static_cast<int>(std::lround(glide)),
                      100 * static_cast<int>(std::lround(raise * UNIT.mtrs_to_ft / 100.0f)));
    }
    const float c = std::cos(glide * DEG_TO_RAD_FLOAT), speed = std::hypot(f.local_vx, f.local_vy, f.local_vz);
    const float sink = speed * std::sin(glide * DEG_TO_RAD_FLOAT);
    f.local_vx *= c;
    f.local_vz *= c;
    f.local_vy = -sink;
    f.theta = t.theta_deg - glide;
    const float down_sec = sink > 0.0f ? (f.local_y - bottom) / sink : LEAST_GLIDE_SEC;
    if (down_sec < LEAST_GLIDE_SEC)
        std::snprintf(line, sizeof line,
                      "This start does not suit this aircraft: gliding down at about %d degrees, it %s about %d s "
                      "after the start: choose one farther out, as the 10 nm approach.",
                      static_cast<int>(std::lround(glide)),
                      approach ? "is down at the height of the place it lands on" : "meets the ground",
                      static_cast<int>(std::lround(down_sec)));
    if (line[0]) SOUND_speak(line, 1);
}

// A powered start in flight let go flies on level at its speed. Where the
// ground along its track rises to it within the first 30 s, a line says when,
// and what to do: on the rooftop approach the airliner passed the roof 20 s
// after the start and flew on level into the rising ground north of it, with
// nothing said.
void say_ground_ahead(const flt_struct& f)
{
    constexpr float STEP_SEC = 0.5f;
    const float gear = pln[0].acf_h_eqlbm;   // its lowest point under its reference point
    for (float t = STEP_SEC; t <= LEAST_GLIDE_SEC; t += STEP_SEC) {
        int row = 0, col = 0;
        const float ground = TERRAIN_height_at(f.local_x + f.local_vx * t, f.local_z + f.local_vz * t, nullptr,
                                               nullptr, nullptr, &row, &col, 0, "start ground ahead");
        if (f.local_y + f.local_vy * t - gear > ground) continue;
        // After the line the start has already shown, if any: the screen
        // holds one text, and the line it replaced went unseen.
        char line[TEXT_SIZE];
        std::snprintf(line, sizeof line,
                      "%s%sFlown level as it starts, this aircraft meets the rising ground about %d s after the start: "
                      "climb before then.",
                      speech_text, speech_text[0] ? " " : "", static_cast<int>(std::lround(t)));
        SOUND_speak(line, 1);
        return;
    }
}

// A standing start begins with the trims of its take-off, the ailerons and
// rudder at neutral, the elevator's holding the aircraft at full power in
// the flight it goes into off the surface, at its weight and the start's
// flaps. (Kept from the flight before, the float plane started afloat after
// its approach start held that approach's nose-down trim, and let go on the
// step at full power it planed at under a degree of pitch and never flew off.)
// An aeroplane on its wheels is rotated by its pilot, and is trimmed for
// its climb, at CLIMB_STALLS times its stall speed: the trainer let go then
// climbs at 60 KIAS with its nose 14 deg up and no stall warning, and
// rotates itself only as it reaches that speed. Trimmed for level flight at
// 1.1 times its stall speed, it rotated itself at 49 KIAS with the yoke
// centred and climbed at 47-50 KIAS, its nose 15-22 deg up, the stall
// warning sounding. A float plane afloat is trimmed for its lift-off off the
// step, at LIFT_OFF_STALLS times its stall speed: the water under the planing
// bottoms of its floats, aft of its centre of gravity, holds its nose down,
// and trimmed for the climb it planed at 1.7 deg of pitch and 60 KIAS (at
// 1,224 kg, a quarter flap), its wing short of its weight and the water's
// drag taking all its thrust, and never flew off. A rotorcraft lifts off on its collective, and a
// glider's winch or tow pulls it off at the launch's own speed: their trims
// are at neutral (trimmed for a lift-off speed, the glider climbed off the
// winch 45% higher and pitched up 46 deg after the release in gusts).
constexpr float CLIMB_STALLS = 1.3f;
constexpr float LIFT_OFF_STALLS = 1.1f;
// An aeroplane of more than one engine climbs at its class's speed, no
// slower than CLIMB_STALLS times its stall speed: with a blue line (the best
// rate of climb on one engine) at that; without one (the airliner) at its
// take-off safety speed, the greater of V2_STALLS times its stall speed and
// V2_VMCA times its minimum control speed, and V2_MARGIN_KT over it. At 1.3
// times their stall speed the twin (1.20 Vs at lift-off) and the airliner
// swung on their climb's phugoid down to 84 and 134 KIAS, 1.09 and 1.07
// times their stall speeds, the twin's 0.98 times its Vmca.
constexpr float V2_STALLS = 1.2f;
constexpr float V2_VMCA = 1.1f;
constexpr float V2_MARGIN_KT = 20.0f;
// On wheels the climb speed carries the gusts' speed over the runway, as
// the starts in the air carry it over their stall margin: in the first
// start's weather (10 kt gusting 5) the trainer trimmed for 1.3 times its
// stall speed alone swung down to 1.01 times it on its climb, the gusts
// on the phugoid, its nose up to 27.5 deg; trimmed 5 kt faster, to 1.20
// and 22 deg. (Afloat the lift-off speed stays as it is: faster, the
// float plane planes flat and does not fly off.)

// The indicated airspeed (kt) a standing start is trimmed for, at the
// start's flaps and the plane's weight, afloat or on wheels, in gusts of
// `gust_kt`.
float take_off_trim_kias(const acf_struct& a, const flt_struct& f, bool afloat, float gust_kt)
{
    // The stall speed goes with the square root of the weight.
    const float heavy = a.acf_m_max > 0.0f && f.m_total > 0.0f ? std::sqrt(f.m_total / a.acf_m_max) : 1.0f;
    const float stall = heavy * FLIGHT_stall_kias(a, f.flaprqst);
    if (afloat) return LIFT_OFF_STALLS * stall;
    float kias = CLIMB_STALLS * stall;
    if (a.acf_num_engines > 1)
        kias = std::max(kias, a.acf_Vyse > 0.0f ? a.acf_Vyse
                                                : std::max(V2_STALLS * stall, V2_VMCA * a.acf_Vmca) + V2_MARGIN_KT);
    return kias + gust_kt;
}
// The trims are sought this high over the start's place, clear of the
// surface and of its ground effect.
constexpr float TRIM_HEIGHT_M = 300.0f;

}  // namespace

void FLIGHT_take_off_trim()
{
    flt_struct& f = flt[0];
    const acf_struct& a = pln[0];
    f.elv_trim = f.ail_trim = f.rud_trim = 0.0f;
    if (a.acf_has_collective_rotor || a.acf_num_engines <= 0) return;
    // Nothing is moved: the plane and the air its trial set are put back.
    // (Its flow worked out again from the wind of the flight before, the
    // first steps of a start flown again differed from the first flight's.)
    const flt_struct standing = f;
    const sim_weather_block weather = sim_weather;
    const sim_physics_block physics = sim_physics;
    const float gust_kt = FLIGHT_gust_kt(f);   // over the runway, before the plane is raised
    f.local_y += TRIM_HEIGHT_M;
    SYSTEMS_air_at_plane();
    const float sigma = sim_weather.sigma > 0.0f ? sim_weather.sigma : 1.0f;
    const bool afloat = WATER_aircraft_alights_on_water() && GROUND_over_water();
    const float v = take_off_trim_kias(a, f, afloat, gust_kt) * UNIT.kts_to_mps / std::sqrt(sigma);
    float wind_x, wind_z;
    FM_mean_wind_at(f, &wind_x, &wind_z);
    const float h = f.psi * DEG_TO_RAD_FLOAT;
    f.local_vx = v * std::sin(h) + wind_x, f.local_vy = 0.0f, f.local_vz = -v * std::cos(h) + wind_z;
    f.groundspeed = std::hypot(f.local_vx, f.local_vz);
    FLTMOD_flow_at_plane(0);
    const level_trim t = FM_trim_at_throttle(1.0f);
    f = standing;
    sim_weather = weather;
    sim_physics = physics;
    if (t.balanced) f.elv_trim = t.elv_trim;
}

// A start in flight is trimmed for its speed, whatever the start: slower
// than the approach speed (1.5 times the estimated stall speed, indicated)
// it flies with the approach starts' half flaps, below the flaps' limit
// speed; the elevator, aileron and rudder trims and the throttle are those
// that hold the speed it meets the air with in level flight with the stick
// let go. At the trims of another speed the plane let go noses over, and at
// three-quarter throttle most aircraft this slow zoom up. The air at the new
// place is worked out first (the systems step would only do so next frame).
// The catapult start stands on the deck (its speed is the ship's). A plane
// carried by the mother ship is trimmed for its flight after the drop: at the
// trims of the ground it left a glider dropped at the mother ship's speed
// looped at once. The starts in company of a second aircraft, and every
// start in the air of a rotorcraft, first hold their speed (and height)
// within the aircraft's limits: a rotorcraft's trim holds only the speeds
// its cyclic and power reach. A start in flight at the stall margin (the
// random start) first takes 1.3 times the stall speed, indicated at its
// height and in its wind: the same speed over the ground, 1.3 times the
// stall speed at sea level, met the air at 11,800 ft a little above the
// stall, less in a tailwind, and the plane let go spiralled or dived.
void FLIGHT_trim_for_start(int code, int place_code, int sub_mode, const start_place& p, flt_struct& f, bool running)
{
    const acf_struct& a = pln[0];
    if (code == SIT_CATAPULT) return;
    if (!(f.groundspeed > STANDING_SPEED_MPS)) {
        FLIGHT_take_off_trim();
        return;
    }
    // Trimmed as flying free: under the mother ship the carriage takes up the
    // plane's own forces, and no trim would balance them.
    int32_t& carried = launch_flags.mothership_carried;
    const int32_t was_carried = carried;
    carried = 0;
    level_trim found{};
    if (FLIGHT_in_company(code) || a.acf_has_collective_rotor) found = FLIGHT_start_within_limits(code);
    SYSTEMS_air_at_plane();
    const float flaps_asked = f.flaprqst;
    const float sigma = sim_weather.sigma > 0.0f ? sim_weather.sigma : 0.0f;
    const float indicated = f.groundspeed * std::sqrt(sigma);
    const bool under_flap_limit = !(a.acf_Vfe > 0.0f) || indicated * units.mps_to_kts <= a.acf_Vfe;
    if (indicated < APPROACH_SPEED_VS * a.acf_est_Vs && under_flap_limit && f.flaprqst < APPROACH_FLAPS)
        f.flaprat = f.flaprqst = APPROACH_FLAPS;
    propulsion_lags lags{};
    // A rotorcraft's speed was chosen by trims (the start's limits above),
    // and the balance they found at that speed and height is its trim.
    // Sought again, from three-quarter throttle or even from that balance,
    // near the stop of its forward cyclic the search could wander onto the
    // stops and find none: dropped by the mother ship, the helicopter then
    // started untrimmed and pitched up 33 degrees. A rotor that the air
    // turns keeps the start's throttle and is trimmed at it, and flaps the
    // start has just set change the balance: for those the search begins
    // from the balance found, and failing that from level, as for the others.
    const int rotor = FM_collective_rotor();
    const bool driven = rotor >= 0 && a.acf_num_engines > 0 && !PROP_is_rotor(rotor);
    level_trim t = found;
    if (driven && found.balanced && f.flaprqst == flaps_asked) {
        lags = FM_level_flight_lags(t);
    } else {
        t = FM_level_flight_trim(MOVING_THROTTLE, &lags, &found);
        if (!t.balanced && found.balanced && rotor >= 0) t = FM_level_flight_trim(MOVING_THROTTLE, &lags);
    }
    // A jet's thrust at three-quarter throttle can pitch it beyond its trim's
    // range at the slow speed of an approach: the balance failed there, the
    // trims stayed at 0 with the throttle at 0.75, and the striker let go on
    // its 10-nm approach climbed at 1,500 ft/min with the autopilot's trim at
    // its stop. The search starts again from a low throttle, its engines
    // first set to it (from the engines of 0.75 the trial's settling left
    // too much thrust in the balance found).
    if (!t.balanced && a.acf_num_engines > 0 && !a.acf_has_collective_rotor) {
        FLIGHT_engines_for_start(f, running, LOW_THROTTLE);
        t = FM_level_flight_trim(LOW_THROTTLE, &lags);
        if (!t.balanced) FLIGHT_engines_for_start(f, running, MOVING_THROTTLE);
    }
    // Otherwise a rotorcraft's speed was still chosen by trims sought from
    // full throttle. Near the stop of its forward cyclic the trim sought from
    // three-quarter throttle can wander onto the stops and find no balance
    // where those found one: the helicopter then started untrimmed and
    // pitched up past 20 degrees. It is sought as those were.
    if (!t.balanced && a.acf_has_collective_rotor) t = FM_level_flight_trim(1.0f, &lags);
    // Every start in flight but the mother ship's carriage (it flies level
    // under the mother ship until the drop) glides.
    const bool glides = t.balanced && a.acf_num_engines == 0 && !was_carried;
    if (glides) glide_down(place_code, sub_mode, p, f, t);
    f.elv_trim = t.elv_trim;
    f.ail_trim = t.ail_trim;
    f.rud_trim = t.rud_trim;
    // A rotorcraft flies level only at its own attitude, carried by its
    // collective: set at the start's level attitude and mid collective it
    // climbed, pitched up and slid backwards. Its engines and rotors keep
    // the speeds the trim held them at, on the trim's throttle.
    if (a.acf_has_collective_rotor) {
        f.theta = t.theta_deg;
        f.phi = t.phi_deg;
        if (const int k = FM_collective_rotor(); k >= 0) f.POINT_pitch_deg[k] = t.collective_deg;
        for (float& e : f.ENGN_thro) e = t.throttle;
    } else {
        // Level at the balance's attitude, the angle of attack its trims
        // hold. Left level at the start's attitude with those trims, the
        // plane met the air at another angle: the trainer on its VOR start
        // read 0.35-0.45 g and the airliner on its approach 1.2-1.3 g, and
        // each pitched toward the balance over the first seconds.
        if (t.balanced && !glides) f.theta = t.theta_deg;
        // The engine speeds follow the throttle.
        if (t.throttle != MOVING_THROTTLE) FLIGHT_engines_for_start(f, running, t.throttle);
    }
    // The engines, propellers and rotors start as they settled in the
    // balance found. Left at their standing values (the spools at half
    // speed, the washes at nothing, the rotor's disc level) they took seconds
    // to reach it: the helicopter's engine began with less than no power,
    // its governor ran the throttle to the stop, and its disc, tilting into
    // place, pitched it up past 5 degrees in the first two seconds.
    if (t.balanced) ENGN_set_lags(lags);
    carried = was_carried;
    if (a.acf_num_engines > 0) say_ground_ahead(f);
}
