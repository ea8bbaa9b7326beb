// The common reset every flight start ends with, once the place is known: a
// fresh flight-model record at the place, the ground under it, the gear (a
// standing plane set down where it carries it), engines, lights, switches
// and controls of a fresh start, the flight plan and local time, the
// block's controls restored or the start trimmed, the mean wind of the
// place at the plane, the flow at the plane and the force build-up's memory
// as the plane starts, and the view, the weapons and the plug-ins told.
#include <algorithm>
#include <cmath>

#include "aircraft/acf_equipment.h"
#include "aircraft/acf_load_limits.h"
#include "aircraft/acf_struct.h"
#include "aircraft/launch_flags.h"
#include "core/constants.h"
#include "core/engine_types.h"
#include "core/frame_clock.h"
#include "core/geo.h"
#include "core/hooks.h"
#include "core/numeric.h"
#include "core/plugin_events.h"
#include "core/replay.h"
#include "core/reset_registry.h"
#include "core/simvars.h"
#include "core/units.h"
#include "core/views.h"
#include "flightmodel/attitude.h"
#include "flightmodel/control/autopilot_modes.h"
#include "flightmodel/control/engine_controls.h"
#include "flightmodel/effects/engine_trail_list.h"
#include "flightmodel/trim/ground_trim.h"
#include "flightmodel/trim/level_trim.h"
#include "flightmodel/systems/wind_at_plane.h"
#include "core/flt.h"
#include "world/terrain_query.h"
#include "flightmodel/propulsion/propulsion.h"
#include "flightmodel/weapons/weapons.h"
#include "links/dataout_session.h"
#include "links/plugin_host.h"
#include "links/speech.h"
#include "start/flight_start.h"
#include "start/flight_start_internal.h"
#include "world/airport_state.h"
#include "world/atc/atc_state.h"
#include "world/navdb.h"
#include "world/surface_state.h"

namespace {

constexpr float MODEL_AIRCRAFT_MAX_KG = 45.36f;   // 100 lb
constexpr int FUEL_SELECTOR_ALL = 4;
constexpr int32_t TRANSPONDER_ON = 2;

// For the common reset: the ground velocity in the level frame at the
// plane turned into the area frame (the end of a 1-m step along the heading
// taken through latitude and longitude and back). At a pole the step's
// longitude would divide by a zero cosine; there it takes no longitude.
void velocity_in_area_frame(flt_struct& f)
{
    const double r = sim_physics.earth_radius_m + f.elevation;
    float vx = 0.0f, vy = 0.0f, vz = 0.0f;
    if (r > 1.0 && f.groundspeed != 0.0f) {
        const double h = f.psi * DEG_TO_RAD_DOUBLE;
        const double lat = f.latitude;
        const double dlat = std::cos(h) / r * RAD_TO_DEG_DOUBLE;
        const double coslat = std::cos(lat * DEG_TO_RAD_DOUBLE);
        const double dlon = coslat > 1e-6 ? std::sin(h) / (r * coslat) * RAD_TO_DEG_DOUBLE : 0.0;
        float x0, y0, z0, x1, y1, z1;
        GEO_latlon_to_local(x0, y0, z0, lat, f.longitude, f.elevation);
        GEO_latlon_to_local(x1, y1, z1, lat + dlat, f.longitude + dlon, f.elevation);
        vx = (x1 - x0) * f.groundspeed;
        vy = (y1 - y0) * f.groundspeed;
        vz = (z1 - z0) * f.groundspeed;
    }
    f.local_vx = vx;
    f.local_vy = vy;
    f.local_vz = vz;
    lat_ref = static_cast<float>(GEO_round(lat_ref));
    lon_ref = static_cast<float>(GEO_round(lon_ref));
}

// An approach to land starts with the gear down, where its limit speed
// allows: flown up, the striker met the glide slope of its 3-nm approach
// with the gear still to lower.
void gear_for_start(int code, bool lands, const flt_struct& f)
{
    acf_struct& a = pln[0];
    const float indicated_kt = f.groundspeed * std::sqrt(std::max(sim_weather.sigma, 0.0f)) * units.mps_to_kts;
    const bool approach_down = lands && (!(a.acf_Vle > 0.0f) || indicated_kt <= a.acf_Vle);
    const bool down = a.acf_gear_retract == 0 || code == SIT_CATAPULT || approach_down ||
                      (f.groundspeed < STANDING_SPEED_MPS && code != SIT_MOTHER_SHIP && code != SIT_OPEN_WATER);
    sim_cockpit_switches.gear_handle_status = down ? 1 : 0;
    for (int p = PART_GEAR_FIRST; p <= PART_GEAR_LAST; ++p) {
        a.acf_gear_deploy[p] = down ? 1.0f : 0.0f;
        a.acf_gear_latN[p] = down ? a.acf_gear_latE[p] : a.acf_gear_latR[p];
        a.acf_gear_lonN[p] = down ? a.acf_gear_lonE[p] : a.acf_gear_lonR[p];
        a.acf_gear_axiN[p] = down ? a.acf_gear_axiE[p] : a.acf_gear_axiR[p];
    }
}

// The wind at the plane starts as the start's speed and trim took it: the
// mean wind at its place and height. Kept from the flight before (the
// smoothed, gusting wind of another place and height) it met the plane on
// its first frame as a step: the float plane trimmed for 1 g on its
// approach start read from 0.2 to 1.8 g there. The gusts come in from it.
void wind_at_start(const flt_struct& f)
{
    float wind_x, wind_z;
    FM_mean_wind_at(f, &wind_x, &wind_z);
    wind_vector[0] = gust_vector[0] = wind_x;
    wind_vector[1] = gust_vector[1] = 0.0f;
    wind_vector[2] = gust_vector[2] = wind_z;
}

// A speed between two limits given in either order.
float between(float v, float a, float b)
{
    const float lo = a < b ? a : b, hi = a < b ? b : a;
    return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace

void FLIGHT_loaded_in_place(float resting_height_before)
{
    flt_struct& f = flt[0];
    bool running = false;
    for (int e = 0; e < FLT_ENGINES; ++e) running = running || f.ENGN_running[e] != 0;
    if (f.groundspeed < STANDING_SPEED_MPS) {
        // Standing where the last one rested (judged by its resting height,
        // not by the last frame's contact, which a start has not yet made),
        // the new one rests at its own: left at the last one's height, the
        // helicopter loaded over the airliner fell 2 m onto the runway at
        // 12 g, and the float plane, which has no gear to stand on, loaded
        // over the trainer stood a metre deep in the runway (5.5 g).
        int row = f.i, col = f.j;
        const float ground =
            TERRAIN_height_at(f.local_x, f.local_z, nullptr, nullptr, nullptr, &row, &col, 1, "loaded in place");
        const float over_rest = f.local_y - (ground + resting_height_before);
        if (over_rest < RESTING_REACH_M) {
            f.local_y = ground + pln[0].acf_h_eqlbm + std::max(over_rest, 0.0f), f.local_y_d = f.local_y;
            GEO_local_to_latlon(f.latitude, f.longitude, f.elevation, f.local_x, f.local_y, f.local_z);
        }
        FM_ground_trim();
    }
    FLIGHT_engines_for_start(f, running, MOVING_THROTTLE);
}

void FLIGHT_engines_for_start(flt_struct& f, bool running, float moving_throttle, bool on_deck)
{
    const acf_struct& a = pln[0];
    const acf_equipment_block& eq = acf_equipment;
    sim_cockpit_engine_block& ce = sim_cockpit_engine;
    sim_cockpit_electrical_block& el = sim_cockpit_electrical;
    const bool standing = f.groundspeed < STANDING_SPEED_MPS || on_deck;
    for (int e = 0; e < FLT_ENGINES; ++e) {
        ce.igniters_on[e] = 1;
        ce.idle_speed[e] = 1;
        ce.fadec_on[e] = ENGN_has_fadec(0, e);
        el.generator_on[e] = running || eq.generator_EQ == 0 ? 1 : 0;
        ce.inverter_on[e] = running || eq.inverter_eq == 0 ? 1 : 0;
        ce.fuel_pump_on[e] = running || eq.fuel_pump_EQ == 0 ? 1 : 0;
        el.battery_on = running || eq.battery_EQ == 0 ? 1 : 0;
        el.avionics_on = running || eq.avionics_EQ == 0 ? 1 : 0;
        const bool open = !running && a.acf_has_clutch && a.acf_eng_clutch[e] != 0;
        ce.clutch_ratio[e] = open ? 0.0f : 1.0f;
        ce.clutch_engage = open ? 0 : 1;
        f.ENGN_thro[e] = f.groundspeed > STANDING_SPEED_MPS && !on_deck ? moving_throttle : 0.0f;
        f.ENGN_prop[e] = a.acf_RSC_redline_prp;
        f.ENGN_mixt[e] = !running && a.acf_panel_flag_51_52 ? 0.0f : 1.0f;
        f.ignition_on[e] = running ? 3 : 0;
        f.ENGN_running[e] = running ? 1 : 0;
        f.ENGN_model_value[e] = running ? 100.0f : 0.0f;
        f.ENGN_N1_[e] = running ? (a.acf_en_type[e] == ENGINE_JET_HIGH_BYPASS ? 20.0f : 50.0f) : 0.0f;
        f.ENGN_oil_quan[e] = 1.0f;
        f.ENGN_oil_temp[e] = running ? 0.5f : 0.0f;
        f.ENGN_bat_volt[e] = 1.0f;
        f.ENGN_mixt_pow_rat[e] = running ? 1.0f : 0.0f;
        f.ENGN_sigma[e] = 1.0f;
        f.ENGN_oil_lube_rat[e] = 1.0f;
        f.ENGN_propmode[e] = 1;
        const float throttle_root = std::sqrt(f.ENGN_thro[e]);
        const float run = running ? 1.0f : 0.0f;
        f.ENGN_tacrad[e] = run * between(a.acf_RSC_idlespeed_eng + (a.acf_RSC_redline_eng - a.acf_RSC_idlespeed_eng) * throttle_root,
                                         a.acf_RSC_idlespeed_eng, a.acf_RSC_redline_eng);
        f.POINT_tacrad[e] = run * between(a.acf_RSC_idlespeed_prp + (a.acf_RSC_redline_prp - a.acf_RSC_idlespeed_prp) * throttle_root,
                                          a.acf_RSC_idlespeed_prp, a.acf_RSC_redline_prp);
        f.POINT_pitch_deg[e] = standing ? a.acf_min_pitch[e] : (a.acf_min_pitch[e] + a.acf_max_pitch[e]) * 0.5f;
        if (running) {
            if (a.acf_props_linked) {
                f.ENGN_tacrad[e] = a.acf_RSC_redline_eng;
                // An engine without a gear ratio drives no propeller: dividing by
                // its zero ratio would start the propeller at an infinite speed.
                const float ratio = a.acf_prop_gear_rat[e];
                f.POINT_tacrad[e] = ratio != 0.0f ? a.acf_RSC_redline_prp * a.acf_prop_gear_rat[0] / ratio : 0.0f;
            }
            if (PROP_is_rotor(e) || a.acf_prop_type[e] == PROP_LIFT_FAN) f.POINT_tacrad[e] = 0.0f;
        }
    }
}

namespace {

void lights_and_switches(int code, flt_struct& f, bool running)
{
    const acf_struct& a = pln[0];
    const int on = running ? 1 : 0;
    f.parkbrake = f.groundspeed < STANDING_SPEED_MPS || code == SIT_CATAPULT ? 1.0f : 0.0f;
    f.landing_lights_on = running && (a.acf_has_lanlite1 || a.acf_has_lanlite2) ? 1 : 0;
    f.taxi_light_on = running && a.acf_has_lanlite3 ? 1 : 0;
    f.nav_lights_on = running && a.acf_has_navlites ? 1 : 0;
    f.beacon_lights_on = f.strobe_lights_on = on;
    sim_cockpit_electrical.HUD_on = on;

    sim_cockpit_switches_block& sw = sim_cockpit_switches;
    sw.yaw_damper_on = on;
    sw.auto_brake_settings = 0;
    sw.auto_feather_mode = 1;
    sw.art_stab_on = 1;
    sw.jato_on = sw.parachute_on = sw.prop_sync_on = sw.pre_rotating = 0;
    // The carrier's approach lowers the hook for its wires; every other
    // start raises it.
    sw.arresting_gear = code == SIT_CARRIER_APPROACH ? 1 : 0;
    sw.pre_rotate_level = 0;
    sw.anti_ice_on = sw.anti_ice_inlet_heat = sw.anti_ice_prop_heat = sw.anti_ice_window_heat = 0;
    sw.anti_ice_surf_heat = sw.anti_ice_surf_boot = sw.anti_ice_auto_ignite = sw.anti_ice_inert_sep = 0;
    sw.pitot_heat_on = 0;
    sw.dumping_fuel = 0;
    sw.EFIS_map_mode = 1;
    sw.DME_distance_or_time = 0;
    sw.DME_radio_selector = 2;
    sim_cockpit_engine.fuel_tank_selector = FUEL_SELECTOR_ALL;
    sim_cockpit_engine.fuel_tank_transfer = 0;
    sim_cockpit_warnings.ECAM_warning_on = 0;
    sim_cockpit_warnings.master_accept_on = sim_cockpit_warnings.master_caution_on = 1;
    sim_cockpit_pressure.bleed_air_on = 0;
    sim_cockpit_pressure.cabin_altitude_set_m_msl = 0.0f;
    sim_cockpit_pressure.cabin_vvi_set_m_msec = 500.0f * units.fpm_to_mps;
    sim_cockpit_misc.ah_bar = 0.0f;
    sim_cockpit_electrical.cockpit_lights = 1.0f;
    sim_cockpit_weapons_block& w = sim_cockpit_weapons;
    w.guns_armed = w.rockets_armed = w.missiles_armed = w.bombs_armed = 0;

    sim_cockpit_autopilot_block& ap = sim_cockpit_autopilot;
    ap.autopilot_mode = 2;
    ap.airspeed_mode = ap.heading_mode = ap.altitude_mode = ap.hnav_mode = ap.vnav_mode = AP_OFF;
    ap.backcourse_on = 0;
    ap.airspeed = ap.vertical_velocity = ap.altitude = ap.current_altitude = 0.0f;
    sim_cockpit_radios.transponder_mode = running ? TRANSPONDER_ON : 0;
    sim_cockpit_radios.marker_audio_working = sim_cockpit_radios.gear_audio_working = 1;
    sim_joystick.yolk_pitch_ratio = sim_joystick.yolk_roll_ratio = sim_joystick.yolk_heading_ratio = 0.0f;
    sim_network_misc.network_time_sec = 0.0f;
    sim_operation_failures.hydraulic_pressure_ratio = 1.0f;
    sim_flightmodel_misc.stab_ptch_test = sim_flightmodel_misc.stab_hdng_test = 0;
    sim_time.total_flight_time_sec = 0.0f;
    sim_weather.sigma = 1.0f;
}

void controls_for_start(flt_struct& f)
{
    const acf_struct& a = pln[0];
    f.jett_len = 40.0f * units.ft_to_mtrs;
    f.jato_left = a.acf_jato_dur;
    f.displace_rat = 1.0f;
    if (a.acf_vectEQ) {
        // The vector starts vertical for a standing plane, level otherwise,
        // held within the aircraft's own vector limits.
        const float v = f.groundspeed < STANDING_SPEED_MPS ? 90.0f : 0.0f;
        const float lo = std::min(a.acf_flap_vect_lo, a.acf_flap_vect_hi), hi = std::max(a.acf_flap_vect_lo, a.acf_flap_vect_hi);
        f.vect_ratio = f.vectrqst = between(v, lo, hi);
    }
}

// A start elsewhere empties the replay ring and forgets the runway, roof or
// deck found last under the plane: it belongs to where the plane was. Left
// set, the height query of the common reset would take that old surface's
// height as the ground here, and a start at an airport lower than the
// previous runway would stand the plane in the air above it, to drop and
// tumble. The next step finds the surface afresh at the new place. A start
// that keeps the position (a movie's) keeps both.
void forget_the_place()
{
    REPLAY_reset();
    GROUND_surface_reset();
}

// The flight plan's defaults and the callsign text.
void atc_for_start() { ATC_set_start_defaults(pln[0].acf_file_name); }

void local_time()
{
    const int zone = GEO_round(flt[0].longitude / 15.0f);
    sim_time.local_time_sec = UTIL_wrap_open(sim_time.zulu_time_sec + 3600.0f * static_cast<float>(zone), 86400.0f);
}

// Codes 203 and 206: the start-position block's controls, fuel, masses,
// engine settings and failures, each bounded: the block comes from files and
// peers, and a failure state beyond the table's states, a negative mass or a
// value that is not a number would break the systems and the flight model
// that read them. Ratios are held in 0..1, the load to what the weight
// screen lets the aircraft carry (a payload of 10^9 kg broke the gear at the
// start), ignition in 0..3, failure states in the table's range; values not
// finite count as 0.
void restore_from_block(flt_struct& f)
{
    const situation_start_record& b = situation_start_state;
    auto ratio = [](float v) { return std::isfinite(v) ? UTIL_clamp(v, 0.0f, 1.0f) : 0.0f; };
    auto finite = [](float v) { return finite_or(v, 0.0f); };
    f.flaprat = ratio(b.flaprat);
    f.flaprqst = ratio(b.flaprqst);
    f.elv_trim = finite(b.elv_trim);
    f.rud_trim = finite(b.rud_trim);
    f.ail_trim = finite(b.ail_trim);
    f.m_fuel1 = b.m_fuel1;
    f.m_fuel2 = b.m_fuel2;
    f.m_fuel3 = b.m_fuel3;
    f.m_jettison = b.m_jettison;
    f.m_fixed = b.m_fixed;
    ACF_hold_load(f, pln[0]);
    for (int e = 0; e < FLT_ENGINES; ++e) {
        f.ignition_on[e] = b.ignition_on[e] < 0 ? 0 : (b.ignition_on[e] > 3 ? 3 : b.ignition_on[e]);
        f.ENGN_thro[e] = finite(b.ENGN_thro[e]);
        f.ENGN_prop[e] = finite(b.ENGN_prop[e]);
        f.POINT_pitch_deg[e] = finite(b.POINT_pitch_deg[e]);
        f.ENGN_mixt[e] = ratio(b.ENGN_mixt[e]);
        f.ENGN_tacrad[e] = f.POINT_tacrad[e] = finite(b.POINT_tacrad[e]);
    }
    for (int s = 0; s < FAILURE_SLOTS; ++s) {
        const int32_t v = b.failures[s];
        f.failures[s] = v < 0 ? 0 : (v > FAILURE_STATE_FAILED ? FAILURE_STATE_FAILED : v);
        f.failure_param[s] = finite(b.failure_param[s]);
    }
}

}  // namespace

void FLIGHT_common_reset(int code, int place_code, int sub_mode, const start_place& p, const airport_choice& choice)
{
    flt_struct& f = flt[0];
    const acf_struct& a = pln[0];
    const float fuel1 = f.m_fuel1, fuel2 = f.m_fuel2, fuel3 = f.m_fuel3, fixed = f.m_fixed;
    f = flt_struct{};
    f.local_x = p.x;
    f.local_y = p.y;
    f.local_z = p.z;
    f.theta = p.theta;
    f.psi = p.psi;
    f.groundspeed = p.groundspeed;
    f.m_fuel1 = fuel1;
    f.m_fuel2 = fuel2;
    f.m_fuel3 = fuel3;
    f.m_fixed = fixed;
    const bool shuttle = code >= SIT_SHUTTLE_FIRST && code <= SIT_SHUTTLE_LAST;
    if (shuttle) {
        f.m_fixed = 1000.0f;
        f.m_jettison = 0.0f;
    }
    // The load kept from the flight before is held to what the weight screen
    // lets this aircraft carry: one beyond it broke the gear, and the restart
    // after the crash kept it and crashed at once, start after start.
    ACF_hold_load(f, a);
    // The kept state of the flight before (the flight model's stages, the
    // systems, the weapons, ATC, the flight plan, the g-load dimming ...)
    // goes back to what a first start finds.
    RESET_group(reset_group::flight);
    FLIGHT_atc_block_for_start(code, place_code, choice);
    if (code != SIT_KEEP_POSITION) forget_the_place();

    f.psi = UTIL_wrap_open(f.psi, 360.0f);

    const bool ground_start = place_code == SIT_AIRPORT && choice.airport && (sub_mode == SIT_RAMP || sub_mode == SIT_RUNWAY);
    if (ground_start) {
        float lat, lon, elevation, x, z;
        GEO_local_to_latlon(lat, lon, elevation, f.local_x, f.local_y, f.local_z);
        GEO_latlon_to_local(x, airport_surface_height_m, z, lat, lon, choice.airport->elevation);
        airport_surface_valid = 1;
        f.local_y = airport_surface_height_m + a.acf_h_eqlbm;
    }

    float surface_v[3];
    int row = f.i, col = f.j;
    const float ground = TERRAIN_height_at(f.local_x, f.local_z, &surface_v[0], &surface_v[1], &surface_v[2], &row,
                                           &col, 1, "init flt min altitude");
    f.i = row;
    f.j = col;
    terrain_height_m = ground;
    start_ground_y = ground;
    if (f.local_y < ground + a.acf_h_eqlbm) f.local_y = ground + a.acf_h_eqlbm;

    GEO_local_to_latlon(f.latitude, f.longitude, f.elevation, f.local_x, f.local_y, f.local_z);
    f.h_ind = f.elevation;
    // No Part says what chooses the runway the computer-flown traffic uses;
    // standing in for that, every start chooses the runway nearest the new start.
    APT_choose_traffic_runway();
    velocity_in_area_frame(f);
    if (code == SIT_SHUTTLE_FIRST) f.local_vy = -561.7f * units.ft_to_mtrs;
    f.local_x_d = f.local_x;
    f.local_y_d = f.local_y;
    f.local_z_d = f.local_z;

    for (float& v : f.failure_param) v = 100.0f;
    FLIGHT_speed_for_start(place_code, sub_mode);
    gear_for_start(code, FLIGHT_lands_ahead(place_code, sub_mode), f);
    // A plane standing at its start, and one on the catapult, is set down
    // where its gear carries it (one not resting on its gear stays where the
    // start put it); on the catapult it stands on the deck at the ship's speed.
    if (f.groundspeed < STANDING_SPEED_MPS || code == SIT_CATAPULT) FM_ground_trim();

    const bool running = sim_operation_prefs.startup_running || f.groundspeed > STANDING_SPEED_MPS;
    // A helicopter's catapult start stands it on the deck, unhooked, its rotor
    // turning at the least collective pitch and the throttle closed, as on a
    // runway. Its speed is the ship's, and at a moving start's mid collective
    // and three-quarter throttle it lifted off the deck on its own at once.
    FLIGHT_engines_for_start(f, running, MOVING_THROTTLE, code == SIT_CATAPULT && !LAUNCH_catapult_takes_plane());
    lights_and_switches(code, f, running);
    controls_for_start(f);
    for (int32_t& w : sim_private_net_disables.ai_loc) w = 0;
    atc_for_start();
    local_time();
    if (code == SIT_FROM_BLOCK || code == SIT_KEEP_POSITION) restore_from_block(f);
    else FLIGHT_trim_for_start(code, place_code, sub_mode, p, f, running);
    wind_at_start(f);

    CORE_reset_view_effects();
    DATAOUT_reset();
    PHYS_euler_to_quat(f.theta, f.psi, f.phi, f.q);
    // The weapons the plane carries hang on it where it now is: left as the
    // last flight left them, the first build-up took their air load at that
    // flight's place and speed, and the flight went otherwise than the same
    // start's flight before it.
    PHYS_cache_attitude(f);
    WPN_hang_carried(0);
    // The first build-up meets the air as the plane now does. With the flow
    // at the plane and the build-up's memory left cleared, its first step
    // found the air at no angle and no speed and no part lifting, and the
    // next took the jump to the start's flow angles as a change to carry
    // on: the orbiter's approach start read 1.7 g on its first frame and the
    // float plane's 1.1-1.2 g, and the load published through the start's
    // own frame, which the over-g check reads, was 0.
    FM_settle_start();
    CORE_run_command(a.acf_m_max < MODEL_AIRCRAFT_MAX_KG ? VIEW_RUNWAY : VIEW_FORWARD);
    if (code == SIT_FRIGATE_APPROACH) SOUND_speak("Frigate I L S is on 1 0 8 point 1 0.", 1);
    PLUGIN_call_event_hook(PLUGIN_EVENT_FLIGHT_START, frame_clock, 0, 0, 0);
}
