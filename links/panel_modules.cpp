// Panel modules: the maker's library loaded once, the forwarders into it, and
// the per-frame exchange of frequencies, switches, levers and lamps.
#include "links/panel_modules.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "aircraft/acf_struct.h"
#include "core/hooks.h"
#include "core/folders.h"
#include "core/key_slots.h"
#include "core/screen.h"
#include "core/simvars/cockpit.h"
#include "core/simvars/joystick.h"
#include "core/simvars/screen_settings.h"
#include "core/flt.h"
#include "flightmodel/systems/radio_tuning.h"
#include "platform/plat_dl.h"

// Holds the library handle and one entry pointer per name in gfdev_entry_names, at the same index;
// GFDEV_unload sets every pointer back to null, so each forwarder then takes its fallback instead
// of calling into the library.
GFDEV_entry_table gfdev_table;
// Holds the unit counts found at open, the tried flag, the last label and frequency text sent to
// each radio unit, and last frame's flap and gear lever positions.
panel_module_state panel_modules;

// The position of each name is its entry index: GFDev_Init is 0 and GF45_GetNumDevices, the ninth
// name, is 8, which is what entry_index below counts on.
const char* const gfdev_entry_names[GFDEV_ENTRIES] = {
    "GFDev_Init", "GFDev_Terminate", "GFDev_RegisterInputCallback", "GFDev_UnregisterInputCallback",
    "GFDev_RegisterWakeupCallback", "GFDev_UnregisterWakeupCallback", "GFDev_RegisterConnectCallback",
    "GFDev_UnregisterConnectCallback",
    "GF45_GetNumDevices", "GF45_GetDialVals", "GF45_SetAlpha", "GF45_SetAlphaSegments", "GF45_SetNumeric",
    "GF45_SetNumericSegments", "GF45_SetBrightness",
    "GFP8_GetNumDevices", "GFP8_GetSwitchVals", "GFP8_GetIndicators", "GFP8_SetIndicators", "GFP8_GetBrightness",
    "GFP8_SetBrightness",
    "GFT8_GetNumDevices", "GFT8_GetSwitchVals", "GFT8_GetIndicators", "GFT8_SetIndicators", "GFT8_GetBrightness",
    "GFT8_SetBrightness",
    "GFLGT_GetNumDevices", "GFLGT_GetControlVals", "GFLGT_GetIndicators", "GFLGT_SetIndicators",
    "GFLGT_GetBrightness", "GFLGT_SetBrightness",
    "GF166_GetNumDevices", "GF166_GetControlVals", "GF166_GetIndicators", "GF166_SetIndicators",
    "GF166_SetLDisplayText", "GF166_SetLDisplaySegments", "GF166_SetRDisplayText", "GF166_SetRDisplaySegments",
    "GF166_GetBrightness", "GF166_SetBrightness",
};

namespace {

// Places of the entries the program calls.
enum entry_index : int {
    // Each value must equal the name's position in gfdev_entry_names; a name inserted or removed
    // there shifts every later entry.
    E_INIT = 0, E_TERMINATE = 1,
    E_GF45_COUNT = 8, E_GF45_DIALS = 9, E_GF45_ALPHA = 10, E_GF45_NUMERIC = 12,
    E_P8_COUNT = 15, E_P8_SWITCHES = 16, E_P8_SET_LAMPS = 18,
    E_T8_COUNT = 21, E_T8_SWITCHES = 22, E_T8_SET_LAMPS = 24,
    E_LGT_COUNT = 27, E_LGT_CONTROLS = 28, E_LGT_SET_LAMPS = 30,
};

constexpr int KEY_MODIFIER_COMMAND = 2;
// The maker's library "GFDev.dll" in this platform's form of a shared library.
constexpr const char* LIBRARY_NAME = "GFDev.so";

// Set by GFDEV_set_library_path; while it is non-empty it replaces the program-folder path.
std::string library_path_override;

template <class F>
F entry(int i)
{
    // A null entry, whose name was not found, stays null after the cast, which is why every
    // forwarder tests the pointer before calling it.
    return reinterpret_cast<F>(gfdev_table.entries[i]);
}

// Keeps the low 16 bits and clamps them to 0..most, so the loops never run past the units the
// state has room for: with most 1, a count of 0x00010003 becomes 3, then 1.
int count_of(int (*forwarder)(), int most) { return std::clamp(forwarder() & 0xFFFF, 0, most); }

int32_t* radio_word(int unit)
{
    sim_cockpit_radios_block& r = sim_cockpit_radios;
    // Unit 0 is NAV1, 1 NAV2, 2 COM1 and 3 COM2; `unit` must stay below GFDEV_RADIO_UNITS.
    int32_t* words[GFDEV_RADIO_UNITS] = {&r.nav1_freq_hz, &r.nav2_freq_hz, &r.com1_freq_hz, &r.com2_freq_hz};
    return words[unit];
}

void radio_units()
{
    static const char* const labels[GFDEV_RADIO_UNITS] = {"NAV1", "NAV2", "COM1", "COM2"};
    for (int u = 0; u < panel_modules.radio_units; ++u) {
        int16_t outer = 0, inner = 0;
        // The result is not tested: a failed read leaves both counts at 0.
        GF45_GetDialVals(u, &outer, &inner);
        int32_t* freq = radio_word(u);
        // Units 2 and 3 tune with the COM tuner, units 0 and 1 with the NAV tuner.
        const bool com = u >= 2;
        // The tuners take a step of 0 as a step up: handed the idle inner dial
        // every frame, they would climb the frequency frame after frame. An
        // inner count of 0 is not passed on.
        // An inner click moves one channel (.02 or .03 MHz) like every radio knob, not 0.05 MHz, which would skip channels.
        if (com) {
            PANEL_tune_com_digit(freq, outer, 1);
            if (inner != 0) PANEL_tune_com_digit(freq, inner * 5, 2);
        } else {
            PANEL_tune_freq_digit(freq, outer, 1);
            if (inner != 0) PANEL_tune_freq_digit(freq, inner * 5, 2);
        }
        // The whole MHz in decimal, a point, the hundredths as two digits. A
        // frequency word outside 0..99999 (a plug-in or a peer may write it)
        // would make a text longer than the display's six characters, or one
        // with minus signs: the word is held to 0..99999 for the text.
        const int v = std::clamp(*freq, 0, 99999);
        char numeric[7];
        std::snprintf(numeric, sizeof numeric, "%d.%02d", v / 100, v % 100);
        char* last_alpha = panel_modules.last_alpha[u];
        char* last_numeric = panel_modules.last_numeric[u];
        // A text goes to the unit only when it differs from the one sent last, so an unchanged
        // display costs no library call; initial_texts makes the first frame always send.
        if (std::strncmp(last_alpha, labels[u], 4) != 0) {
            GF45_SetAlpha(u, labels[u]);
            std::snprintf(last_alpha, 5, "%s", labels[u]);
        }
        if (std::strncmp(last_numeric, numeric, 6) != 0) {
            GF45_SetNumeric(u, numeric);
            std::snprintf(last_numeric, 7, "%s", numeric);
        }
    }
}

// Reads unit 0 of each switch panel, lights the lamps of the switches that are on, and sets a
// joystick button per switch that is on: buttons 88..95 for P8 and 80..87 for T8. A switch that is
// off leaves its button as it was.
void switch_panels()
{
    int32_t* buttons = sim_joystick.joystick_button_values;
    struct panel_kind {
        int units;
        int (*read)(int, uint8_t*);
        int (*lamps)(int, uint8_t);
        int first_button;
    };
    const panel_kind kinds[2] = {{panel_modules.p8_units, GFP8_GetSwitchVals, GFP8_SetIndicators, 88},
                                 {panel_modules.t8_units, GFT8_GetSwitchVals, GFT8_SetIndicators, 80}};
    for (const panel_kind& k : kinds) {
        if (k.units < 1) continue;
        uint8_t switches = 0;
        // The read's result is not tested: on failure switches stays 0 and no button is set.
        k.read(0, &switches);
        k.lamps(0, switches);
        for (int bit = 0; bit < 8; ++bit)
            if (switches & (1u << bit)) buttons[k.first_button + bit] = 1;
    }
}

void gear_units()
{
    // The three legs are read from FLT_FIRST_GEAR_PART onward of the first plane's deployment
    // ratios.
    const float* deploy = pln[0].acf_gear_deploy;
    const int32_t& handle = sim_cockpit_switches.gear_handle_status;
    for (int u = 0; u < panel_modules.gear_units; ++u) {
        int16_t wheel = 0;
        uint8_t switches = 0;
        GFLGT_GetControlVals(u, &wheel, &switches);
        // One trim call per frame in the wheel's direction, whatever the size of the wheel count.
        if (wheel > 0) CORE_panel_trim_wheels(20, 0);
        if (wheel < 0) CORE_panel_trim_wheels(21, 0);

        // Bit 0x02 gives 1 and runs the flaps-down key, bit 0x04 gives -1 and the flaps-up key;
        // when both are set, 0x02 wins.
        const int flap = (switches & 0x02) ? 1 : ((switches & 0x04) ? -1 : 0);
        // Keys run only when the lever changes from last frame, so a held lever steps the flaps
        // once; a return to 0 runs nothing.
        if (flap != panel_modules.flap_lever) {
            if (flap == -1) CORE_run_key_slot(KEY_MODIFIER_COMMAND, KEY_SLOT_FLAPS_UP);
            if (flap == 1) CORE_run_key_slot(KEY_MODIFIER_COMMAND, KEY_SLOT_FLAPS_DOWN);
        }
        const bool lever_up = (switches & 0x01) != 0;
        if (lever_up != panel_modules.gear_lever_up) {
            // The gear key runs only when the lever's new position matches the handle's current
            // state, the key then moving the handle to follow the lever. For example, the lever
            // going up while the handle is nonzero runs the key; with the handle at 0 nothing
            // runs.
            if (lever_up == (handle != 0)) CORE_run_key_slot(KEY_MODIFIER_COMMAND, KEY_SLOT_GEAR);
        }
        // The lamps read the handle as the lever's key has just left it.
        const bool handle_down = handle != 0;

        // Handle down: a leg past 0.99 shows green, any other red. Handle up: a leg still at least
        // 0.01 out shows red, a stowed one is dark. Example: handle down, legs 1.0, 0.5, 1.0 give
        // 0x80|0x10|0x08 = 0x98.
        constexpr uint8_t green[3] = {0x80, 0x20, 0x08};
        constexpr uint8_t red[3] = {0x40, 0x10, 0x04};
        uint8_t lamps = 0;
        for (int leg = 0; leg < 3; ++leg) {
            const float d = deploy[FLT_FIRST_GEAR_PART + leg];
            if (handle_down)
                lamps |= d > 0.99f ? green[leg] : red[leg];
            else if (d >= 0.01f)
                lamps |= red[leg];
        }
        GFLGT_SetIndicators(u, lamps);
        // The lever positions are stored after the keys have run, so the next frame compares
        // against this frame's positions.
        panel_modules.flap_lever = flap;
        panel_modules.gear_lever_up = lever_up;
    }
}

// "----" and "---.--" never equal a real label or a frequency text, whose value is held to 0 or
// more, so the first exchange always sends both texts.
void initial_texts()
{
    for (int u = 0; u < GFDEV_RADIO_UNITS; ++u) {
        std::snprintf(panel_modules.last_alpha[u], 5, "----");
        std::snprintf(panel_modules.last_numeric[u], 7, "---.--");
    }
}

}  // namespace

// Unloads a loaded library first, so its terminate entry still runs before the table is wiped.
void GFDEV_reset()
{
    if (gfdev_table.library) GFDEV_unload();
    gfdev_table = GFDEV_entry_table{};
    panel_modules = panel_module_state{};
    initial_texts();
}

void GFDEV_set_library_path(const std::string& path) { library_path_override = path; }

std::string GFDEV_library_path()
{
    if (!library_path_override.empty()) return library_path_override;
    return std::string(program_folder) + LIBRARY_NAME;
}

int GFDEV_load(void* window)
{
    // Every system this program runs on can host the library: the version
    // test (result 9) has no meaning here, and only a missing library fails (10).
    void* lib = PLAT_dl_open(GFDEV_library_path().c_str());
    // The table is left untouched when the library does not open.
    if (!lib) return GFDEV_NO_LIBRARY;
    gfdev_table.library = lib;
    // A name the library lacks leaves a null entry: its forwarder returns 0 units or
    // GFDEV_NO_ENTRY.
    for (int i = 0; i < GFDEV_ENTRIES; ++i) gfdev_table.entries[i] = PLAT_dl_symbol(lib, gfdev_entry_names[i]);
    const auto init = entry<gfdev_init_fn>(E_INIT);
    // The library stays loaded even when GFDev_Init is missing or fails; GFDEV_open then leaves
    // every count 0.
    return init ? init(window) : GFDEV_NO_ENTRY;
}

int GFDEV_unload()
{
    int result = 0;
    // Terminate runs before the handle closes, since its code lives in the library.
    if (const auto terminate = entry<gfdev_terminate_fn>(E_TERMINATE)) result = terminate();
    // The entries are cleared before closing, so no forwarder can call into an unloaded library.
    std::fill(std::begin(gfdev_table.entries), std::end(gfdev_table.entries), nullptr);
    if (gfdev_table.library) PLAT_dl_close(gfdev_table.library);
    gfdev_table.library = nullptr;
    return result;
}

// Each forwarder looks its entry up on every call: a missing count entry gives 0 units, any other
// missing entry GFDEV_NO_ENTRY.
int GF45_GetNumDevices() { auto f = entry<gfdev_count_fn>(E_GF45_COUNT); return f ? f() : 0; }
int GF45_GetDialVals(int u, int16_t* o, int16_t* i) { auto f = entry<gf45_dials_fn>(E_GF45_DIALS); return f ? f(u, o, i) : GFDEV_NO_ENTRY; }
int GF45_SetAlpha(int u, const char* t) { auto f = entry<gf45_text_fn>(E_GF45_ALPHA); return f ? f(u, t) : GFDEV_NO_ENTRY; }
int GF45_SetNumeric(int u, const char* t) { auto f = entry<gf45_text_fn>(E_GF45_NUMERIC); return f ? f(u, t) : GFDEV_NO_ENTRY; }
int GFP8_GetNumDevices() { auto f = entry<gfdev_count_fn>(E_P8_COUNT); return f ? f() : 0; }
int GFP8_GetSwitchVals(int u, uint8_t* s) { auto f = entry<gf8_switches_fn>(E_P8_SWITCHES); return f ? f(u, s) : GFDEV_NO_ENTRY; }
int GFP8_SetIndicators(int u, uint8_t l) { auto f = entry<gf8_lamps_fn>(E_P8_SET_LAMPS); return f ? f(u, l) : GFDEV_NO_ENTRY; }
int GFT8_GetNumDevices() { auto f = entry<gfdev_count_fn>(E_T8_COUNT); return f ? f() : 0; }
int GFT8_GetSwitchVals(int u, uint8_t* s) { auto f = entry<gf8_switches_fn>(E_T8_SWITCHES); return f ? f(u, s) : GFDEV_NO_ENTRY; }
int GFT8_SetIndicators(int u, uint8_t l) { auto f = entry<gf8_lamps_fn>(E_T8_SET_LAMPS); return f ? f(u, l) : GFDEV_NO_ENTRY; }
int GFLGT_GetNumDevices() { auto f = entry<gfdev_count_fn>(E_LGT_COUNT); return f ? f() : 0; }
int GFLGT_GetControlVals(int u, int16_t* w, uint8_t* s) { auto f = entry<gflgt_controls_fn>(E_LGT_CONTROLS); return f ? f(u, w, s) : GFDEV_NO_ENTRY; }
int GFLGT_SetIndicators(int u, uint8_t l) { auto f = entry<gf8_lamps_fn>(E_LGT_SET_LAMPS); return f ? f(u, l) : GFDEV_NO_ENTRY; }

void GFDEV_open()
{
    // Tried is set before the load, so a failed load is not retried every frame; only GFDEV_reset
    // clears it.
    if (!screen_settings.eq_gf_panels || panel_modules.tried) return;
    panel_modules.tried = true;
    initial_texts();
    // Only the low byte of the result is tested; any nonzero value leaves every count 0.
    if ((GFDEV_load(screen.system_window) & 0xFF) != 0) return;
    panel_modules.radio_units = count_of(GF45_GetNumDevices, GFDEV_RADIO_UNITS);
    panel_modules.p8_units = count_of(GFP8_GetNumDevices, 1);
    panel_modules.t8_units = count_of(GFT8_GetNumDevices, 1);
    panel_modules.gear_units = count_of(GFLGT_GetNumDevices, 1);
    for (int u = 0; u < panel_modules.radio_units; ++u) {
        // These start texts differ from the remembered "----" and "---.--", and those differ from
        // real texts, so the first exchange sends the real ones.
        GF45_SetAlpha(u, "ORVL");
        GF45_SetNumeric(u, "000.00");
    }
    // 255 lights all eight lamps; 168 is 0x80|0x20|0x08, the three green gear lamps.
    if (panel_modules.p8_units) GFP8_SetIndicators(0, 255);
    if (panel_modules.t8_units) GFT8_SetIndicators(0, 255);
    if (panel_modules.gear_units) GFLGT_SetIndicators(0, 168);
}

// Called while the panels are set fitted; a library that did not load leaves
// every count 0, so nothing is exchanged (the test below only spares the calls).
void GFDEV_exchange()
{
    if (!gfdev_table.library) return;
    radio_units();
    switch_panels();
    gear_units();
}

void GFDEV_shutdown()
{
    // Blanks the displays with four and six spaces, turns every lamp off and then unloads; tried
    // stays set, so GFDEV_open does not load again.
    if (!screen_settings.eq_gf_panels) return;
    for (int u = 0; u < panel_modules.radio_units; ++u) {
        GF45_SetAlpha(u, "    ");
        GF45_SetNumeric(u, "      ");
    }
    if (panel_modules.p8_units) GFP8_SetIndicators(0, 0);
    if (panel_modules.t8_units) GFT8_SetIndicators(0, 0);
    for (int u = 0; u < panel_modules.gear_units; ++u) GFLGT_SetIndicators(u, 0);
    if (gfdev_table.library) GFDEV_unload();
}
