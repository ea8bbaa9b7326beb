// Limits, frame-rate guard and crash of the user's plane.
#include "flightmodel/systems/limits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "aircraft/acf_struct.h"
#include "aircraft/situation_start.h"
#include "aircraft/launch_flags.h"
#include "core/alert.h"
#include "core/frame_clock.h"
#include "core/hooks.h"
#include "core/net_roles.h"
#include "core/plugin_events.h"
#include "core/sound_slots.h"
#include "core/random.h"
#include "core/reset_registry.h"
#include "core/screen.h"
#include "core/simvars.h"
#include "core/ui_text.h"
#include "core/units.h"
#include "core/flt.h"
#include "flightmodel/ground/water/water.h"
#include "flightmodel/propulsion/engine_systems.h"
#include "flightmodel/plane_override.h"
#include "flightmodel/step_record.h"
#include "flightmodel/systems.h"
#include "platform/plat_events.h"
#include "platform/plat_time.h"
#include "world/landuse_grid.h"

limits_state limits;
float crash_hold_until = 0.0f;

void LIMITS_reset()
{
    limits = limits_state{};
    crash_hold_until = 0.0f;
}
ORVELL_RESET(LIMITS_reset, program);

namespace {

constexpr int CLOUD_OVERCAST = 4;
constexpr float OVERSPEED_MARGIN = 1.1f;
constexpr float CRASH_SPEED_MPS = -7.5f;
constexpr int SLOW_SECONDS_BEFORE_WARNING = 10;
// The share of its power that carburettor ice takes from what the throttle
// asks (the ice value times the throttle) past which the ice has choked the
// engine: a tenth of its power gone, a drop the tachometer shows and a climb
// may fail on.
constexpr float CARBURETTOR_ICE_CHOKED = 0.1f;
// The entries of the UI text table that make the low-frame-rate alert.
constexpr int FRAMERATE_ALERT_TEXTS[4] = {408, 512, 517, 521};
// Failure slots broken by the limits.
constexpr int FLAP_SLOTS[2] = {FAIL_SLOT_LEFT_FLAP, FAIL_SLOT_RIGHT_FLAP};
constexpr int OVER_G_SLOTS[2] = {FAIL_SLOT_ENGINE_BASE, FAIL_SLOT_ENGINE_BASE + 1};
constexpr int OVERSPEED_SLOTS[4] = {FAIL_SLOT_SURFACE_BASE + 8, FAIL_SLOT_SURFACE_BASE + 10,
                                     FAIL_SLOT_SURFACE_BASE + 12, FAIL_SLOT_SURFACE_BASE + 14};
// The crash advisories: their first entry in the UI text table and how many
// lines (consecutive entries) each shows.
struct crash_advisory {
    int first_text, lines;
};
constexpr crash_advisory ADVISE_AIRFRAME_ICE{CRASH_TEXT_AIRFRAME_ICE, 3};
constexpr crash_advisory ADVISE_CARBURETTOR_ICE{CRASH_TEXT_CARBURETTOR_ICE, 3};
constexpr crash_advisory ADVISE_VACUUM{CRASH_TEXT_VACUUM, 4};
constexpr crash_advisory ADVISE_OVER_G{CRASH_TEXT_OVER_G, 2};
constexpr crash_advisory ADVISE_OVER_VNE{CRASH_TEXT_OVER_VNE, 2};
constexpr crash_advisory ADVISE_OVER_VFE{CRASH_TEXT_OVER_VFE, 2};
constexpr crash_advisory ADVISE_DITCHED{CRASH_TEXT_DITCHED, 3};
constexpr crash_advisory ADVISE_OVER_G_FLOATS{CRASH_TEXT_OVER_G_FLOATS, 2};
constexpr crash_advisory ADVISE_OVER_G_WHEELS{CRASH_TEXT_OVER_G_WHEELS, 2};
constexpr crash_advisory ADVISE_ROLLED_OVER{CRASH_TEXT_ROLLED_OVER, 2};

bool role_on(int s) { return CORE_net_role_on(s) != 0; }
bool master_machine_linked()
{
    for (int r = NET_ROLE_MASTER_FIRST; r <= NET_ROLE_MASTER_DISPLAY_LAST; ++r)
        if (role_on(r)) return true;
    return false;
}

void fail(int slot) { flt[0].failures[slot] = FAILURE_STATE_FAILED; }

bool inside_overcast()
{
    const sim_weather_block& w = sim_weather;
    const float y = flt[0].local_y;
    for (int k = 0; k < CLOUD_LAYERS; ++k)
        if (w.cloud_type[k] == CLOUD_OVERCAST && w.cloud_base_msl_m[k] <= y && y <= w.cloud_tops_msl_m[k]) return true;
    return false;
}

bool water_at(int i, int j)
{
    const int32_t code = landuse_grid[i * TERRAIN_GRID_COLS + j];
    return code == LANDUSE_WATER_A || code == LANDUSE_WATER_B;
}

// The advisories that say what went wrong, each in its own box, drawn from the
// UI text table like every other interface text of the program: the language
// file loaded (the project ships its texts in English) gives the wording. A
// ditching says first that the aircraft met the water: without it the trainer
// flown into the sea showed only the carburettor's box, as if the ice had
// downed it, and the twin and the striker restarted without a word. So does
// an aircraft rolled over (a float plane capsized started again with no
// box), and the over-g box names what met its limit: it blamed the wings
// when the floats or the wheels had.
void explain_crash(bool ditched, bool rolled_over)
{
    const flt_struct& f = flt[0];
    auto say = [](const crash_advisory& a) {
        const char* line[4] = {"", "", "", ""};
        for (int n = 0; n < a.lines; ++n) line[n] = LANG_ui_text(a.first_text + n);
        MACIBM_nuke_alert(0, line[0], line[1], line[2], line[3], ALERT_NOTICE);
    };
    if (ditched) say(ADVISE_DITCHED);
    if (rolled_over) say(ADVISE_ROLLED_OVER);
    if (f.frm_ice > 0.0f || f.prop_ice > 0.0f || f.window_ice > 0.0f || f.inlet_ice > 0.0f) say(ADVISE_AIRFRAME_ICE);
    // The carburettor's box is for an engine the ice had stopped, or had
    // robbed of a tenth of its power with the throttle asking for it. Ice
    // builds within seconds at low power in cool, moist air: a hundredth (the
    // panel's warning light) or any trace on the last engine blamed the ice
    // for crashes it had no part in, as the trainer's ditching 9 s into the
    // carrier approach with 0.02 of ice; and a glide to a gentle ditching with
    // the throttle closed gathers a tenth and more, taking nothing the pilot
    // asked for. Every engine is judged alike.
    bool carburettor = false;
    for (int n = 0; n < FLT_ENGINES; ++n) {
        const float ice = f.ENGN_crbice[n];
        const float asked = std::clamp(f.ENGN_thro_use[n], 0.0f, 1.0f);
        if (ice > CARBURETTOR_ICE_STOPS_ENGINE || ice * asked >= CARBURETTOR_ICE_CHOKED) carburettor = true;
    }
    if (carburettor) say(ADVISE_CARBURETTOR_ICE);
    if (FLT_slot_failed(0, FAIL_SLOT_VACUUM)) say(ADVISE_VACUUM);
    if (f.over_g)
        say(limits.over_g_cause == OVER_G_FLOATS   ? ADVISE_OVER_G_FLOATS
            : limits.over_g_cause == OVER_G_WHEELS ? ADVISE_OVER_G_WHEELS
                                                   : ADVISE_OVER_G);
    if (f.over_vne) say(ADVISE_OVER_VNE);
    if (f.over_vfe) say(ADVISE_OVER_VFE);
}

// The crash plays for a moment with nothing drawn. The wait lets the system
// see the program alive (a window that takes no events for 4 s is flagged as
// hung) without handling any message.
void crash_wait()
{
    constexpr double NAP_SEC = 0.01;
    // Bounded by naps as well, should the clock stand still.
    constexpr int MOST_NAPS = static_cast<int>(2.0 * CRASH_WAIT_SEC / NAP_SEC);
    const double until = UTIL_seconds() + CRASH_WAIT_SEC;
    for (int nap = 0; nap < MOST_NAPS && UTIL_seconds() < until; ++nap) {
        PLAT_pump_events();
        PLAT_sleep_seconds(NAP_SEC);
    }
}

// An aircraft rolled past its side (its vertical axis pointing below the
// horizon) with a point on the surface lies on its side or back: its wing
// or propeller in the water, or its cabin on the ground. It is wrecked, and
// was counted no crash: a capsized float plane skated on upside down at full
// power, and one that came to rest inverted was logged as a landing.
bool rolled_past_its_side(const flt_struct& f)
{
    return std::cos(f.phi * DEG_TO_RAD_FLOAT) * std::cos(f.theta * DEG_TO_RAD_FLOAT) < 0.0f;
}

// The wing's limits (acf_Gpos, acf_Gneg) are flight limits: they judge the
// load the air and the engines put on the aircraft, the normal load less the
// share the surface bore. The surface's push is borne by the floats or the
// hull and their struts, or by the landing gear, which are built to water
// and landing loads of their own: judged against the wing's limit, the
// float plane's 3.8-g wing failed the engine and the wings on the floats'
// 3.84 g in the first start's waves, at light weight into them and at full
// weight down-sea, and could not take off with the warning on.
bool over_flight_limit(float g_nrml, float g_pos, float g_neg)
{
    const float flight_g = g_nrml - fm_step.contact_g;
    return flight_g > g_pos || flight_g < -g_neg;
}

// Floats and hulls of the class are built to a limit water load of about
// 4-4.5 g (the water's reaction in a landing among waves, over the weight),
// and fail at their ultimate load, 1.5 times that. Landing gear is built to
// land at up to 10 ft/s down (3.05 m/s) and to take a drop at 1.2 times that
// without failing; the gear's load in such a drop depends on its own spring
// and stroke, so its limit is judged by the sink it met the ground with, the
// most downward speed of the frame's steps in contact. Either past its
// limit is an abuse the pilot knows as one: a slam or a landing hard enough
// to break what met the surface. An aircraft not built to alight on water
// that met it has ditched, which the crash says.
//
// On the water the water's load is judged, not the g meter's whole reading:
// the limit water load of the class (the water's reaction over the weight)
// is what the floats, their struts, the engine mount and the wing's own
// mass are built to carry together, the air bearing part of the weight.
// Judged by the whole reading against 4.5 g, the float plane's light
// take-offs down the first start's sea met 4.8 g and its landings at 500
// ft/min into it 7.9 g, while the water's share stayed at 4.3 and 6.05.
// Past the limit a line says so; past the ultimate the floats or their
// struts break, not the engine, and the aircraft is wrecked on the water.
constexpr float FLOAT_LIMIT_G = 4.5f;
constexpr float FLOAT_ULTIMATE_OVER_LIMIT = 1.5f;
constexpr float GEAR_LIMIT_SINK_MPS = 10.0f * UNIT.ft_to_mtrs;
constexpr float GEAR_RESERVE_OVER_LIMIT = 1.2f;

bool floats_on_water() { return fm_step.touched && fm_step.in_water && WATER_aircraft_alights_on_water(); }

// What met its limit this frame, OVER_G_NONE when nothing did.
int32_t over_limit(float g_nrml, float g_pos, float g_neg)
{
    if (over_flight_limit(g_nrml, g_pos, g_neg)) return OVER_G_WINGS;
    if (!fm_step.touched) return OVER_G_NONE;
    if (fm_step.in_water)
        return floats_on_water() && fm_step.most_contact_g > FLOAT_ULTIMATE_OVER_LIMIT * FLOAT_LIMIT_G ? OVER_G_FLOATS
                                                                                                       : OVER_G_NONE;
    return fm_step.impact_vy_mps < -GEAR_RESERVE_OVER_LIMIT * GEAR_LIMIT_SINK_MPS ? OVER_G_WHEELS : OVER_G_NONE;
}

// A line once a stay on the water when the water's load passes the floats' limit.
void say_water_load()
{
    limits_state& s = limits;
    if (!fm_step.in_water) s.water_load_said = false;
    if (s.water_load_said || !floats_on_water() || !(fm_step.most_contact_g > FLOAT_LIMIT_G)) return;
    s.water_load_said = true;
    char line[TEXT_SIZE];
    std::snprintf(line, sizeof line, "The floats met the water at %.1f g, past the %.1f g they are built for.",
                  fm_step.most_contact_g, FLOAT_LIMIT_G);
    CORE_sound_speak(line, 1);
}

}  // namespace

void LIMITS_exceedances()
{
    flt_struct& f = flt[0];
    const acf_struct& a = pln[0];
    const sim_operation_prefs_block& prefs = sim_operation_prefs;
    const float ias = f.indicated_airspeed;
    // acf_Gneg is the size of the negative limit: past -acf_Gneg is over-g.
    // Files written with its sign (every default aircraft's up to now, -1.76
    // for the trainer) read as the same limit: taken as it stood, the rule
    // flagged 0.96 g standing on the runway and failed the engines.
    const float g_neg = std::fabs(a.acf_Gneg);
    if (!f.over_g) limits.over_g_cause = OVER_G_NONE;
    if (!f.over_vne && !f.over_g && prefs.warn_overgforce) {
        limits.over_g_cause = over_limit(f.g_nrml, a.acf_Gpos, g_neg);
        f.over_g = limits.over_g_cause != OVER_G_NONE ? 1 : 0;
        if (!f.over_g) say_water_load();
    }
    if (!f.over_vne && !f.over_g && prefs.warn_overspeed && ias > OVERSPEED_MARGIN * a.acf_Vne) f.over_vne = 1;
    if (!f.over_vle && prefs.warn_overspeed_gear && ias > OVERSPEED_MARGIN * a.acf_Vle &&
        sim_cockpit_switches.gear_handle_status != 0)
        f.over_vle = 1;
    if (!f.over_vfe && prefs.warn_overspeed_flaps && ias > OVERSPEED_MARGIN * a.acf_Vfe && f.flaprqst > 0.01f) {
        f.over_vfe = 1;
        const int k = 1 + static_cast<int>(3.0f * static_cast<float>(UTIL_rand()) / 32768.0f);
        if (k == 1 || k == 3) fail(FLAP_SLOTS[0]);
        if (k == 2 || k == 3) fail(FLAP_SLOTS[1]);
    }
    // Floats broken by the water wreck the aircraft there (the crash), not its engine or wings.
    const bool airframe = f.over_g && limits.over_g_cause != OVER_G_FLOATS;
    if (airframe)
        for (int s : OVER_G_SLOTS) fail(s);
    if (f.over_vne || airframe)
        for (int s : OVERSPEED_SLOTS) fail(s);
}

void LIMITS_frame_rate_guard()
{
    limits_state& s = limits;
    float& ratio = sim_graphics_view.visibility_framerate_ratio;
    // Rests while a menu is open (the frame loop then draws the menu's
    // pull-down on top of the scene).
    if (interval_ticks[INTERVAL_ONE_SECOND] && screen.open_menu == -1 && !inside_overcast()) {
        const float period = sim_operation_misc.frame_rate_period;
        // The longest acceptable frame period (frame_period_goal): the target
        // period of the rendering screen.
        const float frame_period_goal = screen_settings.systems_period;
        if (period <= 0.85f * frame_period_goal) {
            s.slow_seconds = 0;
        } else {
            s.slow_seconds += 1;
            if (ratio > 0.1f && !master_machine_linked()) ratio *= 0.96f;
        }
        if (period < 0.85f * 0.85f * frame_period_goal) {
            s.slow_seconds = 0;
            if (ratio < 0.99f && !master_machine_linked()) ratio *= 1.02f;
        }
    }
    if (s.slow_seconds > SLOW_SECONDS_BEFORE_WARNING && !master_machine_linked() &&
        !role_on(NET_ROLE_MASTER_OPERATOR) && !s.framerate_warned && sim_operation_prefs.warn_framerate_low) {
        s.framerate_warned = 1;
        MACIBM_nuke_alert(0, LANG_ui_text(FRAMERATE_ALERT_TEXTS[0]), LANG_ui_text(FRAMERATE_ALERT_TEXTS[1]),
                          LANG_ui_text(FRAMERATE_ALERT_TEXTS[2]), LANG_ui_text(FRAMERATE_ALERT_TEXTS[3]), ALERT_NOTICE);
    }
}

// The cell words are writable by plug-ins; unchecked, a word outside the
// grid would read past the land-use grid, so they are kept inside it with
// room for the far corner.
bool LIMITS_over_water()
{
    const int i = std::clamp(static_cast<int>(flt[0].i), 0, TERRAIN_GRID_ROWS - 2);
    const int j = std::clamp(static_cast<int>(flt[0].j), 0, TERRAIN_GRID_COLS - 2);
    return water_at(i, j) || water_at(i, j + 1) || water_at(i + 1, j + 1) || water_at(i + 1, j);
}

int LIMITS_crash()
{
    limits_state& s = limits;
    flt_struct& f = flt[0];
    if (!s.crash_speed_set) {
        s.crash_speed_set = true;
        s.crash_vertical_speed = CRASH_SPEED_MPS;
    }
    // A body, a float or a wing laid on the surface is on it as much as a
    // wheel: counted by the main wheels alone, a dive into a hillside that
    // met it with the fuselage was never judged.
    const bool on_surface = f.onground_any != 0 || fm_step.touched;
    if (PLANE_externally_moved(0) || !on_surface) return 0;

    // The speed the plane met the surface with in the frame's steps: by the
    // frame's end the contact has already thrown a hard impact back up, and
    // judged then a dive into a hill at 16 m/s bounced on uncrashed.
    const float impact_vy = std::min(f.local_vy, fm_step.impact_vy_mps);
    bool crash;
    // Meeting open water is a ditching for an aircraft not built to alight
    // on it (the water's no-crash rule below is for those that are): a
    // striker off the carrier's deck and a trainer set on a lake floated on
    // at any sink, and a water landing of a land plane went into the logbook.
    const bool ditched = fm_step.in_water && WATER_open_water_under_plane() && !WATER_aircraft_alights_on_water();
    const bool rolled_over = rolled_past_its_side(f);
    const bool floats_broke = f.over_g && limits.over_g_cause == OVER_G_FLOATS && fm_step.in_water;
    if (rolled_over || ditched || floats_broke) {
        crash = true;
    } else if (impact_vy >= s.crash_vertical_speed) {
        const bool on_water = LIMITS_over_water() && !launch_flags.arrest_engaged && !launch_flags.hook_active &&
                              !airport_surface_valid;
        crash = !on_water && f.local_y < terrain_height_m;
    } else {
        crash = true;
    }
    if (!crash) return 0;

    CORE_plugin_event(PLUGIN_EVENT_CRASH, frame_clock, 0, 0, 0);
    if (!sim_operation_prefs.reset_on_crash) {
        if (frame_clock >= crash_hold_until) crash_hold_until = frame_clock + 1.0f;
        f.local_vx = f.local_vy = f.local_vz = 0.0f;
        return 1;
    }
    CORE_sound_start_stop_loops(0);
    CORE_sound_play(SOUND_CRASH, 0, 1.0f, 1.0f);
    crash_wait();
    // The roll's box where the roll made the crash, not a dive into the ground that met it inverted.
    explain_crash(ditched, rolled_over && impact_vy >= s.crash_vertical_speed);
    if (role_on(NET_ROLE_MOTION_PLATFORM)) {
        const int32_t payload[3] = {-990, 0, -999};
        CORE_net_send("FIDE", 0, payload, static_cast<int>(sizeof payload), NET_ROLE_MOTION_PLATFORM);
    }
    CORE_restart_after_crash();
    CORE_sound_start_stop_loops(1);
    return 1;
}

void SYSTEMS_limits_and_crash()
{
    LIMITS_exceedances();
    LIMITS_frame_rate_guard();
    LIMITS_crash();
}
