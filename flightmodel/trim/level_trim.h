// The trims and throttle that hold the user's plane (slot 0) in level flight
// at its present speed with the stick let go: the plane is held level at
// trial attitudes, trims, throttles (and, on a rotorcraft, collective pitches
// and banks) and the force build-up's own list of stages is run on it, the
// engines and rotors settling at each setting, until its moments and
// accelerations balance. Nothing is moved: the plane and everything its
// stages write are held in one snapshot and put back.
//
// Reads: pln[0]; flt[0] position, heading, velocity, flaps, engines,
// masses; sim_weather (the air and the wind layers); terrain_height_m.
// Writes: the trim nothing (the snapshot puts back what the stages write);
// FM_settle_start flt[0]'s flow values, downwash, load centroids, stall
// flags and loads, fm_state's previous flow angles and rates and
// stability.g_nrml_before.
#pragma once

struct propulsion_lags;
struct flt_struct;

struct level_trim {
    float elv_trim, ail_trim, rud_trim;   // within the aircraft's trim limits
    float throttle;                       // of every engine, 0..1
    // The pitch attitude and bank it flies level at (deg). A rotorcraft flies
    // level only at its own attitude, and its collective rotor's blade pitch
    // (deg, within its pitch range) carries it: the collective is 0 on an
    // aircraft without a collective rotor.
    float theta_deg, phi_deg;
    float collective_deg;
    // Whether the balance was found: a rotorcraft it leaves unbalanced (too
    // fast for its cyclic, too high for its power) keeps its own attitude.
    bool balanced = false;
    // The acceleration along the heading left in the balance (m/s^2, forward
    // positive): about 0 where the throttle holds the speed; without engines
    // the drag's deceleration, which the plane makes up by gliding down at an
    // angle whose sine is about its share of the gravity.
    float path_accel = 0.0f;
};

// The trims and throttle for level flight along the plane's heading at the
// speed it meets the air with (its velocity less the weather's mean wind at
// its height), the throttle sought from `throttle`. Without engines only the
// trims are found and the plane glides; where the air gives no moment to
// trim against (no air, no speed) the trims are 0 and the throttle stays. A
// rotorcraft (an aircraft with a collective rotor) is trimmed with its
// collective, cyclic (the elevator and aileron trims) and pedal (the rudder
// trim), its attitude and bank, its rotor speed left to its governor, and the
// throttle stays; where it does not balance, theta, phi and the collective
// are the plane's own. `lags`, when given and the balance is found, receives
// the lags of the engines, propellers and rotors as they settle in it, for a
// start to begin from. A rotorcraft's search starts from `near`, when given
// and balanced (the balance found at a neighbouring speed or height), its
// throttle included, instead of from level at the plane's own collective.
level_trim FM_level_flight_trim(float throttle, propulsion_lags* lags = nullptr, const level_trim* near = nullptr);

// The trims that hold a fixed-wing plane's pitch at the speed it meets the
// air with, every engine held at `throttle`: held level along its heading,
// its pitching moment and its weight balanced; what the thrust leaves over
// the drag is the balance's path_accel, the climb (its sine path_accel / g)
// or descent the plane flies at that speed. None for a rotorcraft, or where
// the air gives no moment to trim against.
level_trim FM_trim_at_throttle(float throttle);

// The lags of the engines, propellers and rotors as they settle in `found`,
// a balance the trim found for the plane as it is now, for a start to begin
// from (what FM_level_flight_trim gives `lags`, without the search).
propulsion_lags FM_level_flight_lags(const level_trim& found);

// The force build-ups (each stage of the build-up run once) that the trims
// have run since the program started: the measure of their work.
long FM_level_trim_build_ups();

// The thrust point of the user's aircraft's collective rotor, or -1 for an
// aircraft without one.
int FM_collective_rotor();

// The weather's mean wind (no gusts) at the plane's height above the ground,
// as the velocity it carries the plane with (local x and z, m/s).
void FM_mean_wind_at(const flt_struct& f, float* wind_x, float* wind_z);

// The flow at the user's plane and what the force build-up keeps from one
// step to the next, for the plane as a start leaves it (its record and the
// build-up's kept values cleared): the build-up is run three times on the
// plane held as it stands, the stick let go, each time with what the one
// before left, and of the last the downwash, where along each part its load
// lies, its stall and the loads are kept (the load published through the
// start's own frame is the plane's, not 0); the prediction's flow angles and
// rates, and the rate of the normal load of the control step's stability,
// start from the plane's own. Nothing else is moved.
void FM_settle_start();
