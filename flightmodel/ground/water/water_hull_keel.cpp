// The side force of a float or hull as a keel moving along at an angle
// through the water.
#include <algorithm>
#include <cmath>

#include "aircraft/acf_struct.h"
#include "core/constants.h"
#include "core/numeric.h"
#include "core/simvars.h"
#include "core/flt.h"
#include "flightmodel/ground/water/water_hull_terms.h"
#include "flightmodel/phys.h"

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
        keel_point kp = HULL_station_keel(p, s);
        const float keel_z = a.acf_body_Z[ACF_body_point(p, s, kp.k)];
        kp.depth -= HULL_hollow_under(p, kp.k, keel_z, keel_z, ahead, bottom);
        const float span = UTIL_clamp(kp.depth, 0.0f, HULL_ring_height_over(p, s, kp.k));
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
