// The slam of a float's or hull's bottom entering the water: the width of
// each strip between two stations that the water wets, the mass of the
// water moving with it, and the impact of the width it newly wets.
#include <algorithm>
#include <cmath>

#include "aircraft/acf_struct.h"
#include "core/constants.h"
#include "core/numeric.h"
#include "core/simvars.h"
#include "core/flt.h"
#include "flightmodel/ground/water/water_hull_terms.h"
#include "flightmodel/phys.h"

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
    const point_motion m = HULL_point_in_water(w.x, w.y, w.z);
    w.heave = m.heave, w.sinking = m.sinking;
    // Behind the step the strip meets the water at the floor of the hollow.
    const float depth = m.water.depth - HULL_hollow_under(p, keel, z0, z1, HULL_ahead_through_water(m), bottom);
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
