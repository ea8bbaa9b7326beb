// The origin shift of the scene build's one-degree modes.
#include "world/origin_shift.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/constants.h"
#include "core/geo.h"
#include "core/hooks.h"
#include "core/simvars/graphics.h"
#include "world/ships.h"

namespace {

int planet() { return sim_graphics_scenery.current_planet == PLANET_MARS ? PLANET_MARS : PLANET_EARTH; }

// The frame of a move from its old origin to the current one.
origin_rebase_frame frame_of(const origin_shift_step& s, int p)
{
    const float old_lat_ref = lat_ref + static_cast<float>(s.lat);
    const float old_lon_ref = lon_ref + static_cast<float>(s.lon);
    return {old_lat_ref + reference_lat_offset[p], old_lon_ref + reference_lon_offset[p],
            lat_ref + reference_lat_offset[p], lon_ref + reference_lon_offset[p]};
}

}  // namespace

double origin_rebase_frame::heading_turn_deg(double x, double y, double z) const
{
    // The point and one a metre north of it, both taken about the new centre.
    const geo_point here = GEO_local_to_latlon_about(old_lat, old_lon, x, y, z);
    const geo_point north = GEO_local_to_latlon_about(old_lat, old_lon, x, y, z - 1.0);
    double ax, ay, az, bx, by, bz;
    GEO_latlon_to_local_about(new_lat, new_lon, here, ax, ay, az);
    GEO_latlon_to_local_about(new_lat, new_lon, north, bx, by, bz);
    return std::atan2(bx - ax, -(bz - az)) * RAD_TO_DEG_DOUBLE;
}

int32_t APT_pack_reference(float lat, float lon)
{
    auto digit = [](float v) { return v < 0.0f ? 1 : 2; };
    // Each field holds its own digits: a latitude of 100 or more, or a
    // longitude of 1000 or more (no planet has one, a damaged value might),
    // would carry into the field before it and name another origin.
    auto whole = [](float v, int cap) { return std::clamp(GEO_round(std::fabs(v)), 0, cap); };
    return digit(lat) * 1000000 + whole(lat, 99) * 10000 + digit(lon) * 1000 + whole(lon, 999);
}

void APT_unpack_reference(int32_t packed, float& lat, float& lon)
{
    const int32_t s_lat = packed / 1000000, a_lat = (packed / 10000) % 100;
    const int32_t s_lon = (packed / 1000) % 10, a_lon = packed % 1000;
    lat = static_cast<float>(s_lat == 1 ? -a_lat : a_lat);
    lon = static_cast<float>(s_lon == 1 ? -a_lon : a_lon);
}

origin_shift_step APT_origin_shift_step(int mode)
{
    switch (mode) {
    case 2: return {1, 0};
    case 3: return {-1, 0};
    case 4: return {0, -1};
    case 5: return {0, 1};
    default: return {0, 0};
    }
}

bool APT_origin_shift_frame(int mode, origin_rebase_frame& frame)
{
    const origin_shift_step s = APT_origin_shift_step(mode);
    if (s.lon == 0 && s.lat == 0) return false;
    frame = frame_of(s, planet());
    return true;
}

void APT_shift_origin(int mode)
{
    const origin_shift_step s = APT_origin_shift_step(mode);
    if (s.lon == 0 && s.lat == 0) return;
    const origin_rebase_frame f = frame_of(s, planet());

    // The scene's records first: the camera's terrain cell and the drawn
    // window, the wakes (at the ships' heights before the ships move),
    // particles, fires, the camera, the engine trails and the cloud grid's
    // origin. Then the sea objects, then the flight model's records: the
    // planes' terrain cells, the planes in play, the replay ring, the weapons
    // and the storm grid. Each record is re-based on its own and reads nothing
    // another step writes (the wakes read the ships' heights, which move
    // later), so the outcome is the same in any order that keeps the wakes
    // ahead of the ships.
    CORE_shift_scene_origin(mode);
    for (int k = 0; k < SEA_OBJECT_SLOTS; ++k) f.point(ship_x[k], ship_y[k], ship_z[k]);
    CORE_shift_flight_origin(mode);
}
