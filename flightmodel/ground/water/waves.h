// The sea: its still level, the height of its waves, and the water under
// them (its orbits, its pressure and its drift) at a point and a moment.
// Nothing here knows of an aircraft: the scene draws the same surface the
// floats meet.
//
// Reads: sim_weather wave_amplitude, wave_length, wave_speed, wave_dir;
// sim_time.total_running_time_sec; water_level_m (the still water at the
// origin, curving down with the planet away from it) and the planet's radius;
// terrain_height_m (the mesh under the plane: a lake's surface); the degree
// sine and cosine tables.
// Writes: nothing.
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

// The height (local y) of the water's wavy surface over the local point x,
// z, its still water taken over the terrain mesh under the plane.
float WAVE_surface_at(float x, float z);

// The water at a point under the waves: how deep it lies under the wavy
// surface (m), the depth whose still-water pressure it meets, and the
// water's own velocity there (local axes, m/s).
struct water_point {
    float depth, pressure_depth;
    float vx, vy, vz;
    // How fast the surface over the point rises where it stands (m/s), and
    // its slope in local x and z.
    float rise, slope_x, slope_z;
};

// The water at the local point (x, y, z), for linear waves on deep water
// (see waves.cpp); only its depth is set for a point above the surface.
water_point WAVE_water_at(float x, float y, float z);

// The mean drift of the water `depth` m below the surface of the waves, in
// local x and z (m/s).
void WAVE_drift(float depth, float* ux, float* uz);
