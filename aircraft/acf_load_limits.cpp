/*
 * Turns the aircraft record into load limits and clamps a flight's payload, three tank masses and
 * jettisonable load between 0 and those limits.
 */
#include "aircraft/acf_load_limits.h"

#include <algorithm>

#include "aircraft/acf_setup.h"
#include "core/numeric.h"

acf_load_limits ACF_load_limits(const acf_struct& a)
{
    // A negative limit becomes 0, so the clamp in ACF_hold_load never gets a top below its bottom,
    // which would be undefined.
    const auto most = [](float v) { return std::max(UTIL_finite_or_zero(v), 0.0f); };
    acf_load_limits l{};
    l.payload = most(ACF_PAYLOAD_MOST_OF_MAX * a.acf_m_max);
    // For example, 600 kg of total fuel and a tank ratio of 0.25 allow 150 kg in that tank.
    for (int k = 0; k < ACF_TANKS; ++k) l.tank[k] = most(a.acf_m_fuel_tot * a.acf_tank_rat[k]);
    l.jettison = most(a.acf_m_jettison);
    return l;
}

void ACF_hold_load(flt_struct& f, const acf_struct& a)
{
    const acf_load_limits l = ACF_load_limits(a);
    const auto hold = [](float& v, float most) { v = std::clamp(UTIL_finite_or_zero(v), 0.0f, most); };
    hold(f.m_fixed, l.payload);
    hold(f.m_fuel1, l.tank[0]);
    hold(f.m_fuel2, l.tank[1]);
    hold(f.m_fuel3, l.tank[2]);
    hold(f.m_jettison, l.jettison);
}
