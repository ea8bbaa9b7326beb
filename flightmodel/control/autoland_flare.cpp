// The coupled approach's flare and touchdown: where the flare and the turn
// onto the runway's heading begin, the glide slope's climb rate with the
// flare's easing and hold-off, the vertical law's weights in the flare, the
// nose's floor and highest there, the throttles' retard, the bank and rudder
// that hold the centreline near the runway.
//
// Reads: pln[p] standing attitude, stall speeds, tail-wheel flag; flt[p]
// position, velocity, heights, airspeed, sideslip, yaw rate, wheels on the
// ground; the receivers (slope) and the glide slope transmitter's position;
// backcourse_on; autoland's sensing and smoothed speed.
// Writes: flt[p] ENGN_thro (the retard).
#include "flightmodel/control/autoland.h"

#include <cmath>

#include "aircraft/acf_struct.h"
#include "core/flt.h"
#include "core/simvars.h"
#include "flightmodel/control/autoland_shared.h"
#include "flightmodel/control/control_math.h"
#include "flightmodel/systems/radios.h"

using namespace autoland_detail;

namespace {

// On the glide slope the rate error counts six times what it does in the
// other modes, and the climb rate is the elevation's own change: behind the
// vertical speed indication's 1-s lag the pitch loop swung the descent by
// 150 ft/min either side of the slope's through gusts, with the rate error
// at half weight it fell behind the slope's descent for as long as the
// integrator took to catch up.
constexpr float GS_RATE_GAIN = 3.0f;
// In the flare the rate error counts as much as on the slope above it, and
// the climb rate's change leads it by FLARE_LEAD_SEC, not the 2 s of the
// other modes: led by 2 s, the law read the sink's first easing as the
// flare done and put the nose back down on its floor, and the twin and the
// striker met the runway at 300-340 ft/min. At a third of the slope's
// weight the flare raised the nose by a degree or two.
constexpr float FLARE_RATE_GAIN = 3.0f;
constexpr float FLARE_LEAD_SEC = 0.5f;
// In the flare an aircraft on a nose wheel holds its nose no lower than this
// under the attitude it stands at while it comes down: easing the descent by
// the rate alone, a plane flying fast and nose down met the runway nose
// wheel first and bounced along it. Held a degree lower, it touched down
// faster, with the wings still carrying nine tenths of its weight: it
// skipped off the runway on one wheel and the crosswind turned it. Held
// while the plane climbs, the floor ballooned a fast one 3 ft up and floated
// it past the touchdown zone, so it lets go while the plane climbs (above
// the last feet, see LANDING_ATTITUDE_HEIGHT_M).
constexpr float FLARE_NOSE_FLOOR_DEG = 0.5f;
// The flare: below the height the slope's descent rate covers in
// FLARE_TIME_SEC the descent eases in proportion to the height, down to the
// sink it asks for at the wheels' touch, at most TOUCHDOWN_SINK_MPS (100
// ft/min).
constexpr float FLARE_TIME_SEC = 3.0f;
constexpr float TOUCHDOWN_SINK_MPS = 0.5f;
// The flare holds the plane off the runway while its speed bleeds: faster
// than HOLD_OFF_STALLS times the stall speed at its flaps it asks for no
// sink at the touch, so the plane floats in the last feet, and the sink it
// asks for there grows to TOUCHDOWN_SINK_MPS as the speed falls to
// SETTLE_STALLS. Easing the sink to 100 ft/min at the touch whatever the
// speed, the flare put the twin and the striker on the runway at the speed
// they crossed the threshold at, 1.27 to 1.34 times that stall speed, nose
// level, a wing still carrying their weight, the twin on its nose wheel.
constexpr float HOLD_OFF_STALLS = 1.24f;
constexpr float SETTLE_STALLS = 1.18f;
// Held off that way, the law eased the sink to nothing only at the runway
// itself, and the plane, a second behind the law, met it all the same: the
// striker, a gust lifting it to 1.39 times its stall speed 2 ft up, touched
// at 210 ft/min and bounced 9 ft back up. While fast the flare aims at
// HOLD_OFF_HEIGHT_M over the runway instead, and climbs back to it gently
// from below, so that the plane floats there until its speed has bled. The
// float gives way from HOLD_OFF_ENDS_FROM_M to HOLD_OFF_ENDS_AT_M past the
// glide slope's transmitter (a landing's touchdown zone): a plane still
// fast there is put down rather than floated along the runway.
constexpr float HOLD_OFF_HEIGHT_M = 0.5f;
constexpr float HOLD_OFF_ENDS_FROM_M = 200.0f;
constexpr float HOLD_OFF_ENDS_AT_M = 400.0f;
// As the speed bleeds in the last LANDING_ATTITUDE_HEIGHT_M over the
// runway, the nose's floor rises from FLARE_NOSE_FLOOR_DEG under the
// attitude the plane stands at to LANDING_ATTITUDE_DEG over it, between
// NOSE_UP_FROM_STALLS and NOSE_UP_AT_STALLS times the stall speed at its
// flaps: the main wheels meet the runway first, the nose well up. The
// twin's and the striker's wings lift their weight nose level in ground
// effect at 1.15 times that speed (their files stand them 1.5 deg nose
// down), and left to the sink law they touched there nose level. Raised
// while the plane is still fast, the nose ballooned the striker 5 ft up and
// floated it 1,100 m along the runway. In the flare the nose is never
// raised more than FLARE_NOSE_MOST_DEG over the standing attitude.
constexpr float LANDING_ATTITUDE_HEIGHT_M = 3.0f;   // about 10 ft
constexpr float LANDING_ATTITUDE_DEG = 2.6f;
constexpr float NOSE_UP_FROM_STALLS = 1.28f;
constexpr float NOSE_UP_AT_STALLS = 1.22f;
constexpr float FLARE_NOSE_MOST_DEG = 6.0f;
// In gusts the speed swings by the gust either way. Flown at the calm
// air's speeds, the trainer met lulls slow, and the flare's rate law,
// easing the sink a lull brings, raised its nose further still: it met the
// runway at 0.83-0.94 times the stall speed at its flaps with the nose
// 5.7-7.6 deg over its standing attitude, once at 581 ft/min 36 m past the
// threshold. As a pilot does, the autopilot carries GUST_SHARE of the gust
// increment at the plane over the approach speed and over the speeds at
// which the flare holds off and settles (HOLD_OFF_STALLS, SETTLE_STALLS),
// and near the stall it stops raising the nose: the nose's highest in the
// flare comes down from FLARE_NOSE_MOST_DEG over the standing attitude to
// the landing attitude as the speed falls from NOSE_LIMIT_FROM_STALLS to
// NOSE_LIMIT_AT_STALLS times the stall speed at the flaps and weight.
// Slower than that the wheels meet the runway at the landing attitude
// rather than the wing stall above it. With the margin on the slope alone,
// a 7-kt lull 7 ft over the runway put the trainer on it at 350-400
// ft/min; with it on the hold-off too, its 16 gusty approaches touched at
// 225 ft/min at most.
// The flare reads the smoothed speed (see SPEED_SMOOTH_SEC), which no lull
// swings, and holds off for GUST_HOLD_OFF_SHARE of the increment; at half of
// it the twin and the trainer in 15-kt gusts met the runway at up to 1.28
// times that speed.
constexpr float GUST_HOLD_OFF_SHARE = 0.25f;
constexpr float NOSE_LIMIT_FROM_STALLS = 1.1f;
constexpr float NOSE_LIMIT_AT_STALLS = 1.0f;
// Throttles closed in the flare at this rate (1/s): the speed law's 0.05 a
// second would take 20 s to close them.
constexpr float RETARD_RATE = 0.5f;
// The rudder turns the nose out of its crab onto the runway's heading only
// below the height the slope's descent covers in ALIGN_TIME_SEC: turned from
// the flare's start, 3 s of sink up, the plane drifted downwind for 4-5 s
// with its bank held within a degree, and met the runway 14-20 m off the
// centreline in a 13-kt crosswind.
constexpr float ALIGN_TIME_SEC = 1.0f;
// Nor before the plane is within ALIGN_TOUCH_SEC of the runway at the rate
// it sinks: turned out of its crab at that height while the flare held it
// off, the plane floated 5-10 s in a sideslip with its bank held within a
// degree, drifted 1-2 m/s downwind and met the runway 11-17 m off the
// centreline in 10 kt across gusting 10. Until then the course law flies
// the crab (see AUTOLAND_FLARE_COURSE_BANK_DEG).
constexpr float ALIGN_TOUCH_SEC = 1.5f;
// Near the runway (see ALIGN_TIME_SEC) the rudder turns the nose from the
// crab the wind asked for onto the course, and the bank stays within
// AUTOLAND_FLARE_BANK_DEG: a plane that touched down crabbed, let go, rolled
// off the runway the way its nose pointed; held within 5 deg, the bank the
// crosswind asked for put the twin and the striker on the runway one wheel
// first with a wing 3-5 deg low.
// Turned out of its crab, the plane drifts with the crosswind. The course
// law, reading the heading the rudder now holds, asked for too little bank to
// stop it: a plane that floated in the flare drifted 20-30 m sideways. In
// the flare the bank holds the centreline instead, a wing down into the
// wind, by the metres off it and above all the drift across it: on the
// wheels the tyres turn the nose onto the way the plane moves, and a drift
// of a few degrees across the runway at the touch carried it on across. The
// roll servo works AUTOLAND_ALIGN_ROLL_GAIN times as hard here: at its cruise gain
// the bank came a second and a half behind the law's and swung the plane
// across the centreline, and at half the gain it has, the gusts left the
// wings 2-4 deg off the degree they are held to.
constexpr float ALIGN_BANK_PER_M = 0.2f;     // deg of bank per metre off the centreline
constexpr float ALIGN_BANK_PER_MPS = 3.0f;   // deg of bank per m/s of drift
// Turned out of its crab, the plane flies in a sideslip, the wind on its
// upwind side: the sideslip rolls it downwind and pushes it sideways. A
// roll servo acting on the bank error alone (its integral a thousandth a
// second) stood 5-6 degrees off the bank the law asked for: the twin, with
// 0.45 of its aileron into the wind, rolled 2.7 degrees downwind, drifted
// 1.4 m/s across the runway and met it 2-3 degrees across its wheels; the
// tyres' side force then rolled it further downwind, the upwind wheel came
// off the runway for most of a second after the let-go, and the brakes on
// the other wheel alone turned it 6-7 degrees off the runway. In the flare
// the servo's integral takes AUTOLAND_ALIGN_ROLL_INTEGRAL of aileron per degree of
// bank error a second, holding the aileron the sideslip asks for, and the
// bank asked for leans ALIGN_BANK_PER_SLIP_DEG into the sideslip's wind,
// the bank its sideways push needs before any drift has built up.
constexpr float ALIGN_BANK_PER_SLIP_DEG = 0.5f;  // deg of bank per degree of sideslip

// How far the indicated airspeed has bled from `from` to `to` times the
// stall speed at the flaps set, over `margin_kt`: 0 at or above `from`, 1
// at or below `to`; `unknown` for a file that gives no stall speeds.
float speed_bled(const acf_struct& a, const flt_struct& f, float from, float to, float unknown, float margin_kt = 0.0f)
{
    const float stall = stall_at_flaps(a, f);
    if (!(stall > 0.0f)) return unknown;
    // On an approach the smoothed speed (see GUST_HOLD_OFF_SHARE).
    const float v = autoland.sensing ? autoland.speed_kt : f.indicated_airspeed;
    return clamp_or((from - (v - margin_kt) / stall) / (from - to), 0.0f, 1.0f, unknown);
}

}  // namespace

// The flare starts at the height the slope's descent covers in FLARE_TIME_SEC.
bool AUTOLAND_in_flare(int p, const acf_struct& a, const flt_struct& f, int receiver)
{
    return AUTOLAND_wheel_height_over_runway(p, a, f, receiver) < slope_sink(f, receiver) * FLARE_TIME_SEC;
}

bool AUTOLAND_aligning(int p, const acf_struct& a, const flt_struct& f, int receiver)
{
    if (f.onground_any) return true;
    const float height = AUTOLAND_wheel_height_over_runway(p, a, f, receiver);
    return height < slope_sink(f, receiver) * ALIGN_TIME_SEC && height < UTIL_max(-f.local_vy, 0.0f) * ALIGN_TOUCH_SEC;
}

// The climb rate (m/s) the captured glide slope asks for: the beam's descent,
// the beam's pull on it (its gain held, faded near the ground and bounded, see
// GS_MOST_GAIN) and, near the ground, the flare.
float AUTOLAND_glide_slope_rate(int p, const acf_struct& a, const flt_struct& f, int receiver)
{
    const float sink = slope_sink(f, receiver);
    const float height = AUTOLAND_wheel_height_over_runway(p, a, f, receiver);
    float w = beam_rate(f, receiver, height);
    const float flare_height = sink * FLARE_TIME_SEC;
    // See HOLD_OFF_STALLS.
    const float bled = speed_bled(a, f, HOLD_OFF_STALLS, SETTLE_STALLS, 1.0f, gust_margin_kt(f, GUST_HOLD_OFF_SHARE));
    const float touch = TOUCHDOWN_SINK_MPS * bled;
    // See HOLD_OFF_HEIGHT_M: how far the plane has run past the transmitter.
    const float* g = radio_stations.gs_station_pos[receiver];
    const float speed = std::hypot(f.local_vx, f.local_vz);
    const float ahead = (g[0] - f.local_x) * f.local_vx + (g[2] - f.local_z) * f.local_vz;
    const float past = speed > 1.0f ? -ahead / speed : 0.0f;
    const float gives_way =
        clamp_or((past - HOLD_OFF_ENDS_FROM_M) / (HOLD_OFF_ENDS_AT_M - HOLD_OFF_ENDS_FROM_M), 0.0f, 1.0f, 1.0f);
    const float hold = HOLD_OFF_HEIGHT_M * (1.0f - bled) * (1.0f - gives_way);
    if (height < flare_height)
        w = UTIL_max(w, -touch - (sink - touch) * (height - hold) / (flare_height - hold));
    return w;
}

// Every throttle toward idle at RETARD_RATE.
void AUTOLAND_retard(flt_struct& f, float dt)
{
    for (float& t : f.ENGN_thro) t = UTIL_max(finite_or(t, 0.0f) - RETARD_RATE * dt, 0.0f);
}

// See GS_RATE_GAIN and FLARE_RATE_GAIN.
float AUTOLAND_flare_lead() { return FLARE_LEAD_SEC; }
float AUTOLAND_rate_gain(bool flare) { return flare ? FLARE_RATE_GAIN : GS_RATE_GAIN; }

// See FLARE_NOSE_FLOOR_DEG and LANDING_ATTITUDE_DEG: a tail-dragger has no
// nose wheel to meet the runway with. In the last feet the floor holds while
// the plane climbs too: raised only as the speed bleeds, it floats no plane
// up.
float AUTOLAND_flare_pitch(int p, const acf_struct& a, const flt_struct& f, int receiver, float pitch, float climb_rate)
{
    if (a.acf_is_taildragger) return pitch;
    // See NOSE_LIMIT_FROM_STALLS; no limit for a file that gives no stall speeds.
    const float near_stall = speed_bled(a, f, NOSE_LIMIT_FROM_STALLS, NOSE_LIMIT_AT_STALLS, 0.0f);
    const float most = FLARE_NOSE_MOST_DEG - (FLARE_NOSE_MOST_DEG - LANDING_ATTITUDE_DEG) * near_stall;
    pitch = UTIL_min(pitch, a.acf_the_eqlbm + most);
    const float low = a.acf_the_eqlbm - FLARE_NOSE_FLOOR_DEG;
    if (AUTOLAND_wheel_height_over_runway(p, a, f, receiver) < LANDING_ATTITUDE_HEIGHT_M) {
        const float up = speed_bled(a, f, NOSE_UP_FROM_STALLS, NOSE_UP_AT_STALLS, 0.0f);
        return UTIL_max(pitch, low + (FLARE_NOSE_FLOOR_DEG + LANDING_ATTITUDE_DEG) * up);
    }
    if (!(climb_rate < 0.0f)) return pitch;
    return UTIL_max(pitch, low);
}

float AUTOLAND_align_bank(const flt_struct& f, int receiver, float hdef, float hdef_rate)
{
    // On the wheels wings level.
    if (f.onground_any) return 0.0f;
    const course_offset c = AUTOLAND_course_offset(f, receiver, hdef, hdef_rate);
    // The sideslip (beta) is negative with the wind on the right, where the bank is positive.
    return finite_or(ALIGN_BANK_PER_M * c.off_m + ALIGN_BANK_PER_MPS * c.across_mps - ALIGN_BANK_PER_SLIP_DEG * f.beta,
                     0.0f);
}

float AUTOLAND_align_rudder(const flt_struct& f, int receiver, float gyro_heading, float g)
{
    return clamp_or((0.1f * off_course(receiver, gyro_heading) - 0.05f * f.R) * g, -1.0f, 1.0f, 0.0f);
}
