// The ways up: every call a floor below asks of a floor above it that it may
// not include (the spine's modes, commands, keys, menus, language, alert box,
// file browser, loading screen and its sends after each plane's step in the
// simulation's frame, whether a peer's click or key may be handled; the
// refusal of a notice a peer or a plug-in's thread would show; the flight
// start's situations, crash restart and placing of a plane at a start
// point; the sounds the simulation plays, stops and loads, their lengths,
// and the texts it speaks; the drawing
// floors' textures, pictures, view effects,
// panel controls, plane drawer and origin shift; the flight model's half of
// the origin shift; the events, aircraft paths and plane count the plug-ins
// are told or asked; whether a network role's slot is on, and a datagram
// sent to it; the storm grid's tiles the world's scene build asks of the
// flight model's weather; the joystick poll of the flight model's inputs;
// the navaid search and the navaid and airport names of the toolkit's name
// list). One entry a
// way: the name the lower floors call, its result and parameters, and the
// function above that answers it, its target.
//
// The spine's one installer (APPLICATION_install_hooks, shell/main.h) fills
// every entry from its target; the program, the test support and the tools
// all call it. A call through an entry left empty is a fault: a debug build
// names the entry and stops, at the install and at the call (a release build
// does nothing and answers 0, "" for a picture).
#pragma once

#include <cstdint>
#include <type_traits>

// X(name, result, (parameters), (arguments), target)
#define CORE_HOOKS(X)                                                                                                  \
    /* the spine */                                                                                                    \
    X(CORE_set_mode, void, (int32_t mode, const char* reason), (mode, reason), APPLICATION_set_mode)                   \
    X(CORE_run_command, void, (int32_t command), (command), APPLICATION_handlemenu)                                    \
    X(CORE_run_remote_command, void, (int32_t command), (command), APPLICATION_handlemenu_remote)                      \
    X(CORE_load_peer_situation, int, (const char* name), (name), APPLICATION_load_peer_situation)                      \
    X(CORE_run_key, void, (int modifier_class, int key), (modifier_class, key), KEY_command_dispatch)                  \
    X(CORE_run_key_slot, void, (int modifier_class, int slot), (modifier_class, slot), KEY_run_slot)                   \
    X(CORE_click, void, (int close_flag), (close_flag), MACIBM_handleclick)                                            \
    X(CORE_load_language, void, (int reload), (reload), LANG_load_text)                                                \
    X(CORE_build_menus, void, (const char* file_name), (file_name), MACIBM_build_menus)                                \
    X(MENU_create, void, (int menu, int parent_item, const char* title), (menu, parent_item, title),                   \
      MACIBM_create_menu)                                                                                              \
    X(MENU_append, void, (int menu, int item, int command, const char* text, int plain_text),                          \
      (menu, item, command, text, plain_text), append_menu)                                                            \
    X(CORE_load_background, void, (), (), MACIBM_load_background)                                                      \
    X(CORE_show_alert_box, void,                                                                                       \
      (int return_mode, const char* const passed[4], const char* const shown[4], int code),                            \
      (return_mode, passed, shown, code), ALERT_show_box)                                                              \
    X(UI_open_file_browser, int, (int mode, int kind, char* name, char* path), (mode, kind, name, path), opensave)     \
    X(CORE_refuse_outside_notice, int, (const char* line, const char* detail), (line, detail),                         \
      APPLICATION_refuse_outside_notice)                                                                               \
    X(CORE_peer_input_refused, int, (), (), APPLICATION_peer_input_refused)                                            \
    X(MACIBM_loading_screen, void, (const char* message), (message), LOADING_draw_screen)                              \
    X(CORE_plane_stepped, void, (int plane), (plane), CYCLE_plane_stepped)                                             \
    /* the flight start */                                                                                             \
    X(CORE_init_situation, void, (int code, int sub_mode), (code, sub_mode), FLIGHT_init_situation)                    \
    X(CORE_restart_after_crash, void, (), (), FLIGHT_restart_after_crash)                                              \
    X(CORE_loaded_in_place, void, (float resting_height_before), (resting_height_before), FLIGHT_loaded_in_place)      \
    X(CORE_reset_at_start, void,                                                                                       \
      (int slot, float theta, float psi, float phi, float x, float y, float z, float groundspeed),                     \
      (slot, theta, psi, phi, x, y, z, groundspeed), FLIGHT_reset_at_start)                                            \
    /* the sound and the speech */                                                                                     \
    X(CORE_sound_play, void, (int slot, int looping, float pitch, float level), (slot, looping, pitch, level),         \
      SOUND_play)                                                                                                      \
    X(CORE_sound_stop, void, (int slot), (slot), SOUND_stop)                                                           \
    X(CORE_sound_start_stop_loops, void, (int on), (on), SOUND_start_stop_loops)                                       \
    X(CORE_sound_load_wav, void, (int slot, const char* file_name), (slot, file_name), SOUND_load_wav)                 \
    X(CORE_sound_engine_update, void, (float x, float y, float z), (x, y, z), SOUND_engine_update)                     \
    X(CORE_sound_length_sec, float, (int slot), (slot), SOUND_length_sec)                                              \
    X(CORE_sound_speak, void, (const char* text, int show), (text, show), SOUND_speak)                                 \
    /* the drawing floors */                                                                                           \
    X(CORE_load_aircraft_textures, void, (int reload, int a, int b, int plane), (reload, a, b, plane),                 \
      ACF_load_textures)                                                                                               \
    X(CORE_rebuild_radar_texture, void, (), (), PANEL_radar_texture)                                                   \
    X(CORE_reset_view_effects, void, (), (), VIEW_reset_effects)                                                       \
    X(CORE_instrument_picture, const char*, (int type), (type), PANEL_instrument_picture)                              \
    X(CORE_panel_switches, void, (int command, int item), (command, item), PANEL_switches)                             \
    X(CORE_panel_trim_wheels, void, (int command, int repeat), (command, repeat), PANEL_trim_wheels)                   \
    X(CORE_panel_transponder, void, (int ident_only), (ident_only), PANEL_transponder)                                 \
    X(CORE_panel_gps, void, (int code), (code), PANEL_gps)                                                             \
    X(CORE_panel_clock_timer, int, (int toggle_cmd, int reset_cmd), (toggle_cmd, reset_cmd), PANEL_clock_timer)        \
    X(CORE_panel_rocket_switch, void, (int plane, int type, float d), (plane, type, d), PANEL_rocket_switch)           \
    X(CORE_draw_posed_plane, void, (int n, int full), (n, full), SCENE_draw_posed_plane)                               \
    X(CORE_shift_scene_origin, void, (int mode), (mode), SCENE_shift_origin)                                           \
    /* the flight model's half of the origin shift, asked by the world */                                             \
    X(CORE_shift_flight_origin, void, (int mode), (mode), FLTMOD_shift_origin)                                         \
    X(CORE_carry_flight_over_jump, void, (float old_lat_ref, float old_lon_ref), (old_lat_ref, old_lon_ref),          \
      FLTMOD_carry_over_jump)                                                                                          \
    /* the plug-ins told */                                                                                            \
    X(CORE_plugin_event, int, (int code, float time, int zero, int param, int zero2),                                  \
      (code, time, zero, param, zero2), PLUGIN_call_event_hook)                                                        \
    X(CORE_plugin_plane_path, void, (int slot, const char* file_name, const char* path), (slot, file_name, path),      \
      PLUGIN_call_update_plane_path)                                                                                   \
    X(CORE_plugin_num_planes, int, (int count, int flag), (count, flag), PLUGIN_call_num_planes)                       \
    /* the network's roles and sends */                                                                                \
    X(CORE_net_role_on, int, (int slot), (slot), NET_role_on)                                                          \
    X(CORE_net_send, void, (const char* label, int index, const void* payload, int length, int slot),                  \
      (label, index, payload, length, slot), NET_data_send)                                                            \
    /* the weather's storm tiles, asked by the world's scene build */                                                 \
    X(CORE_storm_grid_tile, void, (int bx, int bz), (bx, bz), ATMO_storm_grid_tile)                                    \
    /* the joystick, polled by the flight model's inputs */                                                           \
    X(CORE_joystick_poll, void,                                                                                        \
      (float* pitch, float* roll, float* heading, float* throttle_1, float* throttle_2, float* left_brake,             \
       float* right_brake, float* prop, float* mixture, float* heat, float* vector, float* sweep, int flying),         \
      (pitch, roll, heading, throttle_1, throttle_2, left_brake, right_brake, prop, mixture, heat, vector, sweep,      \
       flying),                                                                                                        \
      JOY_poll)                                                                                                        \
    /* the navigation databases, searched and listed by the toolkit's name list */                                    \
    X(CORE_nav_find_by_id, int, (const char* id, int kind, int& out_index, float lat, float lon),                      \
      (id, kind, out_index, lat, lon), NAV_find_nearest_by_id)                                                         \
    X(CORE_nav_entry_texts, int, (int airports, int index, char* name, char* id), (airports, index, name, id),         \
      NAV_entry_texts)

// The table: one pointer an entry, empty until the installer runs.
struct core_hooks_table {
#define CORE_HOOK_ENTRY(name, result, parameters, arguments, target) result(*name) parameters = nullptr;
    CORE_HOOKS(CORE_HOOK_ENTRY)
#undef CORE_HOOK_ENTRY
};
extern core_hooks_table core_hooks;

// The name of the first entry left empty, or nullptr when every one is filled.
const char* CORE_hook_left_empty();
// Reports the entry `name` found empty: a debug build names it on the error
// output and stops; a release build goes on.
void CORE_hook_empty(const char* name);

// What an empty entry answers in a release build.
template <class R>
R CORE_hook_none()
{
    if constexpr (!std::is_void_v<R>) return R{};
}
template <>
inline const char* CORE_hook_none<const char*>()
{
    return "";
}

// The calls the lower floors make, each through its entry.
#define CORE_HOOK_CALL(name, result, parameters, arguments, target)                                                   \
    inline result name parameters                                                                                      \
    {                                                                                                                  \
        if (!core_hooks.name) {                                                                                        \
            CORE_hook_empty(#name);                                                                                    \
            return CORE_hook_none<result>();                                                                           \
        }                                                                                                              \
        return core_hooks.name arguments;                                                                              \
    }
CORE_HOOKS(CORE_HOOK_CALL)
#undef CORE_HOOK_CALL
