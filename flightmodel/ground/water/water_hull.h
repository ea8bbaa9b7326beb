// The water's force on the bottom of a float or hull: buoyancy, the damping
// of its heave and pitch, its planing lift and drag, the water across it and
// its skin friction, panel by panel (each term in its own file:
// flightmodel/ground/water/water_hull_terms.h).
//
// Reads: flt[0] position, velocity, body rates, heading, the pitch's sine and
// cosine, m_total; pln[0] body points and arms; sim_physics.rho_water; the
// waves (flightmodel/ground/water/waves.h).
// Writes: flt[0] gear force sums and moments.
#pragma once

// The first and last points around a body's ring whose panels the water
// meets: those along its bottom, away from the ring's ends.
int HULL_first_wet_point(int part);
int HULL_last_wet_point(int part);

// The length of a body from its first station to its last, at point k of
// each (m).
float HULL_length(int part, int k);

// The share (0..1) of a float's buoyancy that drags, by its speed through the
// water (m/s) and its length (m): none at a walking pace, all on the step.
float HULL_drag_share_of_buoyancy(float speed, float length_m);

// Where a body's bottom meets the water now, found once for all its panels.
struct planing_bottom {
    float lead_z;   // body z (m, from the part's arm) of the foremost wet point of the keel
    float beam;     // the body's widest (m)
    float step_z;       // body z of the aft end of the keel's deepest run: the step
    float step_depth;   // how deep the step lies under the water (m)
};
planing_bottom HULL_planing_bottom(int part);

// The water's force on panel (part, section, point) of the user's plane
// whose centre is (x, y, z) in body axes, its body's bottom as `bottom`
// finds it: added at the centre to the gear sums. Returns 1 when the panel
// is in the water, else 0 and nothing is added. Part, section and point
// outside the body arrays (the point needs both neighbours) give 0.
int HULL_panel_forces(int part, int section, int point, float x, float y, float z, const planing_bottom& bottom);

// The plane's motion over the drift of the water at the surface (m/s): in
// local x and z, and along and across its heading (across: to the right).
struct motion_over_drift {
    float vx, vz, ahead, across;
};
motion_over_drift HULL_motion_over_drift();

// The side force of body `part` as a keel moving along at an angle through
// the water, by the slender-body theory of wings of small span: where its
// draft grows along the flow, at its entry, added at its keel there to the
// gear sums; its bottom as `bottom` finds it.
void HULL_keel_lift(int part, const planing_bottom& bottom);

// Where strip s of body `part` (between its stations s and s + 1) meets the
// water at its keel: the keel's place (body axes, m) and the strip's length,
// how fast the keel sinks and heaves into the water (m/s, as a panel's
// damping and slam take them), the wetted width and how fast it grows with
// the depth (a side past its widest wets no more width: the flow leaves it
// at the chine). Found once a step for both the added mass and the slam.
struct strip_wetting {
    float x = 0.0f, y = 0.0f, z = 0.0f, length = 0.0f;
    float sinking = 0.0f, heave = 0.0f;
    float width = 0.0f, widening = 0.0f;
    bool wet = false;   // the keel under the water and the ring not yet under it
};
strip_wetting HULL_strip_wetting(int part, int section, const planing_bottom& bottom);

// The slam of a strip as HULL_strip_wetting found it, as its bottom enters
// the water: the impact of the width it newly wets, at its keel; none on the
// way out, or once the water stands over its widest. The theory of a vee or
// round bottom's impact on the water puts the slam there alone: taken on
// every wetted panel however deep, it met the floats running into the first
// start's sea with ten times the plane's weight, and threw the plane off the
// crests below its flying speed. `share`: the plane's mass over its own and
// the water's moving with its wet bottoms (HULL_strip_added_mass), which
// take the rest of the jolt.
void HULL_strip_slam(const strip_wetting& strip, float share);

// The mass of the water moving with a strip as it heaves (kg): a flat
// plate's, rho pi W^2 / 8 a metre at its wetted width W.
float HULL_strip_added_mass(const strip_wetting& strip);

// The same, the body's bottom found for the one panel.
int FM_water_forces(int part, int section, int point, float x, float y, float z);
