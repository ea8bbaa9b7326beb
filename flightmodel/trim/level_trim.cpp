// The trims and throttle for level flight at the plane's speed: the plane is
// held level along its heading and the force build-up's list of stages is
// run on it for its moments and accelerations at trial attitudes and
// controls. The trim stands above the models: it runs the control step's
// propeller governing and the incidence pass as the plane step does, then
// every stage of the build-up in the build-up's own order.
//
// A fixed-wing aircraft: Newton's method balances the pitching moment and
// the vertical acceleration over the angle of attack and the elevator trim,
// then the rolling and yawing moments over the aileron and rudder trims; the
// secant method finds the throttle that leaves no acceleration along the
// path, the engines settling at each throttle tried. A rotorcraft's search
// (rotorcraft_trim.cpp) runs the same trials (level_trim_trials.h).
#include "flightmodel/trim/level_trim.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

#include "aircraft/acf_struct.h"
#include "aircraft/launch_flags.h"
#include "core/constants.h"
#include "core/numeric.h"
#include "core/simvars.h"
#include "core/units.h"
#include "flightmodel/atmosphere.h"
#include "flightmodel/attitude.h"
#include "flightmodel/control/engine_controls.h"
#include "flightmodel/control/stability.h"
#include "flightmodel/control/governing.h"
#include "flightmodel/derived_data.h"
#include "core/flt.h"
#include "flightmodel/forces/control_incidence.h"
#include "flightmodel/forces/forces.h"
#include "flightmodel/ground/water/water.h"
#include "flightmodel/trim/level_trim_trials.h"
#include "flightmodel/plane_snapshot.h"
#include "flightmodel/propulsion/propulsion.h"
#include "flightmodel/step_record.h"
#include "flightmodel/systems/wind_at_plane.h"
#include "flightmodel/weapons/weapons.h"

namespace level_trim_trials {
namespace {

constexpr float ALPHA_STEP_DEG = 0.5f;   // the trial steps of the derivatives
constexpr float ALPHA_LOW_DEG = -10.0f, ALPHA_HIGH_DEG = 25.0f;
constexpr int NEWTON_STEPS = 6;
constexpr int TRIAL_PASSES = 2;          // the second sees the downwash of the first
// At a start the build-up knows nothing yet: the first pass finds where
// along each part its load lies (until then no part lifts), the second the
// wash the lifting wings cast, the third meets it.
constexpr int START_PASSES = 3;
// Below it (about 8 kt at sea level) the surfaces give no moment worth trimming.
constexpr float MIN_DYNAMIC_PRESSURE_PA = 10.0f;
// The engines settle in steps of a 60-Hz frame whatever the program runs at,
// half a second at a time, until their force changes by less than a part in
// a thousand and their spools (N1, percent) and lagged throttles by less than
// a tenth of a percent, at most 20 s.
constexpr float SETTLE_DT = 1.0f / 60.0f;
constexpr int SETTLE_CHUNK_PASSES = 30;
constexpr int SETTLE_CHUNKS = 40;
constexpr float SETTLED = 1e-3f;
constexpr float SPOOL_SETTLED_PCT = 0.1f;
constexpr int THROTTLE_ROUNDS = 5;
constexpr float LEVEL_GAIN_MSS = 0.05f;   // what counts as holding the speed

long build_ups = 0;   // the force build-ups the trims have run, all told

// The plane held at the trial along its heading at `speed`, level, turning
// about no axis. Posed again before every pass: the build-up's integration
// moves the rates and the velocity on.
void pose(flt_struct& f, float speed, const trial& t)
{
    f.theta = t.alpha;
    f.phi = t.phi;
    f.P = f.Q = f.R = f.Prad = f.Qrad = f.Rrad = 0.0f;
    // Along the heading, no sideslip (near a pole the start's velocity,
    // turned into the area's frame, points elsewhere than its heading there).
    const float h = f.psi * DEG_TO_RAD_FLOAT;
    f.local_vx = speed * std::sin(h);
    f.local_vy = 0.0f;
    f.local_vz = -speed * std::cos(h);
    PHYS_euler_to_quat(f.theta, f.psi, f.phi, f.q);
    f.y_agl = f.local_y - pln[0].acf_h_eqlbm - WATER_surface_under_plane();
    f.elv_trim = t.elv;
    f.ail_trim = t.ail;
    f.rud_trim = t.rud;
    f.FC_ptch = UTIL_clamp(t.elv, -1.0f, 1.0f);
    f.FC_roll = UTIL_clamp(t.ail, -1.0f, 1.0f);
    f.FC_hdng = UTIL_clamp(t.rud, -1.0f, 1.0f);
    const int k = FM_collective_rotor();
    if (k >= 0) f.POINT_pitch_deg[k] = t.collective;
    if (std::isfinite(t.throttle))
        for (float& e : f.ENGN_thro) e = t.throttle;
    if (t.speeds_held)
        for (int e = 0; e < FLT_ENGINES; ++e) f.ENGN_tacrad[e] = t.engine_speed[e], f.POINT_tacrad[e] = t.prop_speed[e];
    FLTMOD_flow_at_plane(0);
}

// The prediction of the build-up told that the flow angles and rates are
// those the plane has now: no change to predict from.
void steady_flow(const flt_struct& f)
{
    forces_state& s = fm_state;
    s.prev_alpha = f.alpha;
    s.prev_beta = f.beta;
    s.prev_Prad = f.Prad;
    s.prev_Qrad = f.Qrad;
    s.prev_Rrad = f.Rrad;
}

// One build-up of the plane held as it is, not moving: the weapons it
// carries on their attach points, the propeller governors, the thrust
// points and the throttles' use, as the plane step leaves them each frame,
// then every stage in the build-up's order.
void held_build_up(const flt_struct& f)
{
    steady_flow(f);
    WPN_hang_carried(0);
    GOV_propulsion(0);
    GOV_thrust_point_positions(0);
    ACF_control_incidence(0);
    for (const fm_stage& stage : FM_stages()) stage.run();
}

}  // namespace

// The plane from `from` held at the trial, the build-up's stages run
// `passes` times.
balance hold(const flt_struct& from, float speed, const trial& t, int passes)
{
    flt_struct& f = flt[0];
    f = from;
    pose(f, speed, t);
    // The incidences follow the deflections of the pass before: once more
    // first, so that every pass has those of these controls.
    ACF_control_incidence(0);
    for (int pass = 0; pass < passes; ++pass) {
        ++build_ups;
        pose(f, speed, t);
        held_build_up(f);
    }
    const int rotor = FM_collective_rotor();
    return {f.M,
            f.L,
            f.N,
            f.local_ay,
            f.local_ax * f.track_sin - f.local_az * f.track_cos,
            f.local_ax * f.track_cos + f.local_az * f.track_sin,
            rotor >= 0 ? f.POINT_omegadot[rotor] : 0.0f};
}

namespace {

// One Newton step on two unknowns: the change of x and y that brings the
// two residues r and s to zero, from their changes over the trial steps dx
// and dy; false when they do not depend on x and y.
bool newton_step(float r, float s, float r_x, float r_y, float s_x, float s_y, float& dx, float& dy)
{
    const float det = r_x * s_y - r_y * s_x;
    dx = (-r * s_y + r_y * s) / det;
    dy = (-r_x * s + r * s_x) / det;
    return std::isfinite(dx) && std::isfinite(dy);
}

// The angle of attack and elevator trim that balance the pitching moment and
// the weight; false when they do not, within the trim's range: when the last
// step still asks for more than a quarter of a degree or a fiftieth of the
// trim's travel (the forces' own unsteadiness moves the balance less).
bool balance_pitch(const flt_struct& settled, float speed, trial& t)
{
    const acf_struct& a = pln[0];
    const float lo = -a.acf_elv_trim_dn, hi = a.acf_elv_trim_up;
    float d_alpha = NAN, d_elv = NAN;
    for (int k = 0; k < NEWTON_STEPS; ++k) {
        const balance b = hold(settled, speed, t, TRIAL_PASSES);
        trial ta = t, te = t;
        ta.alpha += ALPHA_STEP_DEG;
        const float de = step_within(t.elv, TRIM_STEP, hi);
        te.elv += de;
        const balance ba = hold(settled, speed, ta, TRIAL_PASSES), be = hold(settled, speed, te, TRIAL_PASSES);
        if (!newton_step(b.pitch, b.climb, (ba.pitch - b.pitch) / ALPHA_STEP_DEG, (be.pitch - b.pitch) / de,
                         (ba.climb - b.climb) / ALPHA_STEP_DEG, (be.climb - b.climb) / de, d_alpha, d_elv))
            return false;
        if (std::fabs(d_alpha) < 0.05f && std::fabs(d_elv) < 0.002f) return true;
        t.alpha = UTIL_clamp(t.alpha + UTIL_clamp(d_alpha, -5.0f, 5.0f), ALPHA_LOW_DEG, ALPHA_HIGH_DEG);
        t.elv = UTIL_clamp(t.elv + UTIL_clamp(d_elv, -0.5f, 0.5f), lo, hi);
    }
    return std::fabs(d_alpha) < 0.25f && std::fabs(d_elv) < 0.02f;
}

// The aileron and rudder trims that balance the rolling and yawing moments
// (the engines' torque and pull) with the wings level and no sideslip.
void balance_roll_and_yaw(const flt_struct& settled, float speed, trial& t)
{
    const acf_struct& a = pln[0];
    for (int k = 0; k < NEWTON_STEPS; ++k) {
        const balance b = hold(settled, speed, t, TRIAL_PASSES);
        trial ta = t, tr = t;
        const float da = step_within(t.ail, TRIM_STEP, a.acf_ail_trim_rt);
        const float dr = step_within(t.rud, TRIM_STEP, a.acf_rud_trim_rt);
        ta.ail += da;
        tr.rud += dr;
        const balance ba = hold(settled, speed, ta, TRIAL_PASSES), br = hold(settled, speed, tr, TRIAL_PASSES);
        float d_ail, d_rud;
        if (!newton_step(b.roll, b.yaw, (ba.roll - b.roll) / da, (br.roll - b.roll) / dr, (ba.yaw - b.yaw) / da,
                         (br.yaw - b.yaw) / dr, d_ail, d_rud))
            return;
        t.ail = UTIL_clamp(t.ail + UTIL_clamp(d_ail, -0.5f, 0.5f), -a.acf_ail_trim_lt, a.acf_ail_trim_rt);
        t.rud = UTIL_clamp(t.rud + UTIL_clamp(d_rud, -0.5f, 0.5f), -a.acf_rud_trim_lt, a.acf_rud_trim_rt);
        if (std::fabs(d_ail) < 0.002f && std::fabs(d_rud) < 0.002f) return;
    }
}

}  // namespace

// The plane from `from` held at the trial, every engine at `throttle` when
// it is a number, until its engines' speeds, spools and the wash behind its
// propellers and rotors have settled.
std::unique_ptr<flt_struct> settle(const flt_struct& from, float speed, float throttle, const trial& t)
{
    auto held = std::make_unique<flt_struct>(from);
    if (std::isfinite(throttle))
        for (float& e : held->ENGN_thro) e = throttle;
    float before = NAN;
    propulsion_lags was = ENGN_lags();
    for (int chunk = 0; chunk < SETTLE_CHUNKS; ++chunk) {
        hold(*held, speed, t, SETTLE_CHUNK_PASSES);
        *held = flt[0];
        const float force = std::hypot(held->faxil_prop, held->fnrml_prop);
        // A rotor held at its governed speed takes the same force whatever
        // its engine's spool gives: settled by the force alone, the spool
        // stopped short, and the throttle found to hold the rotor's speed
        // with it was not the one the engine holds it with in flight.
        const propulsion_lags now = ENGN_lags();
        bool spooled = true;
        for (int e = 0; e < FLT_ENGINES; ++e)
            spooled = spooled && std::fabs(now.n1[e] - was.n1[e]) <= SPOOL_SETTLED_PCT &&
                      std::fabs(now.spooled_throttle[e] - was.spooled_throttle[e]) <= SPOOL_SETTLED_PCT / 100.0f;
        was = now;
        if (spooled && std::fabs(force - before) <= SETTLED * std::fabs(force)) break;
        before = force;
    }
    return held;
}

namespace {

// The plane's speed through the air: its velocity less the mean wind that the
// weather blows at its height above the ground.
float airspeed(const flt_struct& f)
{
    float wind_x, wind_z;
    FM_mean_wind_at(f, &wind_x, &wind_z);
    return std::hypot(f.local_vx - wind_x, f.local_vz - wind_z);
}

// The throttle is sought for level flight from `throttle`, or (held) kept
// there, what its thrust leaves over the drag in the balance's path_accel.
level_trim fixed_wing(const flt_struct& start, float v, float throttle, bool held)
{
    const acf_struct& a = pln[0];
    level_trim found{0.0f, 0.0f, 0.0f, throttle, start.theta, start.phi, 0.0f};
    std::unique_ptr<flt_struct> settled = std::make_unique<flt_struct>(start);
    const bool engines = a.acf_num_engines > 0;
    trial t{0.0f, 0.0f, 0.0f, 0.0f};
    float t0 = throttle, g0 = 0.0f, t1 = throttle;
    for (int round = 0; round < (engines && !held ? THROTTLE_ROUNDS : 1); ++round) {
        // Each throttle settles from the engines of the one before.
        settled = settle(*settled, v, t1, t);
        // No balance within the trim's range (an aircraft the level-flight
        // balance does not describe, or a speed it cannot fly): the start
        // keeps its plain settings.
        if (!balance_pitch(*settled, v, t)) return {0.0f, 0.0f, 0.0f, throttle, start.theta, start.phi, 0.0f};
        balance_roll_and_yaw(*settled, v, t);
        found = {t.elv, t.ail, t.rud, t1, t.alpha, 0.0f, 0.0f, true};
        const float gain = hold(*settled, v, t, TRIAL_PASSES).gain;
        found.path_accel = std::isfinite(gain) ? gain : 0.0f;
        if (!engines || !std::isfinite(gain) || std::fabs(gain) < LEVEL_GAIN_MSS) break;
        // The next throttle from the last two (the first a tenth away).
        float next = round == 0 ? t1 - std::copysign(THROTTLE_STEP, gain) : t1 - gain * (t1 - t0) / (gain - g0);
        if (!std::isfinite(next)) break;
        next = UTIL_clamp(next, 0.0f, 1.0f);
        if (next == t1) break;
        t0 = t1, g0 = gain, t1 = next;
    }
    return found;
}

// The lags of the engines, propellers and rotors as they settle in the
// balance found, from the start's.
propulsion_lags settled_lags(const flt_struct& start, float v, const level_trim& found, int rotor)
{
    trial t{found.theta_deg, found.elv_trim, found.ail_trim, found.rud_trim, found.phi_deg, found.collective_deg};
    if (rotor >= 0) {
        t.throttle = found.throttle;
        hold_rotor_speeds(start, rotor, t);
    }
    settle(start, v, found.throttle, t);
    return ENGN_lags();
}

// The trials' world, while a snapshot holds the plane's: steps of a 60-Hz
// frame, one step a frame (the frame period for the control step's
// governing and incidences, the step record for the build-up's stages); the trims of the air the plane flies in, at the speed it meets it
// with (the wind carries the plane with it, and is not a sideslip to trim
// against); free flight (no rope, carriage, catapult or hook holds the
// plane); no report or stability test written from a trial.
void trial_world()
{
    sim_operation_misc.frame_rate_period = SETTLE_DT;
    fm_step = fm_step_record{};
    fm_step.dt_sec = SETTLE_DT;
    for (float& w : wind_vector) w = 0.0f;
    launch_flags_block& l = launch_flags;
    l.aero_tow_mode = l.tow_attached = l.winch_mode = l.winch_attached = 0;
    l.mothership_carried = l.catapult_fired = l.arrest_engaged = l.hook_active = 0;
    sim_network_dataout.dump_next_cycle = 0;
    sim_flightmodel_misc.stab_ptch_test = sim_flightmodel_misc.stab_hdng_test = 0;
}

// What a build-up hands the next in the plane's own record: the downwash
// each wing casts on the elements behind it, where along each part its load
// lies, which parts are stalled, and the loads (the weights of the stores
// and tanks pull at their arms by them).
struct build_up_memory {
    decltype(flt_struct::downwash_deg) downwash_deg;
    decltype(flt_struct::Q_centroid_loc) centroid_loc;
    decltype(flt_struct::Q_centroid_MULT) centroid_mult;
    decltype(flt_struct::stalled) stalled;
    float g_nrml, g_axil, g_side, g_total;

    void take(const flt_struct& f)
    {
        std::copy(std::begin(f.downwash_deg), std::end(f.downwash_deg), downwash_deg);
        std::copy(std::begin(f.Q_centroid_loc), std::end(f.Q_centroid_loc), centroid_loc);
        std::copy(std::begin(f.Q_centroid_MULT), std::end(f.Q_centroid_MULT), centroid_mult);
        std::copy(std::begin(f.stalled), std::end(f.stalled), stalled);
        g_nrml = f.g_nrml, g_axil = f.g_axil, g_side = f.g_side, g_total = f.g_total;
    }
    void put(flt_struct& f) const
    {
        std::copy(std::begin(downwash_deg), std::end(downwash_deg), f.downwash_deg);
        std::copy(std::begin(centroid_loc), std::end(centroid_loc), f.Q_centroid_loc);
        std::copy(std::begin(centroid_mult), std::end(centroid_mult), f.Q_centroid_MULT);
        std::copy(std::begin(stalled), std::end(stalled), f.stalled);
        f.g_nrml = g_nrml, f.g_axil = g_axil, f.g_side = g_side, f.g_total = g_total;
    }
};

}  // namespace
}  // namespace level_trim_trials

void FM_settle_start()
{
    using namespace level_trim_trials;
    flt_struct& f = flt[0];
    FLTMOD_flow_at_plane(0);
    const auto memory = std::make_unique<build_up_memory>();
    {
        const plane_snapshot kept;
        fm_step = fm_step_record{};
        fm_step.dt_sec = SETTLE_DT;
        sim_network_dataout.dump_next_cycle = 0;
        for (int pass = 0; pass < START_PASSES; ++pass) {
            f = kept.plane();
            if (pass > 0) memory->put(f);
            // The stick let go: the surfaces at the trims.
            f.FC_ptch = UTIL_clamp(f.elv_trim, -1.0f, 1.0f);
            f.FC_roll = UTIL_clamp(f.ail_trim, -1.0f, 1.0f);
            f.FC_hdng = UTIL_clamp(f.rud_trim, -1.0f, 1.0f);
            ACF_control_incidence(0);
            held_build_up(f);
            memory->take(f);
        }
    }
    memory->put(f);
    steady_flow(f);
    stability.g_nrml_before = f.g_nrml;
}

int FM_collective_rotor()
{
    const acf_struct& a = pln[0];
    const int k = a.acf_collective_rotor_index;
    return a.acf_has_collective_rotor && k >= 0 && k < FLT_ENGINES ? k : -1;
}

void FM_mean_wind_at(const flt_struct& f, float* wind_x, float* wind_z)
{
    float speed_kt, from_deg, gust, variation, turbulence;
    ATMO_wind_at_alt(f.local_y - pln[0].acf_h_eqlbm - terrain_height_m, &speed_kt, &from_deg, &gust, &variation,
                     &turbulence);
    // The wind blows from `from_deg`: toward the opposite bearing.
    const float w = speed_kt * UNIT.kts_to_mps, d = from_deg * DEG_TO_RAD_FLOAT;
    *wind_x = -w * std::sin(d);
    *wind_z = w * std::cos(d);
}

level_trim FM_trim_at_throttle(float throttle)
{
    using namespace level_trim_trials;
    const float v = airspeed(flt[0]);
    const level_trim none{0.0f, 0.0f, 0.0f, throttle, flt[0].theta, flt[0].phi, 0.0f};
    if (FM_collective_rotor() >= 0 || !(0.5f * sim_weather.rho * v * v > MIN_DYNAMIC_PRESSURE_PA)) return none;
    const plane_snapshot kept;
    trial_world();
    return fixed_wing(kept.plane(), v, throttle, true);
}

level_trim FM_level_flight_trim(float throttle, propulsion_lags* lags, const level_trim* near)
{
    using namespace level_trim_trials;
    const float v = airspeed(flt[0]);
    const int rotor = FM_collective_rotor();
    const level_trim none{0.0f, 0.0f, 0.0f, throttle, flt[0].theta, flt[0].phi,
                          rotor >= 0 ? flt[0].POINT_pitch_deg[rotor] : 0.0f};
    // A rotor holds itself up at any speed; wings only with air coming at them.
    if (rotor >= 0 ? !(sim_weather.rho > 0.0f) : !(0.5f * sim_weather.rho * v * v > MIN_DYNAMIC_PRESSURE_PA))
        return none;

    const plane_snapshot kept;
    trial_world();
    const level_trim found =
        rotor >= 0 ? rotorcraft(kept.plane(), v, throttle, rotor, near) : fixed_wing(kept.plane(), v, throttle, false);
    if (lags && found.balanced) *lags = settled_lags(kept.plane(), v, found, rotor);
    return found;
}

propulsion_lags FM_level_flight_lags(const level_trim& found)
{
    using namespace level_trim_trials;
    const plane_snapshot kept;
    trial_world();
    return settled_lags(kept.plane(), airspeed(flt[0]), found, FM_collective_rotor());
}

long FM_level_trim_build_ups() { return level_trim_trials::build_ups; }
