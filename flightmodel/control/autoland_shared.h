// What the phases of the coupled landing share, all defined in
// autoland_shared.cpp beside the lowest wheel's height over the runway
// (AUTOLAND_wheel_height_over_runway, autoland.h) and the landing's state:
// the slope's descent, the beam's climb rate, the stall speeds at the
// plane's weight and flaps, the gusts' share of the speed, and how far the
// plane's heading is off the runway's (where it stands across the runway is
// AUTOLAND_course_offset, autoland.h). The phases call these, never each
// other.
#pragma once

struct acf_struct;
struct flt_struct;

namespace autoland_detail {

// The slope's own descent rate (m/s, positive down).
float slope_sink(const flt_struct& f, int receiver);
// The beam's descent and its pull (m/s of climb) at the lowest wheel's
// height over the runway.
float beam_rate(const flt_struct& f, int receiver, float height);
// The share of the file's stall speeds, given at its most weight, that is
// the plane's at its weight.
float weight_root(const acf_struct& a, const flt_struct& f);
// The stall speed (kt) at the flaps set and the plane's weight.
float stall_at_flaps(const acf_struct& a, const flt_struct& f);
// `share` of the gusts' increment at the plane (kt).
float gust_margin_kt(const flt_struct& f, float share);

// The runway's heading less the gyro's (deg, positive: the runway lies to
// the right).
float off_course(int receiver, float gyro_heading);

}  // namespace autoland_detail
