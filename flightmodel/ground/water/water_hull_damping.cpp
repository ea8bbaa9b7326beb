// The damping of a float's or hull's bottom sinking into the water: the
// waves it sends out, beyond the planing lift it gains by meeting the water
// the steeper, and less once air vents a bottom rising on the step.
#include <algorithm>
#include <cmath>

#include "core/numeric.h"
#include "core/simvars.h"
#include "flightmodel/ground/water/water_hull_terms.h"

namespace {

// The share of the water's pull on a rising bottom that air let in at its
// chines and step takes away once it runs on the step. Fitted: at 0.3 the
// 1,224-kg take-offs on the first start's sea lift off at every rate with
// at most 4.4 g; at 0.4 a float thrown clear of a crest fell back with
// 5.2 g, at 0.5 with 6.7 g; at 0 it never left the hump.
constexpr float VENTED_ON_STEP = 0.3f;

}  // namespace

// Heaving and pitching, the bottom sends out waves that carry its motion
// away: the damping of its sinking into the water. (The slam of the
// width it newly wets is its strip's, HULL_strip_slam.)
//
// The waves a sinking bottom sends out and the planing lift it gains by
// meeting the water steeper are two measures of one thing, the momentum
// it hands the water under it: the damping adds only what it holds beyond
// the lift the bottom would gain meeting the water at the speed the
// damping takes, its sinking (running up a wave's face too). Summed, the
// two met the floats running at 36 kt into the first start's sea with
// 4.4 g, and a -500 fpm landing on calm water with 4.5-4.7 g (3.7-3.9
// now); less only the lift of the water's own rise, the floats running
// at 32 kt up the backs of that sea's waves ahead of them met it with
// 5.2 g, 1.3 g of it the damping's. A bottom rising on the step is
// open to the air at its chines and its step, and the water holds it
// down the less (VENTED_ON_STEP): with the whole pull of a closed hull,
// the 1,224-kg float plane on the first start's sea with the waves ahead
// or behind was held down on the hump in every trough, and never flew.
float HULL_sinking_damping(float sinking, float plan_area, float per_deg, float trim_deg, float lengthwise,
                           float on_step)
{
    const float rho = sim_physics.rho_water;
    const float sinking_damping = sinking * WAVE_MAKING_DAMPING_MPS * plan_area * rho;
    const float sinking_deg = HULL_flow_angle_deg(trim_deg, sinking, lengthwise);
    const float heaving_lift =
        per_deg * (std::pow(sinking_deg, 1.1f) - std::pow(UTIL_clamp(trim_deg, 0.0f, PLANING_STEEPEST_DEG), 1.1f));
    return sinking >= 0.0f ? std::max(sinking_damping - std::max(heaving_lift, 0.0f), 0.0f)
                           : sinking_damping * (1.0f - VENTED_ON_STEP * on_step);
}
