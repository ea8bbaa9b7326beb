// Situation codes: the first argument of a flight start (the hook
// CORE_init_situation, FLIGHT_init_situation), and the sub-modes of the
// airport start and the start in flight. Every caller names them from here.
#pragma once

constexpr int SIT_AIRPORT = 408;
constexpr int SIT_RAMP = 400;            // sub-modes of SIT_AIRPORT
constexpr int SIT_RUNWAY = 401;
constexpr int SIT_APPROACH_3NM = 402;
constexpr int SIT_APPROACH_10NM = 403;
constexpr int SIT_AFLOAT = 404;          // the runway start of a plane without wheels, afloat (chosen by the start)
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
