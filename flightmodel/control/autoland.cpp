// The coupled approach's landing rules.
#include "flightmodel/control/autoland.h"

#include <cmath>

#include "aircraft/acf_struct.h"
#include "aircraft/part_presence.h"
#include "core/reset_registry.h"
#include "core/simvars.h"
#include "flightmodel/control/control_math.h"
#include "core/flt.h"
#include "flightmodel/atmosphere.h"
#include "flightmodel/phys.h"
#include "flightmodel/systems/radios.h"
#include "world/navdb.h"

autoland_state autoland{};

ORVELL_RESET_RECORD(AUTOLAND_reset_state, autoland, flight);

namespace {

// The coupled approach's glide-slope law. The beam's pull on the climb rate
// is the slope's angle error times ten, at the groundspeed: per metre of
// height off the beam that is 10 x groundspeed / distance to the transmitter
// per second, a gain that grows without bound as the transmitter nears, and
// the pitch loop, slower than that, swings the plane through the beam ever
// harder below a few hundred feet. The gain is held to GS_MOST_GAIN, so that
// per metre off the beam the pull stays the same down to the runway, where a
// dot is under a metre; faded out from 100 ft, the pull left whatever the
// plane was off the beam there to grow to 3 dots by the threshold. It fades
// out only at the wheels' touch, from GS_FULL_PULL_M over the runway to
// GS_NO_PULL_M, inside the flare; and the pull is bounded. The gain is
// reached only over the last few hundred metres (at 30 m/s, inside 375 m of
// the transmitter): held to 0.3/s there, gusts in the first start's weather
// left the trainer and the twin 1.0 to 1.5 dots off the beam at the
// threshold in one approach in four.
constexpr float GS_MOST_GAIN = 0.8f;               // 1/s
constexpr float GS_FULL_PULL_M = 6.0f;             // about 20 ft
constexpr float GS_NO_PULL_M = 2.0f;
constexpr float GS_MOST_PULL_MPS = 3.0f;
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
// Above GUST_BLEED_HEIGHT_M over the runway the approach speed carries the
// whole increment (GUST_APPROACH_SHARE), and below it the share comes down
// to GUST_SHARE at the runway: with half of 15-kt gusts on the slope the
// trainer met lulls at 1.01-1.09 times its stall speed. The flare reads the
// smoothed speed (see SPEED_SMOOTH_SEC), which no lull swings, and holds
// off for GUST_HOLD_OFF_SHARE of the increment; at half of it the twin and
// the trainer in 15-kt gusts met the runway at up to 1.28 times that speed.
constexpr float GUST_SHARE = 0.5f;
constexpr float GUST_APPROACH_SHARE = 1.0f;
constexpr float GUST_BLEED_HEIGHT_M = 15.0f;   // about 50 ft
constexpr float GUST_HOLD_OFF_SHARE = 0.25f;
constexpr float NOSE_LIMIT_FROM_STALLS = 1.1f;
constexpr float NOSE_LIMIT_AT_STALLS = 1.0f;
// Throttles closed in the flare at this rate (1/s): the speed law's 0.05 a
// second would take 20 s to close them.
constexpr float RETARD_RATE = 0.5f;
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
// The rudder turns the nose out of its crab onto the runway's heading only
// below the height the slope's descent covers in ALIGN_TIME_SEC: turned from
// the flare's start, 3 s of sink up, the plane drifted downwind for 4-5 s
// with its bank held within a degree, and met the runway 14-20 m off the
// centreline in a 13-kt crosswind.
constexpr float ALIGN_TIME_SEC = 1.0f;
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
// an integral (AT_INTEGRAL_PER_KT a second for each knot off the target),
// adds AT_PER_KT for each knot off it and takes AT_PER_KT_S off for each
// knot a second the plane gathers over the ground, and moves the throttles
// up to AT_RATE a second. The speed it reads is the airspeed with the
// inertial acceleration passed at once and the airspeed's own swings
// smoothed over SPEED_SMOOTH_SEC: the gusts swing the airspeed by several
// knots a second, which no throttle follows.
constexpr float AT_PER_KT = 0.06f;              // throttle per knot
constexpr float AT_INTEGRAL_PER_KT = 0.015f;    // throttle per knot per second
constexpr float AT_PER_KT_S = 0.15f;            // throttle per knot a second
constexpr float AT_RATE = 0.25f;                // 1/s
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

// The height (m) of the lowest wheel over the ground under the plane. The
// height over the ground is counted from where the plane stands on its gear,
// the centre of gravity acf_h_eqlbm over the ground: added to it, the wheel's
// place under the centre of gravity read the wheels that much below where
// they were, and the flare and the beam's fade came early.
// The slope's own descent rate (m/s, positive down).
float slope_sink(const flt_struct& f, int receiver)
{
    const float b = sim_cockpit_autopilot.backcourse_on ? -1.0f : 1.0f;
    return f.groundspeed * std::sin(b * sim_cockpit_radios.nav1_slope_degt[receiver] * DEG_TO_RAD_FLOAT);
}

// The stall speeds go with the root of the weight, and the file's are at
// its most: this share of them is the plane's. Taken at the file's, the
// striker at the first start's load met the runway at 1.13 times its
// stall speed nose level, where at its most weight its nose stood 1.3 deg
// higher at that speed.
constexpr float LIGHTEST_SHARE = 0.3f;   // of the most weight: a file's or plug-in's odd weight
float weight_root(const acf_struct& a, const flt_struct& f)
{
    if (!(a.acf_m_max > 0.0f)) return 1.0f;
    return std::sqrt(clamp_or(f.m_total / a.acf_m_max, LIGHTEST_SHARE, 1.0f, 1.0f));
}

// The stall speed (kt) at the flaps set, between the file's clean and
// landing stall speeds by the flaps' ratio, at the plane's weight.
float stall_at_flaps(const acf_struct& a, const flt_struct& f)
{
    return (a.acf_Vs + (a.acf_Vso - a.acf_Vs) * clamp_or(f.flaprat, 0.0f, 1.0f, 0.0f)) * weight_root(a, f);
}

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

// The speed (kt) carried over the approach speed for the gusts at the plane:
// GUST_SHARE of their increment over the mean wind.
float gust_margin_kt(const flt_struct& f, float share = GUST_SHARE)
{
    float speed, direction, gust = 0.0f, swing, turbulence;
    ATMO_wind_at_alt(f.y_agl, &speed, &direction, &gust, &swing, &turbulence);
    // The weather clamps its gusts to 0..50 kt; a NaN from a peer counts as none.
    return share * clamp_or(gust, 0.0f, 50.0f, 0.0f);
}

float wheel_height(int p, const acf_struct& a, const flt_struct& f)
{
    float lowest = -a.acf_h_eqlbm;   // with no gear, the height the file gives
    bool any = false;
    for (int n = PART_GEAR_FIRST; n <= PART_GEAR_LAST; ++n) {
        if (!ACF_part_present(p, n)) continue;
        float x, y, z;
        PHYS_body_to_local(a.acf_gear_xnodef[n], a.acf_gear_ynodef[n] - a.acf_gear_tirrad[n], a.acf_gear_znodef[n], &x,
                           &y, &z, p);
        lowest = any ? UTIL_min(lowest, y) : y;
        any = true;
    }
    return f.y_agl + a.acf_h_eqlbm + lowest;
}

// The height (m) of the lowest wheel over the runway, taken as the glide-slope
// transmitter's elevation. The beam's fade and the flare go by it: by the
// height over the ground under the plane, as a radio altimeter has it, they
// came early over ground that rises before the threshold and late where it
// falls away.
}  // namespace

float AUTOLAND_wheel_height_over_runway(int p, const acf_struct& a, const flt_struct& f, int receiver)
{
    const float over_ground = wheel_height(p, a, f);
    const float surface = f.elevation - a.acf_h_eqlbm - f.y_agl;
    return over_ground + surface - radio_stations.gs_station_elev[receiver];
}

// The flare starts at the height the slope's descent covers in FLARE_TIME_SEC.
bool AUTOLAND_in_flare(int p, const acf_struct& a, const flt_struct& f, int receiver)
{
    return AUTOLAND_wheel_height_over_runway(p, a, f, receiver) < slope_sink(f, receiver) * FLARE_TIME_SEC;
}

bool AUTOLAND_aligning(int p, const acf_struct& a, const flt_struct& f, int receiver)
{
    return f.onground_any || AUTOLAND_wheel_height_over_runway(p, a, f, receiver) < slope_sink(f, receiver) * ALIGN_TIME_SEC;
}

namespace {

// The descent (m/s, positive down) that keeps the plane on the beam as it
// flies: the beam is a cone about the transmitter, which stands to the side
// of the runway, so along the centreline its height falls by the slope's
// tangent for each metre the plane closes on the transmitter, not for each
// metre it flies. Taken at the groundspeed, the descent was a tenth too
// steep over the last few hundred metres (the transmitter 150 m to the
// side), and the plane sank a dot or more below the beam by the threshold.
// Past the threshold the cone flattens out towards the transmitter's side
// and would float the plane along the runway: from BEAM_SINK_TOP_M down to
// BEAM_SINK_BOTTOM_M over the runway the descent turns into the slope's own,
// which the flare then eases.
constexpr float BEAM_SINK_TOP_M = 12.0f;     // about 40 ft, below a threshold crossing
constexpr float BEAM_SINK_BOTTOM_M = 6.0f;   // about 20 ft, where the flare begins
float beam_sink(const flt_struct& f, int receiver, float height)
{
    const float b = sim_cockpit_autopilot.backcourse_on ? -1.0f : 1.0f;
    const float sink = slope_sink(f, receiver);
    const float* g = radio_stations.gs_station_pos[receiver];
    const float dx = g[0] - f.local_x, dz = g[2] - f.local_z;
    const float distance = std::hypot(dx, dz);
    // Over the transmitter itself there is no direction to close along.
    if (!(distance > 1.0f)) return sink;
    const float closing = UTIL_max((f.local_vx * dx + f.local_vz * dz) / distance, 0.0f);
    const float cone = finite_or(closing * std::tan(b * sim_cockpit_radios.nav1_slope_degt[receiver] * DEG_TO_RAD_FLOAT), sink);
    const float share = UTIL_clamp((height - BEAM_SINK_BOTTOM_M) / (BEAM_SINK_TOP_M - BEAM_SINK_BOTTOM_M), 0.0f, 1.0f);
    return sink + share * (cone - sink);
}

// The climb rate (m/s) the captured glide slope asks for: the beam's descent,
// the beam's pull on it (its gain held, faded near the ground and bounded, see
// GS_MOST_GAIN) and, near the ground, the flare.
}  // namespace

namespace {

// The beam's descent and its pull, faded near the runway (see GS_MOST_GAIN),
// at the lowest wheel's height over the runway.
float beam_rate(const flt_struct& f, int receiver, float height)
{
    const sim_cockpit_radios_block& radio = sim_cockpit_radios;
    const float b = sim_cockpit_autopilot.backcourse_on ? -1.0f : 1.0f;
    const float sink = slope_sink(f, receiver);
    float pull = -f.groundspeed * std::sin((10.0f * radio.nav1_vdef_deg[receiver] + b * radio.nav1_slope_degt[receiver]) *
                                           DEG_TO_RAD_FLOAT) +
                 sink;
    const float* g = radio_stations.gs_station_pos[receiver];
    const float distance = UTIL_max(std::hypot(g[0] - f.local_x, g[2] - f.local_z), 1.0f);
    const float gain = 10.0f * f.groundspeed / distance;
    if (gain > GS_MOST_GAIN) pull *= GS_MOST_GAIN / gain;
    pull *= UTIL_clamp((height - GS_NO_PULL_M) / (GS_FULL_PULL_M - GS_NO_PULL_M), 0.0f, 1.0f);
    return -beam_sink(f, receiver, height) + UTIL_clamp(pull, -GS_MOST_PULL_MPS, GS_MOST_PULL_MPS);
}

}  // namespace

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
float AUTOLAND_armed_rate(int p, const acf_struct& a, const flt_struct& f, int receiver, bool armed)
{
    autoland_state& s = autoland;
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
    if (!AUTOLAND_beam_received(receiver) || !(sim_cockpit_radios.nav1_vdef_deg[receiver] > 0.0f)) return hold;
    const float sink = slope_sink(f, receiver);
    const float down = UTIL_max(beam_rate(f, receiver, AUTOLAND_wheel_height_over_runway(p, a, f, receiver)),
                                -ARMED_MOST_SINK_SLOPES * sink);
    s.held_elevation = UTIL_min(s.held_elevation, f.elevation);
    return finite_or(UTIL_min(down, hold), hold);
}

// Every throttle toward idle at RETARD_RATE.
void AUTOLAND_retard(flt_struct& f, float dt)
{
    for (float& t : f.ENGN_thro) t = UTIL_max(finite_or(t, 0.0f) - RETARD_RATE * dt, 0.0f);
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

namespace {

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
    if (!on || !s.throttling) {
        // Taken over from the present throttle, which the integral starts from.
        s.throttling = on;
        s.throttle_trim = throttle;
        if (!on) return;
    }
    // The integral stands while the throttle it asks for is beyond the lever's
    // travel the way it would grow (see pid_step).
    const pid_gains law{AT_PER_KT, AT_INTEGRAL_PER_KT, AT_PER_KT_S, 0.0f, most};
    const float error = finite_or(target_kt - s.speed_kt, 0.0f);
    const float wanted = pid_step(s.throttle_trim, law, error, acceleration_kt_s(f), dt, throttle);
    const float step = UTIL_clamp(wanted - throttle, -AT_RATE * dt, AT_RATE * dt);
    for (float& t : f.ENGN_thro) t = throttle + step;
}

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

namespace {

// Where the plane is across the runway: metres left of the centreline at the
// localizer's range, and its speed leftwards (m/s), from the receiver's
// deflection (deg) and its rate (deg/s).
struct across_runway {
    float left_m, drift_mps;
};
across_runway across(const flt_struct& f, int receiver, float hdef, float hdef_rate)
{
    const float b = sim_cockpit_autopilot.backcourse_on ? -1.0f : 1.0f;
    const float* l = radio_stations.nav_station_pos[receiver];
    const float range = std::hypot(l[0] - f.local_x, l[2] - f.local_z);
    return {b * range * std::sin(hdef * DEG_TO_RAD_FLOAT), b * range * hdef_rate * DEG_TO_RAD_FLOAT};
}

// The runway's heading less the gyro's (deg, positive: the runway lies to the right).
float off_course(int receiver, float gyro_heading)
{
    return UTIL_wrap_pm180(sim_cockpit_radios.nav1_course_degt[receiver] + sim_flightmodel_position.magnetic_variation +
                           (sim_cockpit_autopilot.backcourse_on ? 180.0f : 0.0f) - gyro_heading);
}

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

float AUTOLAND_align_bank(const flt_struct& f, int receiver, float hdef, float hdef_rate)
{
    // On the wheels wings level.
    if (f.onground_any) return 0.0f;
    const across_runway c = across(f, receiver, hdef, hdef_rate);
    // The sideslip (beta) is negative with the wind on the right, where the bank is positive.
    return finite_or(ALIGN_BANK_PER_M * c.left_m + ALIGN_BANK_PER_MPS * c.drift_mps - ALIGN_BANK_PER_SLIP_DEG * f.beta,
                     0.0f);
}

float AUTOLAND_align_rudder(const flt_struct& f, int receiver, float gyro_heading, float g)
{
    return clamp_or((0.1f * off_course(receiver, gyro_heading) - 0.05f * f.R) * g, -1.0f, 1.0f, 0.0f);
}

float AUTOLAND_rollout_rudder(const flt_struct& f, int receiver, float gyro_heading, float hdef, float hdef_rate)
{
    const across_runway c = across(f, receiver, hdef, hdef_rate);
    const float most = ROLLOUT_AIM_MOST_DEG * UTIL_clamp(f.groundspeed / ROLLOUT_AIM_FULL_MPS, 0.0f, 1.0f);
    const float aim = clamp_or(ROLLOUT_AIM_DEG_PER_M * (c.left_m + ROLLOUT_LEAD_SEC * c.drift_mps), -most, most, 0.0f);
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
