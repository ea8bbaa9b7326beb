// The fleet's flight tests: each aircraft flown through the whole simulation
// cycle by the test pilot, every figure of its table within what its class
// flies, and the speeds its own file gives (the airspeed indicator's arcs)
// within 5% of what it flies. tools/fleet_table prints the same table.
//
// Each row of the table is a test of its own, and the rows that read one
// flight are one test, so the suite's parts run side by side and each flight
// is flown once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "aircraft/acf_struct.h"
#include "core/flt.h"
#include "core/simvars.h"
#include "flightmodel/systems/wind_at_plane.h"
#include "tests/support/fleet_flight_kit.h"
#include "world/landuse_grid.h"
#include "world/ships.h"

namespace {

// The whole table, built once: the rows that read one flight keep it here
// between the tests.
const std::vector<fleet_kit::row>& rows()
{
    static const std::vector<fleet_kit::row> table = fleet_kit::table("");
    return table;
}

// The rows of one test: a row alone, or the rows that read one flight.
struct group {
    std::vector<size_t> members;
};

void PrintTo(const group& g, std::ostream* os)
{
    *os << "rows";
    for (const size_t k : g.members) *os << ' ' << k + 1;
}

std::vector<group> groups()
{
    std::vector<group> out;
    std::map<const void*, size_t> of_flight;   // a shared flight's group
    for (size_t k = 0; k < rows().size(); ++k) {
        const void* flight = rows()[k].flight;
        if (flight) {
            const auto [it, added] = of_flight.try_emplace(flight, out.size());
            if (!added) {
                out[it->second].members.push_back(k);
                continue;
            }
        }
        out.push_back(group{{k}});
    }
    return out;
}

// The figure each row flew in this process, so a check across rows flies none again.
std::map<size_t, float>& flown()
{
    static std::map<size_t, float> figures;
    return figures;
}

float fly_row(size_t k)
{
    const auto it = flown().find(k);
    if (it != flown().end()) return it->second;
    fleet_kit::use_data_folder(ORVELL_DATA_FOLDER);
    return flown()[k] = rows()[k].fly();
}

// The flights put the test pilot on the joystick seam; the tests after them
// in this binary fly without it.
struct FleetFlight : ::testing::Test {
    void TearDown() override { fleet_kit::leave(); }
};

struct FleetRow : ::testing::TestWithParam<group> {
    void TearDown() override { fleet_kit::leave(); }
};

// The row flown and each figure checked: a number, within its band (a row
// still open is flown but not held to it), and within 5% of the speed the
// aircraft's file gives for it.
TEST_P(FleetRow, FliesItsClassFigure)
{
    for (const size_t k : GetParam().members) {
        const fleet_kit::row& r = rows()[k];
        const float m = fly_row(k);
        EXPECT_TRUE(std::isfinite(m)) << r.aircraft << ", " << r.quantity;
        if (r.open) continue;
        EXPECT_TRUE(m >= r.low && m <= r.high)
            << r.aircraft << ", " << r.quantity << ": flew " << m << ", reference " << r.reference << " (" << r.low
            << ".." << r.high << ")";
        if (r.file_speed) {
            const float v = r.file_speed();
            EXPECT_NEAR(m / v, 1.0f, 0.05f) << r.aircraft << ", " << r.quantity << ": the file's " << r.file_field
                                            << " is " << v << ", the model flies " << m;
        }
    }
}

// Named by the aircraft and the number of its first row in the table.
std::string row_name(const ::testing::TestParamInfo<group>& info)
{
    const size_t first = info.param.members.front();
    std::string name = rows()[first].aircraft;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    char number[16];
    std::snprintf(number, sizeof number, "_%03zu", first + 1);
    return name + number;
}

INSTANTIATE_TEST_SUITE_P(Table, FleetRow, ::testing::ValuesIn(groups()), row_name);

// Every aircraft has its rows.
TEST_F(FleetFlight, EveryAircraftHasItsRows)
{
    for (const char* aircraft :
         {"trainer", "airliner", "twin", "striker", "glider", "floatplane", "orbiter", "helicopter"})
        EXPECT_FALSE(fleet_kit::table(aircraft).empty()) << aircraft;
}

// The trainer's take-off run and climb come out the same (within 1%) at 30,
// 60 and 120 frames a second.
TEST_F(FleetFlight, TrainerFliesTheSameAtEveryFrameRate)
{
    fleet_kit::use_data_folder(ORVELL_DATA_FOLDER);
    std::vector<float> runs, climbs;
    for (const float hz : {30.0f, 60.0f, 120.0f}) {
        const fleet_kit::setup s{"Orvell Trainer.acf", 2450.0f * 0.45359237f, hz};
        runs.push_back(fleet_kit::fly_take_off(s, 0.0f, 55.0f, 8.0f));
        climbs.push_back(fleet_kit::fly_climb(s, 74.0f, 300.0f));
    }
    for (const std::vector<float>* v : {&runs, &climbs}) {
        const auto [least, most] = std::minmax_element(v->begin(), v->end());
        EXPECT_LE(*most / *least, 1.01f) << (*v)[0] << " " << (*v)[1] << " " << (*v)[2];
    }
}

// The float plane's water run at every frame rate its rows fly (20, 30, 60
// and 120 frames a second), each within 5% of the others as well as of the
// class's figure.
TEST_F(FleetFlight, FloatplaneRunsOnTheWaterTheSameAtEveryFrameRate)
{
    std::vector<float> runs;
    for (size_t k = 0; k < rows().size(); ++k)
        if (rows()[k].quantity.rfind("still water, half flaps, float pilot's attitudes", 0) == 0 &&
            rows()[k].quantity.find("water run") != std::string::npos)
            runs.push_back(fly_row(k));
    ASSERT_GE(runs.size(), 4u);
    const auto [least, most] = std::minmax_element(runs.begin(), runs.end());
    EXPECT_LE(*most / *least, 1.05f) << ::testing::PrintToString(runs);
}

// Every aircraft stands on its runway start without over g, whatever air the flight before left at the plane;
// then, on the first start's sea, hooked to the catapult of a carrier not yet stepped, at 1 g from its first frame;
// then standing on its runway (120 Hz) or on its approach (20 Hz), a plug-in loads another aircraft in its place.
TEST_F(FleetFlight, EveryAircraftStartsWithoutOverG)
{
    fleet_kit::use_data_folder(ORVELL_DATA_FOLDER);
    for (const char* file : {"Trainer", "Airliner", "Twin", "Striker", "Glider", "Orbiter", "Helicopter"})
        for (const float hz : {120.0f, 20.0f}) {
            ASSERT_TRUE(fleet_kit::open_world({(std::string("Orvell ") + file + ".acf").c_str(), -1.0f, hz}));
            sim_operation_prefs.warn_overgforce = 1, wind_vector[1] = gust_vector[1] = -25.0f;   // a microburst's
            fleet_kit::fly_from_start(SIT_AIRPORT, SIT_RUNWAY, 0.5f, {});
            EXPECT_EQ(flt[0].over_g, 0) << file;
            sim_weather.wave_amplitude = 1.0f;
            for (const auto& at : fleet_kit::fly_from_start(SIT_CATAPULT, 0, 2.0f, {}, [] { flt[0].parkbrake = 1.0f; }))
                EXPECT_TRUE(at.least_g > 0.85f && at.most_g < 1.2f) << file << hz << ' ' << at.least_g << ' ' << at.most_g;
            EXPECT_EQ(flt[0].over_g, 0) << file << ' ' << hz;
            const std::string was = file;   // (the orbiter's approach is a glide far past the others' speeds)
            const char* other = was == "Helicopter" ? "Orvell Floatplane.acf" : "Orvell Helicopter.acf";
            const int sub = hz > 60.0f || was == "Orbiter" ? SIT_RUNWAY : SIT_APPROACH_3NM;
            for (const auto& at :
                 fleet_kit::fly_from_start(SIT_AIRPORT, sub, 1.0f, {}, [other] { fleet_kit::load_in_place(other); }))
                EXPECT_LT(at.most_g, pln[0].acf_Gpos) << other << " over the " << file << ' ' << hz;
            EXPECT_TRUE(flt[0].over_g == 0 && std::string(pln[0].acf_file_name) == other) << other << ' ' << hz;
        }
}

// Hooked to the catapult, brake on, in 42 kt over the deck (stall 35 kt), stick back: the glider stays on it.
TEST_F(FleetFlight, TheCatapultHoldsTheGliderOnTheDeck)
{
    ASSERT_TRUE((fleet_kit::use_data_folder(ORVELL_DATA_FOLDER), fleet_kit::open_world({"Orvell Glider.acf", -1, 30})));
    std::fill(std::begin(landuse_grid), std::end(landuse_grid), LANDUSE_WATER_A);
    const auto brake_on = [] { flt[0].parkbrake = 1.0f, fleet_kit::steady_wind(13.0f, 0.0f); };
    fleet_kit::fly_from_start(SIT_CATAPULT, 0, 1.0f, {}, brake_on);   // the carrier settles on the sea
    for (const auto& at : fleet_kit::fly_from_start(SIT_CATAPULT, 0, 20.0f, {1.0f}, brake_on))
        EXPECT_LT(std::fabs(at.vy), 0.1f);
    EXPECT_NEAR(flt[0].local_y - ship_y[SHIP_CARRIER], 21.67f, 0.1f);   // resting 0.67 m over the 21-m deck
}

}  // namespace
