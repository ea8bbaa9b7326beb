// Drawing one aircraft in full (ACF_draw_plane in mode 1) on the offscreen
// context: the trainer with its propeller standing (blades) and spinning (the
// disc), and the airliner, each placed 40 m ahead of a 3-D camera at noon
// light. Without finish the time is what the drawing costs the program's
// thread; with finish (argument 1) OpenGL has also rasterised the frame.

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstring>
#include <string>

#include "aircraft/acf_load.h"
#include "aircraft/acf_struct.h"
#include "core/alert.h"
#include "core/constants.h"
#include "core/folders.h"
#include "core/screen.h"
#include "core/simvars/graphics.h"
#include "core/text_util.h"
#include "core/flt.h"
#include "flightmodel/forces/control_incidence.h"
#include "graphics/glprobe.h"
#include "graphics/ogl_state.h"
#include "graphics/ogl_tex.h"
#include "scene/aircraft/acf_draw.h"
#include "shell/display.h"
#include "tools/bench/bench_gl.h"
#include "shell/main.h"

namespace {

// Slots of pln and flt that the two aircraft are loaded into; draw chooses one by these indices.
constexpr int TRAINER = 1, AIRLINER = 2;
// Alerts raised since start-up; count_alert is installed as the alert handler, so any alert during
// set-up makes fleet_ready report failure.
int alerts = 0;
void count_alert(int, const char* const[4], int) { ++alerts; }

// Clears the slot's pln and flt first so nothing from an earlier aircraft remains, then loads from
// program_folder joined to `path`; control incidence is worked out only after a successful load
// and setup.
bool load(int plane, const char* path)
{
    std::memset(&pln[plane], 0, sizeof pln[plane]);
    flt[plane] = flt_struct{};
    UTIL_strcat3(program_folder, path, pln[plane].acf_file_path);
    if (!ACF_load_and_setup(plane)) return false;
    ACF_control_incidence(plane);
    return true;
}

bool fleet_ready()
{
    // A static local's initialiser runs once, on the first call, so the context and both aircraft
    // are set up once and every benchmark reuses the result. The handler is installed before any
    // step that can alert, and folders before the context and the loads.
    static const bool ready = [] {
        MACIBM_set_alert_handler(count_alert);
        FOLDERS_init();
        if (!bench_gl_context()) return false;
        if (!load(TRAINER, "AIRCRAFT:GENERAL AVIATION:ORVELL TRAINER:ORVELL TRAINER.ACF")) return false;
        if (!load(AIRLINER, "AIRCRAFT:HEAVY METAL:ORVELL AIRLINER:ORVELL AIRLINER.ACF")) return false;
        sim_graphics_misc.cockpit_light_level_r = sim_graphics_misc.cockpit_light_level_g =
            sim_graphics_misc.cockpit_light_level_b = 1.0f;
        sim_graphics_view.view_zoom = 1.0f;
        gload_dim_factor = 1.0f;
        for (int n : {TRAINER, AIRLINER}) flt[n].nav_lights_on = flt[n].beacon_lights_on = 1;
        // Ready only if no step raised an alert, even when every call returned success.
        return alerts == 0;
    }();
    return ready;
}

void draw(benchmark::State& state, int plane, float prop_speed)
{
    if (!fleet_ready()) return state.SkipWithError("the fleet did not load (is the data folder laid out?)");
    // Every engine gets the same speed: 0 draws the blades, 200 the disc.
    for (int e = 0; e < ACF_MAX_ENGINES; ++e) flt[plane].POINT_tacrad[e] = prop_speed;
    // Taken from the Arg(0) and Arg(1) registrations below.
    const bool finish = state.range(0) != 0;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A 4:3 frustum (0.5 by 0.375 at the near plane), clipping from 1 to 1000 units; the camera is
    // set once, outside the timed loop.
    glFrustum(-0.5, 0.5, -0.375, 0.375, 1.0, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -40.0f);
    glRotatef(20.0f, 1.0f, 0.0f, 0.0f);
    glRotatef(-130.0f, 0.0f, 1.0f, 0.0f);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ACF_draw_plane(plane, 1);
        // Waiting here puts the rasterisation of each frame into that iteration's time.
        if (finish) glFinish();
    }
    state.SetLabel(finish ? "with glFinish" : "drawing calls only");
    // Drains work still queued from the loop so it does not spill into the timing of the next
    // benchmark.
    glFinish();
}

void BM_trainer_blades(benchmark::State& state) { draw(state, TRAINER, 0.0f); }
void BM_trainer_disc(benchmark::State& state) { draw(state, TRAINER, 200.0f); }
void BM_airliner(benchmark::State& state) { draw(state, AIRLINER, 0.0f); }

}  // namespace

// Each case runs twice, without and with glFinish.
BENCHMARK(BM_trainer_blades)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_trainer_disc)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_airliner)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
