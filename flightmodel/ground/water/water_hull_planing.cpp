// The planing lift of a float's or hull's bottom: where the bottom meets the
// water (its foremost wet keel point, its beam, its step), the angle the flow
// meets each panel at, and the share of a flat bottom's lift that a vee
// bottom carries.
#include <algorithm>
#include <cmath>

#include "aircraft/acf_struct.h"
#include "core/constants.h"
#include "core/numeric.h"
#include "core/simvars.h"
#include "flightmodel/ground/water/water_hull_terms.h"

namespace {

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
        const keel_point kp = HULL_station_keel(p, s);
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

float HULL_flow_angle_deg(float trim_deg, float down, float lengthwise)
{
    return UTIL_clamp(trim_deg + std::atan2(down, lengthwise) * RAD_TO_DEG_FLOAT, 0.0f, PLANING_STEEPEST_DEG);
}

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
panel_planing HULL_panel_planing(const planing_bottom& bottom, float z0, float z1, float w, float trim_deg, float heave,
                                 float lengthwise, float afloat)
{
    const float rho = sim_physics.rho_water;
    const float from0 = std::max(std::min(z0, z1) - bottom.lead_z, 0.0f);
    const float from1 = std::max(std::max(z0, z1) - bottom.lead_z, 0.0f);
    const float flow_pow = std::pow(HULL_flow_angle_deg(trim_deg, heave, lengthwise), 1.1f);
    const float lift_per_deg = bottom.beam > 0.0f ? afloat * 0.5f * rho * lengthwise * lengthwise * PLANING_LIFT *
                                                        std::sqrt(bottom.beam) * (std::sqrt(from1) - std::sqrt(from0)) *
                                                        std::fabs(w) * deadrise_share(flow_pow, bottom)
                                                  : 0.0f;
    return {lift_per_deg, lift_per_deg * flow_pow};
}
