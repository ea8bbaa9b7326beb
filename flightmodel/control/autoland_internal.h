// What the files of the coupled landing share: the slope's descent, the
// stall speeds at the plane's weight and flaps, the gusts' share of the
// speed, the beam's climb rate, and where the plane stands across the
// runway. Each is defined once, in the file of the phase that owns it.
#pragma once

struct acf_struct;
struct flt_struct;

namespace autoland_detail {

// The slope's own descent rate (m/s, positive down). (autoland_approach.cpp)
float slope_sink(const flt_struct& f, int receiver);
// The share of the file's stall speeds, given at its most weight, that is
// the plane's at its weight. (autoland_flare.cpp)
float weight_root(const acf_struct& a, const flt_struct& f);
// The stall speed (kt) at the flaps set and the plane's weight. (autoland_flare.cpp)
float stall_at_flaps(const acf_struct& a, const flt_struct& f);
// `share` of the gusts' increment at the plane (kt). (autoland_flare.cpp)
float gust_margin_kt(const flt_struct& f, float share);
// The beam's descent and its pull (m/s of climb) at the lowest wheel's
// height over the runway. (autoland_approach.cpp)
float beam_rate(const flt_struct& f, int receiver, float height);

// Where the plane is across the runway: metres left of the centreline at the
// localizer's range, and its speed leftwards (m/s). (autoland_rollout.cpp)
struct across_runway {
    float left_m, drift_mps;
};
across_runway across(const flt_struct& f, int receiver, float hdef, float hdef_rate);
// The runway's heading less the gyro's (deg, positive: the runway lies to
// the right). (autoland_rollout.cpp)
float off_course(int receiver, float gyro_heading);

}  // namespace autoland_detail
