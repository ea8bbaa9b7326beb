// The terms of the water's force on a float's or hull's panel
// (HULL_panel_forces, flightmodel/ground/water/water_hull.h), each in its own
// file: where the panel lies in the water and how it moves through it
// (water_hull.cpp), its planing lift (water_hull_planing.cpp), the damping
// of its sinking and its drag (water_hull_drag.cpp); beside them the slam
// of a strip entering the water (water_hull_slam.cpp) and the side force of
// a body as a keel (water_hull_keel.cpp).
//
// Reads and writes: as flightmodel/ground/water/water_hull.h says; the terms
// themselves write nothing.
#pragma once

#include "flightmodel/ground/water/water_hull.h"
#include "flightmodel/ground/water/waves.h"

// The speed at which the quadratic damping of a float's bottom equals the
// damping by the waves it makes and the eddies it sheds at its chines as it
// heaves and pitches (m/s). Floats are strongly damped in the water: with
// this a float plane's free pitching on still water dies within a swing.
constexpr float WAVE_MAKING_DAMPING_MPS = 3.0f;

// A bottom facing the flow steeper than this (a float's bow, raised far)
// ploughs rather than planes: its lift and drag are those of this trim.
constexpr float PLANING_STEEPEST_DEG = 20.0f;

// The keel of station s of body p (its ring's lowest point) and how deep it
// lies under the water's surface there (m, less than 0 above it).
struct keel_point {
    int k;
    float depth;
};
keel_point HULL_station_keel(int p, int s);

// The height of the ring of station s over its point k (m, body axes).
float HULL_ring_height_over(int p, int s, int k);

// The point at body arm (x, y, z) of the user's plane in the water.
struct point_motion {
    water_point water;   // the water there
    float vx, vz;        // the point's velocity over the ground in local x and z (m/s)
    // How fast the point sinks into the water (m/s): the surface rising over
    // it along its path, less its own climb. A float riding a wave's face at
    // the wave's speed keeps its depth, though its water flows up or down
    // past it; taken from the water's own up-and-down, the damping held such
    // a float's bow down with its whole weight and nosed the plane over. The
    // surface rises along the path at k |U - c| times the wave's height, the
    // float meeting the waves at that frequency; above the waves' own (the
    // float overtaking them at more than twice their speed, or running into
    // them) the waves a heaving float makes carry less of its motion away,
    // as the damping of a heaving body falls at high frequencies: the
    // surface's part counts no faster than the water's own rise. Counted
    // whole, running at 35 kt over the backs of the first start's waves
    // ahead it pushed the floats up with twice the plane's weight.
    float sinking;
    // How fast it moves down against the water under it (m/s): the water's
    // own rise there less its own climb, without what the sinking owes to
    // running over the surface's slope. Running up a wave's face the
    // bottom finds the water standing higher over it (its buoyancy and its
    // wetted length take that), not coming at it faster: the water meets
    // the bottom, and the bottom strikes the water, with this speed.
    float heave;
};
point_motion HULL_point_in_water(float x, float y, float z);

// How fast the point runs ahead through the water, along the heading (m/s).
float HULL_ahead_through_water(const point_motion& m);

// How deep under the surface the hollow lies that the forebody of body p
// leaves behind its step, under the part of its keel (at ring point k) from
// z0 to z1 running `ahead` m/s through the water: none ahead of the step,
// and none going astern (the water closes behind the step as round the bow).
float HULL_hollow_under(int p, int k, float z0, float z1, float ahead, const planing_bottom& bottom);

// The angle (deg) at which the water meets a bottom trimmed at `trim_deg` to
// the flow it runs along at `lengthwise` m/s while moving down against the
// water at `down` m/s: atan(down / lengthwise) more than its trim, held
// between 0 and PLANING_STEEPEST_DEG.
float HULL_flow_angle_deg(float trim_deg, float down, float lengthwise);

// The planing lift of a panel (N, square to the bottom), and its lift per
// degree of flow angle to the power 1.1, which the damping of its sinking
// measures itself against.
struct panel_planing {
    float per_deg;
    float lift;
};
// The panel of width `w` (m, either sign) between stations `z0` and `z1`
// (body z, m) of the bottom `bottom`, trimmed at `trim_deg` to the flow
// along it at `lengthwise` m/s and moving down against the water at `heave`
// m/s; `afloat` 1 where the panel is in the water, 0 over the hollow behind
// the step.
panel_planing HULL_panel_planing(const planing_bottom& bottom, float z0, float z1, float w, float trim_deg, float heave,
                                 float lengthwise, float afloat);

// The damping of a panel of plan area `plan_area` (m^2) sinking into the
// water at `sinking` m/s (N, up; down while it rises out of it), beyond the
// planing lift it gains by meeting the water the steeper (`per_deg`, as
// HULL_panel_planing gives it, at its trim `trim_deg` and its speed along
// the body `lengthwise`); `on_step` the share of its float's buoyancy that
// drags (HULL_drag_share_of_buoyancy), by which air vents a rising bottom.
float HULL_sinking_damping(float sinking, float plan_area, float per_deg, float trim_deg, float lengthwise,
                           float on_step);

// The cross-flow drag of a panel of body p across the heading (N, to the
// right): `l` the panel's length along the flow (m), `depth` its depth under
// the water (m), `across` its speed through the water across the heading
// (m/s, to the right).
float HULL_cross_flow_side(int p, float l, float depth, float across);

// The skin friction of panel (p, s, k) along its track through the water
// (N): its wetted surface, its length along the body `dZ` (m) times its
// wetted girth at `depth` (m), `afloat` 1 in the water and 0 over the
// hollow, at `flow` m/s through the water along a body `length_m` long.
float HULL_skin_friction_drag(int p, int s, int k, float afloat, float dZ, float depth, float flow, float length_m);

// The pressure drag of what presses on a panel's bottom (N, along its track
// through the water): its planing lift `planing`, and on the step (by the
// share `on_step`) all the water's push `pressing` on it, at its trim
// `trim_deg` to the flow.
float HULL_pressure_drag(float planing, float pressing, float on_step, float trim_deg);
