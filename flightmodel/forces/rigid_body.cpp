// The rigid body of the user's plane: the prediction of the flow angles and
// rates, clearing the sums, the accelerations from the totals and the
// integration of the body rates and local velocities.
#include <array>
#include <cmath>

#include "aircraft/acf_struct.h"
#include "aircraft/launch_flags.h"
#include "core/constants.h"
#include "core/numeric.h"
#include "core/frame_clock.h"
#include "core/random.h"
#include "core/reset_registry.h"
#include "core/simvars.h"
#include "core/flt.h"
#include "flightmodel/forces/forces.h"
#include "flightmodel/forces/mass.h"
#include "flightmodel/forces/stages.h"
#include "flightmodel/phys.h"
#include "flightmodel/systems.h"
#include "aircraft/part_presence.h"
#include "flightmodel/step_record.h"

forces_state fm_state{};

ORVELL_RESET_RECORD(FM_forces_reset, fm_state, flight);

namespace {

constexpr float RAD = RAD_TO_DEG_FLOAT;
constexpr float DEG = DEG_TO_RAD_FLOAT;
constexpr float TWO_PI_F = static_cast<float>(TWO_PI_DOUBLE);
constexpr int SKID = 1;

float predicted(float value, float* previous)
{
    const float use = value + 0.75f * (value - *previous);
    *previous = value;
    return use;
}

// Bounds of the state carried into the next frame: far beyond anything that
// flies (orbital speeds included), but low enough that forces and moments
// worked out from them stay numbers. A damaged aircraft (no inertia, a tiny
// mass) can make the explicit integration run away; it then tumbles at the
// bound instead of overflowing.
constexpr float RATE_BOUND_DEG_S = 1.0e5f;
constexpr float SPEED_BOUND_MPS = 1.0e5f;

float keep_bounded(float v, float bound)
{
    if (!std::isfinite(v)) return 0.0f;
    return v > bound ? bound : (v < -bound ? -bound : v);
}

// The yaw lock: a rotor pre-rotating on the ground against the parking brake,
// or a plane standing on its skids with more than half its weight on them.
// Only the legs that are fitted are asked for their type: an absent leg's
// type word means nothing (it is usually 0), and asking it would keep a plane
// with two skids and two empty leg slots from ever locking its yaw.
bool yaw_locked(const acf_struct& a, const flt_struct& f)
{
    if (sim_cockpit_switches.pre_rotating && f.onground_any && f.parkbrake > 0.5f) return true;
    if (!(f.groundspeed < 1.0f)) return false;
    float load = 0.0f;
    int skids = 0;
    for (int p = PART_GEAR_FIRST; p <= PART_GEAR_FIRST + 3; ++p) {
        if (!fm_state.present[p]) continue;
        if (a.acf_gear_type[p] != SKID) return false;
        load += f.nrml_force[p];
        ++skids;
    }
    return skids > 0 && load > f.m_total * FM_GRAVITY * 0.5f;
}

// Tow-wake turbulence: while towed in the air and flying in the tow plane's
// wake (the rope within 4 degrees of its line in pitch and heading).
void tow_wake(flt_struct& f, float dt)
{
    const launch_flags_block& l = launch_flags;
    if (!(l.aero_tow_mode && l.tow_attached) || f.onground_any) return;
    const flt_struct& tow = flt[1];
    if (!(std::fabs(l.rope_pitch_deg - f.theta + tow.theta) < 4.0f)) return;
    if (!(std::fabs(-l.rope_side_deg - f.psi + tow.psi) < 4.0f)) return;
    float* rates[3] = {&f.P_dot, &f.Q_dot, &f.R_dot};
    for (int k = 0; k < 3; ++k) {
        float& ph = fm_state.wake_phase[k];
        ph += (1.0f + 3.0f * static_cast<float>(UTIL_rand()) / UTIL_RAND_MAX) * dt;
        ph = UTIL_wrap_floor(ph, TWO_PI_F);
        *rates[k] += (50.0f + 50.0f * static_cast<float>(UTIL_rand()) / UTIL_RAND_MAX) * std::sin(10.0f * ph);
    }
}

// Body rates P, Q, R (roll, pitch, yaw) in rad/s, or their rates of change.
using body_rates = std::array<double, 3>;

// Euler's coupling about the principal axes: what a body turning about two
// axes at once has turned into each axis (rad/s^2) with no moment acting,
// c[k] times the product of the other two rates. An axis without inertia
// takes none.
body_rates euler_coefficients(const forces_state& s)
{
    const double roll = s.MI_roll, pitch = s.MI_pitch, yaw = s.MI_yaw;
    return {roll > 0.0 ? (pitch - yaw) / roll : 0.0, pitch > 0.0 ? (yaw - roll) / pitch : 0.0,
            yaw > 0.0 ? (roll - pitch) / yaw : 0.0};
}
body_rates euler_turned(const body_rates& c, const body_rates& w)
{
    return {c[0] * w[1] * w[2], c[1] * w[2] * w[0], c[2] * w[0] * w[1]};
}

double det3(const double (&m)[3][3])
{
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// Steps the body rates w0 over dt: w1 = w0 + dt (a + G((w0 + w1) / 2)), a the
// moments' and the damping's part of the rates' change (the accelerations less
// the coupling at the step's start) and G Euler's coupling, taken at the
// step's midpoint. The midpoint keeps both quadratic invariants of the
// coupling, so a body turning with no moment keeps its rotational energy and
// its angular momentum at any step, and a spin about the middle axis still
// tumbles. Taken at the step's start (an explicit step) the coupling pumped
// energy in: a 180 deg/s spin about the yaw axis with a 3 deg/s wobble grew
// the wobble to 100 deg/s and the energy by 17% in 60 s at 30 frames a second
// (at 20 it grew more than fivefold).
void step_rates(flt_struct& f, float dt)
{
    const forces_state& s = fm_state;
    const body_rates w0 = {f.P / RAD, f.Q / RAD, f.R / RAD};
    const body_rates c = euler_coefficients(s);
    const body_rates g0 = euler_turned(c, w0);
    const body_rates a = {f.P_dot / RAD - g0[0], f.Q_dot / RAD - g0[1], f.R_dot / RAD - g0[2]};
    const double h = 0.5 * dt;
    const double cp = c[0], cq = c[1], cr = c[2];
    // The midpoint m solves m = w0 + h (a + G(m)), a quadratic in m: Newton's
    // steps from the explicit half step converge in two or three.
    body_rates m;
    for (int k = 0; k < 3; ++k) m[k] = w0[k] + h * (a[k] + g0[k]);
    bool converged = false;
    for (int it = 0; it < 8 && !converged; ++it) {
        const body_rates g = euler_turned(c, m);
        double F[3], J[3][3] = {{1.0, -h * cp * m[2], -h * cp * m[1]},
                                {-h * cq * m[2], 1.0, -h * cq * m[0]},
                                {-h * cr * m[1], -h * cr * m[0], 1.0}};
        for (int k = 0; k < 3; ++k) F[k] = w0[k] + h * (a[k] + g[k]) - m[k];
        const double det = det3(J);
        // A step so long against the rates that the midpoint has no root
        // near (a tumbling damaged aircraft): the explicit step below.
        if (!(std::fabs(det) > 1e-6)) break;
        double d[3];
        for (int c = 0; c < 3; ++c) {   // Cramer's rule: column c replaced by F
            double M[3][3];
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) M[i][j] = j == c ? F[i] : J[i][j];
            d[c] = det3(M) / det;
        }
        double change = 0.0, size = 0.0;
        for (int k = 0; k < 3; ++k) {
            m[k] += d[k];
            change = std::fmax(change, std::fabs(d[k]));
            size = std::fmax(size, std::fabs(m[k]));
        }
        converged = std::isfinite(change) && change <= 1e-12 * (1.0 + size);
    }
    body_rates w1;
    for (int k = 0; k < 3; ++k) w1[k] = converged ? 2.0 * m[k] - w0[k] : w0[k] + dt * (a[k] + g0[k]);
    f.P = static_cast<float>(w1[0] * RAD);
    f.Q = static_cast<float>(w1[1] * RAD);
    f.R = static_cast<float>(w1[2] * RAD);
}

}  // namespace

void FM_predict()
{
    flt_struct& f = flt[0];
    forces_state& s = fm_state;
    s.alpha_use = predicted(f.alpha, &s.prev_alpha);
    s.beta_use = predicted(f.beta, &s.prev_beta);
    s.P_use = predicted(f.Prad, &s.prev_Prad);
    s.Q_use = predicted(f.Qrad, &s.prev_Qrad);
    s.R_use = predicted(f.Rrad, &s.prev_Rrad);
}

void FM_clear_part_values()
{
    acf_struct& a = pln[0];
    flt_struct& f = flt[0];
    for (int p = 0; p < FLT_PARTS; ++p) {
        a.acf_gear_def[p] = 0.0f;
        f.nrml_force[p] = 0.0f;
        f.axil_force[p] = 0.0f;
        fm_state.present[p] = ACF_part_present(0, p) ? 1 : 0;
    }
}

void FM_clear_totals()
{
    flt_struct& f = flt[0];
    f.L = f.M = f.N = 0.0f;
    f.faxil_aero = f.fside_aero = f.fnrml_aero = 0.0f;
    f.faxil_prop = f.fside_prop = f.fnrml_prop = 0.0f;
    f.faxil_gear = f.fside_gear = f.fnrml_gear = 0.0f;
}

void FM_accelerations()
{
    const acf_struct& a = pln[0];
    flt_struct& f = flt[0];
    const float g = FM_GRAVITY;
    const float dt = FM_step_sec();

    // Aerodynamic totals from flight-path axes into body axes.
    float side, normal, axial;
    PHYS_flight_path_to_body(f, f.faxil_aero, f.fside_aero, f.fnrml_aero, &side, &normal, &axial);

    // Without mass the forces move nothing (no division by zero).
    const float per_mass = f.m_total > 0.0f ? 1.0f / (f.m_total * g) : 0.0f;
    f.g_nrml = (f.fnrml_prop + normal + f.fnrml_gear) * per_mass;
    f.g_axil = (f.faxil_prop + axial + f.faxil_gear) * per_mass;
    f.g_side = (f.fside_prop + side + f.fside_gear) * per_mass;
    const float local_g = sim_physics.g_sealevel;
    // Under the mother ship the carriage takes up the plane's own forces and
    // carries it along in the mother ship's straight flight, so what is felt
    // aboard is gravity's reaction alone. Counted free, the wing's lift at the
    // mother ship's speed reads many g and dims the view to black until the drop.
    if (launch_flags.mothership_carried)
        PHYS_local_to_body(0.0f, local_g / g, 0.0f, &f.g_side, &f.g_nrml, &f.g_axil, 0);

    PHYS_body_to_local(f.g_side * g, f.g_nrml * g, f.g_axil * g, &f.local_ax, &f.local_ay, &f.local_az, 0);

    const float buoyancy = a.acf_m_displaced * g * f.displace_rat * sim_weather.sigma;
    f.local_ay += (f.m_total > 0.0f ? buoyancy / f.m_total : 0.0f) - local_g;

    FM_cg_offset_moments();
    f.L -= buoyancy * f.sin_phi * a.acf_m_displaced_y;
    f.M -= buoyancy * f.sin_theta * a.acf_m_displaced_y;

    const float ay = f.local_ay + local_g;
    f.g_total = length(vec3{ay, f.local_ax, f.local_az}) / g;   // the vertical term first

    if (sim_graphics_settings.dim_gload) {
        const float target = UTIL_clamp(1.0f - (f.g_nrml - 7.0f) / 3.0f, 0.0f, 1.0f);
        gload_dim_factor = (1.0f - dt) * gload_dim_factor + dt * target;
    } else {
        gload_dim_factor = 1.0f;
    }

    // Without inertia the moments turn nothing; the damping settings still act.
    // A body turning about two axes at once has its momentum turned into
    // the third (Euler's equations about the principal axes): without it,
    // the body's moments of a force that stands straight up (the water's
    // buoyancy and damping on a float plane rolling and pitching in the
    // waves) added up to a yaw that no vertical force can give, 250 N m
    // against a float plane idling round into the wind on the first start's
    // sea, which held it 50 deg off the wind for a minute.
    // The integration steps that coupling at the step's midpoint (see
    // step_rates); the accelerations here are the ones at the step's start.
    const forces_state& s = fm_state;
    const body_rates turned = euler_turned(euler_coefficients(s), {f.P / RAD, f.Q / RAD, f.R / RAD});
    f.P_dot = (s.MI_roll > 0.0f ? f.L / s.MI_roll * RAD : 0.0f) + static_cast<float>(turned[0] * RAD) -
              f.P * screen_settings.roll_rate_damping * 5.0f;
    f.Q_dot = (s.MI_pitch > 0.0f ? f.M / s.MI_pitch * RAD : 0.0f) + static_cast<float>(turned[1] * RAD) -
              f.Q * screen_settings.pitch_rate_damping * 20.0f;
    f.R_dot = (s.MI_yaw > 0.0f ? f.N / s.MI_yaw * RAD : 0.0f) + static_cast<float>(turned[2] * RAD) -
              f.R * screen_settings.yaw_rate_damping * 10.0f;
}

void FM_integrate()
{
    const acf_struct& a = pln[0];
    flt_struct& f = flt[0];
    const float dt = FM_step_sec();

    if (launch_flags.mothership_carried) {
        f.local_ax = f.local_ay = f.local_az = 0.0f;
        f.P_dot = f.Q_dot = f.R_dot = 0.0f;
        f.P = f.Q = f.R = 0.0f;
        f.Prad = f.Qrad = f.Rrad = 0.0f;
        f.local_vx = flt[1].local_vx;
        f.local_vy = flt[1].local_vy;
        f.local_vz = flt[1].local_vz;
    }
    tow_wake(f, dt);
    if (yaw_locked(a, f)) {
        // With the yaw held nothing turns into or out of it, and with no yaw
        // rate the roll and pitch rates take nothing from each other.
        f.R_dot = f.R = 0.0f;
        f.P += f.P_dot * dt;
        f.Q += f.Q_dot * dt;
    } else {
        step_rates(f, dt);
    }
    f.local_vx += f.local_ax * dt;
    f.local_vy += f.local_ay * dt;
    f.local_vz += f.local_az * dt;

    if (fm_step.held) {
        const float k = 1.0f - 5.0f * dt;
        f.P *= k, f.Q *= k, f.R *= k;
        f.local_vx *= k, f.local_vy *= k, f.local_vz *= k;
    }

    // Whatever a damaged aircraft did to the sums, the state that is carried
    // into the next frame stays a number.
    f.P = keep_bounded(f.P, RATE_BOUND_DEG_S);
    f.Q = keep_bounded(f.Q, RATE_BOUND_DEG_S);
    f.R = keep_bounded(f.R, RATE_BOUND_DEG_S);
    f.local_vx = keep_bounded(f.local_vx, SPEED_BOUND_MPS);
    f.local_vy = keep_bounded(f.local_vy, SPEED_BOUND_MPS);
    f.local_vz = keep_bounded(f.local_vz, SPEED_BOUND_MPS);
    f.Prad = f.P * DEG;
    f.Qrad = f.Q * DEG;
    f.Rrad = f.R * DEG;
}
