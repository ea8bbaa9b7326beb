// The level-flight trim of a start in the air, as the fleet's flight tests
// start it: the aircraft loaded from the data folder beside the benchmark
// into their world (the Earth, still standard air, a flat sea-level world
// with one long runway), the random draws those of a fresh program. The
// helicopter's formation start searches the leader's speed and height
// within its limits, one trim for each speed or height it tries, and takes
// the balance found there; the trainer's 3-nm approach start asks one trim
// at its approach speed. Counters: the force build-ups the trims ran for
// one start, and the groundspeed the start flies at (kt).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "start/flight_start.h"
#include "core/units.h"
#include "core/flt.h"
#include "flightmodel/trim/level_trim.h"
#include "tests/support/fleet_flight_kit.h"

namespace {

// The data folder: the folder the benchmark lies in, ending in '/'.
std::string data_folder()
{
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string() + "/";
}

void run(benchmark::State& state, const char* file, int code, int sub_mode)
{
    const std::string folder = data_folder();
    if (folder.empty() || !std::filesystem::exists(folder + "Resources"))
        return state.SkipWithError("no generated data folder beside the benchmark");
    fleet_kit::use_data_folder(folder);
    if (!fleet_kit::open_world({file, -1.0f})) return state.SkipWithError("the aircraft did not load");
    const long before = FM_level_trim_build_ups();
    for (auto _ : state) fleet_kit::fly_from_start(code, sub_mode, 0.0f, {});
    const double starts = static_cast<double>(state.iterations());
    state.counters["build_ups"] = static_cast<double>(FM_level_trim_build_ups() - before) / starts;
    state.counters["groundspeed_kt"] = flt[0].groundspeed * UNIT.mps_to_kts;
    fleet_kit::leave();
}

void BM_level_trim_helicopter_formation(benchmark::State& state)
{
    run(state, "Orvell Helicopter.acf", SIT_FORMATION, 0);
}

void BM_level_trim_trainer_approach(benchmark::State& state)
{
    run(state, "Orvell Trainer.acf", SIT_AIRPORT, SIT_APPROACH_3NM);
}

}  // namespace

BENCHMARK(BM_level_trim_helicopter_formation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_level_trim_trainer_approach)->Unit(benchmark::kMillisecond);
