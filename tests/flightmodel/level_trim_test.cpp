// The start's trim: it asks the force build-up, stage by stage in the
// build-up's own order, for the forces of the plane held level, and leaves no
// trace of having asked.
#include <gtest/gtest.h>

#include <vector>

#include "aircraft/acf_struct.h"
#include "start/flight_start.h"
#include "core/simvars.h"
#include "flightmodel/trim/level_trim.h"
#include "flightmodel/propulsion/propulsion.h"
#include "tests/support/fleet_flight_kit.h"
#include "tests/support/terrain_support.h"

namespace {

using fleet_kit::flight_sample;

struct LevelTrim : ::testing::Test {
    void SetUp() override { fleet_kit::use_data_folder(ORVELL_DATA_FOLDER); }
    void TearDown() override { fleet_kit::leave(); }
};

test_pilot::pilot_hands hands_off() { return {}; }

}  // namespace

// Trimming again right after the start (and settling the engines in the
// balance found), the plane flies on as if it had not:
// the trainer (its piston engine's spool), the helicopter (its rotor held at
// speed, its governor switched off while it trims) and the striker (its
// weapons flown by the build-up) from the 3 nm approach, 20 s hands off, to
// the last bit.
TEST_F(LevelTrim, TrimmingLeavesTheFlightAsItWas)
{
    for (const char* file : {"Orvell Trainer.acf", "Orvell Helicopter.acf", "Orvell Striker.acf"}) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(fleet_kit::open_world({file, -1.0f})) << "the built data folder has no " << file;
        const std::vector<flight_sample> plain = fleet_kit::fly_from_start(SIT_AIRPORT, SIT_APPROACH_3NM, 20.0f, hands_off());
        const std::vector<flight_sample> trimmed_again =
            fleet_kit::fly_from_start(SIT_AIRPORT, SIT_APPROACH_3NM, 20.0f, hands_off(),
                                      [] { FM_level_flight_lags(FM_level_flight_trim(0.75f)); });
        ASSERT_EQ(trimmed_again.size(), plain.size());
        for (size_t s = 0; s < plain.size(); ++s) {
            EXPECT_TRUE(trimmed_again[s] == plain[s]) << "second " << s + 1 << ": theta " << plain[s].theta << " / "
                                                      << trimmed_again[s].theta << ", y " << plain[s].y << " / "
                                                      << trimmed_again[s].y;
            if (HasFailure()) break;
        }
    }
}

// A drag chute out (a stage the level-flight forces of old left out) costs
// the trainer throttle to hold its approach speed level.
TEST_F(LevelTrim, TheTrimFliesEveryStageOfTheBuildUp)
{
    ASSERT_TRUE(fleet_kit::open_world({"Orvell Trainer.acf", -1.0f})) << "the built data folder has no trainer";
    fleet_kit::fly_from_start(SIT_AIRPORT, SIT_APPROACH_3NM, 0.0f, hands_off());
    const level_trim clean = FM_level_flight_trim(0.75f);
    pln[0].acf_chute_area = 0.5f;
    sim_cockpit_switches.parachute_on = 1;
    const level_trim chute = FM_level_flight_trim(0.75f);
    EXPECT_GT(chute.throttle, clean.throttle + 0.05f);
    EXPECT_LT(clean.throttle, 0.9f);
}

// A start in the air begins with its engines, propellers and rotors as they
// settled in the trim: let go, a second later the trainer's lagged throttle,
// the striker's and the helicopter's spools and the helicopter's rotor disc
// are where the start put them, and the helicopter's nose with them. Started
// from their standing values (the spools at half speed, the lagged throttle
// at 0, the disc level), the helicopter's engine gave less than no power, its
// governor ran the throttle to the stop and the disc, tilting into place,
// pitched the nose up 2 degrees in that second (in the program's rougher
// air, past 5 degrees at one start in five).
TEST_F(LevelTrim, AStartInTheAirBeginsWithItsEnginesSettled)
{
    for (const char* file : {"Orvell Trainer.acf", "Orvell Helicopter.acf", "Orvell Striker.acf"}) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(fleet_kit::open_world({file, -1.0f})) << "the built data folder has no " << file;
        propulsion_lags start{};
        float nose = 0.0f;
        const std::vector<flight_sample> flown = fleet_kit::fly_from_start(SIT_AIRPORT, SIT_APPROACH_3NM, 1.0f, hands_off(), [&] {
            start = ENGN_lags();
            nose = flt[0].theta;
        });
        const propulsion_lags later = ENGN_lags();
        for (int e = 0; e < pln[0].acf_num_engines; ++e) {
            EXPECT_NEAR(later.n1[e], start.n1[e], 2.0f) << "engine " << e;
            EXPECT_NEAR(later.spooled_throttle[e], start.spooled_throttle[e], 0.05f) << "engine " << e;
            EXPECT_NEAR(later.disc_tilt_elev[e], start.disc_tilt_elev[e], 0.5f) << "engine " << e;
        }
        if (pln[0].acf_has_collective_rotor) {
            EXPECT_NEAR(flown.back().theta, nose, 0.5f);
        }
    }
}

// A rotorcraft's trim begun from a balance found before comes back to it in
// a fraction of the force build-ups of one begun from level: the
// helicopter on its 3 nm approach, trimmed from level and then from that
// balance. Its formation start straight after loading (a search of the
// leader's speed and height, a trim at each speed and height it tries)
// trims within 50,000 build-ups; with every trim begun from level it ran
// 98,000, and the fleet's formation rows were the slowest tests.
TEST_F(LevelTrim, ARotorcraftTrimBeginsFromTheBalanceFoundNearby)
{
    ASSERT_TRUE(fleet_kit::open_world({"Orvell Helicopter.acf", -1.0f})) << "the built data folder has no helicopter";
    fleet_kit::fly_from_start(SIT_AIRPORT, SIT_APPROACH_3NM, 0.0f, hands_off());
    const long start = FM_level_trim_build_ups();
    const level_trim level = FM_level_flight_trim(0.75f);
    const long from_level = FM_level_trim_build_ups() - start;
    ASSERT_TRUE(level.balanced);
    const level_trim again = FM_level_flight_trim(0.75f, nullptr, &level);
    const long from_balance = FM_level_trim_build_ups() - start - from_level;
    EXPECT_TRUE(again.balanced);
    EXPECT_NEAR(again.theta_deg, level.theta_deg, 0.05f);
    EXPECT_NEAR(again.collective_deg, level.collective_deg, 0.02f);
    EXPECT_NEAR(again.elv_trim, level.elv_trim, 0.005f);
    EXPECT_NEAR(again.throttle, level.throttle, 0.01f);
    EXPECT_LT(from_balance, from_level / 3);

    ASSERT_TRUE(fleet_kit::open_world({"Orvell Helicopter.acf", -1.0f}));
    const long before = FM_level_trim_build_ups();
    fleet_kit::fly_from_start(SIT_FORMATION, 0, 0.0f, hands_off());
    EXPECT_LT(FM_level_trim_build_ups() - before, 50000);
}

// Let go at full power off the runway (the ground laid at its height), the
// trainer climbs at about 7 deg of angle of attack, short of its stall
// warning's 10; trimmed for level flight at 1.1 x its stall speed, at 12.
TEST_F(LevelTrim, TheTrainerLetGoOffTheRunwayClimbsClearOfItsStallWarning)
{
    ASSERT_TRUE(fleet_kit::open_world({"Orvell Trainer.acf", -1.0f, 20.0f}));
    float most_alpha = -90.0f;   // in the air
    for (const flight_sample& s : fleet_kit::fly_from_start(SIT_AIRPORT, SIT_RUNWAY, 40.0f, {.throttle = 1.0f},
                                                           [] { TEST_lay_flat_grid(flt[0].local_y - pln[0].acf_h_eqlbm); }))
        most_alpha = s.on_ground ? most_alpha : std::fmax(most_alpha, s.alpha);
    EXPECT_GT(most_alpha, 3.0f);
    EXPECT_LT(most_alpha, 8.5f);
}
