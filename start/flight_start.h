// Flight starts: place the user's plane for a situation and reset it for a
// fresh flight, and place any plane slot at a start point.
//
// Reads: the airport table and the start selection; the start-position block
// (situation_start_state); pln[0] (and pln[1] for the second aircraft of the
// special situations); the preferences startup_on_ramp and startup_running,
// sim_time.backwards; the ship, fire, object and terrain grid tables; the
// scenery area bounds; the multiplayer peer state; the situation aircraft
// paths and start values; sim_weather.speed_of_sound_ms.
// Writes: flt[0] (cleared and rebuilt), flt[n] for a reset slot, pln[n] gear
// deployment; the replay ring (cleared unless the code keeps it); the cockpit
// switches, autopilot, radios and warning words of a fresh start; the launch
// flags; the flight plan, ATC callsign and plan values (the whole ATC state
// block, or only its window, request and plan flags: see
// FLIGHT_init_situation); lat_ref/lon_ref and
// the start selection; the local time and the flight clocks; view_type
// through the view command; the traffic's airport and runway (chosen anew
// for the new place).
#pragma once

#include <cstdint>

#include "aircraft/situation_start.h"

// The navaid chosen for a navaid start (index into the navaid table, -1 none).
extern int32_t chosen_navaid;

// Hold flags of the special situations; the space key releases them one by
// one: the carried-under-the-mother-ship flag, then the hooked tow rope, then
// the hooked winch cable (all three are launch flags).
extern int32_t& situation_hold_a;
extern int32_t& situation_hold_b;
extern int32_t& situation_hold_c;

// Starts a flight of the user's plane for a situation code and sub-mode (see
// the codes above; codes outside the table keep the plane where it is and
// only reset it). A special situation that finds no place, or an airport start
// with no airport to start at, shows a notice and leaves the plane as it was.
// Every start closes the ATC window and ends the pending request and the
// flight plan. A start at the airport of the start before, with the same
// aircraft, keeps the rest of the ATC state block (the plan form's
// destination and altitudes), and so does a start that keeps the position;
// every other start (another airport, a new aircraft, a place away from the
// airports, the restart after a crash) zeroes the whole block.
void FLIGHT_init_situation(int code, int sub_mode);
// The restart after a crash: the runway start of the selected airport, with
// nothing of the crashed flight's ATC kept.
void FLIGHT_restart_after_crash();

// The start-position block's latitude and longitude as the position starts
// (203, 800) take them: within the planet, a value that is not a number
// counting as 0. Those starts move the scenery there before they place the plane.
void FLIGHT_block_latlon(float& lat, float& lon);

// The user's plane with a newly loaded aircraft in the place of the last,
// whose resting height over the surface was `resting_height_before` (m): its
// engines set as a start at its speed sets them, running if the last one's
// ran (the last one's propeller speeds and pitches are not the new one's),
// and standing where the last one rested, set at its own resting height and
// down where its gear's springs carry its weight.
void FLIGHT_loaded_in_place(float resting_height_before);

// The trims a standing start leaves the user's plane: the elevator's that
// holds it at full power, at the flaps and weight it has, at its climb speed
// (1.3 times its stall speed there; with more than one engine no slower than
// its blue line, or without one V2 + 20 kt), or afloat on a float plane at
// its lift-off speed (1.1 times), sought clear of the surface; aileron and rudder
// at neutral (all three at neutral for a rotorcraft and for an aircraft
// without engines).
void FLIGHT_take_off_trim();

// Puts plane slot `slot` (loading an aircraft first when it has none) at the
// local point (x, y, z) with the attitude in degrees and the ground speed in
// m/s, with a fresh flight-model record, engines running and the gear by type.
// A slot outside 0..9 does nothing.
void FLIGHT_reset_at_start(int slot, float theta, float psi, float phi, float x, float y, float z, float groundspeed);
