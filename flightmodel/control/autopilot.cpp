// Autopilot, autothrottle and flight director of the control step.
#include "flightmodel/control/autopilot.h"

#include <cmath>

#include "aircraft/acf_struct.h"
#include "core/frame_clock.h"
#include "core/reset_registry.h"
#include "core/simvars.h"
#include "flightmodel/control/autoland.h"
#include "flightmodel/control/autopilot_laws.h"
#include "flightmodel/control/control_math.h"
#include "flightmodel/control/control_numbers.h"
#include "core/flt.h"
#include "flightmodel/gear_util.h"
#include "flightmodel/step_record.h"
#include "flightmodel/systems/gyros.h"
#include "flightmodel/systems/radios.h"
#include "core/hooks.h"
#include "core/sound_slots.h"
#include "world/navdb.h"
#include "flightmodel/systems/instrument_power.h"

autopilot_state autopilot{};

ORVELL_RESET_RECORD(AP_reset_state, autopilot, flight);

void AP_resume_modes()
{
    const sim_cockpit_autopilot_block& ap = sim_cockpit_autopilot;
    autopilot_state& s = autopilot;
    s.airspeed_mode_before = ap.airspeed_mode;
    s.heading_mode_before = ap.heading_mode;
    s.altitude_mode_before = ap.altitude_mode;
    s.primed = 0;
}

int AP_receiver_index(int32_t hsi_selector)
{
    if (hsi_selector == 2) return 4;   // the GPS
    // A selector outside the receiver entries (set by a plug-in or a datagram)
    // would read past the receiver arrays; it reads NAV1 instead.
    if (hsi_selector < 0 || hsi_selector >= RADIO_RECEIVERS) return 0;
    return hsi_selector;
}

// Throughout, finite_or and clamp_or turn a value that is not a number (an
// untuned receiver, a zero frame period, a bad value from a plug-in) into a
// neutral one: left alone it would stay in the targets and integrators for good.
namespace {

using namespace autopilot_detail;

constexpr float MACH_SWITCH_HEIGHT_M = UNIT.ft_to_mtrs * 28000.0f;
constexpr float PITCH_INTEGRAL_SEC = 10.0f;   // the pitch integral takes the rate law's correction in this time
constexpr float VS_INTEGRAL_SEC = 3.0f;       // in the vertical-speed mode (see vertical_law)
// The vertical-speed mode flies the height's own rate (see vertical_law) with
// the rate error at this weight and the vertical acceleration's lead over
// this time: at the other laws' 0.5 and 2 s the trainer's gusts took it 350
// ft/min past the rate within a minute; at 3 and 2 s the 20-Hz elevator beat
// from stop to stop on the one-frame rate's noise; at 3 and 1 s the fleet's
// cases stay within 80-130.
constexpr float VS_RATE_GAIN = 3.0f;
constexpr float VS_LEAD_SEC = 1.0f;
constexpr float DIRECTOR_PITCH_LIMIT_DEG = 15.0f;   // the flight director asks no more pitch either way

bool entered(int32_t now, int32_t before, int32_t mode) { return now == mode && before != mode; }

// The altitude hold set to the present height, climbing or descending to it
// at no less than 500 ft/min or the rate the plane has.
void hold_present_height(const flt_struct& f)
{
    sim_cockpit_autopilot_block& ap = sim_cockpit_autopilot;
    ap.current_altitude = f.h_ind * UNIT.mtrs_to_ft;
    ap.vertical_velocity = UTIL_max(500.0f, std::fabs(f.vh_ind * UNIT.mps_to_fpm));
}

// One of the vertical modes of the altitude mode word is on.
bool vertical_mode()
{
    const int32_t m = sim_cockpit_autopilot.altitude_mode;
    return m >= AP_SPEED_BY_PITCH && m <= AP_PITCH_HOLD;
}

// The present speed in the target's unit: Mach, knots, or statute miles per
// hour on an aircraft whose airspeed indicator reads them. The indicated
// airspeed is in knots; stored as it is into a target in miles per hour, the
// speed law would read it back as miles per hour and hold a speed 13% below
// the one captured, so it is turned into miles per hour first.
void capture_speed(const acf_struct& a, const flt_struct& f)
{
    sim_cockpit_autopilot_block& ap = sim_cockpit_autopilot;
    if (ap.airspeed_is_mach)
        ap.airspeed = f.machno;
    else
        ap.airspeed = a.acf_asi_kts ? f.indicated_airspeed : f.indicated_airspeed / UNIT_SM_TO_NM;
}

// Every engine's throttle one step, within 0..acf_throtmax_FWD.
void nudge_throttles(const acf_struct& a, flt_struct& f, float step)
{
    // An engine count outside 0..8 (a damaged aircraft file) would write past
    // the throttle array; it is bounded to the eight engine slots.
    const int engines = bounded_count(a.acf_num_engines, FLT_ENGINES);
    for (int n = 0; n < engines; ++n) f.ENGN_thro[n] = clamp_or(f.ENGN_thro[n] + step, 0.0f, a.acf_throtmax_FWD, 0.0f);
}

void mode_entries(const acf_struct& a, flt_struct& f)
{
    sim_cockpit_autopilot_block& ap = sim_cockpit_autopilot;
    autopilot_state& s = autopilot;
    bool speed_entry = false, pitch_speed_entry = false, heading_entry = false, vertical_entry = false;

    if (entered(ap.airspeed_mode, s.airspeed_mode_before, AP_AUTOTHROTTLE)) {
        if (!a.acf_ap_keep_speed) capture_speed(a, f);
        speed_entry = true;
    }
    if (entered(ap.heading_mode, s.heading_mode_before, AP_HEADING_HOLD)) {
        if (!a.acf_ap_keep_heading) ap.heading_mag = f.magpsi;
        heading_entry = true;
    }
    const int32_t alt = ap.altitude_mode, alt_before = s.altitude_mode_before;
    if (entered(alt, alt_before, AP_SPEED_BY_PITCH)) {
        if (!a.acf_ap_keep_speed) capture_speed(a, f);
        pitch_speed_entry = vertical_entry = true;
    }
    if (entered(alt, alt_before, AP_VERTICAL_SPEED)) {
        // The rate the plane has at the press, from the height's own change:
        // the indicator lags it by a second: taken from the indicator in a
        // steepening descent the mode took -1,454 ft/min while the trainer
        // sank at -1,743, and it sank 360 past the rate before it settled.
        ap.vertical_velocity = (s.primed ? s.climb_rate : f.vh_ind) * UNIT.mps_to_fpm;
        s.pitch_integral_set = 0;   // the rate law takes up the pitch anew (see vertical_law)
        vertical_entry = true;
    }
    if (entered(alt, alt_before, AP_ALTITUDE_HOLD)) {
        hold_present_height(f);
        if (a.acf_ap_keep_altitude) ap.current_altitude = ap.altitude;
        if (alt_before == AP_LEVEL_CHANGE)
            nudge_throttles(a, f, -0.05f * (ap.current_altitude * UNIT.ft_to_mtrs >= f.h_ind ? 1.0f : -1.0f));
        vertical_entry = true;
    }
    if (entered(alt, alt_before, AP_LEVEL_CHANGE)) {
        ap.current_altitude = ap.altitude;
        capture_speed(a, f);
        if (alt_before == AP_ALTITUDE_HOLD)
            nudge_throttles(a, f, 0.05f * (ap.current_altitude * UNIT.ft_to_mtrs >= f.h_ind ? 1.0f : -1.0f));
        pitch_speed_entry = vertical_entry = true;
    }
    if (entered(alt, alt_before, AP_PITCH_HOLD)) {
        ap.pitch_hold_deg = gyro_pitch[GYRO_VACUUM];
        vertical_entry = true;
    }

    // One speed law at a time, and a new mode drops the captured navigation.
    if (speed_entry && (ap.altitude_mode == AP_SPEED_BY_PITCH || ap.altitude_mode == AP_LEVEL_CHANGE))
        ap.altitude_mode = AP_OFF;
    if (pitch_speed_entry && ap.airspeed_mode == AP_AUTOTHROTTLE) ap.airspeed_mode = AP_OFF;
    if (heading_entry && ap.hnav_mode == AP_COURSE_CAPTURED) ap.hnav_mode = AP_OFF;
    if (vertical_entry && ap.vnav_mode == AP_GLIDESLOPE_CAPTURED) ap.vnav_mode = AP_OFF;

    s.airspeed_mode_before = ap.airspeed_mode;
    s.heading_mode_before = ap.heading_mode;
    s.altitude_mode_before = ap.altitude_mode;
}

// NAV 1 or NAV 2 hears a VOR, or a localizer ahead of the plane; the other
// receivers (the GPS) deflect only with a course to follow.
bool course_heard(int receiver)
{
    const sim_cockpit_radios_block& radio = sim_cockpit_radios;
    if (receiver != RADIO_NAV1 && receiver != RADIO_NAV2) return true;
    const int32_t kind = radio.nav_type[receiver];
    return kind == NAV_VOR || ((kind == NAV_ILS_LOC || kind == NAV_LOC) && radio.nav1_fromto[receiver] == 1);
}

// The glide slope waits for the course: while the course is armed and not
// yet captured, or captured on a localizer but more than SLOPE_COURSE_DOTS
// off it, the glide slope is not captured, and while the course is armed
// the plane does not come down onto it from above (see slope_may_descend;
// once the course is captured it does, as it turns onto the course: held
// till within a dot, the striker and twin armed 30 s late 4.5 dots off met
// the beam too low and gave the approach up). Captured on its own, each capture judged alone, the
// slope led the plane down beside the airport: armed 5 dots off the
// localizer (outside its 2.5-degree capture), the trainer went down the
// slope 1.2 km beside the course, circling, for 76 s, and the striker
// captured it 2.4 km to the side at 500 ft and wandered at 500-920 ft in
// 25-degree banks, the panel showing the approach captured.
constexpr float SLOPE_COURSE_DOTS = 1.0f;

bool slope_waits_for_course(int receiver)
{
    const sim_cockpit_autopilot_block& ap = sim_cockpit_autopilot;
    if (ap.hnav_mode == AP_COURSE_ARMED) return true;
    return ap.hnav_mode == AP_COURSE_CAPTURED && localizer(receiver) &&
           !(std::fabs(sim_cockpit_radios.nav1_hdef_deg[receiver]) * UNIT_LOC_DOTS_PER_DEG <= SLOPE_COURSE_DOTS);
}

void captures(const flt_struct& f, int receiver)
{
    sim_cockpit_autopilot_block& ap = sim_cockpit_autopilot;
    const sim_cockpit_radios_block& radio = sim_cockpit_radios;
    if (ap.hnav_mode == AP_COURSE_ARMED && std::fabs(radio.nav1_hdef_deg[receiver]) < 2.5f && course_heard(receiver)) {
        ap.hnav_mode = AP_COURSE_CAPTURED;
        ap.heading_mode = AP_OFF;
    }
    // Only a course or a glide slope the receiver hears is captured: an
    // untuned receiver reads no deflection, and armed before NAV 1 was
    // tuned they were captured at once, to fly the course dialled for no
    // station, and to climb or dive onto the beam when it came in.
    if (ap.vnav_mode == AP_GLIDESLOPE_ARMED && std::fabs(radio.nav1_vdef_deg[receiver]) < 0.05f &&
        AUTOLAND_beam_received(receiver) && !slope_waits_for_course(receiver)) {
        ap.vnav_mode = AP_GLIDESLOPE_CAPTURED;
        ap.altitude_mode = AP_OFF;
    }
    // An armed glide slope that can no longer be captured is given up (see
    // AUTOLAND_beam_missed): the glide slope mode goes off and, with no
    // other vertical mode, the altitude hold holds the present height. Armed
    // late from above, the twin followed the pinned needle down at 1,100-
    // 1,270 ft/min with the throttle closed, crossed the threshold at 136 ft
    // and flew on 50 ft over the runway and the city beyond until the gear
    // met rising ground 7.5 km on, the glide slope still armed. The present
    // height is taken here: the altitude hold's entry takes the selected
    // altitude on an aircraft that keeps it, which may lie below. Judged only
    // in the air with the laws on: armed on the runway before a take-off the
    // beam reads as met at the ground, and the altitude hold would be left
    // set to the runway's height for when the autopilot comes on.
    const bool flying = !f.onground_any && ap.autopilot_mode >= AP_MODE_FLIGHT_DIRECTOR;
    if (ap.vnav_mode == AP_GLIDESLOPE_ARMED && flying && AUTOLAND_beam_missed(f, receiver)) {
        ap.vnav_mode = AP_OFF;
        if (!vertical_mode()) {
            ap.altitude_mode = autopilot.altitude_mode_before = AP_ALTITUDE_HOLD;
            hold_present_height(f);
        }
    }
    if (ap.altitude_mode == AP_LEVEL_CHANGE && std::fabs(ap.current_altitude * UNIT.ft_to_mtrs - f.h_ind) < 50.0f) {
        ap.altitude_mode = AP_ALTITUDE_HOLD;
        ap.airspeed_mode = AP_AUTOTHROTTLE;
    }
}

// Knots to Mach above 28,000 ft and back below, at the density of the moment.
void speed_units(const flt_struct& f)
{
    sim_cockpit_autopilot_block& ap = sim_cockpit_autopilot;
    const float root_sigma = clamp_or(std::sqrt(UTIL_max(sim_weather.sigma, 0.0f)), 0.01f, 1.0f, 1.0f);
    const float factor = sim_weather.speed_of_sound_ms * UNIT.mps_to_kts * root_sigma;
    // With no speed of sound yet the product is 0: dividing by it would make the
    // target infinite, so the unit is kept until there is one.
    if (!(factor > 0.0f) || !std::isfinite(factor)) return;
    if (!ap.airspeed_is_mach && f.local_y > MACH_SWITCH_HEIGHT_M) {
        ap.airspeed_is_mach = 1;
        ap.airspeed /= factor;
    } else if (ap.airspeed_is_mach && f.local_y <= MACH_SWITCH_HEIGHT_M) {
        ap.airspeed_is_mach = 0;
        ap.airspeed *= factor;
    }
}

void all_modes_off()
{
    sim_cockpit_autopilot_block& ap = sim_cockpit_autopilot;
    ap.airspeed_mode = ap.heading_mode = ap.altitude_mode = ap.hnav_mode = ap.vnav_mode = AP_OFF;
    ap.backcourse_on = 0;
}

// Speed error E (the target less the speed 10 s ahead), the acceleration c
// and the target u.
struct speed_error {
    float E;
    float c;
    float u;
};

speed_error speed_law(int p, const acf_struct& a, const flt_struct& f, int receiver, float inv_dt)
{
    const sim_cockpit_autopilot_block& ap = sim_cockpit_autopilot;
    autopilot_state& s = autopilot;
    float v = f.indicated_airspeed;
    float u = ap.airspeed * (a.acf_asi_kts ? 1.0f : UNIT_SM_TO_NM);
    if (ap.vnav_mode == AP_GLIDESLOPE_CAPTURED) u = AUTOLAND_approach_speed(p, a, f, receiver, u);
    if (ap.airspeed_is_mach) {
        const float sound = sim_weather.speed_of_sound_ms;
        v = sound * f.machno * 2.0f;
        u = ap.airspeed * sound * 2.0f;
    }
    // On the very first frame there is no previous speed: the zero it starts
    // at would read as an acceleration of v/dt and swing the target by ten
    // seconds of it, so the first frame takes the present speed instead.
    if (!s.primed) s.speed_before = v;
    const float c = finite_or((v - s.speed_before) * inv_dt, 0.0f);
    s.speed_before = finite_or(v, 0.0f);
    return {finite_or(u - (10.0f * c + v), 0.0f), c, finite_or(u, v)};
}

void autothrottle(const acf_struct& a, flt_struct& f, const speed_error& err, float dt)
{
    const float command = clamp_or(0.1f * err.E + 0.5f - 0.2f * err.c, 0.0f, a.acf_throtmax_FWD, 0.0f);
    const float thro0 = finite_or(f.ENGN_thro[0], 0.0f);
    const float step = UTIL_clamp(command - thro0, -0.05f * dt, 0.05f * dt);
    for (float& t : f.ENGN_thro) t = thro0 + step;
}

// From above the beam the armed glide slope brings the plane down only once
// the course is captured (see SLOPE_COURSE_DOTS).
bool slope_may_descend() { return sim_cockpit_autopilot.hnav_mode != AP_COURSE_ARMED; }

void vertical_law(int p, const acf_struct& a, flt_struct& f, const control_gains& gains, int receiver, bool on,
                  bool touched, const speed_error& err, float dt, float inv_dt)
{
    // The glide slope armed with no other vertical mode (see AUTOLAND_armed_rate).
    const bool armed = on && sim_cockpit_autopilot.vnav_mode == AP_GLIDESLOPE_ARMED && !vertical_mode();
    const float armed_rate = AUTOLAND_armed_rate(p, a, f, receiver, armed, slope_may_descend());
    sim_cockpit_autopilot_block& ap = sim_cockpit_autopilot;
    autopilot_state& s = autopilot;
    const float gyro_pitch_now = gyro_pitch[GYRO_VACUUM];
    // The climb rate over the Earth from one frame's change of elevation (the
    // local frame's vertical leans from the Earth's by up to a degree at the
    // edge of the scenery area, and its vertical speed with it).
    if (!s.primed) s.elevation_before = f.elevation;
    s.climb_rate = finite_or((f.elevation - s.elevation_before) * inv_dt, 0.0f);
    s.elevation_before = f.elevation;

    // From the first touch to the let-go the nose is lowered (see autoland_rollout.cpp).
    AUTOLAND_nose_follow(on, touched, gyro_pitch_now);

    if (!on || !s.primed) {
        // Off: the law starts from the present attitude and trim. On from the
        // very first frame the same start is taken, where zeroed values would
        // start the servo's fade-in at clock 0, its trim from 0 and its pitch
        // rate from a jump of the whole pitch in one frame.
        s.engaged_at = frame_clock;
        s.trim_at_engagement = f.elv_trim;
        s.gyro_pitch_before = gyro_pitch_now;
        s.pitch_integral = gyro_pitch_now;
        s.pitch_integral_set = 0;
        s.trim_integral = f.elv_trim;
    }
    if (!on) {
        if (a.acf_auto_trimEQ) f.elv_trim += sim_joystick.yolk_pitch_ratio * 0.2f * dt;   // trim follows held stick
        return;
    }

    const bool fd_free = !sim_operation_override.override_flightdir;
    if (touched) {
        const float nose_pitch = AUTOLAND_nose_lowered(a, f, dt);
        if (fd_free) ap.flight_director_pitch = nose_pitch;
    } else if (ap.altitude_mode == AP_PITCH_HOLD) {
        if (fd_free) ap.flight_director_pitch = 2.0f * ap.pitch_hold_deg - gyro_pitch_now;
    } else if (ap.altitude_mode == AP_SPEED_BY_PITCH || ap.altitude_mode == AP_LEVEL_CHANGE) {
        if (fd_free) ap.flight_director_pitch = -err.E;
    } else {
        float w = 0.0f;   // climb rate wanted, m/s
        if (ap.altitude_mode == AP_VERTICAL_SPEED) {
            w = ap.vertical_velocity * UNIT.fpm_to_mps;
        } else if (ap.altitude_mode == AP_ALTITUDE_HOLD) {
            const float limit = std::fabs(ap.vertical_velocity * UNIT.fpm_to_mps);
            w = UTIL_clamp((ap.current_altitude * UNIT.ft_to_mtrs - f.h_ind) * 0.1f, -limit, limit);
        }
        if (ap.vnav_mode == AP_GLIDESLOPE_CAPTURED) w = AUTOLAND_glide_slope_rate(p, a, f, receiver);
        if (armed) w = armed_rate;
        w = finite_or(w, 0.0f);
        // Armed, the law flies as on the slope it waits for.
        const bool on_slope = ap.vnav_mode == AP_GLIDESLOPE_CAPTURED || armed;
        const bool flare = !armed && on_slope && AUTOLAND_in_flare(p, a, f, receiver);
        const bool vs_mode = ap.altitude_mode == AP_VERTICAL_SPEED && !on_slope;
        const float rate_gain = on_slope ? AUTOLAND_rate_gain(flare) : vs_mode ? VS_RATE_GAIN : 0.5f;
        const float climb = on_slope || vs_mode ? s.climb_rate : f.vh_ind;
        const float e = finite_or(((w - climb) - (flare ? AUTOLAND_flare_lead() : vs_mode ? VS_LEAD_SEC : 2.0f) * f.local_ay) * rate_gain, 0.0f);
        if (fd_free) {
            const float d = UTIL_max(UTIL_max(UTIL_max(std::fabs(1.1f * e), 1.0f), finite_or(f.groundspeed, 0.0f)),
                                     std::fabs(1.1f * w));
            const float path = std::asin(w / d) * RAD_TO_DEG_FLOAT;
            const float correction = std::asin(e / d) * RAD_TO_DEG_FLOAT;
            // The integral holds the nose over the path: taken up as the
            // pitch alone, it stood the path over the pitch the rate was
            // flown at, and the nose went that much further the rate's way.
            // The vertical-speed key pressed at +620 ft/min raised the
            // trainer's nose 6 deg at once and it took up 1,000 ft/min;
            // pressed at -310 it held -450 to -570. In the vertical-speed
            // mode it takes the correction in VS_INTEGRAL_SEC: taken in 10 s,
            // the trainer, its speed changing at a set throttle, held 60-75
            // ft/min off the rate set a minute on, and a glider dialled to a
            // new sink took minutes to reach it.
            if (!s.pitch_integral_set) s.pitch_integral = gyro_pitch_now - path;
            s.pitch_integral_set = 1;
            const float integral_sec =
                ap.altitude_mode == AP_VERTICAL_SPEED && !on_slope ? VS_INTEGRAL_SEC : PITCH_INTEGRAL_SEC;
            // On an approach the speed and the angle of attack bound the nose
            // (see AUTOLAND_pitch_ceiling); while the path and the integral
            // alone ask for more, the integral does not wind up behind the
            // bound (held whenever the correction's swings reach it, it only
            // ever wound down, and the plane sank below the beam).
            const float ceiling = on_slope && !flare ? AUTOLAND_pitch_ceiling(a, f, gyro_pitch_now) : 90.0f;
            const bool held = path + s.pitch_integral > ceiling;
            const pid_gains pitch_law{.i = 1.0f, .lo = -10.0f, .hi = 10.0f, .i_sec = integral_sec};
            // Nor, in the vertical-speed mode, behind the director's bound:
            // the trainer holding -1,340 ft/min at idle sat at -15 deg in the
            // gusts, and the integral, wound on there, dived it 125 ft/min
            // past the rate once the gust let go (93-100 with it held).
            const float held_pitch = path + s.pitch_integral;
            const bool pinned =
                vs_mode && std::fabs(held_pitch) > DIRECTOR_PITCH_LIMIT_DEG && correction * held_pitch > 0.0f;
            if (!(held && correction > 0.0f) && !pinned)
                s.pitch_integral = integral_step(s.pitch_integral, pitch_law, correction, dt, 0.0f);
            const float asked = path + correction + s.pitch_integral;
            // The climb the bound gives up, for the autothrottle (see AT_SHORT_INTEGRAL_GAIN).
            AUTOLAND_path_given_up(on_slope && asked > ceiling ? w - climb : 0.0f);
            ap.flight_director_pitch = UTIL_min(asked, ceiling);
            if (flare) ap.flight_director_pitch = AUTOLAND_flare_pitch(p, a, f, receiver, ap.flight_director_pitch, s.climb_rate);
        }
    }
    if (fd_free)
        ap.flight_director_pitch =
            clamp_or(ap.flight_director_pitch, -DIRECTOR_PITCH_LIMIT_DEG, DIRECTOR_PITCH_LIMIT_DEG, 0.0f);

    if (ap.autopilot_mode == AP_MODE_SERVOS) {
        // From the touch the servo works harder and damps only a rising nose
        // (see autoland_rollout.cpp).
        const float pitch_rate = (gyro_pitch_now - s.gyro_pitch_before) * inv_dt;
        const float r = finite_or((ap.flight_director_pitch - gyro_pitch_now) -
                                      2.0f * (touched ? UTIL_max(pitch_rate, 0.0f) : pitch_rate),
                                  0.0f);
        const float kg = gains.k * gains.g * AUTOLAND_servo_gain(touched);
        f.elv_trim = r / 45.0f * kg + s.trim_integral;
        // The trim integral takes up a tenth of the servo's command a second.
        const pid_gains trim_law{.i = 1.0f, .lo = -a.acf_elv_trim_dn, .hi = a.acf_elv_trim_up};
        // On the runway the nose wheel stops the nose short of the pitch the
        // law asks for: the trim held there, wound on, it ran to its
        // nose-down stop through the rollout and was handed over that way.
        if (!touched || !f.onground_all)
            s.trim_integral = integral_step(s.trim_integral, trim_law, r / 10.0f * kg, dt, 0.0f);
        // The servo's output fades in over 3 s from the trim at engagement.
        const float from = s.trim_at_engagement, to = f.elv_trim;
        const float ramped = from + (frame_clock - s.engaged_at) * (to - from) / 3.0f;
        f.elv_trim = from < to ? UTIL_clamp(ramped, from, to) : UTIL_clamp(ramped, to, from);
    }
    // The previous gyro pitch follows every frame the law is on, also with the
    // flight director alone: kept from the moment the law came on, switching
    // the servos on later would read the whole pitch change since then as one
    // frame's pitch rate and kick the trim.
    s.gyro_pitch_before = gyro_pitch_now;
}

}  // namespace

void AP_step(int p, const control_gains& gains)
{
    const acf_struct& a = pln[p];
    flt_struct& f = flt[p];
    sim_cockpit_autopilot_block& ap = sim_cockpit_autopilot;
    autopilot_state& s = autopilot;
    const float dt = sim_operation_misc.frame_rate_period;
    const float inv_dt = per_second(dt);

    mode_entries(a, f);
    const int receiver = AP_receiver_index(sim_cockpit_switches.HSI_selector);
    if (!sim_operation_override.override_autopilot) captures(f, receiver);
    speed_units(f);

    if (!PANEL_has_power() || !PANEL_inverter_on()) all_modes_off();
    // A coupled approach holds the runway from the touch and lets go once the
    // plane is slow and straight (see autoland_rollout.cpp): every mode drops (the
    // horn sounds below), the throttles closed since the touch.
    const bool on_slope = ap.vnav_mode == AP_GLIDESLOPE_CAPTURED;
    const autoland_wheels wheels =
        AUTOLAND_wheels_step(a, f, receiver, on_slope, gyro_heading[GYRO_VACUUM], dt);
    if (wheels.let_go) all_modes_off();
    AUTOLAND_brakes(f, wheels);
    fm_step.demand.rudder_steers_nose_wheel = p == 0 && AUTOLAND_steers();

    const int engaged = AP_any_mode_engaged();
    if (s.engaged_before && !engaged && (a.acf_warn1EQ || a.acf_warn2EQ) && sim_operation_prefs.warn_bb)
        CORE_sound_play(SOUND_SLOT_AUTOPILOT_OFF, 0, 1.0f, 1.0f);
    s.engaged_before = engaged;

    const speed_error err = speed_law(p, a, f, receiver, inv_dt);
    const bool laws_failed = FLT_slot_failed(p, FAIL_SLOT_AUTOTHROTTLE);
    const bool closed = wheels.down || wheels.let_go;
    const bool approach = on_slope || ap.vnav_mode == AP_GLIDESLOPE_ARMED;
    AUTOLAND_sense(f, approach && !closed, dt);
    // The autothrottle closes the throttles in the flare, and they are closed
    // once the wheels touch; above the flare, with the glide slope armed or
    // captured, it flies the approach's own law (see autoland_approach.cpp):
    // armed late, the cruise law, which reads each frame's change of the
    // airspeed, chased every gust down to the beam.
    const bool throttle_law = ap.airspeed_mode == AP_AUTOTHROTTLE && !laws_failed && !closed;
    const bool flare = on_slope && AUTOLAND_in_flare(p, a, f, receiver);
    AUTOLAND_autothrottle(a, f, err.u, throttle_law && approach && !flare, dt);
    if (closed) {
        for (float& t : f.ENGN_thro) t = 0.0f;
    } else if (throttle_law) {
        if (flare)
            AUTOLAND_retard(f, dt);
        else if (!approach)
            autothrottle(a, f, err, dt);
    }

    const bool laws_on = !laws_failed && ap.autopilot_mode >= AP_MODE_FLIGHT_DIRECTOR;
    const bool lateral_on = laws_on && (ap.heading_mode == AP_HEADING_HOLD || ap.heading_mode == AP_WING_LEVELLER ||
                                        ap.hnav_mode == AP_COURSE_CAPTURED);
    lateral_law(p, a, f, gains, receiver, lateral_on, dt, inv_dt);

    const bool vertical_on = laws_on && (vertical_mode() || ap.vnav_mode == AP_GLIDESLOPE_CAPTURED ||
                                         ap.vnav_mode == AP_GLIDESLOPE_ARMED);
    vertical_law(p, a, f, gains, receiver, vertical_on, wheels.touched, err, dt, inv_dt);
    s.primed = 1;
}
