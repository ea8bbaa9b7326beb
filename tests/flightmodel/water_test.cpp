// Water: the wave surface, single hull panels in the water, and a float plane
// made here dropped on still water and flown through the whole build-up.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "aircraft/acf_struct.h"
#include "core/reset_registry.h"
#include "core/constants.h"
#include "core/geo.h"
#include "core/simvars.h"
#include "core/flt.h"
#include "flightmodel/ground/ground_stages.h"
#include "flightmodel/ground/water/water.h"
#include "flightmodel/ground/water/water_hull.h"
#include "flightmodel/ground/water/waves.h"
#include "world/surface_state.h"
#include "tests/flightmodel/forces_fixture.h"
#include "tests/support/terrain_support.h"
#include "world/landuse_grid.h"

namespace {

constexpr int HULL = 45;

int body_point(int part, int station, int point)
{
    return part * ACF_BODY_PART_POINTS + station * ACF_BODY_POINTS + point;
}

class Waves : public ::testing::Test {
protected:
    void SetUp() override
    {
        CONST_fill_constants();
        sim_weather.wave_amplitude = 0.031f;
        sim_weather.wave_length = 20.0f;
        sim_weather.wave_speed = 4.0f;
        sim_weather.wave_dir = 30;
        sim_time.total_running_time_sec = 3.0f;
    }
    void TearDown() override { sim_weather.wave_amplitude = 0.0f; }
};

}  // namespace

TEST_F(Waves, FlatBelowATenthOfAFootAndWithoutALength)
{
    bool wavy = false;
    for (float x = 0.0f; x < 20.0f; x += 1.3f) wavy |= WAVE_height(x, 5.0f, 2.0f * x) != 5.0f;
    EXPECT_TRUE(wavy);
    for (float a : {0.030f, 0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        sim_weather.wave_amplitude = a;
        for (float x = 0.0f; x < 20.0f; x += 1.3f) EXPECT_EQ(WAVE_height(x, 5.0f, 2.0f * x), 5.0f) << a;
    }
    sim_weather.wave_amplitude = 2.0f;
    for (float length : {0.0f, -20.0f}) {
        sim_weather.wave_length = length;
        EXPECT_EQ(WAVE_height(3.0f, 5.0f, 4.0f), 5.0f);
    }
}

TEST_F(Waves, AFixedPointRisesAndFallsOnceEveryLengthOverSpeed)
{
    sim_weather.wave_amplitude = 2.0f;
    for (int dir : {0, 30, 270, 360, 725, -90}) {
        sim_weather.wave_dir = dir;
        const float period = sim_weather.wave_length / sim_weather.wave_speed;
        sim_time.total_running_time_sec = 3.0f;
        const float h0 = WAVE_height(7.0f, 1.0f, -3.0f);
        sim_time.total_running_time_sec = 3.0f + period;
        EXPECT_NEAR(WAVE_height(7.0f, 1.0f, -3.0f), h0, 1e-3f) << dir;
        sim_time.total_running_time_sec = 3.0f + 0.5f * period;
        EXPECT_NEAR(WAVE_height(7.0f, 1.0f, -3.0f) - 1.0f, -(h0 - 1.0f), 1e-3f) << dir;
        EXPECT_LE(std::fabs(h0 - 1.0f), 1.0f + 1e-5f);   // half the crest-to-trough height
    }
}

// ---------------------------------------------------------------------------
// One panel of a hull: 1 m wide, 1 m long, its points laid by the test.

namespace {

class Panel : public ::testing::Test {
protected:
    void SetUp() override
    {
        CONST_fill_constants();
        std::memset(static_cast<void*>(&pln[0]), 0, sizeof pln[0]);
        flt[0] = flt_struct{};
        flt_struct& f = flt[0];
        f.cos_theta = f.track_cos = f.cos_phi = 1.0f;
        f.m_total = 1000.0f;
        sim_physics.rho_water = 1000.0f;
        sim_weather.wave_amplitude = 0.0f;
        water_level_m = 0.0f;
        terrain_height_m = -30.0f;   // the bed under the sea
        height = 0.0f;
        shape(0.0f);
    }
    // Station 0 at z 0, station 1 at z 1 (rising by `rise` m aft); points
    // 8 and 10 half a metre to each side of point 9.
    static void shape(float rise)
    {
        acf_struct& a = pln[0];
        for (int s = 0; s < 2; ++s) {
            a.acf_body_X[body_point(HULL, s, 8)] = 0.5f;
            a.acf_body_X[body_point(HULL, s, 10)] = -0.5f;
            a.acf_body_Z[body_point(HULL, s, 9)] = static_cast<float>(s);
            a.acf_body_Y[body_point(HULL, s, 9)] = rise * s;
        }
    }
    // The panel's centre 0.2 m under the plane at `height` (0 by default:
    // under still water), the plane moving (vx, vy, vz).
    static inline float height = 0.0f;
    static int wet(float vx, float vz, float vy = 0.0f)
    {
        flt_struct& f = flt[0];
        f.faxil_gear = f.fside_gear = f.fnrml_gear = f.L = f.M = f.N = 0.0f;
        f.local_y = height;
        f.local_vx = vx, f.local_vy = vy, f.local_vz = vz;
        return FM_water_forces(HULL, 0, 9, 0.0f, -0.2f, 0.5f);
    }
    // The first start's sea: 1 m high, 12 m long, from `dir`, running at
    // the deep-water speed of that length.
    static void waves(int dir)
    {
        sim_weather.wave_amplitude = 1.0f;
        sim_weather.wave_length = 12.0f;
        sim_weather.wave_speed = 4.3276f;
        sim_weather.wave_dir = dir;
        // A crest over the panel's centre (z 0.5): 9.5 m, 3/4 of a length
        // beyond it, has run to it.
        sim_time.total_running_time_sec = 9.5f / sim_weather.wave_speed;
    }
    // The drift of the waves' water `depth` m under their surface: half
    // height a, wave number k, speed c: c*k^2*a^2*e^(-2*k*depth).
    static float surface_drift(float depth, float a = 0.5f)
    {
        const float k = 2.0f * 3.14159265f / sim_weather.wave_length;
        return sim_weather.wave_speed * k * k * a * a * std::exp(-2.0f * k * depth);
    }
    // The skin friction of the panel (0.5 m^2 wetted, the hull 1 m long)
    // moving at v through the water (N): the 1957 line with the form factor
    // 1.15, 1.15 x 0.075 / (log10 Re - 2)^2 x area x q.
    static float skin(float v)
    {
        const float re = std::max(v * 1.0f / 1.19e-6f, 1.0e5f);
        const float lg = std::log10(re) - 2.0f;
        return 1.15f * 0.075f / (lg * lg) * 0.5f * 0.5f * 1000.0f * v * v;
    }
    // The depth of the panel's centre under the waves now.
    static float panel_depth() { return WAVE_height(0.0f, 0.0f, 0.5f) - (height - 0.2f); }
};

}  // namespace

TEST_F(Panel, AtRestOnlyBuoyancy)
{
    ASSERT_EQ(wet(0.0f, 0.0f), 1);
    EXPECT_NEAR(flt[0].fnrml_gear, 0.2f * 0.5f * 1000.0f * 9.7982788f, 0.05f);
    EXPECT_EQ(flt[0].faxil_gear, 0.0f);
    EXPECT_EQ(flt[0].fside_gear, 0.0f);
    EXPECT_NEAR(flt[0].M, -flt[0].fnrml_gear * 0.5f, 0.05f);   // behind the centre of gravity: nose down

    // Out of the water: nothing.
    flt[0].fnrml_gear = 0.0f;
    EXPECT_EQ(FM_water_forces(HULL, 0, 9, 0.0f, 0.01f, 0.5f), 0);
    EXPECT_EQ(flt[0].fnrml_gear, 0.0f);

    // On a lake 500 m above the sea, the water stands at the lake's surface.
    terrain_height_m = flt[0].local_y = 500.0f;
    EXPECT_EQ(FM_water_forces(HULL, 0, 9, 0.0f, -0.2f, 0.5f), 1);
    // Panels whose neighbours are not in the body arrays: refused.
    for (auto [s, k] : {std::pair{-1, 9}, {19, 9}, {0, 0}, {0, 17}})
        EXPECT_EQ(FM_water_forces(HULL, s, k, 0.0f, -0.2f, 0.5f), 0) << s << "," << k;
    EXPECT_EQ(FM_water_forces(73, 0, 9, 0.0f, -0.2f, 0.5f), 0);
}

TEST_F(Panel, ItsDampingActsOnHowFastItSinksIntoTheWater)
{
    // Sinking at 0.1 m/s into still water, or rising: the waves it makes
    // damp it as the drag of its bottom would at 3 m/s.
    const float buoyancy = 0.2f * 0.5f * 1000.0f * 9.7982788f;
    wet(0.0f, 0.0f, -0.1f);
    EXPECT_NEAR(flt[0].fnrml_gear - buoyancy, 0.1f * 3.0f * 0.5f * 1000.0f, 0.1f);
    wet(0.0f, 0.0f, 0.1f);
    EXPECT_NEAR(flt[0].fnrml_gear - buoyancy, -0.1f * 3.0f * 0.5f * 1000.0f, 0.1f);
    // On the first start's sea, rising with the surface over it (a quarter
    // length before a crest, rising at a k c): no damping; held still, pushed up.
    waves(0);
    sim_time.total_running_time_sec -= 3.0f / sim_weather.wave_speed;
    const float rise = 0.5f * 2.0f * 3.14159265f / 12.0f * sim_weather.wave_speed;
    wet(0.0f, 0.0f, rise);
    const float riding = flt[0].fnrml_gear;
    wet(0.0f, 0.0f, 0.0f);
    EXPECT_NEAR(flt[0].fnrml_gear - riding, rise * 3.0f * 0.5f * 1000.0f, 0.01f * riding);
    // Running into the waves at 0.9 m/s, the surface rises along its path
    // faster than the water does: the damping meets no more than the water's
    // own rise (which it rides).
    wet(0.0f, -0.9f, rise);
    EXPECT_NEAR(flt[0].fnrml_gear, riding, 0.03f * riding);
}

// A round bottom, 0.3 m in radius, entering still water: the water it newly
// wets takes the momentum of its added mass, rho pi W^2 / 8 a metre at
// wetted width W, from the bottom moving down at V; none on the way out,
// and none once the water stands over its widest.
TEST_F(Panel, ItsStripSlamsOnlyTheWidthItNewlyWets)
{
    constexpr float R = 0.3f, V = 3.0f;
    acf_struct& a = pln[0];
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 18; ++k) {
            const float t = 2.0f * 3.14159265f * k / 18.0f;
            a.acf_body_X[body_point(HULL, s, k)] = R * std::sin(t);
            a.acf_body_Y[body_point(HULL, s, k)] = R * std::cos(t);
            a.acf_body_Z[body_point(HULL, s, k)] = static_cast<float>(s);
        }
    auto slam = [&](float keel_depth, float vy) {
        flt[0].fnrml_gear = 0.0f, flt[0].local_y = R - keel_depth, flt[0].local_vy = vy;
        HULL_strip_slam(HULL_strip_wetting(HULL, 0, HULL_planing_bottom(HULL)), 1.0f);
        return flt[0].fnrml_gear;
    };
    constexpr float STEP = 0.0005f, DEEP = 0.1f;
    float impulse = 0.0f, chord = 2.0f * std::sqrt(2.0f * R * DEEP - DEEP * DEEP);
    for (float d = STEP / 2.0f; d < DEEP; d += STEP) impulse += slam(d, -V) * STEP / V;
    // Less what its panels' damping (3 m/s over the wetted width, 2/3 chord x depth) hands the water.
    const float momentum = 1000.0f * 3.14159265f / 8.0f * chord * chord * V;
    EXPECT_NEAR(impulse, momentum - 3000.0f * 2.0f / 3.0f * chord * DEEP, 0.08f * momentum);
    EXPECT_EQ(slam(0.05f, V), 0.0f);
    EXPECT_EQ(slam(1.2f * R, -V), 0.0f);
}

TEST_F(Panel, TheWaterAcrossItPushesItBackAndTheRudderOnlyInTheWater)
{
    // Heading north, drifting west at 1 m/s: the water pushes back across the
    // body on the panel's share (1 of 6) of the station's side, 1 m x 0.2 m
    // deep, with a cross-flow drag of 0.6, besides the skin friction.
    wet(-1.0f, 0.0f);
    EXPECT_NEAR(flt[0].fside_gear, 0.5f * 1000.0f * (0.2f / 6.0f) * 0.6f + skin(1.0f), 0.05f);
    EXPECT_NEAR(flt[0].faxil_gear, 0.0f, 1e-3f);
    // The water rudder: 1 m^2 at 5 m, heading east, drifting south at 0.5 m/s.
    acf_struct& a = pln[0];
    a.acf_water_rud_area = 1.0f, a.acf_water_rud_longarm = 5.0f, a.acf_m_empty = 1000.0f;
    flt_struct& f = flt[0];
    f.psi = 90.0f;
    auto rudder = [&](float vx, int in_water) {
        f.fside_gear = 0.0f, f.onground_any = in_water;
        f.local_vx = vx, f.local_vy = 0.0f, f.local_vz = 0.5f;
        FM_water_contact();
        return f.fside_gear;
    };
    // Ahead at 2 m/s, drifting at 14 deg: the blade, in the flow the floats
    // straighten, meets it at half that and resists the drift.
    const float drift = 0.5f * std::atan2(0.5f, 2.0f) * 57.29578f * 0.025f;
    EXPECT_NEAR(rudder(2.0f, 1), -drift * 0.5f * 1000.0f * 4.25f, 0.5f);
    EXPECT_EQ(rudder(2.0f, 0), 0.0f);    // in the air: nothing
    EXPECT_EQ(rudder(-2.0f, 1), 0.0f);   // astern: the blade trails
}

// ---------------------------------------------------------------------------
// A float plane: the force tests' aircraft on two floats instead of wheels.

namespace {

// Float body p at (x, -1.5, 0): 12 stations 5 m long, round sections 0.6 m
// across, ring point 0 on top and 9 at the keel.
void float_body(int p, float x)
{
    acf_struct& a = pln[0];
    a.acf_part_eq[p] = 1;
    a.acf_Xarm[p] = x, a.acf_Yarm[p] = -1.5f, a.acf_Zarm[p] = 0.0f;
    for (int s = 0; s < 12; ++s) {
        const float z = -2.5f + 5.0f * s / 11.0f;
        const float r = 0.3f * std::sqrt(std::fmax(0.05f, 1.0f - (z / 2.6f) * (z / 2.6f)));
        for (int k = 0; k < ACF_BODY_POINTS; ++k) {
            const float t = k * 2.0f * 3.14159265f / ACF_BODY_POINTS;
            a.acf_body_X[body_point(p, s, k)] = r * std::sin(t);
            a.acf_body_Y[body_point(p, s, k)] = r * std::cos(t);
            a.acf_body_Z[body_point(p, s, k)] = z;
        }
    }
}

}  // namespace

TEST(FloatPlane, DroppedOnStillWaterItComesToRestOnItsFloats)
{
    using namespace forces_test;
    RESET_all();   // nothing an earlier test left in the weather or the records
    CONST_fill_constants();
    CONST_fill_random_table();
    sim_graphics_scenery.current_planet = PLANET_EARTH;
    TEST_lay_flat_grid(-30.0f);   // the lake's bed
    std::fill(std::begin(landuse_grid), std::end(landuse_grid), LANDUSE_WATER_A);
    build_aircraft();
    still_air();
    terrain_height_m = -30.0f;
    sim_physics.rho_water = 1000.0f;
    sim_weather.wave_amplitude = 0.0f;
    water_level_m = 0.0f;
    acf_struct& a = pln[0];
    for (int n = PART_GEAR_FIRST; n <= PART_GEAR_LAST; ++n) a.acf_part_eq[n] = 0;
    float_body(45, -1.2f);
    float_body(46, 1.2f);
    place(1.9f, 0.0f, 0.0f);   // the keels 0.1 m above the water
    GROUND_stages_reset();
    a.acf_jett_is_water = 1, a.acf_m_jettison = 12.0f;   // a scoop filling its tank in 12 s
    sim_cockpit_switches.water_scoop_on = 1;

    flt_struct& f = flt[0];
    float lo = 1e9f, hi = -1e9f;
    for (int frame = 0; frame < 3000; ++frame) {   // 60 s
        fly_frame(0.02f);
        if (frame == 299) {
            EXPECT_NEAR(f.m_jettison, 6.0f, 0.3f);   // half full at 6 s
        }
        if (frame >= 2500) lo = std::min(lo, f.fnrml_gear), hi = std::max(hi, f.fnrml_gear);
    }
    const float weight = f.m_total * sim_physics.g_sealevel;
    EXPECT_NEAR(f.fnrml_gear, weight, 0.02f * weight);
    EXPECT_LT(hi - lo, 0.04f * weight);
    EXPECT_EQ(f.onground_any, 1);
    EXPECT_LT(std::fabs(f.local_vy), 0.02f);
    EXPECT_NEAR(f.theta, 0.0f, 2.0f);
    EXPECT_GT(f.local_y, 1.0f);   // floating, the keels in the water
    EXPECT_LT(f.local_y, 1.8f);
    // Where a start on the water puts it: as it came to rest.
    a.acf_water_rud_area = 0.1f, a.acf_m_max = f.m_total;
    float rest_y = 0.0f, slope = 1.0f;
    WATER_rest_on_waves(f.local_x, f.local_z, -30.0f, f.psi, &rest_y, &slope);
    EXPECT_NEAR(rest_y, f.local_y, 0.05f);
    EXPECT_NEAR(slope, 0.0f, 1e-3f);
}
