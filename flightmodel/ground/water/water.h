// The water under the user's plane: whether there is water under it, the
// surface its height is measured to, where a start sets it down on the waves,
// how much of a body stands out of the water; and the build-up's water stages
// (the floats and hulls in the water with the water rudder and the splash,
// and a water bomber's scoop).
//
// Reads: the waves (flightmodel/ground/water/waves.h) and the hulls' water forces
// (flightmodel/ground/water/water_hull.h); flt[0] position, velocity, heading,
// attitude, cell hint, y_agl, groundspeed, m_jettison, water_drop_on; pln[0]
// bodies, wings, engines, water rudder, water-bomber values; the land-use
// grid, the surface state, terrain_height_m; sim_joystick (the rudder
// input), sim_cockpit_switches.water_scoop_on; the frame clock and the step
// record.
// Writes: flt[0] gear force sums and moments, onground_any/all, m_jettison,
// water_drop_on, faxil_aero; the step record's contact; ground_state's water
// sound time.
#pragma once

#include <cstdint>

// Where the user's aircraft, set down at the local point (x, z) over a
// terrain mesh at `mesh_y` (as WATER_still_level takes it), heading `psi`
// (deg) and level, rests on the waves there now: its centre of gravity's
// local y, the keel of its lowest body (its floats or hull) on the mean
// wavy surface under it (a straight line fitted along the keel) and sunk to
// carry its greatest weight, and that surface's slope along the heading
// (deg, rising ahead positive). An aircraft not built to alight on the
// water, or without bodies: the file's resting height over the surface at
// the point, level.
void WATER_rest_on_waves(float x, float z, float mesh_y, float psi, float* cg_y, float* slope_deg);

// Local y of the surface under the user's plane that its height above the
// ground is measured to: over water (the water stage's test: water land use
// in its cell, no runway, deck or flat top) the water's wavy surface at the
// plane, elsewhere terrain_height_m. Reads flt[0] position and cell, the
// surface state and terrain_height_m.
float WATER_surface_under_plane();

// Whether the user's aircraft is built to alight on the water: it has a
// water rudder, as float planes and flying boats have. For any other
// aircraft meeting the water is a ditching.
bool WATER_aircraft_alights_on_water();

// Whether the plane's terrain cell is water at all four of its corners: open
// water. A cell with land at a corner (its water stage still runs, its
// water taken at the ground's height) may be a runway's grass by the shore,
// not a sea to ditch in.
bool WATER_open_water_under_plane();

// The share (0..1) of body `part`'s height that stands above the water at
// its aerodynamic centre: 1 away from the water. The air pushes only on what
// is out of the water: a float lying half under the surface had the air on
// its whole side, and the wind turned the float plane across it.
float WATER_share_in_air(int part);

// 1 when the terrain cell under the plane or a neighbour is water (land-use
// code 14 or 15) and no runway, deck or flat surface is under it.
int GROUND_over_water();

// Water forces on the hulls and floats, and the water rudder (stage 17).
// Returns the bodies in the water: bit b - PART_BODY_FIRST for body b.
uint32_t FM_water_contact();

// Water scooping and dumping of a water bomber (stage 19).
void FM_water_scoop();
