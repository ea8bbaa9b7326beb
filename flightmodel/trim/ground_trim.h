// The user's plane (slot 0) set down on its gear where the gear's springs
// carry its weight: the trim on the ground beside the trim for level flight
// (flightmodel/trim/level_trim.h), for a start that leaves the plane standing.
// Hooked to the catapult, the launch bar's pull on the gear it holds is the
// one the force build-up's catapult stage takes (flightmodel/ground/catapult.h).
//
// Reads: pln[0] gear legs (place, tyre, spring, deployment); flt[0] place,
// attitude and masses; the surface under the plane, the carrier's rates and
// the deck's velocity; launch_flags.catapult_hold.
// Writes: flt[0] local_y and local_y_d, latitude, longitude, elevation and
// h_ind; hooked to the catapult, theta; on a deck, the velocity and body
// rates; through the steps it runs, the gear legs' axes, the surface under
// the plane, the air at the plane and the mass and inertia.
#pragma once

// A plane within this of resting on the surface counts as standing: its
// lowest gear point this far from it, or its height this far over its
// resting height.
constexpr float RESTING_REACH_M = 1.0f;

// The user's plane raised or lowered, at its attitude, until its gear's
// compression carries its weight; on a carrier's deck it moves with the deck
// under it, and hooked to the catapult it is pitched, too, to where its
// gear's pushes balance about its centre of gravity with the held gear on
// the deck. A plane not resting on its gear (in the air, afloat, a leg not
// down, its lowest gear point more than RESTING_REACH_M off the surface) and
// one whose gear has no spring or which has no weight are left where they
// are.
void FM_ground_trim();
