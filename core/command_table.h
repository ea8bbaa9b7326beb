// The numeric commands by name: every user action that is more than a value
// change reaches the program as one number (the menus, the key table, the
// Ctrl keys, the joystick buttons, the serial console, the operator panel,
// the network, the plug-ins). Each command has a row in one table with its
// name, the screen it opens and the classes of what it sets off; the rules
// for commands that do not come from this machine's user (a plug-in's own
// thread, another copy on the network) read those classes, never the numbers.
// Code that runs or compares a command uses these names.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/app_mode.h"
#include "core/views.h"

// What a command (or a published value, or a key) sets off that an outside
// source may not ask for at will: each stops the flight or writes to the disk.
enum command_action : uint8_t {
    ACTION_starts_flight,    // a start, a situation, an aircraft loaded
    ACTION_rebuilds_scene,   // the scenery built anew (a planet switch)
    ACTION_writes_files,     // a file written (a situation, a movie, a report)
    ACTION_opens_screen,     // a screen, a box, a notice or the file browser
    ACTION_screenshot,
    ACTION_COUNT   // not an action
};
constexpr uint8_t action_bit(command_action a) { return static_cast<uint8_t>(1u << a); }
constexpr uint8_t STARTS_FLIGHT = action_bit(ACTION_starts_flight), REBUILDS_SCENE = action_bit(ACTION_rebuilds_scene),
                  WRITES_FILES = action_bit(ACTION_writes_files), OPENS_SCREEN = action_bit(ACTION_opens_screen),
                  SCREENSHOT = action_bit(ACTION_screenshot);

constexpr int32_t COMMAND_ABOUT = 0;
constexpr int32_t COMMAND_CREDITS = 1;
constexpr int32_t COMMAND_OPEN_AIRCRAFT = 200;
constexpr int32_t COMMAND_SAVE_SITUATION = 202;
constexpr int32_t COMMAND_OPEN_SITUATION = 203;
constexpr int32_t COMMAND_SAVE_MOVIE = 205;
constexpr int32_t COMMAND_OPEN_MOVIE = 206;
constexpr int32_t COMMAND_QUIT = 208;
constexpr int32_t COMMAND_AIRPORT_LIST = 408;
constexpr int32_t COMMAND_RANDOM_START = 414;
constexpr int32_t COMMAND_PLANET_EARTH = 416;
constexpr int32_t COMMAND_PLANET_MARS = 417;
constexpr int32_t COMMAND_NETWORK_SCREEN = 600;
constexpr int32_t COMMAND_JOYSTICK_SCREEN = 601;
constexpr int32_t COMMAND_SOUND_SCREEN = 603;
constexpr int32_t COMMAND_RENDERING_SCREEN = 604;
constexpr int32_t COMMAND_MOVIE_SCREEN = 605;
constexpr int32_t COMMAND_WEATHER_SCREEN = 607;
constexpr int32_t COMMAND_DATE_TIME_SCREEN = 608;
constexpr int32_t COMMAND_WEIGHT_FUEL_SCREEN = 610;
constexpr int32_t COMMAND_FAILURES_SCREEN = 611;
constexpr int32_t COMMAND_OPERATION_SCREEN = 613;
constexpr int32_t COMMAND_AIRCRAFT_PATHS_SCREEN = 614;
constexpr int32_t COMMAND_START_SCREEN = 616;
constexpr int32_t COMMAND_OPERATOR_PANEL = 800;
constexpr int32_t COMMAND_FLIGHT_PATH_3D = 801;
constexpr int32_t COMMAND_GLOBE = 802;
constexpr int32_t COMMAND_OPERATOR_STATION = 803;
constexpr int32_t COMMAND_DATA_GRAPH = 805;   // the network screen when nothing is graphed
constexpr int32_t COMMAND_LOGBOOK = 807;
// 1000..1024: the views (core/views.h), each command the view of its number.
constexpr int32_t COMMAND_ZOOM_OUT = 1026;
constexpr int32_t COMMAND_ZOOM_IN = 1027;
constexpr int32_t COMMAND_TRANSPARENT_PANEL = 1029;
constexpr int32_t COMMAND_SMOKE = 1030;
constexpr int32_t COMMAND_REPLAY = 1031;
constexpr int32_t COMMAND_SHOW_PATH = 1032;
constexpr int32_t COMMAND_CLEAR_REPLAY = 1034;
constexpr int32_t COMMAND_FOLLOW_WEAPON = 1036;
constexpr int32_t COMMAND_TEXT_PAGES = 1200;
constexpr int32_t COMMAND_VISIBILITY_LEVEL = 1202;
constexpr int32_t COMMAND_DATA_TO_FILE = 1203;   // the flight model's state to ORVELL.OUT
constexpr int32_t COMMAND_SCREENSHOT = 1205;
constexpr int32_t COMMAND_CLICK_SPOTS = 1206;
constexpr int32_t COMMAND_OPEN_TEXT_FILE = 1208;
constexpr int32_t COMMAND_SHOW_TEXT_FILE = 1209;
constexpr int32_t COMMAND_OPEN_CHECKLIST = 1211;
constexpr int32_t COMMAND_SHOW_CHECKLIST = 1212;
constexpr int32_t COMMAND_AUTO_FLIGHT = 1214;
constexpr int32_t COMMAND_AUTO_VIEW_CYCLE = 1215;
constexpr int32_t COMMAND_PITCH_STABILITY_TEST = 1217;
constexpr int32_t COMMAND_HEADING_STABILITY_TEST = 1218;
constexpr int32_t COMMAND_PLANET_SCREEN = 1220;
constexpr int32_t COMMAND_PRESET_FLIGHT_A = 1231;   // Ctrl+9
constexpr int32_t COMMAND_PRESET_FLIGHT_B = 1232;   // Ctrl+0
// Ranges: the entry of a list is the command less the first.
constexpr int32_t COMMAND_AIRPORT_MAP_FIRST = 1400;   // 1400 + n: the map of local airport n
constexpr int32_t COMMAND_AIRPORT_MAP_LAST = 1599;
constexpr int32_t COMMAND_VOR_START_FIRST = 2400;     // 2400 + n, 2600 + n: the navaid start lists
constexpr int32_t COMMAND_NDB_START_FIRST = 2600;
constexpr int32_t COMMAND_NAVAID_START_LAST = 2799;
constexpr int32_t COMMAND_SPECIAL_START_FIRST = 2800;   // 2800..2805: the special starts
constexpr int32_t COMMAND_SPECIAL_START_LAST = 2805;
constexpr int32_t COMMAND_FORMATION_FIRST = 3000;       // 3000..3005: formation and towing
constexpr int32_t COMMAND_FORMATION_LAST = 3005;
constexpr int32_t COMMAND_SPECIAL_APPROACH_FIRST = 3200;   // 3200..3210 (3206 starts nothing)
constexpr int32_t COMMAND_SPECIAL_APPROACH_LAST = 3210;
constexpr int32_t COMMAND_AIRPORT_START_FIRST = 4000;   // the airport start choices (start, runway, approaches)
constexpr int32_t COMMAND_AIRPORT_START_LAST = 163999;

struct command_row {
    int32_t first, last;   // the commands of the row
    const char* name;
    uint8_t actions;       // bits of command_action
    int32_t screen;        // the screen it opens (MODE_FLYING: none)
};
extern const command_row COMMAND_table[];
extern const size_t COMMAND_ROWS;

// The row of `command`; null for a number no command has (it does nothing).
const command_row* COMMAND_row_of(int32_t command);
// The bits of command_action of what `command` sets off (0 without a row).
unsigned COMMAND_actions(int32_t command);
// The screen `command` opens: MODE_FLYING for none (and without a row).
int32_t COMMAND_screen(int32_t command);
