// The carrier's catapult: the launch bar holding the plane down on the deck
// while it is hooked, the stroke's push once it is fired, and the shuttle
// carrying the foremost gear along the catapult's line.
#include "flightmodel/ground/catapult.h"

#include <cmath>

#include "aircraft/acf_struct.h"
#include "aircraft/launch_flags.h"
#include "aircraft/part_presence.h"
#include "core/constants.h"
#include "core/flt.h"
#include "core/numeric.h"
#include "flightmodel/forces/forces.h"
#include "flightmodel/ground/ground_stages.h"
#include "flightmodel/phys.h"
#include "flightmodel/step_record.h"
#include "world/ship_decks.h"
#include "world/ships.h"
#include "world/terrain_query.h"

namespace {

// Standing hooked to the catapult the plane is held down on the deck until
// the launch: the launch bar in the shuttle keeps the gear the catapult
// holds (those ahead of the centre of gravity, as the ground contact counts
// them) from rising off the deck, whatever the wind over the deck and the
// pilot's controls; a wing lifting behind them only tips the nose down and
// takes its own angle of attack away. Held by its brakes alone, the glider in
// 39-42 kt of wind over the deck (its stall speed 35 kt) rose off the deck
// still hooked after 2-5 s, hung over it and fell into the sea. Each held
// point above the deck is pulled down to it by a spring of 20 rad/s and its
// damper, per unit of the plane's mass, that pull held to the plane's
// weight; on the deck the gear carries the plane as ever.
constexpr float HOLD_DOWN_SPRING = 400.0f;   // 1/s^2
constexpr float HOLD_DOWN_DAMPER = 40.0f;    // 1/s

// Hooked, the launch bar in the shuttle and the holdback bar behind it hold
// the foremost leg where it was hooked, along the catapult's line and across
// it, and turned along the line, against the engines, the wind and the
// rolling deck, until the launch. Held by their brakes alone, in the first
// start's wind and sea at 0.75 throttle, the twin slid 5-95 m along the
// deck and turned round, the glider turned 10-12 deg, the trainer 6. The
// foot is held by a spring of 20 rad/s and its damper on its offset and
// speed over the deck, per unit of the plane's mass, its pull held to the
// plane's weight; the heading likewise on its offset from the line and the
// yaw rate, per unit of the yaw inertia, the moment held to the weight at the
// leg's arm.
constexpr float HOLDBACK_SPRING = 400.0f;   // 1/s^2
constexpr float HOLDBACK_DAMPER = 40.0f;    // 1/s

// The shuttle's hold on the nose gear, per unit of the plane's mass: a spring
// of 5 rad/s on the gear's side offset from the catapult's line and a
// critical damper on its side speed over the deck, its pull held to the
// plane's weight.
constexpr float SHUTTLE_SPRING = 25.0f;   // 1/s^2
constexpr float SHUTTLE_DAMPER = 10.0f;   // 1/s

// The foremost fitted leg ahead of the centre of gravity, the one the
// shuttle carries; -1 for none.
int shuttle_leg()
{
    const acf_struct& a = pln[0];
    int n = -1;
    for (int g = PART_GEAR_FIRST; g <= PART_GEAR_LAST; ++g) {
        const float z = a.acf_gear_znodef[g];
        if (ACF_part_present(0, g) && z < 0.0f && (n < 0 || z < a.acf_gear_znodef[n])) n = g;
    }
    return n;
}

// The shuttle runs in the deck's slot and carries the foremost gear along the
// catapult's line. Left free, the propeller's swirl and torque at full power
// and the rolling deck turned and slid the plane off the line, and it left
// the deck over the bow's port edge before the stroke's end.
void shuttle_hold(flt_struct& f)
{
    const acf_struct& a = pln[0];
    const int n = shuttle_leg();
    if (n < 0) return;
    const float x = a.acf_gear_xnodef[n], y = a.acf_gear_ynodef[n], z = a.acf_gear_znodef[n];
    float ox, oy, oz, vx, vy, vz;
    PHYS_body_to_local(x, y, z, &ox, &oy, &oz, 0);
    const vec3 point_v = PHYS_point_velocity(f, {x, y, z});
    PHYS_body_to_local(point_v.x, point_v.y, point_v.z, &vx, &vy, &vz, 0);
    const float px = f.local_x + ox, pz = f.local_z + oz;
    float svx = 0.0f, svy = 0.0f, svz = 0.0f;
    int ci = f.i, cj = f.j;
    TERRAIN_height_at(px, pz, &svx, &svy, &svz, &ci, &cj, 1, "catapult");
    // The line's side direction (to starboard) in local axes, and the gear's
    // offset from the line and speed across it over the deck.
    const float h = ship_heading[SHIP_CARRIER] * DEG_TO_RAD_FLOAT;
    const float side = h + CARRIER_CATAPULT_TURN_DEG * DEG_TO_RAD_FLOAT;
    const float nx = std::cos(side), nz = std::sin(side);
    const deck_point c = CARRIER_CATAPULT_START;
    const float sx = ship_x[SHIP_CARRIER] + c.x * std::cos(h) - c.z * std::sin(h);
    const float sz = ship_z[SHIP_CARRIER] + c.z * std::cos(h) + c.x * std::sin(h);
    const float offset = (px - sx) * nx + (pz - sz) * nz;
    const float drift = (f.local_vx + vx - svx) * nx + (f.local_vz + vz - svz) * nz;
    const float weight = std::fabs(f.m_total * FM_GRAVITY);
    const float pull = UTIL_clamp(-f.m_total * (SHUTTLE_SPRING * offset + SHUTTLE_DAMPER * drift), -weight, weight);
    float bs, bn, ba;
    PHYS_local_to_body(pull * nx, 0.0f, pull * nz, &bs, &bn, &ba, 0);
    PHYS_add_gear_side(0, bs, y, z);
    PHYS_add_gear_normal(0, bn, x, z);
    PHYS_add_gear_axial(0, ba, x, y);
}

void holdback(flt_struct& f)
{
    const acf_struct& a = pln[0];
    ground_stage_state& s = ground_state;
    const int n = shuttle_leg();
    if (n < 0) return;
    const float x = a.acf_gear_xnodef[n], y = a.acf_gear_ynodef[n] - a.acf_gear_tirrad[n], z = a.acf_gear_znodef[n];
    float ox, oy, oz, vx, vy, vz;
    PHYS_body_to_local(x, y, z, &ox, &oy, &oz, 0);
    const vec3 point_v = PHYS_point_velocity(f, {x, y, z});
    PHYS_body_to_local(point_v.x, point_v.y, point_v.z, &vx, &vy, &vz, 0);
    // The foot's spot is kept from the deck's middle, which the roll and pitch carry off the ship's position.
    const ship_point middle = SHIPS_deck_middle(SHIP_CARRIER, CARRIER_DECK_Y_M);
    const float mx = static_cast<float>(middle.x), mz = static_cast<float>(middle.z);
    const float h = ship_heading[SHIP_CARRIER] * DEG_TO_RAD_FLOAT, sh = std::sin(h), ch = std::cos(h);
    const float px = f.local_x + ox, pz = f.local_z + oz;
    if (!s.shuttle_holds) {
        s.shuttle_holds = true;
        s.shuttle_x = (px - mx) * ch + (pz - mz) * sh;
        s.shuttle_z = (pz - mz) * ch - (px - mx) * sh;
    }
    // The place the deck has carried the foot's spot to: where it stood when
    // the frame began, carried on through the step by the deck's velocity.
    float svx = 0.0f, svy = 0.0f, svz = 0.0f;
    int ci = f.i, cj = f.j;
    TERRAIN_height_at(px, pz, &svx, &svy, &svz, &ci, &cj, 1, "holdback");
    const float t = fm_step.elapsed_sec();
    const float hx = mx + s.shuttle_x * ch - s.shuttle_z * sh + svx * t, hz = mz + s.shuttle_z * ch + s.shuttle_x * sh + svz * t;
    const float weight = std::fabs(f.m_total * FM_GRAVITY);
    float fx = -f.m_total * (HOLDBACK_SPRING * (px - hx) + HOLDBACK_DAMPER * (f.local_vx + vx - svx));
    float fz = -f.m_total * (HOLDBACK_SPRING * (pz - hz) + HOLDBACK_DAMPER * (f.local_vz + vz - svz));
    const float pull = std::hypot(fx, fz);
    if (pull > weight) fx *= weight / pull, fz *= weight / pull;
    float bs, bn, ba;
    PHYS_local_to_body(fx, 0.0f, fz, &bs, &bn, &ba, 0);
    PHYS_add_gear_side(0, bs, y, z);
    PHYS_add_gear_normal(0, bn, x, z);
    PHYS_add_gear_axial(0, ba, x, y);
    // The leg turned along the catapult's line, the deck turning with the ship.
    const float off = UTIL_wrap_180(f.psi - ship_heading[SHIP_CARRIER] - CARRIER_CATAPULT_TURN_DEG) * DEG_TO_RAD_FLOAT;
    const float turning = f.Rrad - ship_turn_rate[SHIP_CARRIER] * DEG_TO_RAD_FLOAT;
    const float most = weight * std::fabs(z);
    f.N += UTIL_clamp(-fm_state.MI_yaw * (HOLDBACK_SPRING * off + HOLDBACK_DAMPER * turning), -most, most);
}

// Each held leg's foot above the deck (the deck's height at it carried on
// through the step by the deck's own rise) pulled down to it.
void hold_down_on_deck(flt_struct& f)
{
    const acf_struct& a = pln[0];
    for (int g = PART_GEAR_FIRST; g <= PART_GEAR_LAST; ++g) {
        if (!CATAPULT_holds_down(g)) continue;
        const float x = a.acf_gear_xnodef[g], y = a.acf_gear_ynodef[g] - a.acf_gear_tirrad[g], z = a.acf_gear_znodef[g];
        float ox, oy, oz, vx, vy, vz;
        PHYS_body_to_local(x, y, z, &ox, &oy, &oz, 0);
        const vec3 point_v = PHYS_point_velocity(f, {x, y, z});
        PHYS_body_to_local(point_v.x, point_v.y, point_v.z, &vx, &vy, &vz, 0);
        float svx = 0.0f, svy = 0.0f, svz = 0.0f;
        int ci = f.i, cj = f.j;
        float deck = TERRAIN_height_at(f.local_x + ox, f.local_z + oz, &svx, &svy, &svz, &ci, &cj, 1, "holdback");
        deck += svy * fm_step.elapsed_sec();
        const float above = f.local_y + oy - deck;
        if (!(above > 0.0f)) continue;   // on the deck its own spring carries it
        const float pull = CATAPULT_hold_down_pull(f, above, f.local_vy + vy - svy);
        float bs, bn, ba;
        PHYS_local_to_body(0.0f, -pull, 0.0f, &bs, &bn, &ba, 0);
        PHYS_add_gear_side(0, bs, y, z);
        PHYS_add_gear_normal(0, bn, x, z);
        PHYS_add_gear_axial(0, ba, x, y);
    }
}

}  // namespace

bool CATAPULT_holds_down(int g)
{
    return launch_flags.catapult_hold && ACF_part_present(0, g) && pln[0].acf_gear_znodef[g] < 0.0f;
}

float CATAPULT_hold_down_pull(const flt_struct& f, float above_m, float rising_mps)
{
    if (!(above_m > 0.0f)) return 0.0f;
    const float weight = std::fabs(f.m_total * FM_GRAVITY);
    return UTIL_clamp(f.m_total * (HOLD_DOWN_SPRING * above_m + HOLD_DOWN_DAMPER * rising_mps), 0.0f, weight);
}

void FM_catapult()
{
    // The stroke pushes from the launch while the wheels are on the deck: the
    // fired flag stays up until the plane is clear of the carrier, and pushing
    // after the wheels left the deck would keep accelerating the plane in the
    // air. The axial totals point aft, so the forward push of the catapult's
    // acceleration enters them negative (a positive value would shove the
    // plane backwards off the stern).
    flt_struct& f = flt[0];
    if (launch_flags.catapult_hold) hold_down_on_deck(f), holdback(f);
    ground_state.shuttle_holds = launch_flags.catapult_hold != 0;
    if (!launch_flags.catapult_fired || !f.onground_any) return;
    const float push = f.m_total * launch_flags.catapult_accel_mss;
    f.faxil_aero = -push;
    f.M -= push * 3.0f * f.sin_alpha;
    f.N -= push * 3.0f * f.sin_beta;
    shuttle_hold(f);
}
