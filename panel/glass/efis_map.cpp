// The moving map of the glass cockpit (types 185-187, 371-373, 191's map
// page, 331 and 333): heading-up (or north-up) map of the world around the
// user's aircraft with the weather echo, compass furniture, bearing
// pointers, the flight plan, the nearby navaids, fixes and airports, the GPS
// destination, the ships, the other aircraft as traffic, and the track.
//
// Reads: the EFIS switches and selectors, the user's position and heading,
// the radios' stations, the GPS destination, the flight plan, the nearby
// lists and the navigation tables, the loaded area, the ATC destination
// runway end, the ships, the other planes. Writes: the type-331 map mode,
// the range selector (type 331's buttons) and the previous traffic alert.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/constants.h"
#include "core/failure_slots.h"
#include "core/geo.h"
#include "core/screen.h"
#include "core/simvars.h"
#include "core/units.h"
#include "core/flt.h"
#include "flightmodel/systems/flight_plan.h"
#include "flightmodel/systems/radios.h"
#include "graphics/font.h"
#include "graphics/ogl_draw.h"
#include "graphics/ogl_state.h"
#include "graphics/ogl_tex.h"
#include "links/plugin_host.h"
#include "links/sound.h"
#include "panel/glass/glass.h"
#include "panel/panel_kit.h"
#include "world/ships.h"
#include "world/apt_scene.h"
#include "world/atc/atc_state.h"
#include "world/navdb.h"
#include "world/scenery_area.h"

namespace {

constexpr int LABEL_FONT = 110;
// Length in metres of the approach line that destination_airport draws out from the destination
// runway's point, so 20 km of map at any range.
constexpr float APPROACH_LINE_M = 20000.0f;

// Our own labels.
constexpr const char* MODE_LABELS[3] = {"HU", "AR", "NU"};
// The dash marks the half-range tick, and the blanks leave room for the half range that
// compass_furniture draws at x 4 on the same row.
constexpr const char* RANGE_UNIT = "-   NM";
constexpr const char* SHIP_NAMES[2] = {"CARRIER", "FRIGATE"};

// One symbol's rectangle on a font sheet. Each value is divided by 1024 to become a texture
// coordinate, so CELL_VOR's s1 of 82 becomes about 0.080.
struct cell {
    float s1, s2, t1, t2;   // in 1/1024 of the sheet
};
constexpr cell CELL_NDB = {112, 140, 462, 490}, CELL_VOR = {82, 110, 430, 458}, CELL_FIX = {82, 110, 462, 490},
               CELL_AIRPORT = {112, 140, 430, 458}, CELL_SHIP = {14, 42, 182, 210};

// The types for which map mode 0 shows the HSI and the map-failure slot blanks the display in
// PANEL_efis_map.
bool arc_family(int t)
{
    return INS_in(t, INS_EFIS_MAP_T_GA, INS_EFIS_MAP_T_HM) || INS_in(t, INS_EFIS_MAP_S_GA, INS_EFIS_MAP_S_HM);
}

struct box_size {
    float left, bottom, width, height;
};
// Unscaled box in panel units; PANEL_efis_map multiplies each value by panel_ins_scale. Any type
// not listed, 333 included, gets the last box.
box_size box_of(int t)
{
    switch (t) {
    case INS_EFIS_MAP_T_GA: return {-95, -115, 190, 230};
    case INS_EFIS_MAP_T_BC: return {-95, -120, 190, 230};
    case INS_EFIS_MAP_T_HM: return {-95, -135, 190, 230};
    case INS_EFIS_MAP_S_GA: return {-95, -75, 190, 160};
    case INS_EFIS_MAP_S_BC: return {-95, -80, 190, 160};
    case INS_EFIS_MAP_S_HM: return {-95, -95, 190, 160};
    case INS_EFIS_HITS: return {-111, -118, 222, 256};
    case INS_EFIS_MAP_MINI: return {-40, -40, 63, 80};
    default: return {-43, -45, 86, 89};   // 333
    }
}

// The map of this call: its box (scaled), aircraft point, scale and heading.
struct map_frame {
    int type;
    float left, bottom, right, top;
    // Both are scaled panel units: cx is the box's horizontal centre, and ay lies 15% up the box
    // in mode 1 and at mid-height otherwise.
    float cx, ay;          // centre x, aircraft point y
    // k = r / range in metres. On a 230-high box at scale 1 in mode 1, r = 195.5, so a 10 nm range
    // gives about 0.0106 units per metre.
    float r, k;            // edge-circle radius, units per metre
    float heading;         // map heading, degrees
    float range_nm;
    int text_colour;
    // Corner that flat_offset measures database positions from, set from lat_ref and lon_ref in
    // PANEL_efis_map.
    float origin_lat, origin_lon;
    // Set before any helper runs; every helper dereferences it without a check.
    const flt_struct* own = nullptr;   // the flight record of the plane it shows
};

// The offset is turned by 360 minus the map heading and scaled by k. The turned second component
// is subtracted from the aircraft point's y.
void map_point(const map_frame& m, float dx, float dz, float& x, float& y)
{
    const float a = 360.0f - m.heading;
    x = m.cx + PANEL_rot_x(dx, dz, a) * m.k;
    y = m.ay - PANEL_rot_y(dx, dz, a) * m.k;
}

// Inside the map's box, edges included, and (but on type 331) inside the
// 90-degree wedge opening upward from the box's bottom centre.
bool visible(const map_frame& m, float x, float y)
{
    // The box edges and the point are passed relative to cx, so the wedge is centred on the box's
    // middle.
    return PANEL_map_point_visible(m.left - m.cx, m.bottom, m.right - m.cx, m.top, x - m.cx, y);
}

// A database position as an offset from the aircraft by the flat rule.
void flat_offset(const map_frame& m, float lat, float lon, float& dx, float& dz)
{
    const flt_struct& f = *m.own;
    // A degree of longitude shrinks with the cosine of latitude: at 60 degrees it spans half the
    // metres of a degree of latitude.
    dx = (lon - m.origin_lon) * UNIT_MTRS_PER_DEG_LAT * std::cos(lat * DEG_TO_RAD_FLOAT) - f.local_x;
    // Latitude north of the origin gives a negative z, so z grows southward.
    dz = (m.origin_lat - lat) * UNIT_MTRS_PER_DEG_LAT - f.local_z;
}

// A position as an offset from the aircraft by the spherical conversion at
// the aircraft's elevation.
void sphere_offset(const flt_struct& f, float lat, float lon, float& dx, float& dz)
{
    float x, y, z;
    // Only x and z are kept; the height from the conversion is ignored.
    GEO_latlon_to_local(x, y, z, lat, lon, f.elevation);
    dx = x - f.local_x;
    dz = z - f.local_z;
}

// One symbol of the batch (a quad already open on the first panel-font sheet).
void symbol(const map_frame& m, float lat, float lon, const cell& c, const char* id, size_t id_size, bool label)
{
    float dx, dz, x, y;
    flat_offset(m, lat, lon, dx, dz);
    map_point(m, dx, dz, x, y);
    // Symbols whose centre falls outside the box horizontally or outside the wedge are dropped
    // whole, so a symbol is never drawn half clipped.
    if (!PANEL_in_range(x, m.left, m.right) || !visible(m, x, y)) return;
    // The vertices go straight into the open GL_QUADS batch, so the point is moved to screen
    // coordinates and rounded to whole pixels.
    const float px = static_cast<float>(GEO_round(x + screen.screen_area_left));
    const float py = static_cast<float>(GEO_round(y + screen.screen_area_bottom));
    const float s1 = c.s1 / 1024.0f, s2 = c.s2 / 1024.0f, t1 = c.t1 / 1024.0f, t2 = c.t2 / 1024.0f;
    glTexCoord2f(s1, t1), glVertex2f(px - 7.0f, py - 7.0f);
    glTexCoord2f(s1, t2), glVertex2f(px - 7.0f, py + 7.0f);
    glTexCoord2f(s2, t2), glVertex2f(px + 7.0f, py + 7.0f);
    glTexCoord2f(s2, t1), glVertex2f(px + 7.0f, py - 7.0f);
    if (!label) return;
    // The id field need not end in a terminator: strnlen bounds the copy by the field size, and
    // the zeroed buffer ends the string.
    char text[TEXT_SIZE] = {};
    std::memcpy(text, id, strnlen(id, id_size));
    const size_t n = std::strlen(text);
    // Labels are centred at 6 units a glyph: "ABC" starts at px - 9, with glyphs at -9, -3 and +3.
    float gx = px - 3.0f * static_cast<float>(n);
    for (size_t i = 0; i < n; ++i, gx += 6.0f) OGL_draw_glyphs(gx, py - 15.0f, static_cast<unsigned char>(text[i]), LABEL_FONT);
}

template <class T>
bool in_table(const std::vector<T>& table, int32_t i)
{
    // Negative indexes and those at or beyond the size are rejected, so the navaid and fix helpers
    // silently skip bad indexes from the GPS or the nearby lists.
    return i >= 0 && i < static_cast<int32_t>(table.size());
}

void navaid_symbol(const map_frame& m, int32_t i, const cell& c, bool label)
{
    if (!in_table(navaid_table, i)) return;
    const navaid_record& n = navaid_table[static_cast<size_t>(i)];
    symbol(m, n.lat, n.lon, c, n.id, APT_ID_SIZE, label);
}

void fix_symbol(const map_frame& m, int32_t i, bool label)
{
    if (!in_table(fix_table, i)) return;
    const fix_record& x = fix_table[static_cast<size_t>(i)];
    symbol(m, x.lat, x.lon, CELL_FIX, x.id, FIX_ID_SIZE, label);
}

// The top three buttons pick map modes 0, 1 and 2. The lower two step the range selector down and
// up, held to 0..6, the range EFIS_map_range_nm accepts.
void type_331_controls()
{
    int32_t& mode = efis_map.type_331_mode;
    int32_t& sel = sim_cockpit_switches.EFIS_map_range_selector;
    if (PANEL_click_spot(38.0f, 29.0f, 7.0f, 0)) mode = 0;
    if (PANEL_click_spot(38.0f, 14.0f, 7.0f, 0)) mode = 1;
    if (PANEL_click_spot(38.0f, -1.0f, 7.0f, 0)) mode = 2;
    if (PANEL_click_spot(38.0f, -18.0f, 7.0f, 0)) sel = std::clamp(sel - 1, 0, 6);
    if (PANEL_click_spot(38.0f, -32.0f, 7.0f, 0)) sel = std::clamp(sel + 1, 0, 6);
    const float s = panel_ins_scale;
    // Each highlight box runs from its y up 12 units, so it spans its click spot: 23 + 6 = 29.
    const float ys[3] = {23.0f, 8.0f, -7.0f};
    for (int i = 0; i < 3; ++i) {
        const bool current = i == mode;
        OGL_fill_rect(current ? 64 : 80, 1.0f, 32.0f * s, ys[i] * s, 13.0f * s, 12.0f * s);
        OGL_draw_string(current ? 50 : 64, 34.0f * s, (ys[i] + 2.0f) * s, MODE_LABELS[i], 9999.0f, LABEL_FONT);
    }
}

void compass_furniture(const map_frame& m)
{
    const flt_struct& f = *m.own;
    const sim_cockpit_switches_block& sw = sim_cockpit_switches;
    const float s = panel_ins_scale, r = m.r;
    const int tc = m.text_colour;
    glPushMatrix();
    // Everything below is drawn relative to the aircraft point, and the matrix is popped at the
    // end.
    glTranslatef(m.cx, m.ay, 0.0f);
    if (screen.rendering_res > 2)
        PANEL_draw_rotated_card(f.psi + sim_flightmodel_position.magnetic_variation, 128.0f * s, 3, 1);
    // A line of length r straight up from the aircraft point; the ticks sit at a quarter and three
    // quarters of it.
    OGL_draw_line(49, 1.0f, 0.0f, 0.0f, 0.0f, r);
    OGL_draw_string(tc, -2.0f, 0.75f * r - 3.0f, "-", 9999.0f, LABEL_FONT);
    OGL_draw_string(tc, -2.0f, 0.25f * r - 3.0f, "-", 9999.0f, LABEL_FONT);
    OGL_draw_string(tc, -2.0f, 0.5f * r - 3.0f, RANGE_UNIT, 9999.0f, LABEL_FONT);
    // The half-range number at mid-radius: a 40 nm range shows 20.
    OGL_draw_string_fmt(tc, 4.0f, 0.5f * r - 3.0f, m.range_nm * 0.5f, 3, 0, 0, LABEL_FONT);
    // The heading bug's angle: autopilot heading minus magnetic heading, so a bug 30 degrees right
    // of the nose points 30 degrees right of up.
    const float b = (sim_cockpit_autopilot.heading_mag - f.magpsi) * DEG_TO_RAD_FLOAT;
    OGL_draw_line(51, 0.75f, 0.0f, 0.0f, r * std::sin(b), r * std::cos(b));
    // Selector value 2 picks the NAV radio and 1 the ADF. Each pointer draws a head at one end of
    // the radius and a tail, head + 1, at the other.
    const struct { bool on; int radio, head; } pointers[4] = {
        {sw.EFIS_dme_1_selector == 2, RADIO_NAV1, 67}, {sw.EFIS_dme_2_selector == 2, RADIO_NAV2, 69},
        {sw.EFIS_dme_1_selector == 1, RADIO_ADF1, 71}, {sw.EFIS_dme_2_selector == 1, RADIO_ADF2, 73}};
    for (const auto& p : pointers) {
        // A radio whose nav_type is 0 has no station, so its pointer is skipped.
        if (!p.on || sim_cockpit_radios.nav_type[p.radio] == 0) continue;
        const float* st = radio_stations.nav_station_pos[p.radio];
        const float c = std::atan2(st[0] - f.local_x, f.local_z - st[2]) - f.psi * DEG_TO_RAD_FLOAT;
        const float deg = c * RAD_TO_DEG_FLOAT;
        // Positions given to PANEL_draw_needle are divided by the scale throughout this file, so
        // it takes them unscaled.
        PANEL_draw_needle(r * std::sin(c) / s, r * std::cos(c) / s, deg, p.head);
        PANEL_draw_needle(-r * std::sin(c) / s, -r * std::cos(c) / s, deg, p.head + 1);
    }
    glPopMatrix();
}

void flight_plan_line(const map_frame& m)
{
    const flt_struct& f = *m.own;
    // Legs already flown are skipped; the clamp keeps a stray index inside the entries.
    const int first = std::clamp(fms_plan.destination_index, 0, FMS_ENTRIES - 1);
    for (int i = first; i < FMS_ENTRIES; ++i) {
        const fms_entry& e = fms_plan.entries[i];
        // Entries within 0.01 degree of 0,0 on both axes count as empty and draw no leg.
        if (!(std::fabs(e.latitude) > 0.01f || std::fabs(e.longitude) > 0.01f)) continue;
        // Each leg runs from the entry before; entry 0's leg starts at the aircraft.
        const float lat0 = i == 0 ? f.latitude : fms_plan.entries[i - 1].latitude;
        const float lon0 = i == 0 ? f.longitude : fms_plan.entries[i - 1].longitude;
        float dx, dz, x0, y0, x1, y1;
        sphere_offset(f, lat0, lon0, dx, dz);
        map_point(m, dx, dz, x0, y0);
        sphere_offset(f, e.latitude, e.longitude, dx, dz);
        map_point(m, dx, dz, x1, y1);
        OGL_draw_line(58, 1.0f, x0, y0, x1, y1);
    }
}

void symbol_batch(const map_frame& m)
{
    const sim_cockpit_gps_block& g = sim_cockpit_gps;
    const sim_cockpit_switches_block& sw = sim_cockpit_switches;
    // Labels thin out with range: navaids are labelled below 80 nm and fixes below 40 nm.
    const bool navaid_labels = m.range_nm < 80.0f, fix_labels = m.range_nm < 40.0f;
    OGL_set_state(STATE_FOG_OFF, 1, STATE_LIGHTING_OFF, STATE_BLEND, STATE_DEPTH_TEST_OFF, STATE_DEPTH_WRITE_OFF);
    // All symbols share one texture and one GL_QUADS batch that stays open until glEnd, so nothing
    // here may change GL state between glBegin and glEnd.
    OGL_bind_tex(OGL_font_tex(), 0);
    OGL_apply_color(m.text_colour, 1.0f);
    glBegin(GL_QUADS);
    // The GPS destination is drawn by its type: 2 as an NDB, 3 as a VOR, 11 as a fix.
    if (g.destination_type == 2 && in_table(navaid_table, g.destination_index))
        navaid_symbol(m, g.ndb_index, CELL_NDB, navaid_labels);
    if (g.destination_type == 3 && in_table(navaid_table, g.destination_index))
        navaid_symbol(m, g.vor_index, CELL_VOR, navaid_labels);
    if (g.destination_type == 11 && in_table(fix_table, g.destination_index)) fix_symbol(m, g.fix_index, fix_labels);
    // Each list is read up to its last entry, held below the list's capacity.
    // The scene build stops filling at the capacity, but the last-entry words
    // are globals the map does not own: one left past the capacity by any
    // other writer would make the map read beyond the list.
    if (sw.EFIS_shows_NDBs)
        for (int k = 0; k <= std::min(navaid_start_last[1], NAVAID_START_MAX - 1); ++k)
            navaid_symbol(m, navaid_start_list[1][k], CELL_NDB, navaid_labels);
    if (sw.EFIS_shows_VORs)
        for (int k = 0; k <= std::min(navaid_start_last[0], NAVAID_START_MAX - 1); ++k)
            navaid_symbol(m, navaid_start_list[0][k], CELL_VOR, navaid_labels);
    if (sw.EFIS_shows_waypoints)
        for (int k = 0; k <= std::min(local_fix_last, LOCAL_FIX_MAX - 1); ++k) fix_symbol(m, local_fix_list[k], fix_labels);
    if (sw.EFIS_shows_airports)
        for (int k = 0; k <= std::min(local_airport_last, LOCAL_AIRPORT_MAX - 1); ++k) {
            const int32_t i = local_airport_list[k];
            // The GPS destination airport is skipped here because destination_airport draws it
            // with its runway.
            if (g.destination_type == 1 && i == g.airport_index) continue;
            const airport_record* a = APT_table_at(i);
            if (!a || a->runways.empty()) continue;
            // An airport is placed at its first runway's position, and airports without runways
            // are skipped.
            symbol(m, a->runways[0].lat, a->runways[0].lon, CELL_AIRPORT, a->id, APT_ID_SIZE, true);
        }
    glEnd();
}

void destination_airport(const map_frame& m)
{
    const airport_record* a = APT_table_at(sim_cockpit_gps.airport_index);
    if (!a || a->runways.empty()) return;
    const runway_record& rw = a->runways[0];
    float dx, dz, x, y, x2, y2;
    sphere_offset(*m.own, rw.lat, rw.lon, dx, dz);
    map_point(m, dx, dz, x, y);
    const float s = panel_ins_scale;
    // The needle sits at the runway point, turned by the runway heading less the map heading.
    PANEL_draw_needle(x / s, y / s, rw.heading - m.heading, 53);
    // A nonzero destination runway end reverses the line. For heading 90 with end 0, the far point
    // lies 20 km toward negative x.
    const float d = (rw.heading + 180.0f * static_cast<float>(atc_state.atc_dest_runway_end != 0)) * DEG_TO_RAD_FLOAT;
    map_point(m, dx - std::sin(d) * APPROACH_LINE_M, dz + std::cos(d) * APPROACH_LINE_M, x2, y2);
    OGL_draw_line(49, 0.5f, x, y, x2, y2);
    // One byte more than the id field, so an id filling the field still ends in a terminator.
    char id[APT_ID_SIZE + 1] = {};
    std::memcpy(id, a->id, strnlen(a->id, APT_ID_SIZE));
    OGL_draw_string(49, x - 11.0f, y - 15.0f, id, 9999.0f, LABEL_FONT);
}

void ships(const map_frame& m)
{
    const flt_struct& f = *m.own;
    for (int k = 0; k < 2; ++k) {
        float x, y;
        map_point(m, ship_x[k] - f.local_x, ship_z[k] - f.local_z, x, y);
        // Rounded before the visibility test and the drawing, so the label and the quad land on
        // the same whole pixels.
        x = static_cast<float>(GEO_round(x)), y = static_cast<float>(GEO_round(y));
        if (!visible(m, x, y)) continue;
        OGL_draw_string(64, x - 21.0f, y - 13.0f, SHIP_NAMES[k], 9999.0f, LABEL_FONT);
        const tex_quad_corner c[4] = {{x - 7.0f, y - 7.0f, CELL_SHIP.s1 / 1024.0f, CELL_SHIP.t1 / 1024.0f},
                                      {x - 7.0f, y + 7.0f, CELL_SHIP.s1 / 1024.0f, CELL_SHIP.t2 / 1024.0f},
                                      {x + 7.0f, y + 7.0f, CELL_SHIP.s2 / 1024.0f, CELL_SHIP.t2 / 1024.0f},
                                      {x + 7.0f, y - 7.0f, CELL_SHIP.s2 / 1024.0f, CELL_SHIP.t1 / 1024.0f}};
        // Drawn on the second font sheet as its own quad, outside symbol_batch's batch.
        OGL_draw_tex_quad(OGL_font2_tex(), 49, 1.0f, c, 1, STATE_BLEND);
    }
}

// The other planes as traffic; true when one is close enough for the alert.
bool traffic(const map_frame& m)
{
    const flt_struct& own = *m.own;
    // Held to the flight-record slots: a larger count would read past them.
    const int n = std::clamp(PLUGIN_call_num_planes(sim_graphics_settings.draw_aircrafts, 0), 0, FLT_SLOTS);
    bool alert = false;
    // Slot 0 is skipped; with n below 2 nothing is drawn and no alert is raised.
    for (int i = 1; i < n; ++i) {
        const float dx = flt[i].local_x - own.local_x, dz = flt[i].local_z - own.local_z;
        float x, y;
        map_point(m, dx, dz, x, y);
        if (!visible(m, x, y)) continue;
        const float a = (flt[i].local_y - own.local_y) * UNIT.mtrs_to_ft;
        const float s = std::sqrt(dx * dx + dz * dz) / UNIT.nm_to_mtrs;
        int colour = 49;
        // The colour tightens in steps, with later tests overriding: 49 by default, 59 within 1000
        // ft and 8 nm, 58 within 500 ft and 4 nm.
        if (std::fabs(a) < 1000.0f && s < 8.0f) colour = 59;
        if (std::fabs(a) < 500.0f && s < 4.0f) colour = 58;
        // The alert needs 100 ft and 1 nm and the own aircraft off the ground, so traffic met
        // while taxiing stays silent.
        if (std::fabs(a) < 100.0f && s < 1.0f && !own.onground_any) alert = true;
        OGL_draw_string(colour, x - 2.0f, y - 2.0f, "o", 9999.0f, LABEL_FONT);
        // Relative height in hundreds of feet with its sign: 350 ft above gives 3.5.
        OGL_draw_string_fmt(colour, x - 8.0f, y - 10.0f, a / 100.0f, 3, 0, 1, LABEL_FONT);
    }
    return alert;
}

void track_readout(const map_frame& m)
{
    const flt_struct& f = *m.own;
    // The readout's frame: this family's sprites take positions as drawn (already scaled).
    PANEL_draw_control(1.0f, m.top + 6.0f, 1);
    // Heading blends toward the flight path with groundspeed and is clamped between the two. With
    // psi 80, hpath 90 and groundspeed 5, it gives 85; from 10 up it is the path.
    float t = f.psi + f.groundspeed * (f.hpath - f.psi) / 10.0f;
    t = std::clamp(t, std::min(f.psi, f.hpath), std::max(f.psi, f.hpath));
    t += sim_flightmodel_position.magnetic_variation;
    // One wrap on each side brings the value back into 0..360 after the magnetic variation is
    // added.
    if (t < 0.0f) t += 360.0f;
    if (t > 360.0f) t -= 360.0f;
    OGL_draw_string_fmt(m.text_colour, -8.0f, m.top + 4.0f, t, 3, 0, 0, LABEL_FONT);
}

}   // namespace

float EFIS_map_range_nm(int selector)
{
    // Out-of-range selectors read as the 10 nm setting; 0..6 gives 10, 20, 40 and so on up to 640
    // nm.
    if (selector < 0 || selector > 6) return 10.0f;
    return 10.0f * static_cast<float>(1 << selector);
}

void PANEL_efis_map(const panel_records& r)
{
    const int type = panel_ins_type;
    const sim_cockpit_switches_block& sw = sim_cockpit_switches;
    // This fallback comes before the power check, so an unpowered arc-family display in map mode 0
    // still goes to PANEL_hsi.
    if (sw.EFIS_map_mode == 0 && arc_family(type)) {
        PANEL_hsi(r);
        return;
    }
    if (!PANEL_avionics_powered()) return;
    if (arc_family(type) && r.flt.failures[FAIL_SLOT_EFIS_MAP] == FAILURE_STATE_FAILED) return;
    // The buttons run before the frame is built, so a click changes this frame's mode and range.
    if (type == INS_EFIS_MAP_MINI) type_331_controls();

    const flt_struct& f = r.flt;
    const float s = panel_ins_scale;
    const box_size b = box_of(type);
    map_frame m{};
    m.type = type;
    m.own = &f;
    m.left = b.left * s, m.bottom = b.bottom * s, m.right = (b.left + b.width) * s, m.top = (b.bottom + b.height) * s;
    const float w = b.width * s, h = b.height * s;
    // Only type 331 takes its mode from its buttons; every other type is drawn in mode 1.
    const int mode = type == INS_EFIS_MAP_MINI ? efis_map.type_331_mode : 1;
    m.cx = m.left + w * 0.5f;
    m.ay = m.bottom + (mode == 1 ? 0.15f : 0.5f) * h;
    m.r = (mode == 1 ? 0.85f : 0.5f) * h;
    m.range_nm = EFIS_map_range_nm(sw.EFIS_map_range_selector);
    m.k = m.r / (m.range_nm * UNIT.nm_to_mtrs);
    // Mode 2 keeps north up; the other modes turn the map with the heading.
    m.heading = mode == 2 ? 0.0f : f.psi;
    m.text_colour = type == INS_EFIS_MAP_MINI ? 50 : 49;
    const bool mars = sim_graphics_scenery.current_planet == PLANET_MARS;
    m.origin_lat = lat_ref + (mars ? 2.5f : 1.0f);
    m.origin_lon = lon_ref + (mars ? 3.0f : 1.5f);

    const bool full = arc_family(type) || type == INS_EFIS_HITS;
    // The echo needs rain, then either the type that always shows it or a full map with the
    // weather switch on. The loaded area's four corners are placed on the map for the texture.
    if (sim_weather.rain_percent > 0.0f && (type == INS_EFIS_MAP_RAIN || (full && sw.EFIS_shows_weather))) {
        const scenery_area_record& a = scenery_area;
        float x[4], y[4];
        const float cx[4] = {a.x0, a.x0, a.x1, a.x1}, cz[4] = {a.z1, a.z0, a.z0, a.z1};
        for (int i = 0; i < 4; ++i) map_point(m, cx[i] - f.local_x, cz[i] - f.local_z, x[i], y[i]);
        PANEL_draw_radar_texture(m.left, m.bottom, m.right, m.top, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3], 1.0f);
    }

    // Types outside this group draw only the echo and the aircraft symbol.
    const bool clipped = full || type == INS_EFIS_MAP_MINI;
    if (clipped) {
        OGL_scissor_on(m.left, m.bottom, m.right - m.left, m.top - m.bottom);
        if (mode == 1 && type != INS_EFIS_MAP_MINI) {
            compass_furniture(m);
            flight_plan_line(m);
        }
        symbol_batch(m);
        if (sw.EFIS_shows_airports && sim_cockpit_gps.destination_type == 1) destination_airport(m);
        if (sw.EFIS_shows_airports && sim_graphics_settings.draw_ships) ships(m);
        bool alert = false;
        if (sw.EFIS_shows_tcas && full) alert = traffic(m);
        // The sound plays only when an alert starts; with traffic not drawn the alert state
        // returns to 0, so the next alert sounds again.
        if (alert && efis_map.previous_tcas_alert == 0) SOUND_play(SOUND_TCAS, 0, 1.0f, 1.0f);
        efis_map.previous_tcas_alert = alert ? 1 : 0;
        OGL_scissor_off();
        // Drawn after the scissor ends because the readout sits above the box's top.
        if (full) track_readout(m);
    }
    // The aircraft symbol points up, or along psi in mode 2, where the map stays north up.
    PANEL_draw_needle(m.cx / s, m.ay / s, mode == 2 ? f.psi : 0.0f, type == INS_EFIS_MAP_MINI ? 50 : 51);
}
