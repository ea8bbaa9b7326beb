/*
 * Derives the air the flight model flies through from sim_weather: the wind at an altitude blended
 * between three layers, the sea-level density ratio, and the temperature at an altitude on the
 * Earth or Mars. It also applies a random drift to the wind layers in place. The planet functions
 * switch on sim_graphics_scenery.current_planet.
 */
#include "flightmodel/atmosphere.h"

#include <cmath>

#include "core/constants.h"
#include "core/numeric.h"
#include "core/random.h"
#include "core/reset_registry.h"
#include "core/simvars/graphics.h"
#include "core/simvars/physics.h"
#include "core/simvars/weather.h"

float storm_grid[STORM_GRID_CELLS]{};
void ATMOS_storm_grid_reset()
{
    for (float& c : storm_grid) c = 0.0f;
}
ORVELL_RESET(ATMOS_storm_grid_reset, program);

namespace {

// Straight line through (x0, y0) and (x1, y1) evaluated at x.
float line(float x0, float y0, float x1, float y1, float x) { return y0 + (y1 - y0) * (x - x0) / (x1 - x0); }

}  // namespace

void ATMO_wind_at_alt(float altitude_m, float* speed, float* direction, float* shear_speed,
                      float* shear_direction, float* turbulence)
{
    const sim_weather_block& w = sim_weather;
    const float* alt = w.wind_altitude_msl_m;

    auto layer = [&](int k) {
        *speed = w.wind_speed_kt[k];
        *direction = w.wind_direction_degt[k];
        *shear_speed = w.shear_speed_kt[k];
        *shear_direction = w.shear_direction_degt[k];
        *turbulence = w.turbulence[k];
    };
    // Directions blend as plain numbers, like the other values: no wrap at 360.
    auto between = [&](int k) {
        const float a0 = alt[k], a1 = alt[k + 1];
        // Layers at 1000 and 3000 m and an altitude of 1500 m give f = 0.25, blending 10 and 30 kt
        // to 15 kt; equal altitudes take the midpoint instead of dividing by zero.
        const float f = (a1 == a0) ? 0.5f : (altitude_m - a0) / (a1 - a0);
        auto mix = [&](const float* v) { return v[k] + (v[k + 1] - v[k]) * f; };
        *speed = mix(w.wind_speed_kt);
        *direction = mix(w.wind_direction_degt);
        *shear_speed = mix(w.shear_speed_kt);
        *shear_direction = mix(w.shear_direction_degt);
        *turbulence = mix(w.turbulence);
    };

    // Assumes the layer altitudes rise from index 0 to 2, which keeps f within 0..1.
    if (altitude_m < alt[0]) layer(0);
    else if (altitude_m < alt[1]) between(0);
    else if (altitude_m < alt[2]) between(1);
    else layer(2);
}

float ATMO_temp_pressure()
{
    const float p = sim_physics.earth_pressure_p;
    const float t = sim_weather.temperature_sealevel_c;
    switch (sim_graphics_scenery.current_planet) {
    // 101325 Pa at 15 C gives 1.0; the same pressure at 30 C gives 288.15 / 303.15, about 0.95.
    case PLANET_EARTH: return (p / 101325.0f) / ((t + 273.15f) / 288.15f);
    case PLANET_MARS: return (p / 920.0f) / ((t + 273.15f) / 213.15f);
    default: return 1.0f;
    }
}

float ATMO_temp_at_alt(float altitude_m)
{
    const float sea = sim_weather.temperature_sealevel_c;
    const float h = altitude_m;
    switch (sim_graphics_scenery.current_planet) {
    case PLANET_EARTH: {
        float t;
        // Halfway up the first band, at 5509.5 m, t = 15 - 71.5 x 0.5 = -20.75 C before the
        // sea-level shift.
        if (h < 11019.0f) t = line(0.0f, 15.0f, 11019.0f, -56.5f, h);
        else if (h < 25100.0f) t = -56.5f;
        else if (h < 47350.0f) t = line(25100.0f, -56.5f, 47350.0f, -2.5f, h);
        else if (h < 53445.0f) t = -2.5f;
        else if (h < 80772.0f) t = line(53445.0f, -2.5f, 80772.0f, -92.5f, h);
        else t = -92.5f;
        return t + (sea - 15.0f);
    }
    case PLANET_MARS: {
        float t;
        if (h < 5000.0f) t = -60.15f;
        else if (h < 40000.0f) t = line(5000.0f, -60.15f, 40000.0f, -131.15f, h);
        else t = -131.15f;
        // Mars' bands start from -60.15 C at sea level, so this is the same shift as the Earth's.
        return t + (sea + 60.15f);
    }
    default: return 0.0f;
    }
}

void ATMO_turbulence(float b)
{
    sim_weather_block& w = sim_weather;
    const float setting = w.wind_turbulence_percent;
    // A negative setting (from a file or a peer) would make the power NaN and
    // the NaN would spread into every layer's wind; it counts as 0 like 0 does.
    const float m = setting > 0.0f ? std::pow(setting, 1.5f) : 0.0f;
    // b = 0.1 moves each value a tenth of the way to its target: 20 kt toward a 45 kt target
    // becomes 22.5 kt.
    const float keep = 1.0f - b;

    for (int i = 0; i < WIND_LAYERS; ++i) {
        // Direction: the target lies around layer 0's direction as it is now
        // (for layers 1 and 2, after layer 0's own step).
        const float target = w.wind_direction_degt[0] + (2.0f * UTIL_rand_fraction() - 1.0f) * m * 90.0f;
        // The clamp stops the direction at 0 or 360 rather than wrapping it.
        w.wind_direction_degt[i] = UTIL_clamp(keep * w.wind_direction_degt[i] + b * target, 0.0f, 360.0f);

        w.shear_direction_degt[i] =
            UTIL_clamp(keep * w.shear_direction_degt[i] + b * UTIL_rand_fraction() * m * 150.0f, 0.0f, 180.0f);
        w.wind_speed_kt[i] = UTIL_clamp(keep * w.wind_speed_kt[i] + b * UTIL_rand_fraction() * m * 90.0f, 0.0f, 100.0f);
        w.shear_speed_kt[i] =
            UTIL_clamp(keep * w.shear_speed_kt[i] + b * UTIL_rand_fraction() * m * 30.0f, 0.0f, 50.0f);
        w.turbulence[i] = UTIL_clamp(keep * w.turbulence[i] + b * UTIL_rand_fraction() * m * 15.0f, 0.0f, 9.0f);
    }
}
