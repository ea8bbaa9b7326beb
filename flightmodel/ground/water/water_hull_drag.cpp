// The drag of the water on a float's or hull's panels: the share of a
// float's buoyancy that drags by its speed, the pressure drag of what
// presses on its bottom, its skin friction, and the cross-flow drag of its
// side moving sideways through the water.
#include <algorithm>
#include <cmath>

#include "aircraft/acf_struct.h"
#include "core/constants.h"
#include "core/numeric.h"
#include "core/simvars.h"
#include "flightmodel/ground/water/water_hull_terms.h"
#include "flightmodel/phys.h"

namespace {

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

// The wetted girth of the panel at point k of station s whose centre lies
// `depth` under the water (m): its own girth, and for the outermost panels
// of the bottom also the float's side above them up to the waterline, taken
// as upright, no higher than the ring's top. Without the sides a float lying
// 0.4 m deep at rest had half its wet surface, and a float plane landed on
// calm water still made 1.0 kt four minutes later.
float wetted_girth(int p, int s, int k, float girth, float depth)
{
    if ((k != HULL_first_wet_point(p) && k != HULL_last_wet_point(p)) || depth <= girth / 2.0f) return girth;
    const float side = std::max(HULL_ring_height_over(p, s, k) - girth / 2.0f, 0.0f);
    return girth + std::min(depth - girth / 2.0f, side);
}

// How hard the water resists a float moving sideways through it: the
// cross-flow drag of its submerged side, each section's by its own depth
// (the lift of that side as a keel moving along at an angle is its body's,
// HULL_keel_lift). A float plane's floats are its keels: they hold it
// against the wind's push while the air on its tail turns it into the wind.
constexpr float CROSS_FLOW_DRAG = 0.6f;

}  // namespace

float HULL_drag_share_of_buoyancy(float speed, float length_m)
{
    if (!(length_m > 0.0f)) return 0.0f;
    const float fn = speed / std::sqrt(FM_GRAVITY * length_m);
    const float x = UTIL_clamp((fn - DISPLACEMENT_FROUDE) / (STEP_FROUDE - DISPLACEMENT_FROUDE), 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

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
float HULL_pressure_drag(float planing, float pressing, float on_step, float trim_deg)
{
    const float on_bottom = planing + on_step * (pressing - planing);
    return on_bottom * std::tan(trim_deg / RAD_TO_DEG_FLOAT);
}

// Skin friction acts on the panel's wetted surface, across the body's
// girth (on a float's sloping sides more than its plan shows).
float HULL_skin_friction_drag(int p, int s, int k, float afloat, float dZ, float depth, float flow, float length_m)
{
    const acf_struct& a = pln[0];
    const float rho = sim_physics.rho_water;
    const float gx = a.acf_body_X[ACF_body_point(p, s, k - 1)] - a.acf_body_X[ACF_body_point(p, s, k + 1)];
    const float gy = a.acf_body_Y[ACF_body_point(p, s, k - 1)] - a.acf_body_Y[ACF_body_point(p, s, k + 1)];
    const float girth = std::hypot(gx, gy);
    const float wetted_area = afloat * std::fabs(dZ) * wetted_girth(p, s, k, girth / 2.0f, depth);
    return skin_friction(flow, length_m) * wetted_area * 0.5f * rho * flow * flow;
}

// The water across the body: the panel's share of its station's
// submerged side (the bottom's panels share the station's length times
// their depth), pushed by the speed across the heading.
float HULL_cross_flow_side(int p, float l, float depth, float across)
{
    const float rho = sim_physics.rho_water;
    const float panels = static_cast<float>(HULL_last_wet_point(p) - HULL_first_wet_point(p) + 1);
    const float side_area = std::fabs(l) * depth / panels;
    return -0.5f * rho * side_area * CROSS_FLOW_DRAG * std::fabs(across) * across;
}
