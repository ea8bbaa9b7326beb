// The water's force on the panels of floats and hulls.
#include "flightmodel/ground/water_hull.h"

#include <algorithm>
#include <cmath>

#include "aircraft/acf_struct.h"
#include "core/constants.h"
#include "core/numeric.h"
#include "core/simvars.h"
#include "core/flt.h"
#include "flightmodel/ground/waves.h"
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

// The speed at which the quadratic damping of a float's bottom equals the
// damping by the waves it makes and the eddies it sheds at its chines as it
// heaves and pitches (m/s). Floats are strongly damped in the water: with
// this a float plane's free pitching on still water dies within a swing.
constexpr float WAVE_MAKING_DAMPING_MPS = 3.0f;

// The skin friction coefficient of a float or hull of that length at that
// speed through the water: the ship model basins' correlation line of 1957,
// 0.075 / (log10 Re - 2)^2, which rises as the speed falls, with the form
// factor (1 + k) that their 1978 method puts on it for a hull's thickness.
constexpr float WATER_KINEMATIC_VISCOSITY = 1.19e-6f;   // m^2/s, sea water at 15 C
constexpr float LEAST_REYNOLDS = 1.0e5f;                 // below it the line no longer holds
constexpr float FORM_FACTOR = 1.15f;
float skin_friction(float speed, float length_m)
{
    const float re = std::max(std::fabs(speed) * length_m / WATER_KINEMATIC_VISCOSITY, LEAST_REYNOLDS);
    const float lg = std::log10(re) - 2.0f;
    return FORM_FACTOR * 0.075f / (lg * lg);
}

// The water presses on a float's bottom square to it: on a bottom trimmed
// at tau to the flow, the lift it carries has a drag of lift x tan(tau)
// beside it, the pressure drag of planing hulls. On the step all the
// bottom's lift is carried so, its buoyancy too, for the water leaves the
// step and the afterbody dry. At a walking pace the water closes round the
// whole float instead, and its buoyancy pushes straight up with no drag;
// between the two the float makes its own waves, its bow riding up the one
// it pushes ahead and its afterbody settling into the trough behind, and
// the share of its buoyancy that drags grows with its length Froude number
// from DISPLACEMENT_FROUDE (under its hull speed) to STEP_FROUDE (its
// afterbody dry), where the drag is at its hump. A float plane's floats
// then meet about a fifth of its weight; past the hump the wing takes the
// weight off the water and the trim comes down, and the drag falls.
constexpr float DISPLACEMENT_FROUDE = 0.3f;
constexpr float STEP_FROUDE = 1.0f;

}  // namespace

float HULL_drag_share_of_buoyancy(float speed, float length_m)
{
    if (!(length_m > 0.0f)) return 0.0f;
    const float fn = speed / std::sqrt(FM_GRAVITY * length_m);
    const float x = UTIL_clamp((fn - DISPLACEMENT_FROUDE) / (STEP_FROUDE - DISPLACEMENT_FROUDE), 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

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

namespace {

// The keel of station s of body p (its ring's lowest point) and how deep it
// lies under the water's surface there (m, less than 0 above it).
struct keel_point {
    int k;
    float depth;
};
keel_point station_keel(int p, int s)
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

// The height of the ring of station s over its point k (m, body axes).
float ring_height_over(int p, int s, int k)
{
    const int n = ACF_body_ring_points(p);
    float top = pln[0].acf_body_Y[ACF_body_point(p, s, 0)];
    for (int j = 1; j < n; ++j) top = std::max(top, pln[0].acf_body_Y[ACF_body_point(p, s, j)]);
    return top - pln[0].acf_body_Y[ACF_body_point(p, s, k)];
}

// The wetted girth of the panel at point k of station s whose centre lies
// `depth` under the water (m): its own girth, and for the outermost panels
// of the bottom also the float's side above them up to the waterline, taken
// as upright, no higher than the ring's top. Without the sides a float lying
// 0.4 m deep at rest had half its wet surface, and a float plane landed on
// calm water still made 1.0 kt four minutes later.
float wetted_girth(int p, int s, int k, float girth, float depth)
{
    if ((k != HULL_first_wet_point(p) && k != HULL_last_wet_point(p)) || depth <= girth / 2.0f) return girth;
    const float side = std::max(ring_height_over(p, s, k) - girth / 2.0f, 0.0f);
    return girth + std::min(depth - girth / 2.0f, side);
}

// The planing lift of a float's or hull's bottom, after Savitsky's planing
// surfaces: a flat bottom at trim tau (deg) wetted over lambda beams b of
// its keel carries 0.012 lambda^0.5 tau^1.1 of q b^2 in the dynamic pressure
// q of its speed, most of it near where its wetting begins (the lift grows
// as the root of the wetted length). Each panel carries its share of the
// bottom's width, between the roots of its two stations' distances from the
// foremost wet point of the keel, at its own slope to the flow. The body's
// foremost wet keel point and its beam are found once for all its panels
// (the stations run from the nose aft). Taken as the pressure of the flow
// on the panel's frontal area, the lift grew as the square of the trim, a
// float at the 3-5 deg it planes at rode twice as deep as it should, and
// its wetted surface held it on the hump.
constexpr float PLANING_LIFT = 0.012f;
// A bottom facing the flow steeper than this (a float's bow, raised far)
// ploughs rather than planes: its lift and drag are those of this trim.
constexpr float PLANING_STEEPEST_DEG = 20.0f;
// Floats and hulls are built with vee bottoms, their forebodies' bottoms
// rising at about this angle from the keel to the chines; the rings of the
// aircraft file give their sections' size, for the buoyancy and the wetted
// surface. A vee bottom carries less lift than a flat one of its beam, the
// water escaping sideways under it (Savitsky: C_Lb = C_L0 - 0.0065 b C_L0^0.6,
// b in deg), and most so at small trims. Taken as flat, the floats' forebodies
// struck the backs of the first start's waves with the plane's weight 3.4-6.3
// times over as they overtook them down-sea, 5.5 g at 60 Hz; with the vee's
// lift, 3.7-4.3 g, within their limit. Held flat on the step, at 1-2 deg of
// pitch, vee bottoms plough: the 1,224-kg float plane then runs no faster
// than 61 KIAS at full power; planed at 5-6 deg it lifts off in 880 ft.
constexpr float BOTTOM_DEADRISE_DEG = 28.0f;
// The shortest wetted length of a bottom the deadrise's share is taken at
// (beams): a bottom wet only behind its step is a short planing surface.
constexpr float LEAST_WETTED_BEAMS = 0.1f;
// Keel points this close to the deepest (m) belong to its run, the forebody.
constexpr float STEP_TOLERANCE_M = 0.01f;
// The share of the water's pull on a rising bottom that air let in at its
// chines and step takes away once it runs on the step. Fitted: at 0.3 the
// 1,224-kg take-offs on the first start's sea lift off at every rate with
// at most 4.4 g; at 0.4 a float thrown clear of a crest fell back with
// 5.2 g, at 0.5 with 6.7 g; at 0 it never left the hump.
constexpr float VENTED_ON_STEP = 0.3f;

// The share of a flat bottom's planing lift a vee bottom carries at a flow
// angle whose power 1.1 (deg) is `flow_pow`, wetted from `bottom`'s foremost
// wet keel point to its step: Savitsky's deadrise correction at the whole
// bottom's lift coefficient.
float deadrise_share(float flow_pow, const planing_bottom& bottom)
{
    if (!(flow_pow > 0.0f) || !(bottom.beam > 0.0f)) return 0.0f;
    const float wetted = std::max(bottom.step_z - bottom.lead_z, LEAST_WETTED_BEAMS * bottom.beam) / bottom.beam;
    const float flat = PLANING_LIFT * std::sqrt(wetted) * flow_pow;
    return UTIL_clamp(1.0f - 0.0065f * BOTTOM_DEADRISE_DEG * std::pow(flat, -0.4f), 0.0f, 1.0f);
}

}  // namespace

planing_bottom HULL_planing_bottom(int p)
{
    const acf_struct& a = pln[0];
    const int stations = ACF_body_stations(p);
    const int n = ACF_body_ring_points(p);
    planing_bottom pb{0.0f, 0.0f, 0.0f, 0.0f};
    bool wet = false;
    float last_depth = 0.0f, last_z = 0.0f, deepest = 0.0f;
    for (int s = 0; s < stations; ++s) {
        for (int k = 0; k < n; ++k) pb.beam = std::max(pb.beam, 2.0f * std::fabs(a.acf_body_X[ACF_body_point(p, s, k)]));
        const keel_point kp = station_keel(p, s);
        const int i = ACF_body_point(p, s, kp.k);
        const float depth = kp.depth;
        const float z = a.acf_body_Z[i];
        if (s == 0 || a.acf_body_Y[i] <= deepest + STEP_TOLERANCE_M) {
            if (s == 0 || a.acf_body_Y[i] < deepest) deepest = a.acf_body_Y[i];
            pb.step_z = z, pb.step_depth = std::max(depth, 0.0f);
        }
        if (!wet && depth >= 0.0f) {
            wet = true;
            pb.lead_z = s == 0 ? z : last_z + (z - last_z) * (-last_depth) / (depth - last_depth);
        }
        last_depth = depth, last_z = z;
    }
    return pb;
}

namespace {

// The point at body arm (x, y, z) of the user's plane in the water.
struct point_motion {
    water_point water;   // the water there
    float vx, vz;        // the point's velocity over the ground in local x and z (m/s)
    // How fast the point sinks into the water (m/s): the surface rising over
    // it along its path, less its own climb. A float riding a wave's face at
    // the wave's speed keeps its depth, though its water flows up or down
    // past it; taken from the water's own up-and-down, the damping held such
    // a float's bow down with its whole weight and nosed the plane over. The
    // surface rises along the path at k |U - c| times the wave's height, the
    // float meeting the waves at that frequency; above the waves' own (the
    // float overtaking them at more than twice their speed, or running into
    // them) the waves a heaving float makes carry less of its motion away,
    // as the damping of a heaving body falls at high frequencies: the
    // surface's part counts no faster than the water's own rise. Counted
    // whole, running at 35 kt over the backs of the first start's waves
    // ahead it pushed the floats up with twice the plane's weight.
    float sinking;
    // How fast it moves down against the water under it (m/s): the water's
    // own rise there less its own climb, without what the sinking owes to
    // running over the surface's slope. Running up a wave's face the
    // bottom finds the water standing higher over it (its buoyancy and its
    // wetted length take that), not coming at it faster: the water meets
    // the bottom, and the bottom strikes the water, with this speed.
    float heave;
};
point_motion point_in_water(float x, float y, float z)
{
    const flt_struct& f = flt[0];
    point_motion m;
    float vy, px, py, pz;
    PHYS_body_to_local(y * f.Prad - z * f.Rrad, -x * f.Prad - z * f.Qrad, x * f.Rrad + y * f.Qrad, &m.vx, &vy, &m.vz, 0);
    m.vx += f.local_vx, vy += f.local_vy, m.vz += f.local_vz;
    PHYS_body_to_local(x, y, z, &px, &py, &pz, 0);
    px += f.local_x, py += f.local_y, pz += f.local_z;
    m.water = WAVE_water_at(px, py, pz);
    m.heave = m.water.rise - vy;
    const float along_path = m.water.rise + m.vx * m.water.slope_x + m.vz * m.water.slope_z;
    m.sinking = std::copysign(std::min(std::fabs(along_path), std::fabs(m.water.rise)), along_path) - vy;
    return m;
}

// How fast the point runs ahead through the water, along the heading (m/s).
float ahead_through_water(const point_motion& m)
{
    const float heading = flt[0].psi / RAD_TO_DEG_FLOAT;
    return (m.vx - m.water.vx) * std::sin(heading) - (m.vz - m.water.vz) * std::cos(heading);
}

// How deep under the surface the hollow lies that the forebody of body p
// leaves behind its step, under the part of its keel (at ring point k) from
// z0 to z1 running `ahead` m/s through the water: none ahead of the step,
// and none going astern (the water closes behind the step as round the bow).
float hollow_under(int p, int k, float z0, float z1, float ahead, const planing_bottom& bottom)
{
    if (!(std::min(z0, z1) >= bottom.step_z && ahead > 0.0f)) return 0.0f;
    return HULL_drag_share_of_buoyancy(ahead, HULL_length(p, k)) * bottom.step_depth;
}

// How hard the water resists a float moving sideways through it: the
// cross-flow drag of its submerged side, each section's by its own depth
// (the lift of that side as a keel moving along at an angle is its body's,
// HULL_keel_lift). A float plane's floats are its keels: they hold it
// against the wind's push while the air on its tail turns it into the wind.
constexpr float CROSS_FLOW_DRAG = 0.6f;

}  // namespace

int HULL_panel_forces(int p, int s, int k, float x, float y, float z, const planing_bottom& bottom)
{
    if (!panel_in_grid(p, s, k)) return 0;
    const flt_struct& f = flt[0];
    const acf_struct& a = pln[0];
    const float g = FM_GRAVITY;
    const float rho = sim_physics.rho_water;

    // 1-4. The panel centre in the water, and how fast it sinks into it.
    const point_motion m = point_in_water(x, y, z);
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
    const float hollow = hollow_under(p, k, z0, z1, ahead, bottom);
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
    // Heaving and pitching, the bottom sends out waves that carry its motion
    // away: the damping of its sinking into the water. (The slam of the
    // width it newly wets is its strip's, HULL_strip_slam.)
    const float gx = a.acf_body_X[ACF_body_point(p, s, k - 1)] - a.acf_body_X[ACF_body_point(p, s, k + 1)];
    const float gy = a.acf_body_Y[ACF_body_point(p, s, k - 1)] - a.acf_body_Y[ACF_body_point(p, s, k + 1)];
    const float girth = std::hypot(gx, gy);
    const float sinking_damping = m.sinking * WAVE_MAKING_DAMPING_MPS * plan_area * rho;
    // The planing lift: the panel's share of the bottom's width, from its
    // stations' distances aft of the foremost wet point of the keel, at its
    // angle to the flow and the dynamic pressure of its speed along the body.
    // The water meets a bottom that moves down against it at v while running
    // at U at its trim and at atan(v / U) more: a bow pitching up out of the
    // water meets it flatter, a bow falling onto it steeper. Taken at the
    // trim alone, the lift of a forebody pitching up grew with the pitch and
    // nothing held it: on the first start's sea with the waves behind, the
    // floats' planing lift rose to seven times the weight as the plane
    // pitched up at 140 deg/s and was thrown off a crest below its flying
    // speed.
    const float from0 = std::max(std::min(z0, z1) - bottom.lead_z, 0.0f);
    const float from1 = std::max(std::max(z0, z1) - bottom.lead_z, 0.0f);
    const float flow_deg = UTIL_clamp(trim_deg + std::atan2(m.heave, lengthwise) * RAD_TO_DEG_FLOAT, 0.0f,
                                      PLANING_STEEPEST_DEG);
    const float flow_pow = std::pow(flow_deg, 1.1f);
    const float lift_per_deg = bottom.beam > 0.0f ? afloat * 0.5f * rho * lengthwise * lengthwise * PLANING_LIFT *
                                                        std::sqrt(bottom.beam) * (std::sqrt(from1) - std::sqrt(from0)) *
                                                        std::fabs(w) * deadrise_share(flow_pow, bottom)
                                                  : 0.0f;
    const float planing = lift_per_deg * flow_pow;
    // The waves a sinking bottom sends out and the planing lift it gains by
    // meeting the water steeper are two measures of one thing, the momentum
    // it hands the water under it: the damping adds only what it holds beyond
    // the lift the bottom would gain meeting the water at the speed the
    // damping takes, its sinking (running up a wave's face too). Summed, the
    // two met the floats running at 36 kt into the first start's sea with
    // 4.4 g, and a -500 fpm landing on calm water with 4.5-4.7 g (3.7-3.9
    // now); less only the lift of the water's own rise, the floats running
    // at 32 kt up the backs of that sea's waves ahead of them met it with
    // 5.2 g, 1.3 g of it the damping's. A bottom rising on the step is
    // open to the air at its chines and its step, and the water holds it
    // down the less (VENTED_ON_STEP): with the whole pull of a closed hull,
    // the 1,224-kg float plane on the first start's sea with the waves ahead
    // or behind was held down on the hump in every trough, and never flew.
    const float sinking_deg =
        UTIL_clamp(trim_deg + std::atan2(m.sinking, lengthwise) * RAD_TO_DEG_FLOAT, 0.0f, PLANING_STEEPEST_DEG);
    const float heaving_lift =
        lift_per_deg * (std::pow(sinking_deg, 1.1f) - std::pow(UTIL_clamp(trim_deg, 0.0f, PLANING_STEEPEST_DEG), 1.1f));
    const float damping = m.sinking >= 0.0f ? std::max(sinking_damping - std::max(heaving_lift, 0.0f), 0.0f)
                                            : sinking_damping * (1.0f - VENTED_ON_STEP * on_step);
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
    const float pressing = buoyancy + damping + planing;
    const float fy_raw = pressing >= 0.0f ? pressing : pressing * (1.0f - on_step);
    // The water across the body: the panel's share of its station's
    // submerged side (the bottom's panels share the station's length times
    // their depth), pushed by the speed across the heading.
    const float panels = static_cast<float>(HULL_last_wet_point(p) - HULL_first_wet_point(p) + 1);
    const float side_area = std::fabs(l) * depth / panels;
    const float side = -0.5f * rho * side_area * CROSS_FLOW_DRAG * std::fabs(across) * across;
    // Skin friction acts on the panel's wetted surface, across the body's
    // girth (on a float's sloping sides more than its plan shows).
    const float wetted_area = afloat * std::fabs(dZ) * wetted_girth(p, s, k, girth / 2.0f, depth);
    const float skin = skin_friction(flow, length_m) * wetted_area * 0.5f * rho * flow * flow;
    // The pressure drag of the lift the panel carries, at its trim to the
    // flow, from its speed along its length (a float drifting sideways makes
    // no bow wave). The damping presses on the bottom square to it as the
    // planing lift does, and drags by the same share as the buoyancy: on the
    // step a bottom sinking into the water is pushed back as well as up, and
    // one drawn down as it rises out of it is drawn forwards too. Taken
    // straight up and down, the floats' pull in the troughs of the first
    // start's sea held the gross-weight float plane, the waves behind it, on
    // the hump at 20 KIAS in every run, its water drag 0.27 of its weight
    // against 0.28 of thrust. (Taken whole at a walking pace too, a float
    // bobbing at rest was drawn along whichever way it drifted, and idling
    // it surfed the waves at 6.5 kt.)
    const float on_bottom = planing + on_step * (fy_raw - planing);
    const float along = on_bottom * std::tan(trim_deg / RAD_TO_DEG_FLOAT) + skin;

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

strip_wetting HULL_strip_wetting(int p, int s, const planing_bottom& bottom)
{
    strip_wetting w{};
    if (p < PART_BODY_FIRST || p > PART_BODY_LAST || s < 0 || s + 1 >= ACF_body_stations(p)) return w;
    const acf_struct& a = pln[0];
    // The strip's ring, halfway between its stations, and its keel.
    const int n = ACF_body_ring_points(p);
    float rx[ACF_BODY_POINTS], ry[ACF_BODY_POINTS];
    int keel = 0;
    for (int k = 0; k < n; ++k) {
        const int i0 = ACF_body_point(p, s, k), i1 = ACF_body_point(p, s + 1, k);
        rx[k] = (a.acf_body_X[i0] + a.acf_body_X[i1]) / 2.0f;
        ry[k] = (a.acf_body_Y[i0] + a.acf_body_Y[i1]) / 2.0f;
        if (ry[k] < ry[keel]) keel = k;
    }
    const float z0 = a.acf_body_Z[ACF_body_point(p, s, keel)], z1 = a.acf_body_Z[ACF_body_point(p, s + 1, keel)];
    w.x = rx[keel] + a.acf_Xarm[p], w.y = ry[keel] + a.acf_Yarm[p], w.z = (z0 + z1) / 2.0f + a.acf_Zarm[p];
    w.length = std::fabs(z1 - z0);
    const point_motion m = point_in_water(w.x, w.y, w.z);
    w.heave = m.heave, w.sinking = m.sinking;
    // Behind the step the strip meets the water at the floor of the hollow.
    const float depth = m.water.depth - hollow_under(p, keel, z0, z1, ahead_through_water(m), bottom);
    if (!(depth >= 0.0f)) return w;
    // Where the waterline crosses the ring on each side of the keel.
    for (const int dir : {1, -1}) {
        bool crossed = false;
        for (int step = 1, k0 = keel; step < n && !crossed; ++step) {
            const int k1 = ((keel + dir * step) % n + n) % n;
            const float h0 = ry[k0] - ry[keel], h1 = ry[k1] - ry[keel];
            if (h1 > depth && h1 > h0) {
                const float c0 = std::fabs(rx[k0] - rx[keel]), c1 = std::fabs(rx[k1] - rx[keel]);
                w.width += c0 + (c1 - c0) * UTIL_clamp((depth - h0) / (h1 - h0), 0.0f, 1.0f);
                w.widening += std::max((c1 - c0) / (h1 - h0), 0.0f);
                crossed = true;
            }
            k0 = k1;
        }
        if (!crossed) return w;   // the whole ring under the water: no width left to wet
    }
    w.wet = true;
    return w;
}

float HULL_strip_added_mass(const strip_wetting& w)
{
    return w.wet ? sim_physics.rho_water * (PI_FLOAT / 8.0f) * w.width * w.width * w.length : 0.0f;
}

void HULL_strip_slam(const strip_wetting& w, float share)
{
    // Only on the way in: rising out of the water, the water falls away.
    if (!w.wet || !(w.heave > 0.0f)) return;
    const flt_struct& f = flt[0];
    // The water under a strip of wetted width W moves with it as a mass of
    // rho pi W^2 / 8 a metre (a flat plate's added mass). Moving down against
    // the water at v, the strip wets more width, and hands the water it newly
    // wets the momentum of that mass: a force of v dm/dt = rho (pi / 4) W
    // dW/dD v^2 a metre, D its depth (von Karman's impact of a vee or round
    // bottom on the water). What the hull owes to running forwards over the
    // water is its planing lift's. The plane and the water already moving
    // with its wet bottoms share that momentum (`share`, the plane's mass
    // over both).
    // The waves the strip's panels send out as they sink take their share of
    // the same momentum (their damping, at the wetted width): the slam adds
    // only what it holds beyond them. Summed, the two met a float plane
    // landing at 500 ft/min on calm water with 5.1-5.4 g.
    const float rho = sim_physics.rho_water;
    const float limit = std::fabs(f.m_total * FM_GRAVITY);
    const float slam = rho * (PI_FLOAT / 4.0f) * w.width * w.widening * w.heave * w.heave * w.length;
    const float waves = rho * WAVE_MAKING_DAMPING_MPS * w.width * w.length * std::max(w.sinking, 0.0f);
    const float up = UTIL_clamp(share * std::max(slam - waves, 0.0f), -limit, limit);
    float bs, bn, ba;
    PHYS_local_to_body(0.0f, up, 0.0f, &bs, &bn, &ba, 0);
    PHYS_add_gear_side(0, bs, w.y, w.z);
    PHYS_add_gear_normal(0, bn, w.x, w.z);
    PHYS_add_gear_axial(0, ba, w.x, w.y);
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

// A float moving along at U and across at v is a keel whose mirror in the
// surface makes it a wing of span twice its draft d, of an aspect ratio far
// below 1. By the slender-body theory of such wings (Munk's, R. T. Jones's)
// each length of it hands the water passing it the sideways momentum of the
// water moving across with it, pi rho d^2 / 2 a metre: it meets a side force
// of U v d(pi rho d^2 / 2)/dx only where the draft grows along the flow, at
// its entry, and none where it falls, for the flow leaves the afterbody and
// the step clean, as it leaves a wing's trailing edge: (pi / 2) rho U v d^2
// in all, d the deepest draft, centred on the entry. At rest the bows ride up
// out of the water and the keels slope down aft to the step, where the floats
// draw 0.27 m: the lift acts about 1.5 m ahead of the centre of gravity (which
// stands 1.1 m ahead of the step), as the side force of a ship at a small
// drift acts about a third of its length ahead of amidships (Inoue's
// manoeuvring derivatives), and it turns the float plane into the wind that
// pushes it across. Spread over the wet side, each panel's by its own depth,
// it acted 1.0-1.5 m behind the centre of gravity, and with the water rudder
// it held the float plane idling in 10 kt on the first start's sea 72 deg
// off the wind against the air on its fin (153 deg with the wind behind).
// The lift answers the body's own drift and yaw through the water, not the
// waves' orbits and the roll they rock it in: those sweep the water half a
// metre to and fro, a fifteenth of the float's length, and a keel's lift
// builds only as the flow passes along it. Taken with the flow at each
// panel, they swung the floats' lift by up to 8 kN each wave, and its mean
// held the plane 75 deg off the wind. A float whose whole section is under
// the water spans no more than its height. Towards the step (the Froude
// number of the float's length from 0.3 to 1, as its wave drag takes that
// way) the surface no longer holds a mirror's pressure and the keel spans
// its draft alone, as a surface-piercing strut's effective aspect ratio falls
// from twice its own to its own at speed: half the lift.
void HULL_keel_lift(int p, const planing_bottom& bottom)
{
    if (p < PART_BODY_FIRST || p > PART_BODY_LAST) return;
    const flt_struct& f = flt[0];
    const acf_struct& a = pln[0];
    const int stations = ACF_body_stations(p);
    // The body's own motion over the water's drift, its yaw counted (below).
    const motion_over_drift over = HULL_motion_over_drift();
    const float ahead = over.ahead, across = over.across;
    const float sh = std::sin(f.psi / RAD_TO_DEG_FLOAT), ch = std::cos(f.psi / RAD_TO_DEG_FLOAT);
    const bool astern = ahead < 0.0f;
    const float length_m = HULL_length(p, ACF_body_ring_points(p) / 2);
    const float mirrored = 1.0f - 0.5f * HULL_drag_share_of_buoyancy(std::fabs(ahead), length_m);
    const float limit = std::fabs(f.m_total * FM_GRAVITY);
    float deepest = 0.0f;   // the deepest span the flow has passed (m)
    for (int n = 0, before = -1; n < stations; ++n) {
        const int s = astern ? stations - 1 - n : n;
        // Behind the step on the step, the keel runs under the floor of the hollow.
        keel_point kp = station_keel(p, s);
        const float keel_z = a.acf_body_Z[ACF_body_point(p, s, kp.k)];
        kp.depth -= hollow_under(p, kp.k, keel_z, keel_z, ahead, bottom);
        const float span = UTIL_clamp(kp.depth, 0.0f, ring_height_over(p, s, kp.k));
        const float growth = span * span - deepest * deepest;
        deepest = std::max(deepest, span);
        const int from = before < 0 ? s : before;
        before = s;
        if (!(growth > 0.0f)) continue;
        // Between this station and the one the flow passed before, on the keel.
        const int i0 = ACF_body_point(p, from, kp.k), i1 = ACF_body_point(p, s, kp.k);
        const float x = (a.acf_body_X[i0] + a.acf_body_X[i1]) / 2.0f + a.acf_Xarm[p];
        const float y = (a.acf_body_Y[i0] + a.acf_body_Y[i1]) / 2.0f + a.acf_Yarm[p];
        const float z = (a.acf_body_Z[i0] + a.acf_body_Z[i1]) / 2.0f + a.acf_Zarm[p];
        const float v = across - f.Rrad * z;
        const float lift = 0.5f * PI_FLOAT * sim_physics.rho_water * mirrored * std::fabs(ahead) * v * growth;
        const float side = UTIL_clamp(-lift, -limit, limit);
        float bs, bn, ba;
        PHYS_local_to_body(side * ch, 0.0f, side * sh, &bs, &bn, &ba, 0);
        PHYS_add_gear_side(0, bs, y, z);
        PHYS_add_gear_normal(0, bn, x, z);
        PHYS_add_gear_axial(0, ba, x, y);
    }
}
