/*
 * Fills the program-wide constants and lookup tables, sets the physics values of a planet, gives
 * air density by altitude, and checks the terrain grid layout at start-up. CONST_fill_random_table
 * reseeds the generator with 1, so CONST_stir_random must run after it for later draws to differ
 * from run to run. A stir made before the fill would be undone by that reseed. A failed dimension
 * check raises a fatal alert.
 */
#include "core/constants.h"

#include <algorithm>
#include <cmath>

#include "core/alert.h"
#include "core/random.h"
#include "core/simvars/cockpit.h"
#include "core/simvars/graphics.h"
#include "core/simvars/physics.h"
#include "core/simvars/weather.h"

float random_table[RANDOM_TABLE_SIZE];

float pi, double_pi, half_pi, R, speed_light_m_sec;

unit_constants units;

float degree_sin[DEGREE_TABLE_SIZE];
float degree_cos[DEGREE_TABLE_SIZE];

float max_visibility_m[2] = {max_visibility_nm[0] * UNIT.nm_to_mtrs, max_visibility_nm[1] * UNIT.nm_to_mtrs};

// The layout the terrain code is built for must fit the terrain vertex grid.
static_assert(grid_rows[0] + 1 == TERRAIN_GRID_ROWS && grid_cols[0] + 1 == TERRAIN_GRID_COLS);

void CONST_fill_random_table()
{
    // From the generator's initial state, so the table is the same on every run.
    UTIL_srand(1);
    // The draw over UTIL_RAND_MAX is at most 1, and the 0.9999 factor keeps every entry below 1.
    // The product is formed in double and then narrowed to float.
    for (float& entry : random_table) entry = static_cast<float>(UTIL_rand() * 0.9999 / UTIL_RAND_MAX);
}

void CONST_stir_random(double t)
{
    // A clock that is not a finite number would never halve below 32000 and
    // the loop would not end; such a clock (or one before 0) counts as 0.
    if (!std::isfinite(t) || t < 0.0) t = 0.0;
    while (t > 32000.0) {
        t /= 2.0;
        UTIL_rand();
    }
    const int extra = static_cast<int>(t) % 100;
    for (int i = 0; i < extra; ++i) UTIL_rand();
}

void CONST_fill_constants()
{
    pi = PI_FLOAT;
    double_pi = TWO_PI_FLOAT;
    half_pi = HALF_PI_FLOAT;
    // The specific gas constant of dry air, J/(kg K).
    R = 287.0f;
    speed_light_m_sec = 299792448.0f;

    units = UNIT;

    // Entry i holds the sine and cosine of i degrees, computed in double and narrowed to float.
    for (int i = 0; i < DEGREE_TABLE_SIZE; ++i) {
        const float x = static_cast<float>(i) * units.deg_to_rad;
        degree_sin[i] = static_cast<float>(std::sin(static_cast<double>(x)));
        degree_cos[i] = static_cast<float>(std::cos(static_cast<double>(x)));
    }
}

void PLANET_set_constants(int planet)
{
    sim_graphics_scenery.current_planet = planet;
    // The planet number is recorded even when it is unknown; for any planet other than Earth or
    // Mars, the physics and cockpit values stay as they were.
    if (planet != PLANET_EARTH && planet != PLANET_MARS) return;
    const int p = planet;
    sim_physics.earth_mu = PLANET_GRAVITY_MU[p];
    sim_physics.earth_radius_m = PLANET_RADIUS_M[p];
    sim_physics.mu_air = PLANET_AIR_VISCOSITY[p];
    sim_physics.rho_water = PLANET_WATER_DENSITY[p];
    sim_physics.earth_temp_c = STANDARD_SEA_LEVEL_TEMP_C[p];
    sim_physics.earth_pressure_p = STANDARD_SEA_LEVEL_PRESSURE_PA[p];
    sim_physics.rho_sea_level = PLANET_SEA_LEVEL_DENSITY[p];
    sim_cockpit_misc.barometer_setting = PLANET_BAROMETER_INHG[p];
    // The sea-level temperature is one value published under two names,
    // earth_temp_c and the weather's temperature_sealevel_c; the weather
    // keeps its own store, so a preset is written to both.
    sim_weather.temperature_sealevel_c = sim_physics.earth_temp_c;
}

namespace {

struct alt_density {
    float alt_m;
    float rho;
};

constexpr float FT = UNIT.ft_to_mtrs;
constexpr float SLUG = UNIT.slugft3_to_kgm3;

// Earth: altitudes in ft, densities in slug/ft3, both converted at build time.
constexpr alt_density earth_table[] = {
    {0.0f * FT, 0.0023769f * SLUG},      {10000.0f * FT, 0.001756f * SLUG},
    {20000.0f * FT, 0.001267f * SLUG},   {30000.0f * FT, 0.0008907f * SLUG},
    {40000.0f * FT, 0.0005873f * SLUG},  {50000.0f * FT, 0.0003639f * SLUG},
    {60000.0f * FT, 0.0002256f * SLUG},  {70000.0f * FT, 0.0001399f * SLUG},
    {80000.0f * FT, 0.00008594f * SLUG}, {90000.0f * FT, 0.00005253f * SLUG},
    {100000.0f * FT, 0.00003211f * SLUG}, {110000.0f * FT, 0.00002001f * SLUG},
    {120000.0f * FT, 0.0000127f * SLUG},  {130000.0f * FT, 0.00000819f * SLUG},
    {140000.0f * FT, 0.000005364f * SLUG}, {150000.0f * FT, 0.000003564f * SLUG},
    {160000.0f * FT, 0.000002433f * SLUG}, {170000.0f * FT, 0.000001693f * SLUG},
    {180000.0f * FT, 0.0000012f * SLUG},  {190000.0f * FT, 8.589e-07f * SLUG},
    {200000.0f * FT, 6.061e-07f * SLUG},  {206000.0f * FT, 5e-07f * SLUG},
    {212000.0f * FT, 4e-07f * SLUG},      {221000.0f * FT, 3e-07f * SLUG},
    {232500.0f * FT, 2e-07f * SLUG},      {253000.0f * FT, 1e-07f * SLUG},
    {259000.0f * FT, 8e-08f * SLUG},      {268000.0f * FT, 6e-08f * SLUG},
    {280000.0f * FT, 4e-08f * SLUG},      {300000.0f * FT, 2e-08f * SLUG},
    {395000.0f * FT, 0.0f},
};
// Both static_asserts tie the tables to their stated row counts, so adding or dropping a row fails
// the build until the count is changed.
static_assert(sizeof(earth_table) / sizeof(earth_table[0]) == 31);

// Mars: metres and kg/m3 as they stand.
constexpr alt_density mars_table[] = {
    {-25000.0f, 0.074f},     {0.0f, 0.01505f},       {5000.0f, 0.009861f},   {10000.0f, 0.006319f},
    {15000.0f, 0.004034f},   {20000.0f, 0.002588f},  {25000.0f, 0.001603f},  {30000.0f, 0.0009217f},
    {35000.0f, 0.0005215f},  {40000.0f, 0.0002699f}, {45000.0f, 0.0001001f}, {50000.0f, 0.0000402f},
    {55000.0f, 0.0f},
};
static_assert(sizeof(mars_table) / sizeof(mars_table[0]) == 13);

template <std::size_t N>
float table_lookup(const alt_density (&t)[N], float alt)
{
    // Below the first altitude the first density holds: Earth below sea level uses sea-level
    // density, and Mars below -25000 m uses 0.074.
    if (alt < t[0].alt_m) return t[0].rho;
    for (std::size_t k = 0; k + 1 < N; ++k) {
        // Linear interpolation within the first bracket that holds alt. For example, Earth at 5000
        // ft lies halfway between 0 and 10000 ft, so rho is (0.0023769 + 0.001756) / 2 =
        // 0.00206645 slug/ft3, in kg/m3.
        if (t[k].alt_m <= alt && alt <= t[k + 1].alt_m) {
            const float span = t[k + 1].alt_m - t[k].alt_m;
            // Guards two rows at the same altitude, which would otherwise divide by zero; the two
            // densities are averaged.
            if (span == 0.0f) return (t[k].rho + t[k + 1].rho) * 0.5f;
            return t[k].rho + (t[k + 1].rho - t[k].rho) * (alt - t[k].alt_m) / span;
        }
    }
    // A NaN fails every comparison above and so lands here. Both tables end at density 0.
    return t[N - 1].rho;   // above the last point (and a NaN altitude)
}

}  // namespace

float ATMO_density_at_alt(int planet, float altitude_m)
{
    if (planet == PLANET_MARS) return table_lookup(mars_table, altitude_m);
    return table_lookup(earth_table, altitude_m);
}

void CONST_dimension_self_check(const grid_layout& g)
{
    // The exact-size tests use the larger of the two layouts. The product tests check each layout,
    // so numbers 11 and 12 appear twice. The alert names the failing test's number.
    auto larger = [](const int v[2]) { return std::max(v[0], v[1]); };
    const struct {
        bool ok;
        const char* number;
    } tests[] = {
        {larger(g.block_rows) == 150, " 5"},
        {larger(g.block_cols) == 200, " 6"},
        {larger(g.col_blocks) == 5, " 7"},
        {larger(g.row_blocks) == 6, " 8"},
        {larger(g.grid_rows) + 1 == TERRAIN_GRID_ROWS, " 9"},
        {larger(g.grid_cols) + 1 == TERRAIN_GRID_COLS, "10"},
        {g.block_rows[0] * g.row_blocks[0] < TERRAIN_GRID_ROWS, "11"},
        {g.block_cols[0] * g.col_blocks[0] < TERRAIN_GRID_COLS, "12"},
        {g.block_rows[1] * g.row_blocks[1] < TERRAIN_GRID_ROWS, "11"},
        {g.block_cols[1] * g.col_blocks[1] < TERRAIN_GRID_COLS, "12"},
    };
    for (const auto& t : tests)
        if (!t.ok) MACIBM_nuke_alert(0, "Array dim bad!", t.number, "", "", ALERT_FATAL);
}

void CONST_dimension_self_check()
{
    // Copies the global layout arrays into a grid_layout for the overload above, which can also be
    // given any other layout.
    grid_layout g{};
    for (int p = 0; p < 2; ++p) {
        g.grid_rows[p] = grid_rows[p];
        g.grid_cols[p] = grid_cols[p];
        g.block_rows[p] = block_rows[p];
        g.block_cols[p] = block_cols[p];
        g.row_blocks[p] = row_blocks[p];
        g.col_blocks[p] = col_blocks[p];
    }
    CONST_dimension_self_check(g);
}
