// The water's force on the panels of floats and hulls: where each panel
// lies in the water and how it moves through it, and its terms (planing,
// damping, drag; flightmodel/ground/water/water_hull_terms.h) summed and added.
#include "flightmodel/ground/water/water_hull.h"

#include <algorithm>
#include <cmath>

#include "aircraft/acf_struct.h"
#include "core/constants.h"
#include "core/numeric.h"
#include "core/simvars.h"
#include "core/flt.h"
#include "flightmodel/ground/water/water_hull_terms.h"
#include "flightmodel/ground/water/waves.h"
#include "flightmodel/phys.h"

namespace {

// A float held at least 0.01 from zero, its sign kept (+0.01 for 0).
float away_from_zero(float v)
{
    if (std::fabs(v) >= 0.01f) return v;
    return v < 0.0f ? -0.01f : 0.01f;
}

// Whether panel (p, s, k) and its neighbours (section s + 1, points k - 1
// and k + 1) lie in the body arrays: outside them they would read past the
// point tables.
bool panel_in_grid(int p, int s, int k)
{
    return p >= 0 && p < ACF_NUM_PARTS && s >= 0 && s + 1 < ACF_BODY_STATIONS && k >= 1 && k + 1 < ACF_BODY_POINTS;
}

}  // namespace

int HULL_first_wet_point(int part) { return ACF_body_ring_points(part) / 2 - 3; }
int HULL_last_wet_point(int part) { return ACF_body_ring_points(part) / 2 + 2; }

float HULL_length(int p, int k)
{
    float lo = 0.0f, hi = 0.0f;
    for (int s = 0; s < ACF_body_stations(p); ++s) {
        const float z = pln[0].acf_body_Z[ACF_body_point(p, s, k)];
        lo = s == 0 ? z : std::min(lo, z), hi = s == 0 ? z : std::max(hi, z);
    }
    return hi - lo;
}

keel_point HULL_station_keel(int p, int s)
{
    const flt_struct& f = flt[0];
    const acf_struct& a = pln[0];
    keel_point kp{0, 0.0f};
    for (int k = 1; k < ACF_body_ring_points(p); ++k)
        if (a.acf_body_Y[ACF_body_point(p, s, k)] < a.acf_body_Y[ACF_body_point(p, s, kp.k)]) kp.k = k;
    const int i = ACF_body_point(p, s, kp.k);
    float px, py, pz;
    PHYS_body_to_local(a.acf_body_X[i] + a.acf_Xarm[p], a.acf_body_Y[i] + a.acf_Yarm[p], a.acf_body_Z[i] + a.acf_Zarm[p],
                       &px, &py, &pz, 0);
    kp.depth = WAVE_surface_at(f.local_x + px, f.local_z + pz) - (f.local_y + py);
    return kp;
}

float HULL_ring_height_over(int p, int s, int k)
{
    const int n = ACF_body_ring_points(p);
    float top = pln[0].acf_body_Y[ACF_body_point(p, s, 0)];
    for (int j = 1; j < n; ++j) top = std::max(top, pln[0].acf_body_Y[ACF_body_point(p, s, j)]);
    return top - pln[0].acf_body_Y[ACF_body_point(p, s, k)];
}

point_motion HULL_point_in_water(float x, float y, float z)
{
    const flt_struct& f = flt[0];
    point_motion m;
    float vy, px, py, pz;
    const vec3 point_v = PHYS_point_velocity(f, {x, y, z});
    PHYS_body_to_local(point_v.x, point_v.y, point_v.z, &m.vx, &vy, &m.vz, 0);
    m.vx += f.local_vx, vy += f.local_vy, m.vz += f.local_vz;
    PHYS_body_to_local(x, y, z, &px, &py, &pz, 0);
    px += f.local_x, py += f.local_y, pz += f.local_z;
    m.water = WAVE_water_at(px, py, pz);
    m.heave = m.water.rise - vy;
    const float along_path = m.water.rise + m.vx * m.water.slope_x + m.vz * m.water.slope_z;
    m.sinking = std::copysign(std::min(std::fabs(along_path), std::fabs(m.water.rise)), along_path) - vy;
    return m;
}

float HULL_ahead_through_water(const point_motion& m)
{
    const float heading = flt[0].psi / RAD_TO_DEG_FLOAT;
    return (m.vx - m.water.vx) * std::sin(heading) - (m.vz - m.water.vz) * std::cos(heading);
}

float HULL_hollow_under(int p, int k, float z0, float z1, float ahead, const planing_bottom& bottom)
{
    if (!(std::min(z0, z1) >= bottom.step_z && ahead > 0.0f)) return 0.0f;
    return HULL_drag_share_of_buoyancy(ahead, HULL_length(p, k)) * bottom.step_depth;
}

int HULL_panel_forces(int p, int s, int k, float x, float y, float z, const planing_bottom& bottom)
{
    if (!panel_in_grid(p, s, k)) return 0;
    const flt_struct& f = flt[0];
    const acf_struct& a = pln[0];
    const float g = FM_GRAVITY;
    const float rho = sim_physics.rho_water;

    // 1-4. The panel centre in the water, and how fast it sinks into it.
    const point_motion m = HULL_point_in_water(x, y, z);
    water_point water = m.water;
    float vx = m.vx, vz = m.vz;
    if (!(water.depth >= 0.0f)) return 0;
    // The panel's velocity through the water: its track through it, along
    // and across the heading.
    vx -= water.vx, vz -= water.vz;
    float track = std::atan2(vx, -vz) * RAD_TO_DEG_FLOAT;
    if (track < 0.0f) track += 360.0f;
    const float st = std::sin(track / RAD_TO_DEG_FLOAT), ct = std::cos(track / RAD_TO_DEG_FLOAT);
    const float heading = f.psi / RAD_TO_DEG_FLOAT;
    const float sh = std::sin(heading), ch = std::cos(heading);
    const float across = vx * ch + vz * sh;   // to the right of the heading
    const float ahead = vx * sh - vz * ch;   // along the heading, forwards
    const float lengthwise = std::fabs(ahead);
    const float flow = std::hypot(vx, vz);

    // Once a float runs on its step, the water leaves the step clean and the
    // afterbody runs over the hollow the forebody leaves in it, as deep under
    // the surface as the step runs: the afterbody floats and drags only in
    // water that stands higher than that (the face of a wave), by the same
    // share of the way from the displacement run to the step as the drag of
    // the buoyancy grows. Wetted as deep as the surface over it at every
    // speed, the afterbody carried a third of the weight and half the wetted
    // surface at 30 kt, and the water's drag had its hump there, not at the
    // 15-25 kt of towing-tank floats. An afterbody driven down still strikes
    // the water at its surface (the damping below): a float that pounds
    // closes the hollow over itself.
    const float z0 = a.acf_body_Z[ACF_body_point(p, s, k)], z1 = a.acf_body_Z[ACF_body_point(p, s + 1, k)];
    const float length_m = HULL_length(p, k);
    const float on_step = HULL_drag_share_of_buoyancy(lengthwise, length_m);
    const float hollow = HULL_hollow_under(p, k, z0, z1, ahead, bottom);
    water.depth -= hollow;
    water.pressure_depth = std::max(water.pressure_depth - hollow, 0.0f);
    const float depth = std::max(water.depth, 0.0f);
    const float afloat = water.depth >= 0.0f ? 1.0f : 0.0f;   // 0 over the hollow

    // 5-6. The panel's extents, areas and slope to the water.
    const float w = (a.acf_body_X[ACF_body_point(p, s, k - 1)] - a.acf_body_X[ACF_body_point(p, s, k + 1)]) / 2.0f;
    const float dY = a.acf_body_Y[ACF_body_point(p, s + 1, k)] - a.acf_body_Y[ACF_body_point(p, s, k)];
    const float dZ = a.acf_body_Z[ACF_body_point(p, s + 1, k)] - a.acf_body_Z[ACF_body_point(p, s, k)];
    const float e = dY * f.cos_theta - dZ * f.sin_theta;
    const float l = dZ * f.cos_theta + dY * f.sin_theta;
    const float plan_area = std::fabs(dZ * w);
    const float slope = UTIL_clamp(e / away_from_zero(l), -2.0f, 0.0f);
    const float trim_deg = std::min(std::atan(-slope) * RAD_TO_DEG_FLOAT, PLANING_STEEPEST_DEG);

    // 7. Buoyancy, damping, planing, side force and drag.
    const float buoyancy = afloat * water.pressure_depth * plan_area * rho * g;
    // The planing lift at the angle the water meets the bottom at, and the
    // damping of the bottom's sinking into the water beyond what that lift
    // takes of it.
    const panel_planing planing = HULL_panel_planing(bottom, z0, z1, w, trim_deg, m.heave, lengthwise, afloat);
    const float damping = HULL_sinking_damping(m.sinking, plan_area, planing.per_deg, trim_deg, lengthwise, on_step);
    // On the step the water pulls on the bottom no harder than its own head
    // over the panel and its planing pressure hold it: below the air's
    // pressure the air runs in under the bottom at its chines and its step,
    // which the water leaves clean, and the bottom leaves the water. At a
    // walking pace the water closes round the float and can hold it down
    // (the same share as the buoyancy's drag). Left to outgrow the panel's
    // buoyancy and planing lift on the step, the damping's pull on a bottom
    // rising out of a wave's trough held the gross-weight float plane down
    // on the first start's sea with the waves ahead with a fifth to a third
    // of its weight at 26 kt (the floats were wettest as the water fell away
    // under them), its water drag 0.18-0.27 of the weight against 0.13 on
    // still water, and it never got over the hump. Taken at rest too, the
    // float plane idling there pitched 17 deg.
    const float pressing = buoyancy + damping + planing.lift;
    const float fy_raw = pressing >= 0.0f ? pressing : pressing * (1.0f - on_step);
    // The water across the body, the skin friction along the track and the
    // pressure drag of what presses on the bottom.
    const float side = HULL_cross_flow_side(p, l, depth, across);
    const float skin = HULL_skin_friction_drag(p, s, k, afloat, dZ, depth, flow, length_m);
    const float along = HULL_pressure_drag(planing.lift, fy_raw, on_step, trim_deg) + skin;

    // 8-9. Into local axes, each component no more than the plane's weight:
    // the drag against the track through the water, the side force across
    // the heading.
    // The size of the weight: a negative mass would turn the range round.
    const float limit = std::fabs(f.m_total * g);
    const float fz = UTIL_clamp(along * ct + side * sh, -limit, limit);
    const float fx = UTIL_clamp(side * ch - along * st, -limit, limit);
    const float fy = UTIL_clamp(fy_raw, -limit, limit);

    // 10. Into body axes, at the panel centre.
    float bs, bn, ba;
    PHYS_local_to_body(fx, fy, fz, &bs, &bn, &ba, 0);
    PHYS_add_gear_side(0, bs, y, z);
    PHYS_add_gear_normal(0, bn, x, z);
    PHYS_add_gear_axial(0, ba, x, y);
    return 1;
}

int FM_water_forces(int p, int s, int k, float x, float y, float z)
{
    if (!panel_in_grid(p, s, k)) return 0;
    return HULL_panel_forces(p, s, k, x, y, z, HULL_planing_bottom(p));
}

motion_over_drift HULL_motion_over_drift()
{
    const flt_struct& f = flt[0];
    float drift_x, drift_z;
    WAVE_drift(0.0f, &drift_x, &drift_z);
    motion_over_drift m;
    m.vx = f.local_vx - drift_x, m.vz = f.local_vz - drift_z;
    const float heading = f.psi / RAD_TO_DEG_FLOAT;
    m.ahead = m.vx * std::sin(heading) - m.vz * std::cos(heading);
    m.across = m.vx * std::cos(heading) + m.vz * std::sin(heading);
    return m;
}
