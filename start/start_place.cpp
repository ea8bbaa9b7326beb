// Where a flight starts: the airport selection held to the airport's lists,
// the nearest runway of a type, the ramp, runway and approach places of an
// airport start (an approach onto the runway's glide slope) and the place
// of the start-position block.
#include <cmath>
#include <cstdio>

#include "aircraft/acf_struct.h"
#include "aircraft/launch_flags.h"
#include "core/constants.h"
#include "core/geo.h"
#include "core/numeric.h"
#include "core/simvars.h"
#include "core/text_util.h"
#include "core/units.h"
#include "core/flt.h"
#include "links/speech.h"
#include "start/flight_start.h"
#include "start/flight_start_internal.h"
#include "world/apt_scene.h"
#include "world/navdb.h"

namespace {

constexpr float TOW_PLANE_AHEAD_M = 55.0f;
constexpr float WINCH_CABLE_M = 2000.0f;
// An approach start on a runway with a glide slope starts this far below it,
// so an armed glide slope meets the beam at once or from below.
constexpr float APPROACH_BELOW_SLOPE_DOTS = 0.25f;
constexpr float GLIDE_SLOPE_ACROSS_M = 300.0f;   // a runway's glide slope stands within this of its centreline
constexpr float GLIDE_SLOPE_COURSE_DEG = 10.0f;   // and points within this of the landing heading

// The glide slope that serves a landing on this runway heading (degrees
// true): a glide-slope transmitter pointing along it and standing beside the
// runway, within half its length of the centre point and 300 m of the
// centreline (the one nearest the centreline); nullptr when it has none.
const navaid_record* glide_slope_of(const runway_record& rw, float heading_true)
{
    const float north_m = static_cast<float>(sim_physics.earth_radius_m * DEG_TO_RAD_DOUBLE);
    const float east_m = north_m * cos_deg(rw.lat);
    const float s = sin_deg(heading_true), c = cos_deg(heading_true);
    const navaid_record* best = nullptr;
    float best_across = GLIDE_SLOPE_ACROSS_M;
    for (const navaid_record& n : navaid_table) {
        if (n.kind != NAV_GLIDESLOPE) continue;
        const float course = static_cast<float>(GEO_round(n.heading) % 1000);
        if (std::fabs(UTIL_wrap_pm180(course - heading_true)) > GLIDE_SLOPE_COURSE_DEG) continue;
        const float north = (n.lat - rw.lat) * north_m, east = UTIL_wrap_pm180(n.lon - rw.lon) * east_m;
        const float along = north * c + east * s, across = std::fabs(east * c - north * s);
        if (std::fabs(along) > 0.5f * rw.length || across >= best_across) continue;
        best = &n;
        best_across = across;
    }
    return best;
}

// Raises or lowers an approach start to the glide slope `gs` less a quarter
// of a dot, as the receivers measure it: the height over the transmitter
// against the distance to it in the local frame. Started at a fixed 3 degrees
// from the threshold instead, the plane began up to 1.4 dots above the beam
// where the transmitter stands further in or the ground falls away, and an
// armed glide slope, captured only within 0.05 degrees, never met it.
void onto_glide_slope(const navaid_record& gs, start_place& p)
{
    const float slope = static_cast<float>(GEO_round(gs.heading) / 1000) * 0.01f;
    float gx, gy, gz;
    GEO_latlon_to_local(gx, gy, gz, gs.lat, gs.lon, gs.height);
    const float horizontal = std::hypot(p.x - gx, p.z - gz);
    const float angle = slope - APPROACH_BELOW_SLOPE_DOTS / UNIT_GS_DOTS_PER_DEG;
    const float wanted = gs.height + horizontal * static_cast<float>(std::tan(angle * DEG_TO_RAD_DOUBLE));
    // The local frame's up is the vertical at its centre only: two steps take
    // up the small tilt at the plane's place.
    for (int k = 0; k < 2; ++k) {
        float lat, lon, elevation;
        GEO_local_to_latlon(lat, lon, elevation, p.x, p.y, p.z);
        p.y += wanted - elevation;
    }
}

// An aircraft without wheels (the float plane) cannot start on the runway
// or the ramp: it starts afloat on the open water nearest the place it was
// to stand on, within the reach of the 10-nm approach, and one line says so;
// with none there it starts on the 3-nm approach (false), and the line says
// why. Put on the approach at a hilltop airport (Catalina), it began 135 ft
// above the hill. An airport with no runway to approach leaves it standing
// where it was put (`approach` false), and the line says that.
bool afloat_near(int asked_code, bool ramp, bool approach, start_place& p)
{
    const char* why = asked_code == SIT_AERO_TOW ? "This aircraft has no wheels to take off behind the tow plane"
                      : asked_code == SIT_WINCH  ? "This aircraft has no wheels to roll on the winch's cable"
                      : ramp                     ? "This aircraft has no wheels to stand on the ramp"
                                                 : "This aircraft has no wheels to stand on the runway";
    char line[TEXT_SIZE];
    const float reach = 10.0f * UNIT.nm_to_mtrs;
    const float away = FLIGHT_afloat_nearest(p.x, p.z, reach, p);
    if (away >= 0.0f)
        std::snprintf(line, sizeof line, "%s: it starts afloat on the nearest open water, %.1f nm from it.", why,
                      away * UNIT.mtrs_to_nm);
    else
        std::snprintf(line, sizeof line, "%s, and no open water lies within 10 nm: %s.", why,
                      approach ? "it starts on the 3-nm approach" : "it stands there on its floats");
    SOUND_speak(line, 1);
    return away >= 0.0f;
}

// The airport's first runway (its designator not beginning with 'x'), -1 with none.
int first_runway(const airport_record& apt)
{
    for (size_t k = 0; k < apt.runways.size(); ++k)
        if (apt.runways[k].number[0] != 'x') return static_cast<int>(k);
    return -1;
}

}  // namespace

airport_choice FLIGHT_airport_choice(int sub_mode)
{
    airport_choice c;
    const int count = static_cast<int>(airport_table.size());
    int32_t& a = start_selection.airport_index;
    int32_t& s = start_selection.start_index;
    if (count == 0) return c;
    if (a < 0) a = 0;
    if (a > count - 1) a = count - 1;
    const airport_record& apt = airport_table[static_cast<size_t>(a)];
    const int n = static_cast<int>(sub_mode == SIT_RAMP ? apt.starts.size() : apt.runways.size());
    if (s < 0) s = 0;
    if (n > 0 && s > n - 1) s = n - 1;
    if (n == 0) return c;
    // The index a ramp start left names a start position, and clamped it can
    // name any row: a runway start on a taxiway row stood the plane on the
    // taxiway by the ramp. The airport's first runway is taken instead.
    if (sub_mode != SIT_RAMP && apt.runways[static_cast<size_t>(s)].number[0] == 'x')
        for (int k = 0; k < n; ++k)
            if (apt.runways[static_cast<size_t>(k)].number[0] != 'x') {
                s = k;
                break;
            }
    c.airport = &apt;
    c.index = s;
    return c;
}

// The runway nearest to the plane of the code's type codes (2800..2803); on a
// find the selection moves there and the local frame is centred on it.
bool FLIGHT_nearest_runway_of_type(int code)
{
    auto matches = [code](int32_t t) {
        switch (code) {
        case 2800: return t == 162;
        case 2801: return t == 163;
        case 2802: return t == 164;
        default: return t >= 166 && t <= 169;
        }
    };
    const float lat = flt[0].latitude, lon = flt[0].longitude;
    float best = 9.9e9f;
    int best_airport = -1, best_runway = -1;
    for (size_t a = 0; a < airport_table.size(); ++a) {
        const airport_record& apt = airport_table[a];
        for (size_t r = 0; r < apt.runways.size(); ++r) {
            const runway_record& rw = apt.runways[r];
            if (rw.number[0] == 'x' || !matches(rw.surface_code)) continue;
            const float d = std::sqrt((rw.lat - lat) * (rw.lat - lat) + (rw.lon - lon) * (rw.lon - lon));
            if (d < best) {
                best = d;
                best_airport = static_cast<int>(a);
                best_runway = static_cast<int>(r);
            }
        }
    }
    if (best_airport < 0) {
        // The start goes on from the selected runway; without a word it looked
        // as if the menu item did nothing.
        static constexpr const char* kinds[] = {"grass runway", "dirt runway", "gravel runway", "helipad"};
        char line[TEXT_SIZE];
        std::snprintf(line, sizeof line, "No %s among the loaded airports: the start is on the selected runway.",
                      kinds[code - SIT_NEAREST_RUNWAY_FIRST]);
        SOUND_speak(line, 1);
        return false;
    }
    start_selection.airport_index = best_airport;
    start_selection.start_index = best_runway;
    const runway_record& rw = airport_table[static_cast<size_t>(best_airport)].runways[static_cast<size_t>(best_runway)];
    const int p = sim_graphics_scenery.current_planet == PLANET_MARS ? PLANET_MARS : PLANET_EARTH;
    lat_ref = static_cast<float>(GEO_round(rw.lat - reference_lat_offset[p]));
    lon_ref = static_cast<float>(GEO_round(rw.lon - reference_lon_offset[p]));
    APT_build_scene(1);
    // An aeroplane stands on the helipad as asked; without a word it looked
    // as if it had a runway ahead to take off from.
    if (code == SIT_NEAREST_RUNWAY_LAST && !pln[0].acf_has_collective_rotor)
        SOUND_speak("A helipad is no runway: this aircraft stands on the pad, with no room ahead to take off.", 1);
    return true;
}

// Placement at the selected airport: ramp, runway or approach.
void FLIGHT_place_at_airport(int code, int asked_code, int& sub_mode, const airport_choice& choice, start_place& p)
{
    const acf_struct& a = pln[0];
    const airport_record& apt = *choice.airport;
    const bool wheels = a.acf_gear_type[PART_GEAR_FIRST] != 0;
    int runway = choice.index;   // the runway of a runway start or approach
    // Standing on its floats on the apron, the float plane began with nothing
    // said; it starts afloat near the ramp, or on the first runway's approach.
    if (!wheels && sub_mode == SIT_RAMP) {
        const start_position_record& sp = apt.starts[static_cast<size_t>(choice.index)];
        GEO_latlon_to_local(p.x, p.y, p.z, sp.lat, sp.lon, apt.elevation + a.acf_h_eqlbm);
        p.psi = sp.heading;
        runway = first_runway(apt);
        if (afloat_near(asked_code, true, runway >= 0, p)) {
            sub_mode = SIT_AFLOAT;
            return;
        }
        if (runway >= 0) sub_mode = SIT_APPROACH_3NM;
    }
    const bool no_wheels = sub_mode == SIT_RUNWAY && !wheels;
    if (no_wheels) sub_mode = SIT_APPROACH_3NM;
    float lat, lon, heading;
    float length = 0.0f;
    if (sub_mode == SIT_RAMP) {
        const start_position_record& sp = apt.starts[static_cast<size_t>(choice.index)];
        lat = sp.lat;
        lon = sp.lon;
        heading = sp.heading;
    } else {
        const runway_record& rw = apt.runways[static_cast<size_t>(runway)];
        lat = rw.lat;
        lon = rw.lon;
        length = rw.length;
        heading = rw.heading + GEO_grid_convergence(lat, lon);
        if (sim_time.backwards) heading = UTIL_wrap_open(heading + 180.0f, 360.0f);
    }
    GEO_latlon_to_local(p.x, p.y, p.z, lat, lon, apt.elevation + a.acf_h_eqlbm);
    const float s = sin_deg(heading), c = cos_deg(heading);
    if (sub_mode != SIT_RAMP) {
        // Back from the runway's centre point so the plane stands 10 m inside the threshold.
        const float back = (length - 20.0f) * 0.5f;
        p.x -= back * s;
        p.z += back * c;
        p.psi = heading;
    }
    if (no_wheels && afloat_near(asked_code, false, true, p)) {
        sub_mode = SIT_AFLOAT;
        return;
    }
    if (sub_mode == SIT_RAMP) {
        p.psi = heading;
        p.theta = a.acf_the_eqlbm;
        p.groundspeed = 0.0f;
    } else if (sub_mode == SIT_RUNWAY) {
        launch_flags.winch_x = p.x + WINCH_CABLE_M * s;
        launch_flags.winch_y = p.y;
        launch_flags.winch_z = p.z - WINCH_CABLE_M * c;
        launch_flags.winch_cable_m = WINCH_CABLE_M;
        p.theta = a.acf_the_eqlbm;
        p.groundspeed = 0.0f;
    } else {
        const float d = (sub_mode == SIT_APPROACH_10NM ? 10.0f : 3.0f) * UNIT.nm_to_mtrs;
        const float glide = a.acf_num_engines == 0 ? 6.0f : 3.0f;
        p.x -= d * s;
        p.z += d * c;
        p.y += d * sin_deg(glide);
        p.to_land_m = d;
        p.path_deg = glide;
        // A powered approach onto a runway with a glide slope starts just below the beam.
        const runway_record& rw = apt.runways[static_cast<size_t>(runway)];
        const navaid_record* gs =
            a.acf_num_engines > 0 ? glide_slope_of(rw, sim_time.backwards ? UTIL_wrap_open(rw.heading + 180.0f, 360.0f) : rw.heading)
                                  : nullptr;
        if (gs) onto_glide_slope(*gs, p);
        p.theta = 0.0f;
        // A planet set without sea-level density or radius would divide by
        // zero here and start the plane at an infinite speed; such a term is 1.
        const float rho = sim_physics.rho_sea_level;
        const float r = sim_physics.earth_radius_m;
        const float density = rho > 0.0f ? std::sqrt(1.225f / rho) : 1.0f;
        const float gravity = r > 0.0f && sim_physics.earth_mu > 0.0f
                                  ? std::sqrt(sim_physics.earth_mu / (r * r) / UNIT.g_conv)
                                  : 1.0f;
        p.groundspeed = APPROACH_SPEED_VS * a.acf_est_Vs * density * gravity;
    }
    if (code == SIT_AERO_TOW && !FLIGHT_live_peer()) {
        const float h1 = pln[1].acf_h_eqlbm;
        FLIGHT_reset_at_start(1, pln[1].acf_the_eqlbm, p.psi, 0.0f, p.x + TOW_PLANE_AHEAD_M * sin_deg(p.psi),
                              p.y - a.acf_h_eqlbm + h1, p.z - TOW_PLANE_AHEAD_M * cos_deg(p.psi), 0.0f);
        flt[1].flaprat = 0.5f;
    }
}

// Placement at the start-position block's position, heading and speed.
void FLIGHT_place_from_block(start_place& p)
{
    const situation_start_record& b = situation_start_state;
    // Values from files and peers are kept within the planet: a height up to
    // 10,000 km and a speed up to 100 km/s (the position as FLIGHT_block_latlon
    // keeps it). Taken as they come, a damaged file or datagram would put the
    // plane at a position the flight model cannot compute; a value not finite
    // counts as 0.
    float lat, lon;
    FLIGHT_block_latlon(lat, lon);
    const float elevation = UTIL_clamp(finite_or(b.elevation, 0.0f), -1.0e7f, 1.0e7f);
    GEO_latlon_to_local(p.x, p.y, p.z, lat, lon, elevation);
    p.psi = finite_or(b.psi, 0.0f);
    p.groundspeed = UTIL_clamp(finite_or(b.groundspeed, 0.0f), -1.0e5f, 1.0e5f);
    p.theta = 0.0f;
}
