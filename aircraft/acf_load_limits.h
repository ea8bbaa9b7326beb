// What an aircraft may be loaded with: the limits of the weight screen's
// sliders, the one rule for every load that comes from elsewhere (another
// copy's shared state or data rows, a plug-in, a situation file) and for the
// load a start keeps from the flight before.
#pragma once

#include "aircraft/acf_struct.h"
#include "core/flt.h"

// The most of each load, kilograms (the least is 0): the payload up to the
// weight screen's top (ACF_PAYLOAD_MOST_OF_MAX times the maximum weight),
// each tank up to its share of the fuel, the jettisonable load up to the
// aircraft's. A limit the record puts below 0 is 0.
struct acf_load_limits {
    float payload;
    float tank[ACF_TANKS];
    float jettison;
};
acf_load_limits ACF_load_limits(const acf_struct& a);

// Holds the load of `f` to the limits of `a`: a value that is not a number
// counts as 0.
void ACF_hold_load(flt_struct& f, const acf_struct& a);
