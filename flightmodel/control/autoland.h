// The coupled approach's landing: the rules the autopilot flies by with the
// glide slope armed or captured, from the beam down to the let-go on the
// runway. The height held while armed, the heights of the wheels over the
// runway, the beam's descent and pull, the flare, the throttles' retard, the
// speed cap on the slope, the alignment with the runway near it (bank and
// rudder), the rollout (the nose lowered, the rudder and nose wheel on the
// centreline, the toe brakes) and the let-go. They are cut along the
// landing's phases: autoland_approach.cpp (the armed height, the speed and
// the autothrottle), autoland_flare.cpp (the flare and the touchdown) and
// autoland_rollout.cpp (the wheels, the brakes, the nose and the rudder on
// the runway), with what they share (the beam, the stall speeds, the wheels'
// height, the place across the runway, the state) in autoland_shared.cpp.
// The mode logic and the laws that use these rules are in autopilot.cpp.
//
// Reads: pln[p] gear, standing attitude, stall speeds; flt[p] position,
// velocity, heights, attitude, rates, sideslip, flaps, wheels on the ground;
// the receivers (deflections, course, slope) and the transmitters' positions
// and elevations; backcourse_on; the magnetic variation.
// Writes: flt[p] ENGN_thro (the retard), l_brake_add and r_brake_add (the
// rollout's brakes); its own state below, whose steering flag the autopilot
// hands the nose wheel's steering through the step record's demand.
#pragma once

#include <cstdint>

struct acf_struct;
struct flt_struct;

struct autoland_state {
    float on_ground_sec;    // how long the wheels have been on the ground, in all, on a coupled approach
    int32_t lowering;       // the nose is being lowered after the wheels touched
    float nose_pitch;       // the pitch it is lowered along (deg)
    float firm_sec;         // every wheel on the runway without a break (s)
    int32_t steering;       // on the rollout the rudder steers the nose wheel
    int32_t braking;        // on the rollout the toe brakes are on
    int32_t holding;        // the armed glide slope holds a height
    float held_elevation;   // that height (m)
    int32_t sensing;        // the approach's speed and angle of attack are followed
    float speed_kt;         // the indicated airspeed, its gusts smoothed (kt)
    float alpha_deg;        // the angle of attack, smoothed (deg)
    int32_t throttling;     // the approach's autothrottle holds the throttles
    float throttle_trim;    // its integral: the throttle the approach needs
    int32_t throttle_moving;  // its lever is on its way to the throttle the law asks for
    float throttle_speed_kt;  // the speed it holds, the gusts smoothed longer (kt)
    float throttle_accel_kt_s;  // the acceleration it damps with, smoothed (kt/s)
    float path_short_mps;   // the climb rate the nose's bound gives up on the slope (m/s)
    float steep_mps;        // armed, the sink asked beyond the slope's to lead the plane down onto the beam (m/s)
    float throttle_steep_mps;  // that sink as the autothrottle last took it (m/s)
};
extern autoland_state autoland;
void AUTOLAND_reset_state();

// In the flare the bank stays within this (see autoland_flare.cpp), and the roll
// servo works AUTOLAND_ALIGN_ROLL_GAIN times as hard as in cruise, its
// integral taking AUTOLAND_ALIGN_ROLL_INTEGRAL of aileron per degree of bank
// error a second.
constexpr float AUTOLAND_FLARE_BANK_DEG = 1.0f;
constexpr float AUTOLAND_ALIGN_ROLL_GAIN = 6.0f;
constexpr float AUTOLAND_ALIGN_ROLL_INTEGRAL = 0.2f;
// In the flare before that, crabbed, the course law's bank stays within
// AUTOLAND_FLARE_COURSE_BANK_DEG, the roll servo working
// AUTOLAND_ALIGN_ROLL_GAIN times as hard (its integral as in cruise): at the
// standard-rate bank and the cruise gain, the course law chasing the drift a
// 15-kt gust swung by 13 deg rolled the trainer 4-5 deg a foot over the
// runway; with the alignment's integral, wound up on the crab's aileron, the
// twin met the runway at 2.3-2.7 deg of bank as the nose came round.
constexpr float AUTOLAND_FLARE_COURSE_BANK_DEG = 2.0f;

// The height (m) of the lowest wheel over the runway.
float AUTOLAND_wheel_height_over_runway(int p, const acf_struct& a, const flt_struct& f, int receiver);
// The plane is below the height where the flare starts.
bool AUTOLAND_in_flare(int p, const acf_struct& a, const flt_struct& f, int receiver);
// The plane is low enough, and close enough to the touch at the rate it
// sinks, to turn onto the runway's heading, or on the runway.
bool AUTOLAND_aligning(int p, const acf_struct& a, const flt_struct& f, int receiver);
// The climb rate (m/s) the captured glide slope asks for.
float AUTOLAND_glide_slope_rate(int p, const acf_struct& a, const flt_struct& f, int receiver);
// The receiver hears a glide slope ahead of the plane.
bool AUTOLAND_beam_received(int receiver);
// The climb rate (m/s) an armed glide slope with no other vertical mode asks
// for; `armed` false forgets the height it held; `descend` false holds the
// height above the beam too.
float AUTOLAND_armed_rate(int p, const acf_struct& a, const flt_struct& f, int receiver, bool armed, bool descend = true);
// The armed glide slope can no longer be captured: its antenna is behind the
// plane, or the beam would be met too near the ground.
bool AUTOLAND_beam_missed(const flt_struct& f, int receiver);
// The speed target (knots) on the slope: the landing reference with the
// gusts' share on top, or u, the speed set, for a file without stall speeds.
float AUTOLAND_approach_speed(int p, const acf_struct& a, const flt_struct& f, int receiver, float u);
// Every throttle toward idle.
void AUTOLAND_retard(flt_struct& f, float dt);
// Once a frame on an approach (`on`: the glide slope armed or captured),
// the speed and angle of attack the approach's laws read, smoothed; off,
// they start again from the present ones.
void AUTOLAND_sense(const flt_struct& f, bool on, float dt);
// The autothrottle on the glide slope (`on`), holding `target_kt`; off, it
// forgets its integral and starts again from the present throttle.
void AUTOLAND_autothrottle(const acf_struct& a, flt_struct& f, float target_kt, bool on, float dt);
// Once a frame on the slope, the climb rate (m/s) the glide slope's law asks
// for over the one flown while the pitch ceiling holds its nose (0 otherwise):
// the autothrottle adds power for it on the next frame.
void AUTOLAND_path_given_up(float short_mps);
// The highest pitch (deg) the glide slope's law may ask for, with the gyro's
// pitch at `pitch`: the speed and the angle of attack before the path.
float AUTOLAND_pitch_ceiling(const acf_struct& a, const flt_struct& f, float pitch);

// The vertical law's weight of the rate error on the slope, in the flare or above it.
float AUTOLAND_rate_gain(bool flare);
// In the flare, how far ahead (s) the climb rate's change is counted.
float AUTOLAND_flare_lead();
// The flight director's pitch in the flare, held between the nose's floor
// (up to the landing attitude as the speed bleeds in the last feet) and its
// highest.
float AUTOLAND_flare_pitch(int p, const acf_struct& a, const flt_struct& f, int receiver, float pitch, float climb_rate);

// How many times as hard the pitch servo works (see FLARE_SERVO_GAIN): from
// the touch, when it also damps only a rising nose.
float AUTOLAND_servo_gain(bool touched);

// On a localizer, the angle (deg) the nose stands right of the way the plane
// moves over the ground: the course law turns the nose so much further into
// the wind; 0 on any other course and on the ground.
float AUTOLAND_drift_deg(const flt_struct& f, int receiver);

// Where the plane is off a localizer's course: metres left of it at the
// plane's range from the transmitter, and metres a second leftwards, from the
// receiver's deflection (deg) and its rate (deg/s); on the back course the
// sides turn with the needle's.
struct course_offset {
    float off_m, across_mps;
};
course_offset AUTOLAND_course_offset(const flt_struct& f, int receiver, float hdef, float hdef_rate);

// The bank (deg) the flare asks for to hold the centreline, from the
// receiver's deflection (deg) and its rate (deg/s); wings level on the wheels.
float AUTOLAND_align_bank(const flt_struct& f, int receiver, float hdef, float hdef_rate);
// The rudder servo's share of the heading input in the flare: the nose onto the course.
float AUTOLAND_align_rudder(const flt_struct& f, int receiver, float gyro_heading, float g);

// The wheels on a coupled approach, counted once a frame.
struct autoland_wheels {
    bool touched;       // they have touched (the nose is lowered from here)
    bool down;          // some are on the runway now (the throttles close)
    bool let_go;        // the autopilot lets go
    bool firm;          // every wheel has stood on the runway long enough
};
autoland_wheels AUTOLAND_wheels_step(const acf_struct& a, const flt_struct& f, int receiver, bool on_slope,
                                     float gyro_heading, float dt);
// On the rollout, the rudder's (and the nose wheel's) input that holds the centreline.
float AUTOLAND_rollout_rudder(const flt_struct& f, int receiver, float gyro_heading, float hdef, float hdef_rate);
// On the rollout, firm on every wheel, the toe brakes slow the plane; let go, they come off.
void AUTOLAND_brakes(flt_struct& f, const autoland_wheels& w);
// The rollout steers the nose wheel with the rudder's input, pedals or none.
bool AUTOLAND_steers();

// The nose lowered after the touch: taken up from the attitude at the first
// touch with the law on, then lowered each frame; the pitch (deg) to hold.
void AUTOLAND_nose_follow(bool law_on, bool touched, float gyro_pitch);
float AUTOLAND_nose_lowered(const acf_struct& a, const flt_struct& f, float dt);
