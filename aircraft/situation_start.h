// Where and how the next flight starts: the situation codes a start is asked
// for, the start-position block and the operator panel's altitude and speed,
// and the airport surface the last start stood the plane on. The flight
// start (start/) reads and writes them; the floors below it fill or read
// them, and ask for a start through the hook table (core/hooks.h).
//
// The start-position block: where and how the next flight starts. The map
// placement, the navaid and random-start commands, the situation and movie
// files (through the preference reader) and the network fill it before they
// start a flight; codes 800 and 203 place the plane at its position, heading
// and speed, and codes 203 and 206 also restore its controls, fuel, masses,
// engine settings and failure states.
#pragma once

#include <cstdint>

#include "core/failure_slots.h"

// Situation codes (first argument of FLIGHT_init_situation) and the sub-modes
// of the airport start.
constexpr int SIT_AIRPORT = 408;
constexpr int SIT_RAMP = 400;            // sub-modes of SIT_AIRPORT
constexpr int SIT_RUNWAY = 401;
constexpr int SIT_APPROACH_3NM = 402;
constexpr int SIT_APPROACH_10NM = 403;
constexpr int SIT_FROM_BLOCK = 203;      // the block's position, controls, fuel and failures
constexpr int SIT_KEEP_POSITION = 206;   // stays put, keeps the replay ring, restores the block's controls
constexpr int SIT_IN_FLIGHT = 800;       // the block's position, heading and speed
constexpr int SIT_AT_STALL_MARGIN = 1;   // sub-mode of SIT_IN_FLIGHT: 1.3 x stall speed indicated, not the block's speed
constexpr int SIT_NAVAID_START = 2;      // sub-mode of SIT_IN_FLIGHT: the block's speed, no slower than 1.3 x stall speed
constexpr int SIT_NEAREST_RUNWAY_FIRST = 2800;   // 2800..2803: nearest runway of a type
constexpr int SIT_NEAREST_RUNWAY_LAST = 2803;
constexpr int SIT_CATAPULT = 2804;
constexpr int SIT_OPEN_WATER = 2805;
constexpr int SIT_FORMATION = 3000;
constexpr int SIT_AERO_TOW = 3001;
constexpr int SIT_WINCH = 3002;
constexpr int SIT_REFUEL_A = 3003;
constexpr int SIT_REFUEL_B = 3004;
constexpr int SIT_MOTHER_SHIP = 3005;
constexpr int SIT_ROOFTOP = 3200;
constexpr int SIT_CARRIER_APPROACH = 3201;
constexpr int SIT_FRIGATE_APPROACH = 3202;
constexpr int SIT_PLATFORM_1 = 3203;
constexpr int SIT_PLATFORM_2 = 3204;
constexpr int SIT_FOREST_FIRE = 3205;
constexpr int SIT_SHUTTLE_FIRST = 3207;  // 3207..3210: four energy states
constexpr int SIT_SHUTTLE_LAST = 3210;

constexpr int SITUATION_ENGINES = 8;
constexpr int SITUATION_FAILURE_SLOTS = FAILURE_SLOTS;

struct situation_start_record {
    // Position (sim/flightmodel/position/).
    float latitude;
    float longitude;
    float elevation;          // m above sea level (situation files store the plane's local y here)
    float psi;                // heading, degrees true
    float groundspeed;        // m/s
    // Controls (sim/flightmodel/controls/).
    float flaprat;
    float flaprqst;
    float elv_trim;
    float rud_trim;
    float ail_trim;
    // Weights (sim/flightmodel/weight/).
    float m_fuel1;
    float m_fuel2;
    float m_fuel3;
    float m_jettison;
    float m_fixed;
    // Engines.
    int32_t ignition_on[SITUATION_ENGINES];
    float ENGN_thro[SITUATION_ENGINES];
    float ENGN_prop[SITUATION_ENGINES];
    float POINT_pitch_deg[SITUATION_ENGINES];
    float ENGN_mixt[SITUATION_ENGINES];
    float POINT_tacrad[SITUATION_ENGINES];   // the one stored engine speed, rad/s
    // Failure states (0..6) and the failure times beside them.
    int32_t failures[SITUATION_FAILURE_SLOTS];
    float failure_param[SITUATION_FAILURE_SLOTS];
};

extern situation_start_record situation_start_state;

// Height (local y, m) of the airport surface under the plane of a ground
// start, and whether it is valid (cleared by every start).
extern float airport_surface_height_m;
extern int32_t airport_surface_valid;

// Altitude (m) and speed (m/s) edited on the operator panel and used by the
// special situations.
extern float situation_altitude;
extern float situation_speed;
