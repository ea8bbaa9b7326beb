#include "flightmodel/origin_shift_flight.h"

#include <algorithm>
#include <cmath>

#include "core/constants.h"
#include "core/flt.h"
#include "core/geo.h"
#include "core/numeric.h"
#include "core/replay.h"
#include "core/simvars/graphics.h"
#include "flightmodel/atmosphere.h"
#include "flightmodel/attitude.h"
#include "flightmodel/plane_state.h"
#include "flightmodel/sim_frame.h"
#include "flightmodel/weapons/weapons.h"
#include "world/origin_shift.h"
#include "world/terrain_grid.h"

namespace {

int origin_planet() { return sim_graphics_scenery.current_planet == PLANET_MARS ? PLANET_MARS : PLANET_EARTH; }

// The storm grid moved by whole cells: + shifts toward higher indices.
void shift_storm_grid(int along_first, int along_second)
{
    constexpr int D = STORM_GRID_DIM;
    auto cell = [](int a, int b) -> float& { return storm_grid[a * D + b]; };
    if (along_first > 0)
        for (int a = D - 1; a >= along_first; --a)
            for (int b = 0; b < D; ++b) cell(a, b) = cell(a - along_first, b);
    if (along_first < 0)
        for (int a = 0; a < D + along_first; ++a)
            for (int b = 0; b < D; ++b) cell(a, b) = cell(a - along_first, b);
    if (along_second > 0)
        for (int a = 0; a < D; ++a)
            for (int b = D - 1; b >= along_second; --b) cell(a, b) = cell(a, b - along_second);
    if (along_second < 0)
        for (int a = 0; a < D; ++a)
            for (int b = 0; b < D + along_second; ++b) cell(a, b) = cell(a, b - along_second);
}

// The planes in play carried from one frame to the other: position and
// velocity, and the heading turned with the frame's north at the plane (the
// attitude's quaternion follows), so that the nose keeps pointing along the
// path the velocity now gives.
void carry_planes(const origin_rebase_frame& f, int planes)
{
    for (int n = 0; n < planes; ++n) {
        flt_struct& fl = flt[n];
        const double turn = f.heading_turn_deg(fl.local_x, fl.local_y, fl.local_z);
        f.point(fl.local_x, fl.local_y, fl.local_z);
        f.vector(fl.local_vx, fl.local_vy, fl.local_vz);
        fl.local_x_d = fl.local_x;
        fl.local_y_d = fl.local_y;
        fl.local_z_d = fl.local_z;
        if (std::isfinite(turn)) {
            fl.psi = UTIL_wrap_360(fl.psi + static_cast<float>(turn));
            PHYS_euler_to_quat(fl.theta, fl.psi, fl.phi, fl.q);
        }
    }
}

}  // namespace

void FLTMOD_shift_origin(int mode)
{
    origin_rebase_frame f{};
    if (!APT_origin_shift_frame(mode, f)) return;
    const origin_shift_step s = APT_origin_shift_step(mode);
    const float old_lat_ref = lat_ref + static_cast<float>(s.lat), old_lon_ref = lon_ref + static_cast<float>(s.lon);
    const int p = origin_planet();
    const int planes = FLTMOD_planes_to_run();

    // The planes' terrain cells; a degree is the planet's grid points per degree.
    const terrain_extent e = TERRAIN_extent();
    const int column_shift = s.lon * e.tile_n, row_shift = s.lat * e.tile_m;
    // Held inside the grid: a cell moved off it would be read past the grid's end.
    for (int n = 0; n < planes; ++n) {
        flt[n].i = std::clamp(flt[n].i + column_shift, 0, e.last_i);
        flt[n].j = std::clamp(flt[n].j + row_shift, 0, e.last_j);
    }

    // The planes in play.
    carry_planes(f, planes);

    // The replay ring, each record from the origin it was recorded about.
    const int32_t packed = APT_pack_reference(lat_ref, lon_ref);
    for (plane_state_record& r : replay_ring) {
        if (!(r.network_time_sec > 0.01f)) continue;
        float ref_lat = 0.0f, ref_lon = 0.0f;
        APT_unpack_reference(r.ref_point, ref_lat, ref_lon);
        PLANE_rebase_position(r.local_x, r.local_y, r.local_z, ref_lat, ref_lon);
        r.ref_point = packed;
    }

    // Weapons in flight and released weapons.
    WPN_rebase(old_lat_ref, old_lon_ref);

    // The storm grid by one degree's worth of cells.
    const int lon_span = static_cast<int>(2.0f * reference_lon_offset[p]);
    const int lat_span = static_cast<int>(2.0f * reference_lat_offset[p]);
    shift_storm_grid(s.lon * (STORM_GRID_DIM / lon_span), s.lat * (STORM_GRID_DIM / lat_span));
}

void FLTMOD_carry_over_jump(float old_lat_ref, float old_lon_ref)
{
    if (!std::isfinite(old_lat_ref) || !std::isfinite(old_lon_ref)) return;
    const int p = origin_planet();
    const origin_rebase_frame f{old_lat_ref + reference_lat_offset[p], old_lon_ref + reference_lon_offset[p],
                                lat_ref + reference_lat_offset[p], lon_ref + reference_lon_offset[p]};
    carry_planes(f, FLTMOD_planes_to_run());
    WPN_rebase(old_lat_ref, old_lon_ref);
}
