// The carrier's catapult holding the user's plane (slot 0): the launch bar
// that holds it down on the deck while it is hooked, and the shuttle that
// carries it along the catapult's line through the stroke (the stage itself,
// FM_catapult, is in flightmodel/ground/ground_stages.h). The force build-up
// and the ground trim (flightmodel/trim/ground_trim.h) both ask the launch bar
// for its pull here.
//
// Reads: pln[0] gear legs; flt[0] mass; launch_flags.catapult_hold.
#pragma once

struct flt_struct;

// Whether the launch bar holds gear leg g of the user's plane down on the
// deck: while the plane is hooked to the catapult, each fitted leg ahead of
// the centre of gravity (as the ground contact counts them).
bool CATAPULT_holds_down(int g);

// The launch bar's pull (N, toward the deck) on a held leg of plane `f`
// whose foot stands `above_m` over the deck and rises away from it at
// `rising_mps`: a spring of 20 rad/s and its damper, per unit of the plane's
// mass, the pull held between nothing and the plane's weight. A foot on the
// deck or in it (`above_m` 0 or less) is carried by its own spring: no pull.
float CATAPULT_hold_down_pull(const flt_struct& f, float above_m, float rising_mps);
