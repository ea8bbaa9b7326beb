// The autopilot's lateral law: the heading the modes ask for (wings level,
// heading hold, a course or a localizer captured, with its intercept), the
// roll the flight director commands within the bank limit, and with the
// servos on the yoke's roll and, on the runway and in the alignment, its
// heading input. The mode words and their captures are in autopilot.cpp.
//
// Reads: pln[p] (through the landing's laws); flt[p] heading, bank, roll and
// yaw rates, groundspeed, sideslip; the receivers' course and deflection;
// gyro_heading[0]; magnetic variation; the flight director override.
// Writes: the flight director's roll command; the yoke roll and heading
// ratios; the autopilot's heading and roll integrals and previous values.
#include <cmath>

#include "aircraft/acf_struct.h"
#include "core/flt.h"
#include "core/simvars.h"
#include "flightmodel/control/autoland.h"
#include "flightmodel/control/autopilot.h"
#include "flightmodel/control/autopilot_laws.h"
#include "flightmodel/control/autopilot_modes.h"
#include "flightmodel/control/control_math.h"
#include "flightmodel/systems/gyros.h"
#include "world/navdb.h"

namespace autopilot_detail {

namespace {

// On a localizer the course law closes on the course in LOC_CLOSE_SEC at
// any speed and range: the track it asks for meets the course at the angle
// that closes the metres off it, led by the metres a second across it for
// as long as the heading takes to follow a bank at that speed (the speed
// over g), in that time, at most 30 degrees. At five degrees of intercept per
// degree of deflection, led by 20 s of its rate, the course closed in a
// minute or more 8 km from the transmitter: armed 5 dots off 3 nm out, the
// trainer was still 50 m off the centreline 200 ft over the runway.
constexpr float LOC_CLOSE_SEC = 5.0f;
// The lead is LOC_LEAD_SHARE of the speed over g: led by the whole of it,
// the law closed the last tens of metres on a time of LOC_CLOSE_SEC and the
// lead together, 11 s at the striker's 120 kt, and armed 30 s late it met
// the glide slope 47 m off the course at 230 ft and was 12-22 m off the
// centreline below 200 ft.
constexpr float LOC_LEAD_SHARE = 0.6f;
// Captured while it crosses the course at an angle (armed 5 dots off after
// the plane had turned 30-50 deg toward it), the plane must turn onto the
// course before it reaches it: the law counts LOC_TURN_SHARE of the metres
// it crosses in that turn at the standard rate (the rest it crosses while
// the intercept asked for comes down). Counted from where it stood, the
// trainer crossing at 25 m/s turned too late, passed through the course
// and stood 440 m (5 dots) beyond it; counting the whole turn, the striker
// armed late closed the last metres so slowly that it was 12 m off 200 ft
// over the runway.
constexpr float LOC_TURN_SHARE = 0.7f;
constexpr float LOC_LEAST_SPEED_MPS = 10.0f;   // below it, no track to speak of
// The heading integral takes the intercept only while the plane is within
// LOC_INTEGRAL_DOTS of the course and moves across it slower than
// LOC_SETTLED_MPS. The heading asked for carries the drift
// (AUTOLAND_drift_deg), which a steady crosswind asks for, so the integral
// has only small errors to mend. Fed through the capture, it wound up by
// the intercept flown for a minute or two, carried the plane through the
// course and held it on the other side: armed 5 dots off, the trainer
// crossed the threshold 40 m upwind of the centreline and touched down
// beside the runway.
constexpr float LOC_INTEGRAL_DOTS = 1.0f;
constexpr float LOC_SETTLED_MPS = 1.0f;

float localizer_intercept(const flt_struct& f, const course_offset& o)
{
    const float speed = UTIL_max(finite_or(f.groundspeed, 0.0f), LOC_LEAST_SPEED_MPS);
    const float lead_sec = LOC_LEAD_SHARE * speed / UNIT.g_conv;
    // The metres the plane still crosses while it turns onto the course (see LOC_CLOSE_SEC).
    const float closing = clamp_or(o.across_mps / speed, -1.0f, 1.0f, 0.0f);
    const float turn_m = LOC_TURN_SHARE * speed / STANDARD_RATE_RAD * (1.0f - std::sqrt(1.0f - closing * closing));
    const float ahead_m = o.off_m + lead_sec * o.across_mps + (o.across_mps < 0.0f ? -turn_m : turn_m);
    const float sine = clamp_or(ahead_m / (speed * LOC_CLOSE_SEC), -0.5f, 0.5f, 0.0f);
    return std::asin(sine) * RAD_TO_DEG_FLOAT;
}

}  // namespace

void lateral_law(int p, const acf_struct& a, const flt_struct& f, const control_gains& gains, int receiver, bool on, float dt,
                 float inv_dt)
{
    sim_cockpit_autopilot_block& ap = sim_cockpit_autopilot;
    const sim_cockpit_radios_block& radio = sim_cockpit_radios;
    sim_joystick_block& joy = sim_joystick;
    autopilot_state& s = autopilot;
    const float hdef = finite_or(radio.nav1_hdef_deg[receiver], 0.0f);
    // The first frame takes the present heading and deflection as the previous
    // ones: from zero, the heading alone would read as a turn of psi/dt and
    // drive the heading integrator straight to its limit.
    if (!s.primed) {
        s.psi_before = f.psi;
        s.hdef_before = hdef;
    }
    // The heading change is taken the short way round: crossing north (359 to
    // 1) would otherwise read as a turn of -358 degrees in one frame and drive
    // the heading integrator to its limit.
    const float turn_rate = UTIL_wrap_pm180(f.psi - s.psi_before) * inv_dt;
    const float hdef_rate = (hdef - s.hdef_before) * inv_dt;
    s.psi_before = f.psi;
    s.hdef_before = hdef;

    if (!on) {
        s.heading_integral = s.roll_integral = 0.0f;
        // The servos let go of the yoke, centred: with no stick or pedals to
        // write them again (the keyboard's input chain), their last roll and
        // rudder inputs stayed on after the autopilot went off, through a
        // landing's rollout (a stick writes its own on the next frame).
        if (s.yoke_driven) joy.yolk_roll_ratio = joy.yolk_heading_ratio = 0.0f;
        s.yoke_driven = 0;
        return;
    }
    const float gyro_hdg = gyro_heading[GYRO_VACUUM];
    // The share of their growth the integrals take: all with the wings level, none from 10 deg of bank.
    const float fade = UTIL_clamp(1.0f - 0.1f * std::fabs(f.phi), 0.0f, 1.0f);
    float target = 0.0f, input = 0.0f;
    if (ap.heading_mode == AP_WING_LEVELLER) {
        target = gyro_hdg - 0.5f * f.phi - f.P;
    } else if (ap.heading_mode == AP_HEADING_HOLD) {
        target = ap.heading_mag;
        // The short way round: unwrapped, a target of 350 with the gyro on 10
        // would feed +340 to the integrator while the plane must turn left.
        input = UTIL_wrap_pm180(ap.heading_mag - gyro_hdg) - 10.0f * turn_rate;
    } else {   // the course captured
        const float b = ap.backcourse_on ? -1.0f : 1.0f;
        const bool loc = localizer(receiver);
        const course_offset o = loc ? AUTOLAND_course_offset(f, receiver, hdef, hdef_rate) : course_offset{0.0f, 0.0f};
        const float intercept = loc ? localizer_intercept(f, o)
                                    : clamp_or((20.0f * hdef_rate + hdef) * 5.0f * b, -30.0f, 30.0f, 0.0f);
        target = UTIL_wrap_floor(radio.nav1_course_degt[receiver] + sim_flightmodel_position.magnetic_variation +
                                     intercept + (ap.backcourse_on ? 180.0f : 0.0f) + AUTOLAND_drift_deg(f, receiver),
                                 360.0f);
        // See LOC_INTEGRAL_DOTS.
        const bool settled =
            std::fabs(hdef) * UNIT_LOC_DOTS_PER_DEG < LOC_INTEGRAL_DOTS && std::fabs(o.across_mps) < LOC_SETTLED_MPS;
        input = !loc || settled ? intercept : 0.0f;
    }
    const pid_gains heading_law{.i = 0.05f, .lo = -30.0f, .hi = 30.0f, .fade = fade};
    s.heading_integral = integral_step(s.heading_integral, heading_law, input, dt, 0.0f);
    const float error = UTIL_wrap_pm180(target + s.heading_integral - gyro_hdg - turn_rate);
    const float bank_limit =
        UTIL_clamp(std::atan(f.groundspeed / UNIT.g_conv * STANDARD_RATE_RAD) * RAD_TO_DEG_FLOAT, 0.0f, 25.0f);
    // In the flare the coupled approach holds the centreline (see autoland_flare.cpp).
    const bool align = ap.hnav_mode == AP_COURSE_CAPTURED && ap.vnav_mode == AP_GLIDESLOPE_CAPTURED &&
                       AUTOLAND_aligning(p, a, f, receiver);
    // In the flare, until the rudder turns the nose onto the runway, the
    // course law flies the crab with the bank held within
    // AUTOLAND_FLARE_COURSE_BANK_DEG and the roll servo working as hard as in
    // the alignment (see autoland.h).
    const bool flaring = !align && ap.hnav_mode == AP_COURSE_CAPTURED && ap.vnav_mode == AP_GLIDESLOPE_CAPTURED &&
                         AUTOLAND_in_flare(p, a, f, receiver);
    const float bank = align     ? UTIL_min(bank_limit, AUTOLAND_FLARE_BANK_DEG)
                       : flaring ? UTIL_min(bank_limit, AUTOLAND_FLARE_COURSE_BANK_DEG)
                                 : bank_limit;
    const float roll_target = align ? AUTOLAND_align_bank(f, receiver, hdef, hdef_rate) : error;
    if (!sim_operation_override.override_flightdir) ap.flight_director_roll = UTIL_clamp(roll_target, -bank, bank);

    if (ap.autopilot_mode == AP_MODE_SERVOS) {
        const float bank_error = ap.flight_director_roll - f.phi;
        // Banked, the roll integral grows less and leaks away (see fade).
        const pid_gains roll_law{.i = align ? AUTOLAND_ALIGN_ROLL_INTEGRAL : 0.001f, .lo = -0.5f, .hi = 0.5f,
                                 .fade = fade, .leak = 1.0f - fade};
        s.roll_integral = integral_step(s.roll_integral, roll_law, bank_error, dt, 0.0f);
        const float servo = align || flaring ? AUTOLAND_ALIGN_ROLL_GAIN : 1.0f;
        joy.yolk_roll_ratio =
            0.25f * gains.pilot_roll + (servo * (bank_error / 45.0f - f.P / 90.0f) + s.roll_integral) * gains.g;
        s.yoke_driven = 1;
        if (AUTOLAND_steers()) {
            joy.yolk_heading_ratio =
                0.25f * gains.pilot_heading + AUTOLAND_rollout_rudder(f, receiver, gyro_hdg, hdef, hdef_rate);
        } else if (align) {
            joy.yolk_heading_ratio = 0.25f * gains.pilot_heading + AUTOLAND_align_rudder(f, receiver, gyro_hdg, gains.g);
        } else if (a.acf_has_prop_type5) {
            joy.yolk_heading_ratio = 0.25f * gains.pilot_heading + (-0.05f * f.beta - 0.05f * f.R) * gains.g;
        }
    }
}

}  // namespace autopilot_detail
