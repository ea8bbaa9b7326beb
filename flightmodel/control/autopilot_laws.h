// What the autopilot's two files share: the standard rate of turn, whether a
// receiver is on a localizer, and the lateral law (autopilot_lateral.cpp)
// that the autopilot's step (autopilot.cpp) calls once a frame.
#pragma once

#include <cstdint>

#include "core/units.h"
#include "core/simvars.h"
#include "flightmodel/control/pilot_inputs.h"
#include "world/navdb.h"

struct acf_struct;
struct flt_struct;

namespace autopilot_detail {

constexpr float STANDARD_RATE_RAD = 3.0f * DEG_TO_RAD_FLOAT;   // 3 degrees per second

// The receiver is on a localizer (with or without its glide slope).
inline bool localizer(int receiver)
{
    const int32_t kind = sim_cockpit_radios.nav_type[receiver];
    return kind == NAV_ILS_LOC || kind == NAV_LOC;
}

// The heading, roll and (on the runway and in the alignment) rudder laws of
// plane p for one frame, `on` while a lateral mode is engaged; off, the
// integrals are cleared and the yoke the servos held is let go.
void lateral_law(int p, const acf_struct& a, const flt_struct& f, const control_gains& gains, int receiver, bool on, float dt,
                 float inv_dt);

}  // namespace autopilot_detail
