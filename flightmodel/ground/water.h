// Water: the height of the wavy water surface, and the force of the water on
// one panel of a float or hull (buoyancy, damping, planing and side force).
//
// Reads: sim_weather wave_amplitude, wave_length, wave_speed, wave_dir;
// sim_time.total_running_time_sec; water_level_m (the still water at the
// origin, curving down with the planet away from it) and the planet's radius;
// terrain_height_m (the mesh under the plane: a lake's surface);
// sim_physics.rho_water; the degree sine and cosine tables; flt[0] position,
// velocity, body rates, heading, attitude sines and cosines, m_total; pln[0]
// body points.
// Writes: flt[0] gear force sums and moments.
#pragma once

// Local y of the still water at the local point (x, z) whose terrain mesh lies
// at `mesh_y`: the sea's level, curving down with the planet away from the
// origin, or the mesh where it lies higher, as a lake above the sea does (its
// surface is drawn at its own height, and the ground contact is off over water).
float WATER_still_level(float x, float z, float mesh_y);

// Height of the water surface at the local point (x, z) now, for still water
// at height y: y itself when the waves are below 0.1 ft or their length is not
// above 0.
float WAVE_height(float x, float y, float z);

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

// The water's force on panel (part, section, point) of the user's plane, whose
// centre is (x, y, z) in body axes; added at the centre to the gear sums.
// Returns 1 when the panel is in the water, else 0 and nothing is added.
// Part, section and point outside the body arrays (the point needs both
// neighbours) give 0.
int FM_water_forces(int part, int section, int point, float x, float y, float z);
