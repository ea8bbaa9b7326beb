// The coupled approach's laws on the beam, down to the flare: the height
// held while the glide slope is armed, the approach speed and the
// autothrottle that flies it, and the smoothed speed and angle of attack and
// the pitch ceiling they set. The flare and the touchdown are in
// autoland_flare.cpp, the wheels and the rollout in autoland_rollout.cpp;
// what the three share (the beam's descent and pull among it) and the state
// they keep are in autoland_shared.cpp.
//
// Reads: pln[p] stall speeds, throttle travel, stall warning angle; flt[p]
// position, velocity, acceleration, groundspeed, elevation, airspeed, angle
// of attack; the receivers (kind, to/from, vertical deflection, slope) and
// the glide slope transmitter's and the localizer's positions; backcourse_on.
// Writes: flt[p] ENGN_thro (the autothrottle); autoland's holding,
// held_elevation, sensing, speed_kt, alpha_deg, throttling, throttle_trim,
// path_short_mps, steep_mps, throttle_steep_mps.
#include "flightmodel/control/autoland.h"

#include <cmath>

#include "aircraft/acf_struct.h"
#include "core/flt.h"
#include "core/simvars.h"
#include "flightmodel/control/autoland_shared.h"
#include "flightmodel/control/control_math.h"
#include "flightmodel/systems/radios.h"
#include "world/navdb.h"

using namespace autoland_detail;

namespace {

// Armed, the height holds (see AUTOLAND_armed_rate) at ARMED_HOLD_GAIN metres
// a second per metre off it, at most ARMED_HOLD_MOST_MPS (500 ft/min, the
// altitude hold's least rate), and above the beam the plane comes down onto
// it no steeper than ARMED_MOST_SINK_SLOPES times the slope.
constexpr float ARMED_HOLD_GAIN = 0.1f;           // 1/s
constexpr float ARMED_HOLD_MOST_MPS = 2.54f;
constexpr float ARMED_MOST_SINK_SLOPES = 2.0f;
// On the glide slope the autothrottle flies the landing reference speed,
// whatever speed it was set to: VREF_LANDING_STALLS times the landing stall speed (the
// file's Vso), no slower than VREF_LEAST_STALLS times the stall speed at
// the flaps set (between the file's clean and landing stall speeds by the
// flaps' ratio), both at the plane's weight. The speed the autothrottle
// took up grew with the headwind at the start: into 7 kt the striker flew
// the slope at 130 KIAS, 1.4 times its flapped stall speed, and floated
// along the runway with its wings carrying its weight. Flown at 1.3 times
// the stall speed at the approach starts' half flaps, the twin, which
// holds its speed on the slope at idle, floated 900 to 1,100 m along the
// runway before its speed had bled to where its nose comes up (see
// HOLD_OFF_STALLS). Nor slower: the S key takes up the speed of the
// moment, and pressed in a 14-kt lull into 20 kt it left the trainer
// flying the slope at 54 KIAS, 1.27 times its stall speed, through gusts
// that took it to 0.88-0.96 of it for 26-48 s.
constexpr float VREF_LANDING_STALLS = 1.3f;
constexpr float VREF_LEAST_STALLS = 1.25f;
// On the glide slope the autothrottle flies a law of its own. The cruise
// law moves the throttles 0.05 a second and aims them at 0.1 a knot about
// half throttle: into a 10-kt wind gusting 5 the trainer's speed swung
// between 37 and 71 KIAS, 0.8 to 1.6 times its stall speed, the throttle
// a fifth of the way behind the speed for 20 s at a time, and the glide
// slope's law raised the nose to 9-11 degrees to hold the beam as the
// speed fell. The approach's law holds the throttle the approach needs in
// an integral (AT_INTEGRAL_GAIN a second for each knot off the target),
// adds AT_SPEED_GAIN for each knot off it and takes AT_ACCEL_GAIN off for
// each knot a second the plane gathers over the ground, and moves the throttles
// up to AT_RATE a second. The approach's laws read the airspeed with the
// inertial acceleration passed at once and the airspeed's own swings
// smoothed over SPEED_SMOOTH_SEC: the gusts swing the airspeed by several
// knots a second, which no throttle follows.
// The autothrottle rides through the gusts on the speed it holds. Reading
// that speed and the plane's acceleration as they came, at 0.06 of
// throttle a knot and 0.15 a knot a second, its lever followed nearly every
// gust the weather drew (once a second): in the first start's 5-kt gusts it
// turned back 16-40 times a minute and travelled 2-14 lengths of its travel
// from 1,000 to 50 ft, and the engines ran up and down with it. Its speed is
// the airspeed with the inertial acceleration passed at once and the
// airspeed's own swings smoothed over AT_SPEED_SMOOTH_SEC, the acceleration
// it damps with is smoothed over AT_ACCEL_SMOOTH_SEC, and the lever moves
// only once the law asks AT_DEAD_BAND more or less than it stands at, and
// stops within AT_SETTLE of it: the plane's own drag holds its speed through
// a gust, and the law trims the throttle to the mean.
// The integral is kept slow beside the knot's own share: at 0.004 a knot a
// second against 0.015 a knot it wound up a third of the lever in the 20 s
// the plane takes to answer it, and in still air (the first start's
// turbulence) the trainer's speed swung 51-62 KIAS round its 56 with the
// lever between 0.03 and 0.40 once a minute, 2.1-2.3 lengths from 1,000 to
// 50 ft, its least speed 1.18-1.20 times its stall speed.
constexpr float AT_SPEED_GAIN = 0.025f;         // throttle per knot
constexpr float AT_INTEGRAL_GAIN = 0.002f;      // throttle per knot per second
constexpr float AT_ACCEL_GAIN = 0.04f;          // throttle per knot a second
constexpr float AT_RATE = 0.25f;                // 1/s
constexpr float AT_SPEED_SMOOTH_SEC = 10.0f;
constexpr float AT_ACCEL_SMOOTH_SEC = 4.0f;
constexpr float AT_DEAD_BAND = 0.03f;
constexpr float AT_SETTLE = 0.015f;
// While the nose's bound (see FLOOR_STALLS) gives up the path, the
// autothrottle's integral takes up AT_SHORT_INTEGRAL_GAIN of throttle a
// second for each metre a second the plane sinks faster than the slope
// asks: the speed law alone, behind its smoothing and dead band, left the
// trainer in still air (the first start's turbulence) at 1.2 times its
// stall speed with the throttle at 0.14 for 8 s from 190 ft, sinking at
// 470-570 ft/min 3.4-3.7 dots under the slope, and it touched 91-109 m
// before the threshold. Taken at once as well (0.15 a m/s), the lever
// followed the turbulence: the trainer's throttle turned 30 times a minute
// in 15-kt gusts.
constexpr float AT_SHORT_INTEGRAL_GAIN = 0.05f;  // throttle per m/s per second
// Armed above the beam, the plane is led down onto it steeper than the
// slope (see ARMED_MOST_SINK_SLOPES), and the throttle that holds the speed
// there is less than the slope's: the trainer came down at 700 ft/min on
// 0.02-0.06 of throttle, its integral wound down with it, and once the beam
// was met the slow integral brought the lever back only to 0.24 while the
// speed fell from 61 to 50 KIAS in 20 s, 1.18-1.19 times its stall speed.
// The integral takes AT_STEEP_GAIN of throttle off for each metre a second
// the descent asked for goes beyond the slope's, and puts it back as that
// descent shallows onto the slope; the trainer's and the striker's throttle
// on the slope and coming down at twice its rate differ by 0.07-0.09 a m/s.
// Met from above, the lever travels up to 0.4 lengths more from 1,000 to
// 50 ft than it did.
constexpr float AT_STEEP_GAIN = 0.08f;  // throttle per m/s
constexpr float SPEED_SMOOTH_SEC = 2.0f;
// The glide slope's law gives up the path before the speed. The nose is
// raised no higher than PITCH_PER_KT a knot over the pitch it has for each
// knot the smoothed speed stands over FLOOR_STALLS times the stall speed at
// the flaps and weight (and lowered as much below it), nor more than
// PITCH_PER_ALPHA a degree for each degree the angle of attack, smoothed
// over ALPHA_SMOOTH_SEC, stands below the stall warning's less
// ALPHA_MARGIN_DEG. Holding the beam alone, the trainer flew 20-50 s at
// 0.8-0.9 of its stall speed, 14-17 degrees of angle of attack against a
// stall warning at 10.
constexpr float FLOOR_STALLS = 1.2f;
constexpr float PITCH_PER_KT = 1.0f;
constexpr float PITCH_PER_ALPHA = 1.0f;
constexpr float ALPHA_MARGIN_DEG = 2.0f;
constexpr float ALPHA_SMOOTH_SEC = 0.5f;
// Above GUST_BLEED_HEIGHT_M over the runway the approach speed carries the
// gusts' whole increment (GUST_APPROACH_SHARE), and below it the share comes
// down to GUST_SHARE at the runway (why a share is carried: see
// NOSE_LIMIT_FROM_STALLS): with half of 15-kt gusts on the slope the trainer
// met lulls at 1.01-1.09 times its stall speed.
constexpr float GUST_SHARE = 0.5f;
constexpr float GUST_APPROACH_SHARE = 1.0f;
constexpr float GUST_BLEED_HEIGHT_M = 15.0f;   // about 50 ft

// The plane's acceleration along its way over the ground (kt/s): the
// inertial part of the airspeed's change, which the gusts do not swing.
float acceleration_kt_s(const flt_struct& f)
{
    const float v = std::sqrt(f.local_vx * f.local_vx + f.local_vy * f.local_vy + f.local_vz * f.local_vz);
    if (!(v > 1.0f)) return 0.0f;
    return finite_or((f.local_vx * f.local_ax + f.local_vy * f.local_ay + f.local_vz * f.local_az) / v * UNIT.mps_to_kts,
                     0.0f);
}

}  // namespace

bool AUTOLAND_beam_received(int receiver)
{
    const sim_cockpit_radios_block& radio = sim_cockpit_radios;
    return radio.nav_type[receiver] == NAV_ILS_LOC && radio.nav1_fromto[receiver] == 1;
}

// Armed with no other vertical mode, the glide slope waits for the beam at
// the height it was armed at: left to the trims, the autothrottle's power
// turned into a climb (armed 30 ft above the beam 3 nm out, the striker
// climbed away at up to 960 ft/min and never met it). Above the beam the
// beam's own law brings the plane down onto it, its descent no steeper than
// ARMED_MOST_SINK_SLOPES times the slope's, and the height held follows it
// down; below the beam, or with no beam received, the height holds until
// the beam comes down to it. Never above the height it was armed at.
float AUTOLAND_armed_rate(int p, const acf_struct& a, const flt_struct& f, int receiver, bool armed, bool descend)
{
    autoland_state& s = autoland;
    s.steep_mps = 0.0f;
    if (!armed) {
        s.holding = 0;
        return 0.0f;
    }
    if (!s.holding) {
        s.holding = 1;
        s.held_elevation = f.elevation;
    }
    const float hold = clamp_or((s.held_elevation - f.elevation) * ARMED_HOLD_GAIN, -ARMED_HOLD_MOST_MPS,
                                ARMED_HOLD_MOST_MPS, 0.0f);
    if (!descend || !AUTOLAND_beam_received(receiver) || !(sim_cockpit_radios.nav1_vdef_deg[receiver] > 0.0f)) return hold;
    const float sink = slope_sink(f, receiver);
    const float down = UTIL_max(beam_rate(f, receiver, AUTOLAND_wheel_height_over_runway(p, a, f, receiver)),
                                -ARMED_MOST_SINK_SLOPES * sink);
    s.held_elevation = UTIL_min(s.held_elevation, f.elevation);
    const float rate = finite_or(UTIL_min(down, hold), hold);
    s.steep_mps = clamp_or(-rate - sink, 0.0f, 10.0f, 0.0f);
    return rate;
}

// An armed glide slope is missed once its antenna is behind the plane (on
// its way to the localizer, or away from it on the back course), or once the
// beam would be met below LEAST_MEET_HEIGHT_M over the antenna: from below
// the beam the plane holds its height till the beam comes down to it, and
// from above it comes down ARMED_MOST_SINK_SLOPES times as steeply as the
// beam, which it meets where the height it has over the beam is used up.
constexpr float LEAST_MEET_HEIGHT_M = UNIT.ft_to_mtrs * 200.0f;   // the lowest decision height
bool AUTOLAND_beam_missed(const flt_struct& f, int receiver)
{
    if (!AUTOLAND_beam_received(receiver)) return false;
    const float b = sim_cockpit_autopilot.backcourse_on ? -1.0f : 1.0f;
    const float* g = radio_stations.gs_station_pos[receiver];
    const float* l = radio_stations.nav_station_pos[receiver];
    const float gx = g[0] - f.local_x, gz = g[2] - f.local_z;
    if (b * (gx * (l[0] - f.local_x) + gz * (l[2] - f.local_z)) < 0.0f) return true;
    const float height = f.elevation - radio_stations.gs_station_elev[receiver];
    const float beam = std::hypot(gx, gz) * std::tan(std::fabs(sim_cockpit_radios.nav1_slope_degt[receiver]) * DEG_TO_RAD_FLOAT);
    const float meet =
        height <= beam ? height : (ARMED_MOST_SINK_SLOPES * beam - height) / (ARMED_MOST_SINK_SLOPES - 1.0f);
    return meet < LEAST_MEET_HEIGHT_M;
}

float AUTOLAND_approach_speed(int p, const acf_struct& a, const flt_struct& f, int receiver, float u)
{
    // See VREF_LANDING_STALLS (the file's speeds are knots).
    if (!(a.acf_Vs > 0.0f && a.acf_Vso > 0.0f)) return u;
    // See GUST_APPROACH_SHARE.
    const float height = AUTOLAND_wheel_height_over_runway(p, a, f, receiver);
    const float share =
        GUST_SHARE + (GUST_APPROACH_SHARE - GUST_SHARE) * clamp_or(height / GUST_BLEED_HEIGHT_M, 0.0f, 1.0f, 1.0f);
    const float reference =
        UTIL_max(VREF_LANDING_STALLS * a.acf_Vso * weight_root(a, f), VREF_LEAST_STALLS * stall_at_flaps(a, f)) +
        gust_margin_kt(f, share);
    return finite_or(reference, u);
}

void AUTOLAND_sense(const flt_struct& f, bool on, float dt)
{
    autoland_state& s = autoland;
    const float v = finite_or(f.indicated_airspeed, 0.0f), alpha = finite_or(f.alpha, 0.0f);
    if (!on || !s.sensing) {
        s.sensing = on;
        s.speed_kt = v;
        s.alpha_deg = alpha;
        return;
    }
    // See SPEED_SMOOTH_SEC: the inertial acceleration passes at once, the
    // airspeed's own swings over the smoothing time.
    s.speed_kt = lag_with_rate(s.speed_kt, v, acceleration_kt_s(f), dt, SPEED_SMOOTH_SEC);
    s.alpha_deg = lag_toward(s.alpha_deg, alpha, dt, ALPHA_SMOOTH_SEC);
    s.speed_kt = finite_or(s.speed_kt, v), s.alpha_deg = finite_or(s.alpha_deg, alpha);
}

void AUTOLAND_autothrottle(const acf_struct& a, flt_struct& f, float target_kt, bool on, float dt)
{
    autoland_state& s = autoland;
    const float most = a.acf_throtmax_FWD;
    const float throttle = clamp_or(f.ENGN_thro[0], 0.0f, most, 0.0f);
    const float accel = acceleration_kt_s(f);
    if (!on || !s.throttling) {
        // Taken over from the present throttle, which the integral starts
        // from, and the present speed and acceleration.
        s.throttling = on;
        s.throttle_trim = throttle;
        s.throttle_moving = 0;
        s.throttle_speed_kt = s.speed_kt, s.throttle_accel_kt_s = accel;
        s.throttle_steep_mps = s.steep_mps;
        if (!on) return;
    }
    // See AT_SPEED_SMOOTH_SEC.
    const float v = finite_or(f.indicated_airspeed, s.throttle_speed_kt);
    s.throttle_speed_kt = finite_or(lag_with_rate(s.throttle_speed_kt, v, accel, dt, AT_SPEED_SMOOTH_SEC), v);
    s.throttle_accel_kt_s = finite_or(lag_toward(s.throttle_accel_kt_s, accel, dt, AT_ACCEL_SMOOTH_SEC), 0.0f);
    // The integral stands while the throttle it asks for is beyond the lever's
    // travel the way it would grow (see pid_step).
    const pid_gains law{AT_SPEED_GAIN, AT_INTEGRAL_GAIN, AT_ACCEL_GAIN, 0.0f, most};
    const float error = finite_or(target_kt - s.throttle_speed_kt, 0.0f);
    // See AT_SHORT_INTEGRAL_GAIN.
    const float short_mps = clamp_or(s.path_short_mps, 0.0f, 10.0f, 0.0f);
    s.throttle_trim = UTIL_clamp(s.throttle_trim + AT_SHORT_INTEGRAL_GAIN * short_mps * dt, 0.0f, most);
    // See AT_STEEP_GAIN.
    s.throttle_trim = UTIL_clamp(s.throttle_trim + AT_STEEP_GAIN * (s.throttle_steep_mps - s.steep_mps), 0.0f, most);
    s.throttle_steep_mps = s.steep_mps;
    const float gap = pid_step(s.throttle_trim, law, error, s.throttle_accel_kt_s, dt, throttle) - throttle;
    if (std::fabs(gap) > AT_DEAD_BAND) s.throttle_moving = 1;
    if (std::fabs(gap) <= AT_SETTLE) s.throttle_moving = 0;
    if (!s.throttle_moving) return;
    const float step = UTIL_clamp(gap, -AT_RATE * dt, AT_RATE * dt);
    for (float& t : f.ENGN_thro) t = throttle + step;
}

void AUTOLAND_path_given_up(float short_mps) { autoland.path_short_mps = finite_or(UTIL_max(short_mps, 0.0f), 0.0f); }

float AUTOLAND_pitch_ceiling(const acf_struct& a, const flt_struct& f, float pitch)
{
    const autoland_state& s = autoland;
    float ceiling = 90.0f;
    const float stall = stall_at_flaps(a, f);
    if (stall > 0.0f) ceiling = pitch + PITCH_PER_KT * (s.speed_kt - FLOOR_STALLS * stall);
    // A file that gives no stall warning's angle has no angle to stay under.
    if (a.acf_stall_warn_alpha > 0.0f)
        ceiling = UTIL_min(ceiling, pitch + PITCH_PER_ALPHA * (a.acf_stall_warn_alpha - ALPHA_MARGIN_DEG - s.alpha_deg));
    return finite_or(ceiling, 90.0f);
}
