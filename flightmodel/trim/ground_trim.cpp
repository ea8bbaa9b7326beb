// The trim on the ground: the user's plane set down where its gear springs
// carry its weight. Set down at the file's resting height, which nothing
// keeps in step with the springs, the gear threw it on the first frame: the
// airliner on the runway was pushed up at 2.9 g (its limit 2.5 g: over-g,
// the engines failed, where the warning is asked for) and the twin dropped
// at 0.15 g.
#include "flightmodel/trim/ground_trim.h"

#include <algorithm>
#include <cmath>

#include "aircraft/acf_struct.h"
#include "aircraft/launch_flags.h"
#include "aircraft/part_presence.h"
#include "core/constants.h"
#include "core/flt.h"
#include "core/geo.h"
#include "core/simvars.h"
#include "flightmodel/attitude.h"
#include "flightmodel/forces/control_incidence.h"
#include "flightmodel/forces/mass.h"
#include "flightmodel/ground/catapult.h"
#include "flightmodel/ground/surface_under.h"
#include "flightmodel/phys.h"
#include "flightmodel/systems/environment.h"
#include "world/ships.h"
#include "world/surface_state.h"
#include "world/terrain_query.h"

void FM_ground_trim()
{
    flt_struct& f = flt[0];
    const acf_struct& a = pln[0];
    ACF_gear_legs(0);
    PHYS_cache_attitude(f);
    GROUND_surface_under_plane();
    // On a deck it moves with the deck under it: the ship's way, turn, heave,
    // pitch and roll at the plane's point. Set at the ship's speed along its
    // own heading, 2 deg off the ship's, it was dragged sideways, and the
    // rocking deck met it at up to 0.6 m/s: 1.4-2 g on its first frame.
    float deck_v[3];
    int deck_row = f.i, deck_col = f.j;
    if (surface_state.on_carrier_deck) {
        TERRAIN_height_at(f.local_x, f.local_z, &deck_v[0], &deck_v[1], &deck_v[2], &deck_row, &deck_col, 1, "on deck");
        if (std::isfinite(deck_v[0] + deck_v[1] + deck_v[2]))
            f.local_vx = deck_v[0], f.local_vy = deck_v[1], f.local_vz = deck_v[2];
        f.P = ship_roll_rate[SHIP_CARRIER], f.Q = ship_pitch_rate[SHIP_CARRIER], f.R = ship_turn_rate[SHIP_CARRIER];
        f.Prad = f.P * DEG_TO_RAD_FLOAT, f.Qrad = f.Q * DEG_TO_RAD_FLOAT, f.Rrad = f.R * DEG_TO_RAD_FLOAT;
    }
    SYSTEMS_air_at_plane();   // the gravity here, not at the last flight's height
    FM_mass_and_inertia();
    const float weight = f.m_total * sim_physics.g_sealevel;
    // Hooked to the catapult, the launch bar holds the gear ahead of the
    // centre of gravity down on the deck.
    const bool hooked = launch_flags.catapult_hold != 0;
    float depth[FLT_GEAR_COUNT], spring[FLT_GEAR_COUNT], ahead[FLT_GEAR_COUNT];
    bool held[FLT_GEAR_COUNT];
    int gears = 0;
    float deepest = -1.0e9f, shallowest = 1.0e9f, springs = 0.0f;
    // Each gear point's depth in the surface at the present attitude.
    const auto find_gear = [&] {
        PHYS_cache_attitude(f);
        gears = 0, deepest = -1.0e9f, shallowest = 1.0e9f, springs = 0.0f;
        for (int n = PART_GEAR_FIRST; n <= PART_GEAR_LAST; ++n) {
            if (!ACF_part_present(0, n)) continue;
            if (a.acf_gear_deploy[n] < 1.0f) return false;
            float ox, oy, oz;
            PHYS_body_to_local(a.acf_gear_xnodef[n], a.acf_gear_ynodef[n] - a.acf_gear_tirrad[n], a.acf_gear_znodef[n],
                               &ox, &oy, &oz, 0);
            int row = f.i, col = f.j;
            const float surface = TERRAIN_height_at(f.local_x + ox, f.local_z + oz, nullptr, nullptr, nullptr, &row,
                                                    &col, 1, "stand on gear");
            depth[gears] = surface - (f.local_y + oy);
            spring[gears] = std::max(a.acf_gearcon[n], 0.0f);
            ahead[gears] = -a.acf_gear_znodef[n];
            held[gears] = CATAPULT_holds_down(n);
            deepest = std::max(deepest, depth[gears]);
            shallowest = std::min(shallowest, depth[gears]);
            springs += spring[gears];
            ++gears;
        }
        return true;
    };
    // Gear g's push up with the plane lowered by s: its spring's, or a held
    // gear's above the deck, the launch bar's pull down, the plane standing
    // still on the deck.
    const auto push_of = [&](int g, float s) {
        const float d = depth[g] + s;
        if (d >= 0.0f) return spring[g] * d;
        return held[g] ? -CATAPULT_hold_down_pull(f, -d, 0.0f) : 0.0f;
    };
    // How far to lower it: the springs' push grows with it, from nothing
    // with the deepest point on the surface to the weight and more with
    // every point in.
    const auto lowering = [&] {
        float lo = -deepest, hi = -shallowest + weight / springs;
        for (int k = 0; k < 60; ++k) {   // the span halved to far below a millimetre
            const float s = 0.5f * (lo + hi);
            float push = 0.0f;
            for (int g = 0; g < gears; ++g) push += push_of(g, s);
            (push < weight ? lo : hi) = s;
        }
        return 0.5f * (lo + hi);
    };
    if (!find_gear()) return;
    // No gear springs or no weight (a damaged file) would divide by nothing:
    // the plane is left where it is, as one not resting on its gear.
    if (gears == 0 || !(springs > 0.0f) || !(weight > 0.0f) || !(deepest > -RESTING_REACH_M)) return;
    // A hooked plane is pitched, too, to where its gear's pushes balance
    // about the centre of gravity with the held gear on the deck. Set at its
    // resting attitude, a plane whose gear ahead stood off the deck (the
    // glider's nose skid) was pulled down onto it by the hold and swung
    // between 0.2 and 1.4 g over its first second.
    if (hooked) {
        const float rest = f.theta;
        const auto nose_up = [&](float theta) {
            f.theta = theta;
            find_gear();
            const float s = lowering();
            float m = 0.0f;
            for (int g = 0; g < gears; ++g) m += push_of(g, s) * ahead[g];
            return m;
        };
        float lo = rest - 10.0f, hi = rest + 10.0f;   // deg; the moment falls as the nose rises
        if (nose_up(lo) > 0.0f && nose_up(hi) < 0.0f)
            for (int k = 0; k < 40; ++k) {
                const float t = 0.5f * (lo + hi);
                (nose_up(t) > 0.0f ? lo : hi) = t;
            }
        else
            hi = lo = rest;
        f.theta = 0.5f * (lo + hi);
        find_gear();
    }
    const float lower = lowering();
    if (!std::isfinite(lower)) return;   // a surface of no number under a wheel: the plane stays
    f.local_y -= lower;
    f.local_y_d = f.local_y;
    GEO_local_to_latlon(f.latitude, f.longitude, f.elevation, f.local_x, f.local_y, f.local_z);
    f.h_ind = f.elevation;
}
