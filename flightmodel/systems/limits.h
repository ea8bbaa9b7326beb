// Limits, frame-rate guard and crash of the user's plane (stage 13, the last
// of the systems step): over-g and overspeed flags that fail the parts they
// break; the visibility shortened or lengthened to keep the frame rate up and
// a one-time warning when it stays too low; the crash, which either holds the
// plane or plays the crash, shows the advisories that explain it and restarts the flight.
//
// Reads: flt[0] g load, airspeed, flap request, position, attitude and
// vertical speed, its terrain cell, the step record (whether the frame's
// steps met the surface, the water among it, and the speed they met it
// with), whether the aircraft alights on water, the land-use grid, terrain_height_m, the carrier and
// airport-surface flags, the aircraft limits, the warning preferences, the
// frame period and its goal, the network roles, the open menu, the ice,
// carburettor ice and failure table.
// Writes: the exceedance flags and failure slots, visibility_framerate_ratio,
// crash_hold_until, flt[0] local velocity (held), the flight (restarted).
#pragma once

#include <cstdint>

// What met its limit when the over-g flag was set, for the crash's box.
constexpr int32_t OVER_G_NONE = 0;     // the flag set from outside
constexpr int32_t OVER_G_WINGS = 1;    // the load the air and the engines put on it
constexpr int32_t OVER_G_FLOATS = 2;   // the water's load on the floats or hull
constexpr int32_t OVER_G_WHEELS = 3;   // the sink the wheels met the ground with

struct limits_state {
    int32_t slow_seconds = 0;
    int32_t framerate_warned = 0;
    bool crash_speed_set = false;
    float crash_vertical_speed = 0.0f;   // m/s, set on the first pass
    int32_t over_g_cause = OVER_G_NONE;
    bool water_load_said = false;        // the water's load past the floats' limit, said for this stay on the water
};
extern limits_state limits;
void LIMITS_reset();

// The first UI text entry of each crash advisory; each takes consecutive
// entries, one a line (3, 3, 4, 2, 2, 2, 3, 2, 2 and 2 lines in this order).
constexpr int CRASH_TEXT_AIRFRAME_ICE = 740;
constexpr int CRASH_TEXT_CARBURETTOR_ICE = 743;
constexpr int CRASH_TEXT_VACUUM = 746;
constexpr int CRASH_TEXT_OVER_G = 750;
constexpr int CRASH_TEXT_OVER_VNE = 752;
constexpr int CRASH_TEXT_OVER_VFE = 754;
// An aircraft not built to alight on water that met it (a ditching).
constexpr int CRASH_TEXT_DITCHED = 756;
// The over-g box when the floats, or the wheels, met their limit.
constexpr int CRASH_TEXT_OVER_G_FLOATS = 759;
constexpr int CRASH_TEXT_OVER_G_WHEELS = 761;
// An aircraft rolled onto its side or back on the surface (a float plane capsized).
constexpr int CRASH_TEXT_ROLLED_OVER = 763;

// Seconds the crash waits (wall clock) before it explains and restarts.
constexpr double CRASH_WAIT_SEC = 4.0;

// Stage 13.
void SYSTEMS_limits_and_crash();
void LIMITS_exceedances();
void LIMITS_frame_rate_guard();
// 1 when this frame is a crash (the hold or restart has been done).
int LIMITS_crash();
// Water under any corner of the plane's terrain cell (the land-use grid).
bool LIMITS_over_water();
