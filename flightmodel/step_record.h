// The integration's step as the stages of the force build-up see it. A frame
// of the user's plane is integrated in several steps (two in the air, more
// in contact with the ground or water); the frame period keeps meaning the
// whole frame, and a stage reads the length of the step it runs in here.
// What must happen once a frame (scrape dust, sounds) asks whether the step
// is the frame's first or last; what the frame met in its steps (the worst
// sink at a contact, whether anything touched the surface) is gathered here
// for what is judged once a frame after the integration (the crash check,
// the touchdown sounds).
//
// Written by the integration (derived data) for each step; read by the
// build-up's stages, the crash check and the plane step's effects.
// The start's trim writes it too, for its trials' own step. Outside both (a
// test that runs the build-up alone) the record says "the whole frame, one
// step". The control step, which runs before the integration, hands the
// build-up its demands for the frame here too (the integration keeps them).
#pragma once

// What the control step asks of the force build-up for the frame.
struct fm_control_demand {
    // On a coupled landing's rollout the autopilot's rudder input steers the
    // nose wheel, whatever the input chain (pedals or none) has it steer by.
    bool rudder_steers_nose_wheel = false;
};

struct fm_step_record {
    float dt_sec = 0.0f;        // length of this step; 0: the whole frame (the frame period)
    int index = 0, count = 1;   // this step's number in the frame (0..count-1) and how many it runs
    bool held = false;          // the plane is held where it crashed
    // Gathered over the frame's steps: whether any point of the plane (a
    // wheel, a skid, a body, a float, a wing tip, a propeller) met the ground
    // or the water, and the most downward vertical speed (m/s, local y) the
    // plane had in a step in which it met the surface (0 when it met none).
    bool touched = false;
    float impact_vy_mps = 0.0f;
    // Whether what met the surface met the water (a float's or hull's
    // bottom, a fuselage, a wing tip or a propeller in it).
    bool in_water = false;
    // The share of the normal load (g) that the surface bore, through the
    // wheels, skids, floats, hull or anything else in contact: in the
    // frame's last step, and the most in any of its steps (a slam lasts a
    // few steps; read at the frame's end alone, it was seen at some frame
    // rates and missed at others).
    float contact_g = 0.0f, most_contact_g = 0.0f;
    fm_control_demand demand;

    // How far into the frame this step starts (s). The decks move once a
    // frame, after the planes: a step reads a deck where it stood when the
    // frame began, and carries it on by its velocity this far.
    float elapsed_sec() const { return static_cast<float>(index) * dt_sec; }
    bool first() const { return index == 0; }
    bool last() const { return index == count - 1; }
};
extern fm_step_record fm_step;
void FM_step_reset();

// The length (s) of the step being run: the step record's, or outside a
// frame's integration the frame period.
float FM_step_sec();

// Whether this is the first step of the frame (always so outside a frame's
// integration): what a stage does once a frame it does then.
inline bool FM_first_step_of_frame() { return fm_step.first(); }

// A contact of the user's plane with the surface in the current step, met
// at the plane's vertical speed then (m/s).
void FM_step_touched(float vy_mps);

// The normal load the surface bore in the current step (g).
void FM_step_contact_load(float g);
