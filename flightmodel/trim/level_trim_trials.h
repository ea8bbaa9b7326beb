// The trials of the level-flight trim (flightmodel/trim/level_trim.h), shared by
// its search for a fixed-wing aircraft's balance (level_trim.cpp) and for a
// rotorcraft's (rotorcraft_trim.cpp): the plane held at a trial's attitude
// and controls while the force build-up's stages run on it, and what it
// leaves. Both run inside the trim's snapshot of the plane and its world.
#pragma once

#include <array>
#include <cmath>
#include <memory>

#include "core/flt.h"
#include "flightmodel/trim/level_trim.h"

namespace level_trim_trials {

constexpr float TRIM_STEP = 0.05f;       // the trial step of a trim
constexpr float THROTTLE_STEP = 0.1f;    // the first step of the throttle's search

// The angle of attack (on a rotorcraft its attitude: it flies level), bank,
// trims, collective and throttle of a trial, the stick let go.
struct trial {
    float alpha, elv, ail, rud;
    float phi = 0.0f;
    float collective = 0.0f;
    float throttle = NAN;   // of every engine; not a number: as the plane has them
    // A rotorcraft's engines and rotors turn at these speeds (rad/s), as
    // their governor holds them in steady flight.
    bool speeds_held = false;
    std::array<float, FLT_ENGINES> engine_speed{}, prop_speed{};
};

struct balance {
    float pitch, roll, yaw;   // moments, N m
    float climb;              // vertical acceleration, m/s^2
    float gain;               // acceleration along the heading, m/s^2
    float side;               // horizontal acceleration to the right of the heading, m/s^2
    float spin;               // the collective rotor's angular acceleration, rad/s^2
};

// The plane from `from` held at the trial, the build-up's stages run
// `passes` times: the moments and accelerations the last leaves.
balance hold(const flt_struct& from, float speed, const trial& t, int passes);

// The plane from `from` held at the trial, every engine at `throttle` when
// it is a number, until its engines' speeds, spools and the wash behind its
// propellers and rotors have settled.
std::unique_ptr<flt_struct> settle(const flt_struct& from, float speed, float throttle, const trial& t);

// A trial step within [lo, hi] from v: toward the middle of the range.
inline float step_within(float v, float step, float hi) { return v + step <= hi ? step : -step; }

// A rotorcraft's balance at speed `v` from the plane `start` (its collective
// rotor's thrust point `rotor`), its throttle sought from `throttle`, its
// search begun from `near` when given and balanced; where it finds none, the
// start's own attitude, bank and collective (rotorcraft_trim.cpp).
level_trim rotorcraft(const flt_struct& start, float v, float throttle, int rotor, const level_trim* near);

// A rotorcraft's trial with its engines and rotors held at the speeds the
// start gives them, their governors off; false for a free rotor, which turns
// at the speed the air gives it.
bool hold_rotor_speeds(const flt_struct& start, int rotor, trial& t);

}  // namespace level_trim_trials
