// The level-flight trim of a rotorcraft (an aircraft with a collective
// rotor): the balance of its attitude, bank, collective, cyclic, pedal and
// throttle at its speed, by the trials the fixed-wing search runs too
// (flightmodel/trim/level_trim_trials.h).
//
// A rotorcraft: its rotor's wash and disc settle only over seconds, so each
// round settles the plane at the trial controls first; from there Newton's
// method balances the pitching moment and the vertical and forward
// accelerations over the attitude, the collective and the fore-and-aft
// cyclic, then the rolling and yawing moments, the side acceleration and the
// rotor's acceleration over the lateral cyclic, the pedal, the bank and the
// throttle (the rotor held at its governed speed), until a round moves none
// of them, or the rounds show there is no balance to find (the collective
// at its stop, an unknown standing against its stop, or the steps swinging
// between two trials). The rounds may begin from a balance found nearby.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "aircraft/acf_struct.h"
#include "core/flt.h"
#include "core/numeric.h"
#include "core/simvars.h"
#include "flightmodel/trim/level_trim_trials.h"
#include "flightmodel/propulsion/propulsion.h"

namespace level_trim_trials {
namespace {

// A rotorcraft's trial steps and bounds: a degree of attitude or bank, a
// tenth of a degree of collective; its attitude within 20 degrees and its
// bank within 30 of level.
constexpr float ROTOR_ATTITUDE_STEP_DEG = 1.0f;
constexpr float COLLECTIVE_STEP_DEG = 0.1f;
constexpr float ROTOR_ATTITUDE_LIMIT_DEG = 20.0f;
constexpr float ROTOR_BANK_LIMIT_DEG = 30.0f;
constexpr int ROTOR_ROUNDS = 30;
constexpr int ROTOR_STOP_ROUNDS = 4;   // rounds with the collective at a stop before the trim gives up
// A round that asks less than a tenth of a trial step of every unknown has
// found the balance; three running that ask it of all but one held at its
// stop, which asks to go past it, find none.
constexpr float ROTOR_SETTLED_STEPS = 0.1f;
constexpr int ROTOR_PINNED_ROUNDS = 3;
constexpr int ROTOR_SWING_ROUNDS = 4;   // rounds running of steps swinging back and forth at their limit
// A second: the rotor's disc follows the cyclic and its wash the collective
// over about that.
constexpr int ROTOR_TRIAL_PASSES = 60;

// The change x of N unknowns that brings N residues r to zero, from the
// columns d[j] of their changes per unit of unknown j (Gaussian elimination
// with the largest pivot); false when the residues do not depend on them.
template <std::size_t N>
bool solve(const std::array<float, N>& r, const std::array<std::array<float, N>, N>& d, std::array<float, N>& x)
{
    std::array<std::array<float, N + 1>, N> m;
    for (std::size_t i = 0; i < N; ++i) {
        for (std::size_t j = 0; j < N; ++j) m[i][j] = d[j][i];
        m[i][N] = -r[i];
    }
    for (std::size_t c = 0; c < N; ++c) {
        std::size_t pivot = c;
        for (std::size_t i = c + 1; i < N; ++i)
            if (std::fabs(m[i][c]) > std::fabs(m[pivot][c])) pivot = i;
        std::swap(m[c], m[pivot]);
        for (std::size_t i = c + 1; i < N; ++i) {
            const float k = m[i][c] / m[c][c];
            for (std::size_t j = c; j <= N; ++j) m[i][j] -= k * m[c][j];
        }
    }
    for (std::size_t c = N; c-- > 0;) {
        float v = m[c][N];
        for (std::size_t j = c + 1; j < N; ++j) v -= m[c][j] * x[j];
        x[c] = v / m[c][c];
        if (!std::isfinite(x[c])) return false;
    }
    return true;
}

// An unknown of a rotorcraft's balance: which value of the trial, its trial
// step and its range.
struct rotor_unknown {
    float trial::*value;
    float step, lo, hi;
};

// What a Newton step asked of the unknowns, in their own trial steps: the
// largest step of any unknown it could move (NAN when the residues do not
// depend on the unknowns), the largest step past its stop of one held there
// (0 when none asks a tenth of a step past it), and the most rounds running
// that an unknown's step was held at its limit the other way from the
// round before.
struct newton_ask {
    float free = NAN;
    float past_stop = 0.0f;
    int swings = 0;
};

// An unknown's steps held at their limit: the direction of the last (-1,
// +1, or 0 when the step was within it) and the rounds running that each
// went the other way from the one before.
struct swing {
    int direction = 0;
    int rounds = 0;
};

// One Newton step of N unknowns from the settled plane, balancing the N
// residues `of` picks from a balance; `swings` holds the swing of each.
template <std::size_t N, class Residues>
newton_ask rotor_newton(const flt_struct& settled, float speed, trial& t, const std::array<rotor_unknown, N>& u,
                        Residues of, swing* swings)
{
    const std::array<float, N> r = of(hold(settled, speed, t, ROTOR_TRIAL_PASSES));
    std::array<std::array<float, N>, N> d;
    for (std::size_t j = 0; j < N; ++j) {
        trial moved = t;
        const float step = step_within(t.*u[j].value, u[j].step, u[j].hi);
        moved.*u[j].value += step;
        const std::array<float, N> rj = of(hold(settled, speed, moved, ROTOR_TRIAL_PASSES));
        for (std::size_t i = 0; i < N; ++i) d[j][i] = (rj[i] - r[i]) / step;
    }
    std::array<float, N> x;
    if (!solve(r, d, x)) return {};
    newton_ask ask{0.0f};
    for (std::size_t j = 0; j < N; ++j) {
        // At most five trial steps at once: the settled response differs
        // from the trial's, and a long step would overshoot.
        const float limit = 5.0f * u[j].step;
        float& v = t.*u[j].value;
        const float to = v + UTIL_clamp(x[j], -limit, limit);
        v = UTIL_clamp(to, u[j].lo, u[j].hi);
        const int direction = std::fabs(x[j]) > limit && to == v ? (x[j] > 0.0f ? 1 : -1) : 0;
        swing& w = swings[j];
        w.rounds = direction != 0 && direction == -w.direction ? w.rounds + 1 : 0;
        w.direction = direction;
        ask.swings = std::max(ask.swings, w.rounds);
        const float asked = std::fabs(x[j]) / u[j].step;
        const bool past = (v <= u[j].lo && x[j] < 0.0f) || (v >= u[j].hi && x[j] > 0.0f);
        if (past && asked >= ROTOR_SETTLED_STEPS)
            ask.past_stop = std::max(ask.past_stop, asked);
        else
            ask.free = std::max(ask.free, asked);
    }
    return ask;
}

}  // namespace

bool hold_rotor_speeds(const flt_struct& start, int rotor, trial& t)
{
    for (int32_t& on : sim_cockpit_engine.fadec_on) on = 0;
    t.speeds_held = pln[0].acf_num_engines > 0 && !PROP_is_rotor(rotor);
    for (int e = 0; e < FLT_ENGINES; ++e) t.engine_speed[e] = start.ENGN_tacrad[e], t.prop_speed[e] = start.POINT_tacrad[e];
    return t.speeds_held;
}

level_trim rotorcraft(const flt_struct& start, float v, float throttle, int rotor, const level_trim* near)
{
    const acf_struct& a = pln[0];
    const level_trim plain{0.0f, 0.0f, 0.0f, throttle, start.theta, start.phi, start.POINT_pitch_deg[rotor]};
    const float c_lo = std::min(a.acf_min_pitch[rotor], a.acf_max_pitch[rotor]);
    const float c_hi = std::max(a.acf_min_pitch[rotor], a.acf_max_pitch[rotor]);

    // The engines and rotors held at the speeds the start gives them, as
    // their governor holds them in steady flight, and the throttle sought
    // that keeps them there: the governor, left to run, hunts over seconds,
    // and the rotor's thrust and the yaw of the engine's torque with it. A
    // free rotor is left to turn at the speed the air gives it, and the
    // throttle stays.
    trial t{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, UTIL_clamp(start.POINT_pitch_deg[rotor], c_lo, c_hi)};
    t.throttle = UTIL_clamp(throttle, 0.0f, a.acf_throtmax_FWD);
    const bool driven = hold_rotor_speeds(start, rotor, t);
    // From a balance found nearby the rounds begin beside this one: from
    // level at the start's collective they climbed to it half a degree of
    // collective a round, a dozen rounds at a time.
    if (near && near->balanced) {
        t.alpha = UTIL_clamp(near->theta_deg, -ROTOR_ATTITUDE_LIMIT_DEG, ROTOR_ATTITUDE_LIMIT_DEG);
        t.phi = UTIL_clamp(near->phi_deg, -ROTOR_BANK_LIMIT_DEG, ROTOR_BANK_LIMIT_DEG);
        t.collective = UTIL_clamp(near->collective_deg, c_lo, c_hi);
        t.elv = UTIL_clamp(near->elv_trim, -a.acf_elv_trim_dn, a.acf_elv_trim_up);
        t.ail = UTIL_clamp(near->ail_trim, -a.acf_ail_trim_lt, a.acf_ail_trim_rt);
        t.rud = UTIL_clamp(near->rud_trim, -a.acf_rud_trim_lt, a.acf_rud_trim_rt);
        if (driven) t.throttle = UTIL_clamp(near->throttle, 0.0f, a.acf_throtmax_FWD);
    }

    const std::array<rotor_unknown, 3> longitudinal{{
        {&trial::alpha, ROTOR_ATTITUDE_STEP_DEG, -ROTOR_ATTITUDE_LIMIT_DEG, ROTOR_ATTITUDE_LIMIT_DEG},
        {&trial::collective, COLLECTIVE_STEP_DEG, c_lo, c_hi},
        {&trial::elv, TRIM_STEP, -a.acf_elv_trim_dn, a.acf_elv_trim_up},
    }};
    auto vertical = [](const balance& b) { return std::array<float, 3>{b.pitch, b.climb, b.gain}; };
    const std::array<rotor_unknown, 3> lateral{{
        {&trial::ail, TRIM_STEP, -a.acf_ail_trim_lt, a.acf_ail_trim_rt},
        {&trial::rud, TRIM_STEP, -a.acf_rud_trim_lt, a.acf_rud_trim_rt},
        {&trial::phi, ROTOR_ATTITUDE_STEP_DEG, -ROTOR_BANK_LIMIT_DEG, ROTOR_BANK_LIMIT_DEG},
    }};
    auto sideways = [](const balance& b) { return std::array<float, 3>{b.roll, b.yaw, b.side}; };
    // With the speeds held, the throttle balances the rotor's acceleration,
    // and moves the yaw of the engine's torque that the pedal balances.
    const std::array<rotor_unknown, 4> lateral_and_drive{{
        lateral[0], lateral[1], lateral[2], {&trial::throttle, THROTTLE_STEP / 2.0f, 0.0f, a.acf_throtmax_FWD}}};
    const float speed = t.prop_speed[rotor];
    auto sideways_and_spin = [speed](const balance& b) {
        return std::array<float, 4>{b.roll, b.yaw, b.side, speed > 0.0f ? b.spin / speed : 0.0f};
    };

    std::unique_ptr<flt_struct> settled = std::make_unique<flt_struct>(start);
    int at_stop = 0;   // rounds running that left the collective at a stop
    int pinned = 0;    // rounds running that stood still against a stop
    float last_past_stop = 0.0f;
    std::array<swing, 7> swings{};   // of the longitudinal unknowns, then the lateral
    for (int round = 0; round < ROTOR_ROUNDS; ++round) {
        settled = settle(*settled, v, t.throttle, t);
        const newton_ask moved = rotor_newton(*settled, v, t, longitudinal, vertical, swings.data());
        const newton_ask turned =
            driven ? rotor_newton(*settled, v, t, lateral_and_drive, sideways_and_spin, swings.data() + 3)
                   : rotor_newton(*settled, v, t, lateral, sideways, swings.data() + 3);
        if (!std::isfinite(moved.free) || !std::isfinite(turned.free)) return plain;
        // Settled, and asking for less than a tenth of a trial step.
        const bool still = moved.free < ROTOR_SETTLED_STEPS && turned.free < ROTOR_SETTLED_STEPS;
        const float past_stop = std::max(moved.past_stop, turned.past_stop);
        if (still && past_stop == 0.0f)
            return {t.elv, t.ail, t.rud, driven ? t.throttle : throttle, t.alpha, t.phi, t.collective, true};
        // Round after round the trial stands still but for an unknown held
        // at its stop (the forward cyclic, at speed), which asks to go past
        // it, and asks it no less, or shrinks its ask too slowly to come
        // under a tenth of a step in the rounds left: the balance lies
        // beyond its travel, and the rounds left would stand where this one
        // does. Such trims ran to their thirtieth round, a tenth of the
        // start's searches. One whose ask shrinks faster is creeping onto
        // the balance, and goes on.
        const float shrink = last_past_stop - past_stop;
        const float rounds_left = static_cast<float>(ROTOR_ROUNDS - 1 - round);
        const bool beyond =
            past_stop > 0.0f && (shrink <= 0.0f || past_stop - ROTOR_SETTLED_STEPS > shrink * rounds_left);
        pinned = still && beyond ? pinned + 1 : 0;
        last_past_stop = past_stop;
        if (pinned >= ROTOR_PINNED_ROUNDS) return plain;
        // Round after round an unknown's step, held at its limit, swings it
        // back the other way: the search goes round between two trials, and
        // the rounds left would go round with it (a start's search of its
        // top speed ran such trims to their thirtieth round).
        if (std::max(moved.swings, turned.swings) >= ROTOR_SWING_ROUNDS) return plain;
        // Round after round the lever is asked past its stop: the balance
        // lies beyond its travel (too high, too fast), and the rounds left
        // would end where this does. A start's search for the height and
        // speed a rotorcraft holds asks many such trims.
        at_stop = t.collective <= c_lo || t.collective >= c_hi ? at_stop + 1 : 0;
        if (at_stop >= ROTOR_STOP_ROUNDS) return plain;
    }
    return plain;
}

}  // namespace level_trim_trials
