// The fleet's flight tests: each procedure of a type's flight manual (stall,
// climb, cruise, static run-up, take-off run, glide, water run, brakes,
// approach) flown by the test pilot on the joystick seam through the whole
// simulation cycle, and the figure it comes back with. The table puts each
// figure beside the published figure of the aircraft's class; the flight
// tests assert it and tools/fleet_table prints it.
//
// Every flight starts the world afresh: the Earth, still standard air, a
// flat sea-level world with one long hard runway (or a lake), the aircraft
// loaded from the built data folder at the weight its row names.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "start/flight_start.h"
#include "tests/support/test_pilot.h"

namespace fleet_kit {

// The program folder the aircraft files are read from (the build folder,
// ending in '/'). Set once before any flight.
void use_data_folder(const std::string& folder);

// Takes the test pilot off the joystick seam and the silent recorder off the
// sound seam, so what runs after the flights reads the real devices again.
void leave();

// Prints the state twice a second while flying (for the table's --trace).
void trace(bool on);

// Writes the force build-up's report of the frame at that frame clock (s)
// of each flight to ORVELL.OUT in the working folder (for the table's --report).
void report_frame(float seconds);

// Flight conditions shared by the procedures.
struct setup {
    const char* file;            // the aircraft's file name, "Orvell Trainer.acf"
    float weight_kg;             // 0: the aircraft's maximum weight; below 0: as the start loads it
    float hz = 60.0f;            // frames a second
};

// A stall from a 1 kt/s deceleration, power off, wings level: the 1-g stall
// speed (the least of IAS x sqrt(load factor) before the break), and whether
// the wing reached its stalling angle.
struct stall_result {
    float kias;
    bool stalled;
    float alpha_deg;   // the most angle of attack reached
};
// trim: 0 holds the trim set for 1.3 times the file's stall speed (the
// elevator alone stalls it); 1 runs the trim fully nose up first.
stall_result fly_stall(const setup& s, float flaps, bool gear_down, int trim);

// Full aft stick and rudder `way` (+1 right) held two turns from a 1 kt/s power-off stall, then the
// standard recovery: the second turn's mean alpha (deg), seconds and mean IAS over Vs, the turns to stop, the pull-out's g.
struct spin_result { float mean_alpha_deg = NAN, sec_per_turn = NAN, mean_ias_over_vs = NAN, recovery_turns = NAN, pull_out_g = NAN; };
spin_result fly_spin(const setup& s, float way);

// Rate of climb (ft/min) at a held IAS, full power, clean, at `feet` above sea level.
float fly_climb(const setup& s, float ias_kt, float feet);

// True airspeed (kt) in level flight at `feet`: full power when `power` is 0,
// otherwise the throttle set for that share of the rated power.
float fly_level(const setup& s, float feet, float power);

// Mach number in level flight at `feet` at full thrust.
float fly_level_mach(const setup& s, float feet);

// Engine speed (rpm) standing on the brakes with the throttle at that setting.
float fly_static_rpm(const setup& s, float throttle);

// Ground roll (ft) from brake release at full power to lift-off, rotated to
// `pitch_deg` at `rotate_kt`.
float fly_take_off(const setup& s, float flaps, float rotate_kt, float pitch_deg);

// Glide ratio at a held IAS with the throttle closed, from `feet`; on an
// aircraft without engines, whose throttle lever works the speed brakes, with
// `brakes` of their travel out.
float fly_glide(const setup& s, float ias_kt, float feet = 4000.0f, float brakes = 0.0f);

// Afloat on a lake at sea level, flaps up, the throttle closed with the
// engine at idle or (engine false) its ignition off, on still water or
// (waves) the first start's sea: waves 1 m high and 12 m long from the
// north, running south. Left 10 s for the propeller to run down from the
// start's approach, then set going at `start_kt` along its heading (east)
// and nothing touched for `seconds`: its mean velocity over the last
// `window` seconds (kt), along the waves' travel (south) and across it
// (east), the most pitch or bank it reached (deg) and its mean height above
// ground less over the sea (ft); not a number when it is no longer afloat.
struct afloat {
    bool waves = false, engine = false;
    float start_kt = 0.0f, seconds = 60.0f, window = 10.0f;
};
struct water_drift {
    float along_kt, across_kt, most_tilt_deg;
    float agl_over_sea_ft = NAN;
};
water_drift fly_afloat(const setup& s, const afloat& how);
// Afloat at rest as above, engine off, struck by a steady wind of `wind_kt`
// from the left: the air's push along the heading (N, aft positive).
float fly_beam_wind(const setup& s, float wind_kt);
// The same plane in that wind for 20 s, held across it: its heel away from
// the wind over the last 5 s, beyond its heel in still air (deg).
float fly_beam_heel(const setup& s, float wind_kt);

// On the first start's sea (1 m, 12 m long) in `wind_kt` gusting 5 kt and
// swinging 25 deg, wind and waves from `from_deg` off the nose (or, not
// `sea`, on still water in still air), the input chain without pedals, "Warn of over g" ticked: left
// at rest `seconds` idling (or the ignition off), or (take_off) full power
// with `flaps`, the float pilot's attitudes held (8 deg onto the step, 6 on
// it, 8 from 0.95 of the full-flap stall speed) or the elevator left alone.
// Pitch and bank extremes (deg), a crash, when it first came within 30 deg
// of the wind, how far off it ended (deg); until lift-off (off for 3 s, not
// a number when it never did): its run (ft) and time (s), the most load
// of the water (g, in any step), rise of the centre of gravity (m) and drag of the
// water over the weight (and its speed, kt); lift-off IAS over the stall
// speed at the flaps and weight flown.
struct sea_case {
    float from_deg = 0.0f;
    bool engine = true, take_off = false;
    float wind_kt = 20.0f, seconds = 60.0f;
    float flaps = 0.5f;
    // Taxiing: the stick's roll steering the water rudder to `steer_deg` off
    // the wind (0 into it, 180 downwind), at `throttle`.
    float steer_deg = NAN, throttle = 0.0f;
    bool sea = true, elevator_alone = false;
    float wave_m = 1.0f;   // the sea's waves (m high): 0, still water in the wind
    float phase = 0.0f;    // the waves moved on by this share of their length first
    float land_fpm = NAN;  // landing instead, with `flaps`, its floats just over the water this fast down
};
struct sea_result {
    float least_pitch_deg = 1e9f, most_pitch_deg = -1e9f, least_bank_deg = 1e9f, most_bank_deg = -1e9f;
    bool crashed = false;
    float within_30_sec = NAN, run_ft = NAN, off_wind_deg = NAN, lift_off_sec = NAN;
    float most_g_on_water = 0.0f, most_rise_m = 0.0f, lift_off_over_stall = NAN, hump_share = 0.0f, hump_kt = NAN;
    float mean_kt = NAN;   // groundspeed over the last 60 s
    bool over_g_or_failed = false;
};
sea_result fly_on_sea(const setup& s, const sea_case& how);

// Groundspeed (kt) `seconds` after every brake is let off, from rest on the
// runway with the throttles closed, the engines settled at idle first.
float fly_idle_creep(const setup& s, float seconds);

// How far (m) the aircraft moves in 20 s at full power on its parking brake
// (toe = false) or its full toe brakes (toe = true), after the power is up,
// on a dry runway or (icy) an icy one below freezing.
float fly_brakes(const setup& s, bool toe, bool icy);

// Parked on the runway with the throttle closed, the parking brake on (or,
// `braked` false, off), in the first start's weather at `celsius` at sea
// level with a steady wind of `wind_kt` straight across from the left, for a
// minute: the most its heading swung (deg) and how far it moved (m).
struct parked_result {
    float most_swing_deg, moved_m;
};
parked_result fly_parked(const setup& s, float wind_kt, bool braked, float celsius);

// Resting on the runway or (water) a lake at sea level, turned to
// `bank_deg` (180: on its back), lifted `lift_m` and let fall so that it
// comes down at `sink_mps` (or from rest, when the fall alone is faster)
// where it rested: nothing touched for 3 s, the preference to hold a
// crashed aircraft on. 1 when the crash check found a crash, else 0.
float fly_drop(const setup& s, float sink_mps, float lift_m, float bank_deg, bool water, float pitch_deg = 0.0f);

// Flying at `kt`, gear up (landing flaps over water), set down at `sink_mps`
// from its wheels (or floats) just above the surface, nothing touched for 5
// s, a crash held: on calm water (water), 1 when it crashed, else 0; on the
// runway, the share of its weight on its wheels at the end. `most_g`: the
// most load factor while on the water.
float fly_set_down(const setup& s, float kt, float sink_mps, bool water, float* most_g = nullptr);

// A rollout with every control let go, on the program's own path: touched
// down at `touch_kt` along the runway, landing flaps, the throttle closed,
// the brakes off (or, `braked`, both put on from the touchdown by the brakes
// key), in the first start's weather at `celsius` at sea level with a steady
// wind of `cross_kt` straight across the runway from the left, the input
// chain without pedals and the once-a-second work running; flown for
// `seconds` (the pedal held at `pedal`), until it stops or a wheel leaves the 200-ft runway. The
// heading's change 16 s after touching down (or where it left the runway,
// when that came first; deg), the most its outermost wheel strayed from the
// centreline (m) and whether it came to rest on the runway.
struct rollout_result {
    float heading_change_deg, most_off_m;
    bool stopped;
};
rollout_result fly_rollout(const setup& s, float touch_kt, float cross_kt, float seconds, bool braked = false,
                           float celsius = 15.0f, float pedal = 0.0f);

// The coupled approach from the approach start `sub_mode` (3 or 10 nm) onto
// the test field's runway, its glide slope (3 degrees) 300 m in from the
// threshold, in the first start's weather at -5 C with a wind of `cross_kt`
// across from the left (from the right, below 0) and `head_kt` along the
// runway against the plane (a tailwind, below 0), the first start's gusts
// (or gusts of `gust_kt`) and turbulence, the input chain without pedals. The start raised by
// `above_ft`; after `tune_after_sec` (with `armed_dots`, the pilot holding the runway's heading till then and the
// plane then moved across to stand that many dots right of the course) NAV 1 tuned to the localizer and the
// frame after the course, glide-slope and (with engines) speed keys pressed,
// and (with `gear_key`) the gear lowered if it is up. The brakes key pressed
// `brake_after_sec` after the autopilot lets go (never, below 0); flown on
// to rest.
struct coupled_options {
    float cross_kt = 5.0f;
    int sub_mode = SIT_APPROACH_3NM;
    float head_kt = 0.0f;
    float above_ft = 0.0f, armed_dots = 0.0f;
    float tune_after_sec = 0.0f;
    float brake_after_sec = 3.0f;
    bool gear_key = true;
    float gust_kt = 5.0f;
};
// Where the glide slope was captured (m before the threshold) and the most
// the plane rose over the height it was armed at while armed (ft); where it
// touched down past the threshold (m), its sink (ft/min) and bank (deg,
// either side) then, the most glide-slope deviation from 200 ft to the
// threshold (dots), its most height over the runway after the touch until
// the let-go (ft); at the let-go whether it was firm (throttles closed, every
// wheel down, turning less than 1 deg/s), its groundspeed (kt) and heading
// off the runway's (deg); from the touch on, the most its outermost wheel
// stood off the centreline (m), and whether it came to rest on the runway.
// At the touch its airspeed over the stall speed at its flaps, its pitch
// (deg), whether its main wheels met the runway alone; its pitch at rest.
// From 1,000 to 50 ft of its wheels over the runway, its least airspeed over the stall speed at
// its flaps and weight, its most angle of attack over its stall warning's (deg), how often a minute the throttle lever
// turned back by a hundredth of its travel, how many lengths it moved; most past the centreline after the capture
// (dots) and off it from 200 ft over the runway to the touch (m). Off the course at the slope's capture (dots; 99: the
// course armed), least height over the runway with the slope uncaptured (ft), whether it ends untouched holding a height.
struct coupled_result {
    float capture_m, most_rise_armed_ft, touchdown_m, touchdown_fpm, touchdown_bank_deg, most_dots, bounce_ft;
    bool let_go_firm;
    float let_go_kt, let_go_heading_deg, wheel_off_m;
    bool stopped;
    float touchdown_stalls, touchdown_pitch_deg, standing_pitch_deg;
    bool mains_first;
    float least_over_stall = NAN, most_alpha_over_warning = NAN;
    float lever_turns_per_min = 0.0f, lever_travel = 0.0f, overshoot_dots = 0.0f, most_off_low_m = 0.0f;
    float capture_off_course_dots = NAN, lowest_uncaptured_ft = NAN; bool holds_height = false;
};
coupled_result fly_coupled_approach(const setup& s, const coupled_options& o = {});

// A trimmed 3-degree approach at a held IAS, landing flaps and gear down:
// the pitch attitude (deg) and where the stick sits (-1..1, aft positive).
struct approach_result {
    float pitch_deg;
    float stick;
};
approach_result fly_approach(const setup& s, float ias_kt, float flaps);

// The air of a flight: still standard air, or the weather a first start
// has (-5 C and rain at sea level, a cloud deck at 5,000 ft; a clear sky at
// 15 C when `clear` is set) with a steady wind from `from_deg` (true), its
// gusts (the speed swings by up to `gust_kt` and the direction by up to
// `swing_deg` each second) and its turbulence (0..9).
struct launch_air {
    bool weather = false;
    float wind_kt = 0.0f, from_deg = 0.0f, gust_kt = 0.0f, swing_deg = 0.0f, turbulence = 0.0f;
    bool clear = false;
};
// The Location menu's random start, taken as a start code by the flights below.
constexpr int RANDOM_START = 414;
constexpr int NAVAID_START = 2400;   // its VOR start: 1,000 m above a navaid at the field, heading north

// Hands off from a start of that situation code and sub-mode (the airport
// starts at the test field; the carrier, frigate, platforms and a rooftop
// landing site 10 km north of it, the rooftop approach in a steady 20-kt
// wind from 30 degrees; the airliner as the tanker at 400 kt and 25,000 ft),
// as the start leaves flaps, trims and throttle (or with the throttle lever
// moved to `throttle` at once and the parking brake let off, when that is 0
// or more), in that air:
// nothing else touched for `seconds` (but the ailerons and rudder, holding
// the wings level and the heading, when `wings_held`). The least and most
// pitch and the most bank reached (deg).
struct hands_off_result {
    float least_pitch_deg, most_pitch_deg, most_bank_deg;
    float last_bank_deg = 0.0f;   // the bank at the end, right wing down positive
    float least_over_stall = NAN;   // least IAS in the air over the file's stall speed at the start's flaps
    float throttle_swing = 0.0f;  // the first engine's throttle over the second half, most less least
};
hands_off_result fly_hands_off(const setup& s, float seconds, int code, int sub_mode, float throttle = -1.0f,
                               const launch_air& air = {}, bool wings_held = false);

// A start in company of a second aircraft (the formation, air refuelling 1
// behind the airliner at 400 kt and 25,000 ft, the drop from the airliner at
// 500 kt and 45,000 ft, let go 2 s after the start as the space bar does) or
// the random start,
// then nothing touched for `seconds` (after the drop). The indicated airspeed
// of the start over 1.3 times the file's stall speed, the greater of it over
// the never-exceed speed and the Mach number over the Mach limit, and the
// pitch and bank as in fly_hands_off (meeting the ground counts as 90 degrees
// of pitch).
struct company_result {
    float over_stall, over_limit;
    hands_off_result after;
};
// The flight before (none for code -1), hands off, in still air or the first start's; then the draws reset.
struct flown_before { int code = -1, sub_mode = 0; float seconds = 0.0f; bool weather = false; uint32_t seed = 1; };
company_result fly_in_company(const setup& s, int code, float seconds, const flown_before& before = {});
// fly_hands_off after the flight `before` (none for code -1); meeting the ground counts as 90 degrees of pitch.
hands_off_result fly_start_after(const setup& s, int code, int sub_mode, float seconds, const flown_before& before);

// Dived and let go: from its approach speed at 6,000 ft, clean, throttle
// 0.75, trims 0, the pilot holds the nose 40 degrees down until the airspeed
// reaches 120 KIAS or 1.5 times the approach speed, whichever is more, then
// lets go of everything for `seconds`. The least and most pitch and the most
// bank reached after letting go; meeting the ground counts as 90 degrees of pitch.
hands_off_result fly_dive_let_go(const setup& s, float seconds);

// A launch hands off from the runway start (code: the winch or the aero-tow)
// in that air: the parking brake let off after 10 s, the winch's cable pulls
// until it lets go, the tow rope until the glider is 2,000 ft above the
// ground, where the pilot lets it go; then nothing is touched for `seconds`.
// The height above the ground at the release (ft, not a number when the
// cable never lets go within four minutes or the glider meets the ground on
// the rope), the most airspeed (KIAS), bank in the air and pitch on the
// rope, and the pitch and bank after the release as in fly_hands_off
// (meeting the ground counts as 90 degrees of pitch).
struct launch_result {
    float release_ft, top_kias, most_bank_deg, most_pitch_deg;
    hands_off_result after;
};
launch_result fly_launch(const setup& s, int code, const launch_air& air, float seconds);

// One of the orbiter's approaches from orbit (codes 3207..3210) to its
// landing base, let go for `seconds`: the most pitch or bank (deg, either
// way) reached; meeting the ground, or a state that is no number, counts as 90.
float fly_orbiter_approach(const setup& s, int code, float seconds);

// The phugoid of level flight at `feet` and `kias` in still standard air:
// started in flight there (trimmed by the start), heading north through the
// local frame's centre, the airspeed raised by 10 kt after 5 s, the stick
// and pedals let go, the ailerons holding the wings level. Its period (s) and
// damping ratio, fitted to the true airspeed every 3 s from 20 to 140 s
// after the raise as a damped swing on a slow drift.
struct phugoid_result {
    float period_s, damping;
};
phugoid_result fly_phugoid(const setup& s, float feet, float kias);

// The carrier's catapult start (the carrier 10 km north, steaming north on a
// calm sea), the plane set down 4 m aft on the catapult's spot: the parking
// brake let off after 1 s, nothing else touched for
// 5 s, then the collective (the throttle lever of a helicopter) moved to
// `collective_deg` of blade pitch for 5 s. How far the plane moved over the
// deck while it stood (m), and how high above the deck it was at the end (m).
struct deck_result {
    float moved_m, lifted_m;
};
deck_result fly_deck_start(const setup& s, float collective_deg);
// Hooked on that start in the first start's 1-m sea and 10-kt wind from the
// west, the parking brake held on, at `throttle` for `seconds`: the most it
// turned off the shuttle's line (deg) and its foremost leg's foot moved
// from its place on the deck (m).
struct hooked_result {
    float most_turn_deg, most_moved_m;
};
hooked_result fly_hooked(const setup& s, float throttle, float seconds);

// One moment of a flight: where the plane is and how it moves, its attitude,
// angle of attack, engine and propeller speeds, trim, ground contact and
// cabin altitude.
struct flight_sample {
    double x, y, z;
    float theta, psi, phi;
    float vx, vy, vz;
    float p, q, r;
    float alpha, engine_rad_s, prop_rad_s, elv_trim;
    int32_t on_ground;
    float cabin_m;
    float least_g = 0.0f, most_g = 0.0f;   // the published normal load over the second before
    bool operator==(const flight_sample&) const = default;
};

// The weather's wind in every layer, steady (no gusts), and the plane already
// in it.
void steady_wind(float kt, float from_deg);

// The fleet's aircraft of this file name loaded in place of the user's, as a
// plug-in loads it.
void load_in_place(const char* file);

// The fleet's world made afresh (as every table flight begins) with the
// aircraft of `s` loaded; false when the data folder has no such aircraft.
bool open_world(const setup& s);

// From the world as it stands, nothing reset: the random generator seeded at
// 1, the start of that situation code and sub-mode (then `after_start`, when
// given), then `seconds` of flight with the test pilot holding `held`
// throughout; the flight once a second.
std::vector<flight_sample> fly_from_start(int code, int sub_mode, float seconds, const test_pilot::pilot_hands& held,
                                          const std::function<void()>& after_start = {});

// One row of the fleet's table.
struct row {
    std::string aircraft;   // "trainer"
    std::string quantity;   // what is measured, with its unit
    float reference;        // the published figure of the class
    float low, high;        // what the model may fly
    std::function<float()> fly;
    // The speed the aircraft's file gives for this figure (read from the
    // record the flight loaded), which must agree with it within 5%; none
    // for most rows.
    float (*file_speed)() = nullptr;
    const char* file_field = "";
    // Why the aircraft does not yet fly this figure within its band, for a
    // row still open (the flight tests fly it but do not hold it to the band).
    const char* open = nullptr;
    // Rows that read one flight (flown once, by whichever of them asks first)
    // carry the same key, so a test flies them together; none for a row that
    // flies its own.
    const void* flight = nullptr;
};

// The rows of one aircraft ("trainer", "airliner", "twin", "striker",
// "glider", "floatplane", "orbiter", "helicopter"; "afloat": the float
// plane's rows afloat, flown apart; "afloat-rates": its rows on the sea at
// every frame rate), or of all of them for an empty name.
std::vector<row> table(const std::string& aircraft);

// The ratio of a row's measured figure to its reference, less one.
inline float off(const row& r, float measured) { return r.reference != 0.0f ? measured / r.reference - 1.0f : 0.0f; }

}  // namespace fleet_kit

// An empty world on flat ground at height 0 around a test flight: no
// airports, navaids, land use, ships, fires, objects or traffic runway, no
// peers heard, no replay, the frame clock and its interval ticks at 0.
void clear_world_around_the_flight();
