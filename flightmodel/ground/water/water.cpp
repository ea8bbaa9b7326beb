// The water under the user's plane and the build-up's water stages: the test
// for water under the plane, the surface its height is measured to, where a
// start sets it down on the waves, the floats with the water rudder and the
// splash sound, and scooping and dumping of a water bomber.
#include "flightmodel/ground/water/water.h"

#include <algorithm>
#include <cmath>

#include "aircraft/acf_struct.h"
#include "aircraft/part_presence.h"
#include "core/constants.h"
#include "core/frame_clock.h"
#include "core/geo.h"
#include "core/numeric.h"
#include "core/simvars.h"
#include "core/flt.h"
#include "flightmodel/ground/ground_stages.h"
#include "world/surface_state.h"
#include "flightmodel/ground/water/water_hull.h"
#include "flightmodel/ground/water/waves.h"
#include "flightmodel/phys.h"
#include "flightmodel/step_record.h"
#include "core/hooks.h"
#include "world/landuse_grid.h"

// FM_water_contact hands back a bit for each body.
static_assert(PART_BODY_LAST - PART_BODY_FIRST < 32);

namespace {

constexpr int WATER_SOUND_SLOT = 31;
// Below this speed ahead through the water the water rudder's blade is
// taken to trail, holding less side force (none moving astern).
constexpr float RUDDER_TRAILS_MPS = 0.5f;
constexpr float WATER_SOUND_REPEAT_SEC = 1.5f;
// The share of the floats' drift angle that their water rudder meets.
constexpr float FLOW_STRAIGHTENING = 0.5f;

bool water_code(int32_t code) { return code == LANDUSE_WATER_A || code == LANDUSE_WATER_B; }

// How many of the land-use points at the corners of the plane's cell (the
// cell and its +1 neighbours) are water. The cell hint is clamped first:
// plug-ins may write it, and one outside the grid would read past the
// land-use table.
int water_corners()
{
    const int p = sim_graphics_scenery.current_planet == PLANET_MARS ? PLANET_MARS : PLANET_EARTH;
    const int i = util_clamp_int(flt[0].i, 0, grid_rows[p] - 1);
    const int j = util_clamp_int(flt[0].j, 0, grid_cols[p] - 1);
    int n = 0;
    for (int di = 0; di <= 1; ++di)
        for (int dj = 0; dj <= 1; ++dj)
            if (water_code(landuse_grid[(i + di) * TERRAIN_GRID_COLS + (j + dj)])) ++n;
    return n;
}

// Whether the land use of the plane's cell or its +1 neighbours is water.
bool land_use_water() { return water_corners() > 0; }

// Whether the point at body arm (x, y, z) of the user's plane lies under the
// (wavy) water surface.
bool in_water(float x, float y, float z)
{
    const flt_struct& f = flt[0];
    float px, py, pz;
    PHYS_body_to_local(x, y, z, &px, &py, &pz, 0);
    px += f.local_x, py += f.local_y, pz += f.local_z;
    return WAVE_surface_at(px, pz) >= py;
}

// Only the floats' and hulls' bottom panels carry the water's forces, so an
// aircraft rolled onto its side or back meets the water with none of them:
// its wing tips and propeller hubs under the surface are a contact all the
// same (the crash check finds such an aircraft upset on the surface).
bool wing_or_prop_in_water()
{
    const acf_struct& a = pln[0];
    for (int p = PART_WING_PAIR_FIRST; p <= PART_WING_EXTRA_LAST; ++p) {
        if (!ACF_part_present(0, p)) continue;
        float x, y, z;
        GROUND_wing_tip(p, &x, &y, &z);
        if (in_water(x, y, z)) return true;
    }
    const int engines = std::clamp(std::min(a.acf_num_engines, a.acf_num_thrustpoints), 0, ACF_MAX_ENGINES);
    for (int e = 0; e < engines; ++e)
        if (ACF_engine_has_prop(0, e) && in_water(a.acf_Xarm[e], a.acf_Yarm[e], a.acf_Zarm[e])) return true;
    return false;
}

}  // namespace

int GROUND_over_water()
{
    if (surface_state.on_carrier_deck || surface_state.on_frigate_deck || surface_state.flat_surface_on) return 0;
    return land_use_water() ? 1 : 0;
}

// The terrain mesh under the sea lies below the water, by tens of feet in
// places: measured to the mesh, the height of a plane afloat read 17 to 44
// ft, and every reader of it (the radio altimeter, the warnings' bands, the
// data output, the autopilot) was wrong by as much over the water.
float WATER_surface_under_plane()
{
    if (!GROUND_over_water()) return terrain_height_m;
    const flt_struct& f = flt[0];
    return WAVE_surface_at(f.local_x, f.local_z);
}

void WATER_rest_on_waves(float x, float z, float mesh_y, float psi, float* cg_y, float* slope_deg)
{
    const acf_struct& a = pln[0];
    auto present = [](int b) { return WATER_aircraft_alights_on_water() && ACF_part_present(0, b); };
    // The lowest body (its floats or hull) and its keel's depth under the
    // centre of gravity.
    int lowest = -1;
    float keel = 0.0f;
    for (int b = PART_BODY_FIRST; b <= PART_BODY_LAST; ++b)
        for (int s = 0; present(b) && s < ACF_body_stations(b); ++s) {
            const float y = a.acf_body_Y[ACF_body_point(b, s, ACF_body_ring_points(b) / 2)] + a.acf_Yarm[b];
            if (lowest < 0 || y < keel) lowest = b, keel = y;
        }
    // A least-squares line of the surface along that keel, in the body's z
    // (aft positive) from the centre of gravity.
    const float sh = std::sin(psi * DEG_TO_RAD_FLOAT), ch = std::cos(psi * DEG_TO_RAD_FLOAT);
    float n = 0.0f, sz = 0.0f, sy = 0.0f, szz = 0.0f, szy = 0.0f;
    for (int s = 0; lowest >= 0 && s < ACF_body_stations(lowest); ++s) {
        const float bz = a.acf_body_Z[ACF_body_point(lowest, s, ACF_body_ring_points(lowest) / 2)] + a.acf_Zarm[lowest];
        const float px = x - bz * sh, pz = z + bz * ch;   // aft along the heading
        const float y = WAVE_height(px, WATER_still_level(px, pz, mesh_y), pz);
        n += 1.0f, sz += bz, sy += y, szz += bz * bz, szy += bz * y;
    }
    const float spread = n * szz - sz * sz;
    // (An aircraft not built for the water, or without a body of any
    // length, stands the file's resting height over the surface, level.)
    if (!(spread > 1e-6f)) {
        *cg_y = WAVE_height(x, WATER_still_level(x, z, mesh_y), z) + a.acf_h_eqlbm;
        *slope_deg = 0.0f;
        return;
    }
    const float rise_aft = (n * szy - sz * sy) / spread, mean = (sy - rise_aft * sz) / n;
    *slope_deg = -std::atan(rise_aft) * RAD_TO_DEG_FLOAT;
    // Sunk until the bottom panels' buoyancy, as the water's force takes it
    // (level, on that line), carries the aircraft's greatest weight.
    auto displaced = [&](float cg) {
        float volume = 0.0f;
        for (int b = PART_BODY_FIRST; b <= PART_BODY_LAST; ++b)
            for (int s = 0; present(b) && s + 1 < ACF_body_stations(b); ++s)
                for (int k = HULL_first_wet_point(b); k <= HULL_last_wet_point(b); ++k) {
                    const int i0 = ACF_body_point(b, s, k), i1 = ACF_body_point(b, s + 1, k);
                    const float pz = (a.acf_body_Z[i0] + a.acf_body_Z[i1]) / 2.0f + a.acf_Zarm[b];
                    const float py = (a.acf_body_Y[i0] + a.acf_body_Y[i1]) / 2.0f + a.acf_Yarm[b];
                    const float w =
                        (a.acf_body_X[ACF_body_point(b, s, k - 1)] - a.acf_body_X[ACF_body_point(b, s, k + 1)]) / 2.0f;
                    const float depth = mean + rise_aft * pz - (cg + py);
                    if (depth > 0.0f) volume += depth * std::fabs((a.acf_body_Z[i1] - a.acf_body_Z[i0]) * w);
                }
        return volume;
    };
    const float wanted = std::max(a.acf_m_max, 0.0f) / sim_physics.rho_water;
    float deep = mean - keel - 10.0f, shallow = mean - keel;
    for (int step = 0; step < 40; ++step) {
        const float mid = (deep + shallow) / 2.0f;
        (displaced(mid) > wanted ? deep : shallow) = mid;
    }
    *cg_y = (deep + shallow) / 2.0f;
}

bool WATER_aircraft_alights_on_water() { return pln[0].acf_water_rud_area > 0.0f; }

bool WATER_open_water_under_plane() { return water_corners() == 4; }

float WATER_share_in_air(int part)
{
    const flt_struct& f = flt[0];
    const acf_struct& a = pln[0];
    if (part < PART_BODY_FIRST || part > PART_BODY_LAST || !GROUND_over_water() || !(f.y_agl < 50.0f)) return 1.0f;
    const int stations = ACF_body_stations(part);
    float low = 0.0f, high = 0.0f;
    for (int s = 0; s < stations; ++s)
        for (int k = 0; k < ACF_body_ring_points(part); ++k) {
            const float y = a.acf_body_Y[ACF_body_point(part, s, k)];
            low = (s == 0 && k == 0) ? y : std::min(low, y), high = (s == 0 && k == 0) ? y : std::max(high, y);
        }
    float bx, by, bz, tx, ty, tz;
    PHYS_body_to_local(a.acf_X_body_aero[part], low + a.acf_Yarm[part], a.acf_Z_body_aero[part], &bx, &by, &bz, 0);
    PHYS_body_to_local(a.acf_X_body_aero[part], high + a.acf_Yarm[part], a.acf_Z_body_aero[part], &tx, &ty, &tz, 0);
    const float surface = WAVE_surface_at(f.local_x + bx, f.local_z + bz) - f.local_y;
    if (!(ty > by)) return by > surface ? 1.0f : 0.0f;
    return UTIL_clamp((ty - surface) / (ty - by), 0.0f, 1.0f);
}

uint32_t FM_water_contact()
{
    flt_struct& f = flt[0];
    const acf_struct& a = pln[0];

    uint32_t wet_bodies = 0;
    float wet_length = 0.0f;   // the longest body in the water (m), for the water rudder
    // A bottom striking the water sets the water under every wet bottom
    // moving with the plane: the jolt is shared between the plane's mass and
    // that water's (von Karman's momentum of the plane and its added mass).
    // Taken by the plane alone, the floats' slams into the first start's sea
    // met it with 4.3-5.1 g in a run into the waves.
    planing_bottom bottoms[PART_BODY_LAST - PART_BODY_FIRST + 1];
    strip_wetting strips[PART_BODY_LAST - PART_BODY_FIRST + 1][ACF_BODY_STATIONS];
    float added_mass = 0.0f;
    for (int b = PART_BODY_FIRST; b <= PART_BODY_LAST; ++b) {
        if (!ACF_part_present(0, b)) continue;
        bottoms[b - PART_BODY_FIRST] = HULL_planing_bottom(b);
        for (int s = 0; s < ACF_body_stations(b) - 1; ++s) {
            strips[b - PART_BODY_FIRST][s] = HULL_strip_wetting(b, s, bottoms[b - PART_BODY_FIRST]);
            added_mass += HULL_strip_added_mass(strips[b - PART_BODY_FIRST][s]);
        }
    }
    const float mass = std::fabs(f.m_total);
    const float share = mass > 0.0f ? mass / (mass + added_mass) : 1.0f;
    for (int b = PART_BODY_FIRST; b <= PART_BODY_LAST; ++b) {
        if (!ACF_part_present(0, b)) continue;
        const int stations = ACF_body_stations(b);
        bool wet = false;
        const planing_bottom& bottom = bottoms[b - PART_BODY_FIRST];
        for (int s = 0; s < stations - 1; ++s) {
            HULL_strip_slam(strips[b - PART_BODY_FIRST][s], share);
            for (int k = HULL_first_wet_point(b); k <= HULL_last_wet_point(b); ++k) {
                const int i0 = ACF_body_point(b, s, k), i1 = ACF_body_point(b, s + 1, k);
                const float cx = (a.acf_body_X[i0] + a.acf_body_X[i1]) / 2.0f + a.acf_Xarm[b];
                const float cy = (a.acf_body_Y[i0] + a.acf_body_Y[i1]) / 2.0f + a.acf_Yarm[b];
                const float cz = (a.acf_body_Z[i0] + a.acf_body_Z[i1]) / 2.0f + a.acf_Zarm[b];
                if (HULL_panel_forces(b, s, k, cx, cy, cz, bottom)) {
                    f.onground_any = f.onground_all = 1;
                    wet = true;
                }
            }
        }
        if (wet) FM_step_touched(f.local_vy), fm_step.in_water = true;
        if (wet) wet_length = std::max(wet_length, HULL_length(b, ACF_body_ring_points(b) / 2));
        if (wet) wet_bodies |= 1u << (b - PART_BODY_FIRST);
    }

    if (wing_or_prop_in_water()) FM_step_touched(f.local_vy), fm_step.in_water = true;

    // Each float in the water a keel, moving along at an angle through it.
    for (int b = PART_BODY_FIRST; b <= PART_BODY_LAST; ++b)
        if (wet_bodies & (1u << (b - PART_BODY_FIRST))) HULL_keel_lift(b, bottoms[b - PART_BODY_FIRST]);

    // The water rudder: a blade at the float heels, pushed across by the
    // water flowing past it (the drift angle of the flow at the blade, its
    // yaw rate counted) and deflected by the rudder input, on the water over
    // which the waves' water drifts; only while the floats are in the water
    // (it pushed on a float plane flying low over the sea). Moving astern the
    // flow meets the blade from its trailing edge, and the blade, hung aft of
    // its post on centring springs, trails in it rather than holding a side
    // force: taken from the heading's error to the track, a float plane
    // drifting astern in the wind had the whole blade turning its tail into
    // the drift, and it lay 50-75 deg off the wind sailing backwards.
    if (f.onground_any) {
        const motion_over_drift over = HULL_motion_over_drift();
        const float ahead = over.ahead;
        const float across = over.across - f.Rrad * a.acf_water_rud_longarm;
        // The floats ahead of the blade straighten the flow that reaches it:
        // a rudder behind a hull meets about half the hull's drift angle at
        // it (the flow-straightening of ship manoeuvring). Met with the whole
        // of it, the blade with the rudder at neutral held a float plane
        // idling across a 20-kt wind against the air on its tail, as a skeg.
        const float drift_deg = FLOW_STRAIGHTENING * std::atan2(across, std::fabs(ahead)) * RAD_TO_DEG_FLOAT;
        // Without pedals the stick's roll steers the blade, so that a pilot
        // on the keys can taxi; but the same roll holds the wings level, and
        // at speed every correction turned the plane towards the low wing,
        // whose heel out of the turn added to the bank until it rolled over
        // onto a float (full-power runs on the first start's sea, wings held
        // by the ailerons: 21 of 32 from every 45 deg of wind at 20-120 Hz).
        // A float pilot steers with the water rudders only while taxiing and
        // raises them for the take-off run: the roll's share fades as the
        // floats climb onto the step (the measure of their afterbodies
        // running dry, as for their wave drag), full at a taxiing 5 kt, none
        // from about 16 kt. The blade still trails in the flow.
        const bool pedals = sim_joystick.eq_ped_nobrk || sim_joystick.eq_ped_wibrk;
        const float on_step = HULL_drag_share_of_buoyancy(std::fabs(ahead), wet_length);
        const float input = pedals ? sim_joystick.yolk_heading_ratio : sim_joystick.yolk_roll_ratio * (1.0f - on_step);
        const float deflection = UTIL_clamp((a.acf_water_rud_maxdef * input + drift_deg) * 0.025f, -1.0f, 1.0f);
        const float trailing = UTIL_clamp(ahead / RUDDER_TRAILS_MPS, 0.0f, 1.0f);
        const float limit = std::fabs(a.acf_m_empty);   // by size: a negative mass would turn the range round
        const float force = UTIL_clamp(
            trailing * deflection * a.acf_water_rud_area * (over.vx * over.vx + over.vz * over.vz) * sim_physics.rho_water / 2.0f, -limit, limit);
        PHYS_add_gear_side(0, -force, 0.0f, a.acf_water_rud_longarm);
    }

    // The splash, at most every 1.5 s.
    if (f.onground_any) {
        const float since = frame_clock - ground_state.water_sound_time;
        // (A clock that went back, as after a reset, starts the sound again.)
        if (!(since >= 0.0f && since < WATER_SOUND_REPEAT_SEC)) {
            ground_state.water_sound_time = frame_clock;
            CORE_sound_play(WATER_SOUND_SLOT, 0, UTIL_clamp(0.05f * f.groundspeed, 0.0f, 1.0f),
                            UTIL_clamp(0.02f * f.groundspeed, 0.0f, 1.0f));
        }
    }
    return wet_bodies;
}

void FM_water_scoop()
{
    flt_struct& f = flt[0];
    const acf_struct& a = pln[0];
    if (!a.acf_jett_is_water) return;
    const float full = a.acf_m_jettison;
    const float dt = FM_step_sec();
    if (sim_cockpit_switches.water_scoop_on && f.onground_any && land_use_water() && f.m_jettison < full) {
        f.m_jettison += full / 12.0f * dt;
        f.faxil_aero += full / 12.0f * f.groundspeed;
    }
    if (f.water_drop_on) {
        f.m_jettison -= full / 4.0f * dt;
        if (f.m_jettison <= 0.0f) f.water_drop_on = 0;
    }
    f.m_jettison = UTIL_clamp(f.m_jettison, 0.0f, std::max(full, 0.0f));
}
