// What the phases of the coupled landing share (autoland_shared.h): the
// state they keep, the beam's descent and pull, the stall speeds at the
// plane's weight and flaps, the gusts' share of the speed, where the plane
// stands across the runway and off its heading, and the lowest wheel's
// height over the runway. The phases (autoland_approach.cpp,
// autoland_flare.cpp, autoland_rollout.cpp) call these, never each other;
// the autopilot's course law reads here where the plane stands across a
// localizer's course.
//
// Reads: pln[p] gear, standing height, stall speeds, most weight; flt[p]
// position, velocity, heights, groundspeed, weight, flaps; the receivers
// (vertical deflection, slope, course), the transmitters' positions and the
// glide slope's elevation; backcourse_on; the magnetic variation; the gusts
// and the turbulence at the plane.
// Writes: nothing but its own state's definition (autoland).
#include "flightmodel/control/autoland_shared.h"

#include <cmath>

#include "aircraft/acf_struct.h"
#include "aircraft/part_presence.h"
#include "core/flt.h"
#include "core/reset_registry.h"
#include "core/simvars.h"
#include "flightmodel/atmosphere.h"
#include "flightmodel/control/autoland.h"
#include "flightmodel/control/control_math.h"
#include "flightmodel/phys.h"
#include "flightmodel/systems/radios.h"

using namespace autoland_detail;

autoland_state autoland{};

ORVELL_RESET_RECORD(AUTOLAND_reset_state, autoland, flight);

namespace {

// The coupled approach's glide-slope law. The beam's pull on the climb rate
// is the slope's angle error times ten, at the groundspeed: per metre of
// height off the beam that is 10 x groundspeed / distance to the transmitter
// per second, a gain that grows without bound as the transmitter nears, and
// the pitch loop, slower than that, swings the plane through the beam ever
// harder below a few hundred feet. The gain is held to GS_MOST_GAIN, so that
// per metre off the beam the pull stays the same down to the runway, where a
// dot is under a metre; faded out from 100 ft, the pull left whatever the
// plane was off the beam there to grow to 3 dots by the threshold. It fades
// out only at the wheels' touch, from GS_FULL_PULL_M over the runway to
// GS_NO_PULL_M, inside the flare; and the pull is bounded. The gain is
// reached only over the last few hundred metres (at 30 m/s, inside 375 m of
// the transmitter): held to 0.3/s there, gusts in the first start's weather
// left the trainer and the twin 1.0 to 1.5 dots off the beam at the
// threshold in one approach in four.
constexpr float GS_MOST_GAIN = 0.8f;               // 1/s
constexpr float GS_FULL_PULL_M = 6.0f;             // about 20 ft
constexpr float GS_NO_PULL_M = 2.0f;
constexpr float GS_MOST_PULL_MPS = 3.0f;

// The descent (m/s, positive down) that keeps the plane on the beam as it
// flies: the beam is a cone about the transmitter, which stands to the side
// of the runway, so along the centreline its height falls by the slope's
// tangent for each metre the plane closes on the transmitter, not for each
// metre it flies. Taken at the groundspeed, the descent was a tenth too
// steep over the last few hundred metres (the transmitter 150 m to the
// side), and the plane sank a dot or more below the beam by the threshold.
// Past the threshold the cone flattens out towards the transmitter's side
// and would float the plane along the runway: from BEAM_SINK_TOP_M down to
// BEAM_SINK_BOTTOM_M over the runway the descent turns into the slope's own,
// which the flare then eases.
constexpr float BEAM_SINK_TOP_M = 12.0f;     // about 40 ft, below a threshold crossing
constexpr float BEAM_SINK_BOTTOM_M = 6.0f;   // about 20 ft, where the flare begins
float beam_sink(const flt_struct& f, int receiver, float height)
{
    const float b = sim_cockpit_autopilot.backcourse_on ? -1.0f : 1.0f;
    const float sink = slope_sink(f, receiver);
    const float* g = radio_stations.gs_station_pos[receiver];
    const float dx = g[0] - f.local_x, dz = g[2] - f.local_z;
    const float distance = std::hypot(dx, dz);
    // Over the transmitter itself there is no direction to close along.
    if (!(distance > 1.0f)) return sink;
    const float closing = UTIL_max((f.local_vx * dx + f.local_vz * dz) / distance, 0.0f);
    const float cone = finite_or(closing * std::tan(b * sim_cockpit_radios.nav1_slope_degt[receiver] * DEG_TO_RAD_FLOAT), sink);
    const float share = UTIL_clamp((height - BEAM_SINK_BOTTOM_M) / (BEAM_SINK_TOP_M - BEAM_SINK_BOTTOM_M), 0.0f, 1.0f);
    return sink + share * (cone - sink);
}

// The height (m) of the lowest wheel over the ground under the plane. The
// height over the ground is counted from where the plane stands on its gear,
// the centre of gravity acf_h_eqlbm over the ground: added to it, the wheel's
// place under the centre of gravity read the wheels that much below where
// they were, and the flare and the beam's fade came early.
float wheel_height(int p, const acf_struct& a, const flt_struct& f)
{
    float lowest = -a.acf_h_eqlbm;   // with no gear, the height the file gives
    bool any = false;
    for (int n = PART_GEAR_FIRST; n <= PART_GEAR_LAST; ++n) {
        if (!ACF_part_present(p, n)) continue;
        float x, y, z;
        PHYS_body_to_local(a.acf_gear_xnodef[n], a.acf_gear_ynodef[n] - a.acf_gear_tirrad[n], a.acf_gear_znodef[n], &x,
                           &y, &z, p);
        lowest = any ? UTIL_min(lowest, y) : y;
        any = true;
    }
    return f.y_agl + a.acf_h_eqlbm + lowest;
}

}  // namespace

namespace autoland_detail {

// The slope's own descent rate (m/s, positive down).
float slope_sink(const flt_struct& f, int receiver)
{
    const float b = sim_cockpit_autopilot.backcourse_on ? -1.0f : 1.0f;
    return f.groundspeed * std::sin(b * sim_cockpit_radios.nav1_slope_degt[receiver] * DEG_TO_RAD_FLOAT);
}

// The beam's descent and its pull, faded near the runway (see GS_MOST_GAIN),
// at the lowest wheel's height over the runway.
float beam_rate(const flt_struct& f, int receiver, float height)
{
    const sim_cockpit_radios_block& radio = sim_cockpit_radios;
    const float b = sim_cockpit_autopilot.backcourse_on ? -1.0f : 1.0f;
    const float sink = slope_sink(f, receiver);
    float pull = -f.groundspeed * std::sin((10.0f * radio.nav1_vdef_deg[receiver] + b * radio.nav1_slope_degt[receiver]) *
                                           DEG_TO_RAD_FLOAT) +
                 sink;
    const float* g = radio_stations.gs_station_pos[receiver];
    const float distance = UTIL_max(std::hypot(g[0] - f.local_x, g[2] - f.local_z), 1.0f);
    const float gain = 10.0f * f.groundspeed / distance;
    if (gain > GS_MOST_GAIN) pull *= GS_MOST_GAIN / gain;
    pull *= UTIL_clamp((height - GS_NO_PULL_M) / (GS_FULL_PULL_M - GS_NO_PULL_M), 0.0f, 1.0f);
    return -beam_sink(f, receiver, height) + UTIL_clamp(pull, -GS_MOST_PULL_MPS, GS_MOST_PULL_MPS);
}

// The stall speeds go with the root of the weight, and the file's are at
// its most: this share of them is the plane's. Taken at the file's, the
// striker at the first start's load met the runway at 1.13 times its
// stall speed nose level, where at its most weight its nose stood 1.3 deg
// higher at that speed.
constexpr float LIGHTEST_SHARE = 0.3f;   // of the most weight: a file's or plug-in's odd weight
float weight_root(const acf_struct& a, const flt_struct& f)
{
    if (!(a.acf_m_max > 0.0f)) return 1.0f;
    return std::sqrt(clamp_or(f.m_total / a.acf_m_max, LIGHTEST_SHARE, 1.0f, 1.0f));
}

// The stall speed (kt) at the flaps set, between the file's clean and
// landing stall speeds by the flaps' ratio, at the plane's weight.
float stall_at_flaps(const acf_struct& a, const flt_struct& f)
{
    return (a.acf_Vs + (a.acf_Vso - a.acf_Vs) * clamp_or(f.flaprat, 0.0f, 1.0f, 0.0f)) * weight_root(a, f);
}

// The speed (kt) carried over the approach speed for the gusts at the plane:
// `share` of their increment over the mean wind, or of the turbulence's
// swing of the air where that is more. The turbulence swings the air by up
// to its figure in metres a second each way (see WEATHER_wind_sample): in
// still air, the first start's turbulence kept, the trainer with no margin
// met 1.16-1.17 times its stall speed on the slope.
float gust_margin_kt(const flt_struct& f, float share)
{
    float speed, direction, gust = 0.0f, swing, turbulence = 0.0f;
    ATMO_wind_at_alt(f.y_agl, &speed, &direction, &gust, &swing, &turbulence);
    // The weather clamps its gusts to 0..50 kt and its turbulence to 0..9; a NaN from a peer counts as none.
    const float air_swing_kt = clamp_or(turbulence, 0.0f, 9.0f, 0.0f) * UNIT.mps_to_kts;
    return share * UTIL_max(clamp_or(gust, 0.0f, 50.0f, 0.0f), air_swing_kt);
}

// The runway's heading less the gyro's (deg, positive: the runway lies to the right).
float off_course(int receiver, float gyro_heading)
{
    return UTIL_wrap_pm180(sim_cockpit_radios.nav1_course_degt[receiver] + sim_flightmodel_position.magnetic_variation +
                           (sim_cockpit_autopilot.backcourse_on ? 180.0f : 0.0f) - gyro_heading);
}

}  // namespace autoland_detail

course_offset AUTOLAND_course_offset(const flt_struct& f, int receiver, float hdef, float hdef_rate)
{
    const float b = sim_cockpit_autopilot.backcourse_on ? -1.0f : 1.0f;
    const float* l = radio_stations.nav_station_pos[receiver];
    const float range = std::hypot(l[0] - f.local_x, l[2] - f.local_z);
    return {b * range * std::sin(hdef * DEG_TO_RAD_FLOAT), b * range * hdef_rate * DEG_TO_RAD_FLOAT};
}

// The height (m) of the lowest wheel over the runway, taken as the glide-slope
// transmitter's elevation. The beam's fade and the flare go by it: by the
// height over the ground under the plane, as a radio altimeter has it, they
// came early over ground that rises before the threshold and late where it
// falls away.
float AUTOLAND_wheel_height_over_runway(int p, const acf_struct& a, const flt_struct& f, int receiver)
{
    const float over_ground = wheel_height(p, a, f);
    const float surface = f.elevation - a.acf_h_eqlbm - f.y_agl;
    return over_ground + surface - radio_stations.gs_station_elev[receiver];
}
