// The flight model's half of the origin shift: when the loaded area moves by
// one whole degree, the flight model's records held in the local frame are
// carried over to the new frame with the world (world/origin_shift.h), which
// reaches this half through the ways up CORE_shift_flight_origin and
// CORE_carry_flight_over_jump (core/hooks.h).
//
// Reads: lat_ref, lon_ref and the planet (the new origin), the terrain
// grid's extent, the plug-ins' count of planes in play. Writes: the planes in
// play (terrain cell, position, velocity, heading and attitude), the replay
// ring, the weapons in flight and released, the storm grid.
#pragma once

// Carries the flight model's records over for mode 2 (one degree west), 3
// (east), 4 (north) or 5 (south); any other mode does nothing.
void FLTMOD_shift_origin(int mode);
// After a jump of the corner from (old_lat_ref, old_lon_ref) to the current
// one: the planes in play (position, velocity and heading) and the weapons
// are carried over. A corner that is no number carries nothing.
void FLTMOD_carry_over_jump(float old_lat_ref, float old_lon_ref);
