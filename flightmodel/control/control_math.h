// Small arithmetic shared by the stages of the control step: the clamps with
// a neutral value for numbers that are not numbers, the frame period's
// reciprocal, a first-order lag, and a PID law with its integral and its
// rate form. Every lag and integral of the control laws, the autopilot's,
// the governors' and the gyros', is stepped here. The control laws take
// their unit factors from core/units.h.
#pragma once

#include <cmath>

#include "core/numeric.h"
#include "core/units.h"

// UTIL_clamp, except that a value that is not a number becomes `neutral`:
// a bad value from a plug-in, the network or a file never travels on.
inline float clamp_or(float x, float lo, float hi, float neutral)
{
    return std::isnan(x) ? neutral : UTIL_clamp(x, lo, hi);
}

// A finite value as it is, anything else as `neutral`.
inline float finite_or(float x, float neutral) { return std::isfinite(x) ? x : neutral; }

// 1 / dt, or 0 when the frame period is not positive (rates then read 0).
inline float per_second(float dt) { return dt > 0.0f ? 1.0f / dt : 0.0f; }

// a / b, or `neutral` when b is 0 or the quotient is not finite.
inline float ratio_or(float a, float b, float neutral)
{
    if (b == 0.0f) return neutral;
    const float q = a / b;
    return std::isfinite(q) ? q : neutral;
}

// A count from the aircraft file bounded to 0..hi.
inline int bounded_count(int n, int hi) { return n < 0 ? 0 : (n > hi ? hi : n); }

// A first-order lag with time constant tau: `x` moved toward `target` by the
// share dt / tau of the gap, the whole gap once dt reaches tau, so that a long
// frame never carries it past the target.
inline float lag_toward(float x, float target, float dt, float tau)
{
    return x + UTIL_min(dt / tau, 1.0f) * (target - x);
}

// The same lag on a measured value whose own rate of change is known apart
// (a complementary filter): the rate passes at once, and only the
// measurement's swings about it are smoothed over tau. A frame as long as
// tau or longer takes the whole gap, as lag_toward does: a longer share
// would carry it past the measurement, further each frame.
inline float lag_with_rate(float x, float target, float rate, float dt, float tau)
{
    if (!(dt < tau)) return target + dt * rate;
    return x + dt * (rate + (target - x) / tau);
}

// A PID law's gains and the stops its output and integral are held within.
// A law that trusts its error only part of the time takes that share of the
// integral's growth (`fade`), and one whose integral should not outlast the
// error loses `leak` of it a second. A law that states its integral as the
// time it takes an error up in gives that time as `i_sec` (i then 1).
//
// The integral's growth is worked as error x dt x fade x i / i_sec, in that
// order, the order the laws were tuned with: the flights repeat to the bit.
// A law tuned with its gain taken on the error first passes that product as
// its error, with i 1.
struct pid_gains {
    float p = 0.0f;      // output per unit of error
    float i = 0.0f;      // integral's growth per unit of error a second
    float d = 0.0f;      // output taken off per unit of the measured value's rate
    float lo, hi;        // the output's and the integral's stops
    float fade = 1.0f;   // the share of the integral's growth taken, 0..1
    float leak = 0.0f;   // the share of the integral lost a second
    float i_sec = 1.0f;  // the integral's growth divided by this time (s)
};

// One step of a PID law's integral: grown by the error over dt, the leak's
// share taken off, within the stops. A result that is not a number gives
// `neutral`.
inline float integral_step(float integral, const pid_gains& k, float error, float dt, float neutral)
{
    const float growth = error * dt * k.fade * k.i / k.i_sec;
    return clamp_or((1.0f - dt * k.leak) * (integral + growth), k.lo, k.hi, neutral);
}

// One step of a PID law; `integral` is the law's kept state, the output it
// holds with no error. The derivative is taken on the measured value's rate,
// not the error's, so a step in the target kicks nothing. The integral stands
// while the output asked for is at a stop the way the error pushes it: wound
// up past a stop, it would hold the output there after the error had come
// back. A result that is not a number gives `neutral`.
inline float pid_step(float& integral, const pid_gains& k, float error, float measured_rate, float dt, float neutral)
{
    const float unbounded = integral + k.p * error - k.d * measured_rate;
    const bool at_stop = (unbounded >= k.hi && error > 0.0f) || (unbounded <= k.lo && error < 0.0f);
    // Its gain is taken on the error first (see pid_gains).
    pid_gains unit = k;
    unit.i = 1.0f;
    if (!at_stop) integral = integral_step(integral, unit, k.i * error, dt, neutral);
    return clamp_or(unbounded, k.lo, k.hi, neutral);
}

// The same law moving an output that keeps its own value (a lever the law
// moves a step each frame, which other rules may move too): the output moves
// at the law's own rate, i per unit of error less p per unit of the measured
// value's rate (the target held), within the stops. The derivative's part,
// which would need the measured value's second rate, is left out.
inline float pid_rate_step(float output, const pid_gains& k, float error, float measured_rate, float dt)
{
    return UTIL_clamp(output + (error * k.i - measured_rate * k.p) * dt, k.lo, k.hi);
}
