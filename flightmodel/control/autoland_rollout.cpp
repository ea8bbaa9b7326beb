// The coupled approach's wheels and rollout: the touch, counted once a
// frame, and the let-go; the nose lowered from the touch and the pitch
// servo's gain there; the rudder and the nose wheel on the centreline; the
// toe brakes. The localizer's drift is reckoned here as well.
//
// Reads: pln[p] standing attitude, landing stall speed; flt[p] velocity,
// groundspeed, heading, yaw rate, wheels on the ground; the receivers (kind,
// course); backcourse_on; the magnetic variation.
// Writes: flt[p] l_brake_add and r_brake_add (the rollout's brakes);
// autoland's on_ground_sec, firm_sec, steering, braking, lowering,
// nose_pitch.
#include "flightmodel/control/autoland.h"

#include <cmath>

#include "aircraft/acf_struct.h"
#include "core/flt.h"
#include "core/simvars.h"
#include "flightmodel/control/autoland_shared.h"
#include "flightmodel/control/control_math.h"
#include "world/navdb.h"

using namespace autoland_detail;

namespace {

// The rollout. From the first touch the autopilot holds the centreline with
// the rudder and the nose wheel: let go at the touch, the trainer bounced
// with nothing holding its wings and came down at 15 deg of bank, and the
// twin and the striker, let go at 100 kt in a crosswind, turned into the
// wind and left the runway. The rudder's input (which steers the nose wheel
// too, see AUTOLAND_steers) turns the nose onto the runway's heading, aimed
// back at the centreline by ROLLOUT_AIM_DEG_PER_M for each metre off it,
// counted ROLLOUT_LEAD_SEC ahead at the speed across it, at most
// ROLLOUT_AIM_MOST_DEG, less below ROLLOUT_AIM_FULL_MPS: at a walking pace
// the nose stays on the runway's heading, where it is handed over.
constexpr float ROLLOUT_AIM_DEG_PER_M = 0.5f;
constexpr float ROLLOUT_LEAD_SEC = 2.0f;
constexpr float ROLLOUT_AIM_MOST_DEG = 5.0f;
constexpr float ROLLOUT_AIM_FULL_MPS = 20.0f;
constexpr float ROLLOUT_STEER_PER_DEG = 0.1f;     // rudder per degree off the heading aimed at
constexpr float ROLLOUT_STEER_PER_DEG_S = 0.05f;  // rudder against each deg/s of yaw
// Every wheel on the runway without a break for ROLLOUT_FIRM_SEC, the toe
// brakes come on at ROLLOUT_BRAKE: at idle the jet rolled on for 3 km. The
// autopilot lets go on its wheels, slower than ROLLOUT_HANDOVER_STALLS times
// the landing stall speed (Vso), within ROLLOUT_ALIGNED_DEG of the runway's
// heading and turning less than ROLLOUT_STRAIGHT_DEG_S, or once it has
// stopped: the toe brakes come off and the plane is the pilot's.
constexpr float ROLLOUT_FIRM_SEC = 1.0f;
constexpr float ROLLOUT_BRAKE = 0.3f;
constexpr float ROLLOUT_HANDOVER_STALLS = 0.25f;
constexpr float ROLLOUT_ALIGNED_DEG = 1.5f;
constexpr float ROLLOUT_STRAIGHT_DEG_S = 1.0f;
constexpr float ROLLOUT_STOPPED_MPS = 1.0f;
// From the first touch to the let-go the nose comes down at
// NOSE_LOWERING_DEG_PER_SEC to NOSE_BELOW_STANDING_DEG under the attitude the
// plane stands at, so that the wheels, not the wings, take its weight. Held
// where the flare left it, the elevator kept the wings near the angle they
// flew at: the twin and the striker touched down at 1.2 to 1.3 times their
// stall speed with the wings still carrying their weight, skipped on one
// wheel, were let go on a moment's touch of every wheel and, braked on that
// one wheel, turned off the runway. Lowered at 2 deg/s, the nose was still
// over the landing attitude when a 15-kt gust came: it lifted the twin, the
// striker and the trainer 3-7 ft back off the runway.
constexpr float NOSE_LOWERING_DEG_PER_SEC = 5.0f;
constexpr float NOSE_BELOW_STANDING_DEG = 1.0f;
// Bounced, the nose comes down at the same rate, no lower than
// NOSE_OVER_STANDING_BOUNCED_DEG over the standing attitude: the main
// wheels, not the nose wheel, meet the runway again. Held where it was, the
// nose kept the wings at the angle that had flown the plane, and a 15-kt
// gust at the touch lifted the trainer 6.6 ft and the striker 8.8 ft back
// off the runway.
constexpr float NOSE_OVER_STANDING_BOUNCED_DEG = 1.0f;
// From the touch the pitch servo works FLARE_SERVO_GAIN times as hard as in
// the air, and damps only a rising nose: at its cruise gain, its rate
// damping holding back the nose's fall, the nose came down onto its wheel a
// second behind the law, and a gust in that second lifted the plane off
// again. In the flare itself the harder servo overshot: a trainer lifted by
// a gust 15 ft up was pushed 5 deg nose down and met the runway at 420
// ft/min.
constexpr float FLARE_SERVO_GAIN = 3.0f;

}  // namespace

// The course law leans the heading it asks for into the wind by the
// integral of the intercept it asks, 0.05 of a degree a second per degree:
// near 10 kt across, the nose took a minute or more to come round to the
// crab the wind asks for, and captured on the centreline 7 to 9 nm out the
// plane drifted 90 to 110 m off it and stayed there for a minute. On a
// localizer the heading asked for leans into the wind by the drift the
// plane has now (the nose right of its track), so that the plane tracks
// the course and the intercept and its integral only mend what is off.
// Below DRIFT_LEAST_MPS over the ground there is no track to speak of.
constexpr float DRIFT_LEAST_MPS = 10.0f;

float AUTOLAND_drift_deg(const flt_struct& f, int receiver)
{
    const int32_t kind = sim_cockpit_radios.nav_type[receiver];
    if ((kind != NAV_ILS_LOC && kind != NAV_LOC) || f.onground_any) return 0.0f;
    const float over_ground = std::hypot(f.local_vx, f.local_vz);
    if (!(over_ground > DRIFT_LEAST_MPS)) return 0.0f;
    const float track = std::atan2(f.local_vx, -f.local_vz) * RAD_TO_DEG_FLOAT;
    return finite_or(UTIL_wrap_pm180(f.psi - track), 0.0f);
}

float AUTOLAND_rollout_rudder(const flt_struct& f, int receiver, float gyro_heading, float hdef, float hdef_rate)
{
    const course_offset c = AUTOLAND_course_offset(f, receiver, hdef, hdef_rate);
    const float most = ROLLOUT_AIM_MOST_DEG * UTIL_clamp(f.groundspeed / ROLLOUT_AIM_FULL_MPS, 0.0f, 1.0f);
    const float aim = clamp_or(ROLLOUT_AIM_DEG_PER_M * (c.off_m + ROLLOUT_LEAD_SEC * c.across_mps), -most, most, 0.0f);
    const float off = UTIL_wrap_pm180(off_course(receiver, gyro_heading) + aim);
    return clamp_or(ROLLOUT_STEER_PER_DEG * off - ROLLOUT_STEER_PER_DEG_S * f.R, -1.0f, 1.0f, 0.0f);
}

bool AUTOLAND_steers() { return autoland.steering != 0; }

// The wheels on the runway, and the let-go (see ROLLOUT_HANDOVER_STALLS).
// The first touch starts the rollout for good: a plane that bounces is still
// held, its nose where it was, its wings and heading by the laws.
autoland_wheels AUTOLAND_wheels_step(const acf_struct& a, const flt_struct& f, int receiver, bool on_slope,
                                     float gyro_heading, float dt)
{
    autoland_state& s = autoland;
    s.on_ground_sec = on_slope ? s.on_ground_sec + (f.onground_any ? dt : 0.0f) : 0.0f;
    s.firm_sec = on_slope && f.onground_all ? s.firm_sec + dt : 0.0f;
    autoland_wheels w;
    w.down = on_slope && f.onground_any;
    w.touched = on_slope && s.on_ground_sec > 0.0f;
    const float handover_mps = ROLLOUT_HANDOVER_STALLS * a.acf_Vso * UNIT.kts_to_mps;
    const bool firm = s.firm_sec >= ROLLOUT_FIRM_SEC;
    const bool straight = std::fabs(off_course(receiver, gyro_heading)) <= ROLLOUT_ALIGNED_DEG &&
                          std::fabs(f.R) <= ROLLOUT_STRAIGHT_DEG_S;
    w.let_go = w.touched && ((firm && straight && f.groundspeed <= handover_mps) || f.groundspeed < ROLLOUT_STOPPED_MPS);
    w.firm = firm;
    s.steering = w.touched && !w.let_go;
    return w;
}

void AUTOLAND_brakes(flt_struct& f, const autoland_wheels& w)
{
    autoland_state& s = autoland;
    const bool braking = w.firm && !w.let_go;
    if (braking) {
        f.l_brake_add = f.r_brake_add = ROLLOUT_BRAKE;
    } else if (s.braking) {
        f.l_brake_add = f.r_brake_add = 0.0f;
    }
    s.braking = braking;
}

// Once the wheels have touched there is no slope left to follow: the law
// read the gear's thump, the runway stopping the sink and the bounce's
// climb as calls to pitch down and ran the elevator to its nose-down stop
// within half a second; let go that way, the plane rolled on its nose wheel,
// turned into the wind and left the runway. From the first touch to the
// let-go the servo lowers the nose at a steady rate instead (see
// NOSE_LOWERING_DEG_PER_SEC).
void AUTOLAND_nose_follow(bool law_on, bool touched, float gyro_pitch)
{
    autoland_state& s = autoland;
    if (!touched) s.lowering = 0;
    if (law_on && touched && !s.lowering) {
        s.lowering = 1;
        s.nose_pitch = gyro_pitch;
    }
}

float AUTOLAND_nose_lowered(const acf_struct& a, const flt_struct& f, float dt)
{
    autoland_state& s = autoland;
    // Bounced, no lower than over the standing attitude (see
    // NOSE_OVER_STANDING_BOUNCED_DEG): lowered in the air to the standing
    // attitude, the plane came down on its nose wheel.
    const float lowest = a.acf_the_eqlbm + (f.onground_any ? -NOSE_BELOW_STANDING_DEG : NOSE_OVER_STANDING_BOUNCED_DEG);
    if (s.nose_pitch > lowest) s.nose_pitch = UTIL_max(s.nose_pitch - NOSE_LOWERING_DEG_PER_SEC * dt, lowest);
    return s.nose_pitch;
}

float AUTOLAND_servo_gain(bool touched) { return touched ? FLARE_SERVO_GAIN : 1.0f; }
