// The sea's surface and the water under its waves.
#include "flightmodel/ground/water/waves.h"

#include <algorithm>
#include <cmath>

#include "core/constants.h"
#include "core/geo.h"
#include "core/simvars.h"
#include "core/units.h"

namespace {

constexpr float FLAT_WAVE_FT = 0.1f;

// The local y of the still water at the local point (x, z). The water level
// is the sea's at the origin, and the sea lies on the planet's sphere: the
// local frame is flat, so the sea lies lower in local y the farther it is
// from the origin (78 m at 31 km). Held flat, the water stood tens of metres
// over a plane flying low over the sea away from the origin, and the hull's
// buoyancy threw it upwards at tens of g. A planet without a radius, or a
// point beyond its sphere, keeps the level.
float still_water_y(float x, float z)
{
    const double r = sim_physics.earth_radius_m;
    const double d2 = static_cast<double>(x) * x + static_cast<double>(z) * z;
    if (!(r > 0.0 && d2 < r * r)) return water_level_m;
    return water_level_m + static_cast<float>(std::sqrt(r * r - d2) - r);
}

// The steepest a wave stands before it breaks: wave number times half
// height, k*a = pi/7.
constexpr float BREAKING_STEEPNESS = 0.449f;

// Whether the weather's waves stand at all: below a tenth of a foot, or
// without a length, the water is flat.
bool waves_on(const sim_weather_block& w)
{
    return w.wave_amplitude * UNIT.mtrs_to_ft > FLAT_WAVE_FT && w.wave_length > 0.0f;
}

// The waves' direction taken into 0..359 (the same sine and cosine): outside
// the 361 entries of the degree tables it would read past them.
int wave_dir_index(const sim_weather_block& w) { return ((w.wave_dir % 360) + 360) % 360; }

}  // namespace

float WATER_still_level(float x, float z, float mesh_y)
{
    // A lake above the sea held at the sea's level left its floats nothing to
    // meet: the plane sank through the lake's surface and flew on under the
    // ground.
    return std::max(still_water_y(x, z), mesh_y);
}

float WAVE_height(float x, float y, float z)
{
    const sim_weather_block& w = sim_weather;
    // A wave length of 0 would divide by zero and put the surface at no
    // number; such water is taken as flat.
    if (!waves_on(w)) return y;
    const float d = w.wave_speed * sim_time.total_running_time_sec;
    const int dir = wave_dir_index(w);
    const float S = degree_sin[dir], C = degree_cos[dir];
    return y + 0.5f * w.wave_amplitude * std::sin(TWO_PI_FLOAT * ((z - d * C) * C - (x + d * S) * S) / w.wave_length);
}

float WAVE_surface_at(float x, float z) { return WAVE_height(x, WATER_still_level(x, z, terrain_height_m), z); }

// The mean drift of the water `depth` m below the surface of the waves, in
// local x and z (m/s). Deep-water waves of half height a and wave number k,
// running at c, carry the water at their surface along with them at
// c*k^2*a^2 (the Stokes drift), fading as e^(-2k*depth) below it: a floating
// body left to them drifts along with the waves at about that speed.
void WAVE_drift(float depth, float* ux, float* uz)
{
    *ux = *uz = 0.0f;
    const sim_weather_block& w = sim_weather;
    if (!waves_on(w)) return;
    const float k = TWO_PI_FLOAT / w.wave_length;
    // Waves set steeper than they can stand (a peer or a plug-in sets height
    // and length apart) would set the water running at many metres a second.
    const float ka = std::min(k * 0.5f * w.wave_amplitude, BREAKING_STEEPNESS);
    const float u = w.wave_speed * ka * ka * std::exp(-2.0f * k * std::max(depth, 0.0f));
    if (!std::isfinite(u)) return;   // a speed of no number would carry every force with it
    // They run towards the direction opposite to `wave_dir` (the surface's
    // phase is constant along z*C - x*S = c*t).
    const int dir = wave_dir_index(w);
    *ux = -degree_sin[dir] * u;
    *uz = degree_cos[dir] * u;
}

// The water at the local point (x, y, z), for linear waves on deep water. A
// wave of half height a and wave number k running at c moves its water in
// orbits of radius a e^(-k d) at d under the surface, at a*k*c e^(-k d):
// forward and up ahead of a crest, back and down behind it. A float rising
// and falling with the surface moves with its water and is not damped for
// it; held against still water, a float plane on the first start's sea
// (whose surface rises and falls at 1.1 m/s) was pressed under each crest
// and thrown out of each trough, and pitched 25 deg nose down. The wave's
// pressure fades with the depth in the same way, so that a point d under a
// crest that stands eta over still water meets the pressure of d - eta (1 -
// e^(-k d)), not of d. The water also drifts along with the waves (see
// WAVE_drift).
water_point WAVE_water_at(float x, float y, float z)
{
    water_point wp{WAVE_surface_at(x, z) - y, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    wp.pressure_depth = wp.depth;
    if (!(wp.depth >= 0.0f)) return wp;
    WAVE_drift(wp.depth, &wp.vx, &wp.vz);
    const sim_weather_block& w = sim_weather;
    if (!waves_on(w)) return wp;
    const float k = TWO_PI_FLOAT / w.wave_length;
    // As steep as a wave stands at most (see WAVE_drift).
    const float a = std::min(0.5f * w.wave_amplitude, BREAKING_STEEPNESS / k);
    const int dir = wave_dir_index(w);
    const float S = degree_sin[dir], C = degree_cos[dir];
    const float d = w.wave_speed * sim_time.total_running_time_sec;
    const float phase = k * ((z - d * C) * C - (x + d * S) * S);
    const float fade = std::exp(-k * wp.depth);
    const float speed = a * k * w.wave_speed * fade;
    const float along = speed * std::sin(phase);
    if (!std::isfinite(along)) return wp;   // a speed of no number would carry every force with it
    wp.vx += -S * along;
    wp.vz += C * along;
    wp.vy = -speed * std::cos(phase);
    wp.rise = -a * k * w.wave_speed * std::cos(phase);
    wp.slope_x = -S * a * k * std::cos(phase);
    wp.slope_z = C * a * k * std::cos(phase);
    wp.pressure_depth = std::max(wp.depth - a * std::sin(phase) * (1.0f - fade), 0.0f);
    return wp;
}
