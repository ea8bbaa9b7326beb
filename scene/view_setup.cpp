/*
 * Prepares the view for each frame: VIEW_setup_scene stops on a planet other than Earth or Mars,
 * then works out the view's heading, pitch and roll, projects the culling cone onto the ground,
 * turns that footprint into a window of terrain cells, loads the view rotations, draws a sky ring
 * and sets the sun light and fog. The steps hand results on through shared globals. view_angles
 * writes the angles and sines in sim_graphics_view that footprint and sky_backdrop read, and
 * footprint fills view_footprint for window_from_footprint, so their call order is fixed.
 * modelview leaves rotations on the current matrix, and sun_and_fog adds the camera translation
 * after them.
 */
#include "scene/view_setup.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>

#include "core/alert.h"
#include "core/camera.h"
#include "core/geo.h"
#include "core/numeric.h"
#include "core/screen.h"
#include "core/simvars/graphics.h"
#include "core/units.h"
#include "world/terrain_query.h"
#include "graphics/glprobe.h"
#include "graphics/ogl_state.h"
#include "scene/scene_state.h"

#ifndef GL_FOG_DISTANCE_MODE_NV
// These supply the fog distance mode tokens when the GL headers do not define them; they are used
// only when has_dis_fog is set.
#define GL_FOG_DISTANCE_MODE_NV 0x855A
#endif
#ifndef GL_EYE_RADIAL_NV
#define GL_EYE_RADIAL_NV 0x855B
#endif

namespace {

constexpr float CONE_MARGIN_DEG = 5.0f;     // the culling cone is the diagonal field of view plus this
// Used with the view elevation to get the horizon dip in sky_backdrop: dip = -atan(elevation /
// this), so an elevation of 0 gives a dip of 0 and a greater height gives a more negative dip.
constexpr float DIP_DISTANCE_M = 150.0f * UNIT.nm_to_mtrs;
constexpr float WINDOW_INSET_DEG = 0.1f;    // the terrain window's corners stay this far inside the area

// A sine and cosine pair, so each angle's trigonometry is worked out once and passed on together.
struct trig {
    float s, c;
};
trig trig_of_deg(float deg)
{
    const float r = deg * DEG_TO_RAD_FLOAT;
    return {std::sin(r), std::cos(r)};
}
trig trig_of_rad(float r) { return {std::sin(r), std::cos(r)}; }

// Turns v by roll, then pitch, then heading.
void turn(float v[3], trig pitch, trig heading, trig roll)
{
    float o[3];
    PHYS_turn_to_local(v[0], v[1], v[2], &o[0], &o[1], &o[2], pitch.s, pitch.c, heading.s, heading.c, roll.s, roll.c);
    // The result is built in o and copied back only after the call, so v stays whole as input for
    // the whole turn.
    v[0] = o[0], v[1] = o[1], v[2] = o[2];
}

// Turns a forward vector (0,0,-1) and an up vector (0,1,0) by the view offsets, then the camera
// angles, then the reference angles, and reads the view angles back from the results.
void view_angles(float offset_heading_rad, float offset_pitch_rad)
{
    const sim_private_camera_block& cam = sim_private_camera;
    sim_graphics_view_block& v = sim_graphics_view;
    const trig the = trig_of_deg(cam.the), psi = trig_of_deg(cam.psi), phi = trig_of_deg(cam.phi);
    camera_trig = {the.s, the.c, psi.s, psi.c, phi.s, phi.c};
    const trig off_pitch = trig_of_rad(view_offset_pitch * DEG_TO_RAD_FLOAT + offset_pitch_rad);
    const trig off_heading = trig_of_rad(view_offset_heading * DEG_TO_RAD_FLOAT + offset_heading_rad);
    const trig off_roll = trig_of_deg(view_offset_roll);
    const trig ref_the = trig_of_deg(v.elumens_ref_the), ref_psi = trig_of_deg(v.elumens_ref_psi),
               ref_phi = trig_of_deg(v.elumens_ref_phi);

    float forward[3] = {0.0f, 0.0f, -1.0f}, up[3] = {0.0f, 1.0f, 0.0f};
    for (float* vec : {forward, up}) {
        turn(vec, off_pitch, off_heading, off_roll);
        turn(vec, the, psi, phi);
        turn(vec, ref_the, ref_psi, ref_phi);
    }

    // Forward along -z gives heading 0 and along +x gives 90; forward (-1,0,0) gives -90, which
    // the next line makes 270.
    float heading = std::atan2(forward[0], -forward[2]) * RAD_TO_DEG_FLOAT;
    if (heading < 0.0f) heading += 360.0f;
    const float pitch = std::atan2(forward[1], std::hypot(forward[0], forward[2])) * RAD_TO_DEG_FLOAT;
    // The roll is measured against the axes of the previous pass's heading and pitch.
    const float sh = v.view_heading_sin, ch = v.view_heading_cos, sp = v.view_pitch_sin, cp = v.view_pitch_cos;
    // These project up onto the view's right axis and its pitched up axis: up (0,1,0) at pitch 0
    // gives 0 and 1, so the roll is 0.
    const float along_right = up[0] * ch + up[2] * sh;
    const float along_up = -up[0] * sp * sh + up[1] * cp + up[2] * sp * ch;
    const float roll = std::atan2(along_right, along_up) * RAD_TO_DEG_FLOAT;

    // A camera angle of no number would publish no-number view angles, and the
    // octant, footprint and every drawer's culling after them would fail: such
    // an angle is published as 0.
    v.view_heading = std::isfinite(heading) ? heading : 0.0f;
    v.view_pitch = std::isfinite(pitch) ? pitch : 0.0f;
    v.view_roll = std::isfinite(roll) ? roll : 0.0f;
    // The sines come from the published, checked angles; footprint, sky_backdrop and the next
    // pass's roll read them from here.
    const trig h = trig_of_deg(v.view_heading), p = trig_of_deg(v.view_pitch), r = trig_of_deg(v.view_roll);
    v.view_heading_sin = h.s, v.view_heading_cos = h.c;
    v.view_pitch_sin = p.s, v.view_pitch_cos = p.c;
    v.view_roll_sin = r.s, v.view_roll_cos = r.c;
    view_octant = VIEW_octant_of(v.view_heading);
}

// Of two candidates for one coordinate, the one farther from the camera.
float larger(float a, float b) { return std::fabs(a) >= std::fabs(b) ? a : b; }

// Each corner is the farther, per coordinate, of a wedge corner and a rectangle corner. Looking
// level or up gives cP 1 and sQ 0, so only the wedge counts; looking straight down gives cP 0 and
// sQ 1, so only the rectangle around the point below counts.
void footprint(float half_cone_deg, float reach, float terrain_visibility, float aspect)
{
    const sim_graphics_view_block& v = sim_graphics_view;
    const float H = v.view_heading;
    const trig hd = trig_of_deg(H), left = trig_of_deg(H - half_cone_deg), right = trig_of_deg(H + half_cone_deg);
    const float f[2] = {hd.s, -hd.c}, r[2] = {hd.c, hd.s};
    const float half = half_cone_deg * DEG_TO_RAD_FLOAT;
    // The wedge's edge rays are lengthened so that their reach along the heading equals the
    // visibility: at a half cone of 45 this is about 1.414 times the visibility.
    const float far_r = terrain_visibility / std::cos(half);
    // These are the rectangle's half-width and half-depth; reach is limited to the camera height
    // plus 100 and is 0 when the visibility is negative.
    const float W = std::tan(half) * reach * aspect, D = std::tan(half) * reach;
    const float cP = std::cos(UTIL_clamp(v.view_pitch, -90.0f, 0.0f) * DEG_TO_RAD_FLOAT);
    const float sQ = std::sin(UTIL_clamp(-v.view_pitch, 0.0f, 90.0f) * DEG_TO_RAD_FLOAT);

    const ground_point wedge[4] = {{cP * left.s, -cP * left.c},
                                   {far_r * cP * left.s, -far_r * cP * left.c},
                                   {far_r * cP * right.s, -far_r * cP * right.c},
                                   {cP * right.s, -cP * right.c}};
    // The corners run near-left, far-left, far-right, near-right, in the same order as wedge.
    const float across[4] = {-W, -W, W, W}, along[4] = {-D, D, D, -D};
    for (int k = 0; k < 4; ++k) {
        const float rx = sQ * (across[k] * r[0] + along[k] * f[0]);
        const float rz = sQ * (across[k] * r[1] + along[k] * f[1]);
        // The corner is worked out relative to the camera and then shifted by the view position
        // into local coordinates.
        view_footprint[k].x = larger(wedge[k].x, rx) + v.view_x;
        view_footprint[k].z = larger(wedge[k].z, rz) + v.view_z;
    }
}

// The cell that holds a ground point, the point first held 0.1 degree inside
// the loaded area; the probe starts from (and writes back) the given cell.
void probe_corner(float x, float z, int32_t& column, int32_t& row, const char* tag)
{
    const int p = WORLD_planet();
    // This is the origin of the local coordinates, including the planet's reference offset; the
    // bounds below are measured from lat_ref and lon_ref without it.
    const double lat0 = lat_ref + reference_lat_offset[p], lon0 = lon_ref + reference_lon_offset[p];
    const geo_point g = GEO_local_to_latlon_about(lat0, lon0, x, 0.0, z);
    const double south = static_cast<double>(lat_ref) + WINDOW_INSET_DEG;
    const double north = static_cast<double>(lat_ref) + WORLD_AREA_LAT_SPAN[p] - WINDOW_INSET_DEG;
    const double west = static_cast<double>(lon_ref) + WINDOW_INSET_DEG;
    const double east = static_cast<double>(lon_ref) + WORLD_AREA_LON_SPAN[p] - WINDOW_INSET_DEG;
    // A footprint corner of no number would pass the clamp as no number and
    // send the probe nowhere: it is taken at the area's centre.
    const double lat = std::clamp(std::isfinite(g.lat) ? g.lat : lat0, south, north);
    const double lon = std::clamp(std::isfinite(g.lon) ? g.lon : lon0, west, east);
    double px, py, pz;
    GEO_latlon_to_local_about(lat0, lon0, {lat, lon, 0.0}, px, py, pz);
    float scratch[3];
    int c = column, r = row;
    // Only the cell indices are kept; the three float outputs are discarded.
    TERRAIN_height_at(static_cast<float>(px), static_cast<float>(pz), &scratch[0], &scratch[1], &scratch[2], &c, &r, 0,
                      tag);
    column = c;
    row = r;
}

void window_from_footprint()
{
    const int p = WORLD_planet();
    float min_x = view_footprint[0].x, max_x = min_x, min_z = view_footprint[0].z, max_z = min_z;
    for (const ground_point& g : view_footprint) {
        min_x = std::min(min_x, g.x), max_x = std::max(max_x, g.x);
        min_z = std::min(min_z, g.z), max_z = std::max(max_z, g.z);
    }
    terrain_window_record& w = terrain_window;
    // Two opposite corners of the footprint's bounding box give the first and last cells.
    probe_corner(min_x, max_z, w.first_column, w.first_row, "viewpoint extremes 1");
    probe_corner(max_x, min_z, w.last_column, w.last_row, "viewpoint extremes 2");
    const int columns = SCENE_GRID_COLUMNS[p], rows = SCENE_GRID_ROWS[p];
    // The window is widened to include the camera's cell and one more cell on the low side, then
    // clamped to the grid. For example, footprint columns 5 to 9 with the camera in column 3 give
    // columns 2 to 9.
    w.first_column = util_clamp_int(std::min(w.first_column, camera_cell.column) - 1, 0, columns - 1);
    w.last_column = util_clamp_int(std::max(w.last_column, camera_cell.column), 0, columns - 1);
    w.first_row = util_clamp_int(std::min(w.first_row, camera_cell.row) - 1, 0, rows - 1);
    w.last_row = util_clamp_int(std::max(w.last_row, camera_cell.row), 0, rows - 1);
}

// Loads the same three rotation groups as view_angles: reference first, then offsets, with the
// camera rotation last on the matrix.
void modelview()
{
    const sim_graphics_view_block& v = sim_graphics_view;
    glRotatef(v.elumens_ref_the, -1.0f, 0.0f, 0.0f);
    glRotatef(v.elumens_ref_psi, 0.0f, 1.0f, 0.0f);
    glRotatef(v.elumens_ref_phi, 0.0f, 0.0f, 1.0f);
    glRotatef(view_offset_pitch, -1.0f, 0.0f, 0.0f);
    glRotatef(view_offset_heading, 0.0f, 1.0f, 0.0f);
    glRotatef(view_offset_roll, 0.0f, 0.0f, 1.0f);
    VIEW_turn_to_camera();
}

// A ring of quads in the vertical plane of the view heading, from below the
// horizon over the top to behind the camera, in the sky bands' colours.
void sky_backdrop(float ring_radius)
{
    const sim_graphics_view_block& v = sim_graphics_view;
    OGL_set_state(STATE_FOG_OFF, 0, STATE_LIGHTING_OFF, STATE_OPAQUE, STATE_DEPTH_TEST_ON, STATE_DEPTH_WRITE_ON);
    glDepthFunc(GL_ALWAYS);
    // The ring's sides sit at plus or minus T times the radius, twice the view's half-width at
    // that distance, so the strip spans the screen.
    const float T = 2.0f * std::tan(0.5f * v.field_of_view_deg * DEG_TO_RAD_FLOAT);
    // An elevation of no number would give a dip of no number and put the ring's
    // fine steps nowhere: the clamp takes it as the lowest dip, -30.
    const float dip = UTIL_clamp_nan_low(-std::atan(v.view_elevation_m_msl / DIP_DISTANCE_M) * RAD_TO_DEG_FLOAT,
                                         -30.0f, 30.0f);
    // There are 17 angles: four coarse steps from -180, ten 5-degree steps starting at the dip,
    // then 90, 135 and 180. A dip of -10 gives fine steps from -10 to 35.
    float angles[17] = {-180.0f, -135.0f, -90.0f, -45.0f};
    for (int i = 0; i < 10; ++i) angles[4 + i] = dip + 5.0f * static_cast<float>(i);
    angles[14] = 90.0f, angles[15] = 135.0f, angles[16] = 180.0f;

    const float f[3] = {v.view_heading_sin, 0.0f, -v.view_heading_cos};
    const float r[3] = {v.view_heading_cos, 0.0f, v.view_heading_sin};
    const float R = ring_radius;
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i < 17; ++i) {
        // The first five samples use band 0, each fine step after that uses the next band, and
        // samples past the last band reuse it.
        const float* band = sky_ramp[std::clamp(i - 4, 0, SKY_BANDS - 1)];
        glColor4f(band[0] * gload_dim_factor, band[1] * gload_dim_factor, band[2] * gload_dim_factor, 1.0f);
        const trig a = trig_of_deg(angles[i]);
        for (const float side : {1.0f, -1.0f})
            glVertex3f(R * (a.c * f[0] + side * T * r[0]), R * a.s, R * (a.c * f[2] + side * T * r[2]));
    }
    glEnd();
    glDepthFunc(GL_LEQUAL);
}

void sun_and_fog()
{
    const sim_graphics_view_block& v = sim_graphics_view;
    glTranslatef(-v.view_x, -v.view_y, -v.view_z);
    // The push and pop confine the sun's rotations to the light position; w = 0 makes the light
    // directional along the turned +y axis.
    glPushMatrix();
    glRotatef(sun_angles[0], 1.0f, 0.0f, 0.0f);
    glRotatef(sun_angles[1], 0.0f, 0.0f, 1.0f);
    glRotatef(sun_angles[2], 1.0f, 0.0f, 0.0f);
    const float position[4] = {0.0f, 1.0f, 0.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, sun_ambient_rgba);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, sun_diffuse_rgba);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glPopMatrix();
    sun_tangents[0] = std::tan(sun_angles[1] * DEG_TO_RAD_FLOAT);
    sun_tangents[1] = std::tan(sun_angles[2] * DEG_TO_RAD_FLOAT);

    // The fog takes the lowest sky band, dimmed the same way, so it matches the bottom of the
    // ring.
    const float colour[4] = {sky_ramp[0][0] * gload_dim_factor, sky_ramp[0][1] * gload_dim_factor,
                             sky_ramp[0][2] * gload_dim_factor, 1.0f};
    glFogfv(GL_FOG_COLOR, colour);
    glFogf(GL_FOG_START, fog_start);
    glFogf(GL_FOG_END, fog_end);
    if (has_dis_fog) glFogi(GL_FOG_DISTANCE_MODE_NV, GL_EYE_RADIAL_NV);
}

}  // namespace

void VIEW_turn_to_camera()
{
    const sim_private_camera_block& c = sim_private_camera;
    if (view_quarter_turn_neg) glRotatef(-90.0f, 0.0f, 0.0f, 1.0f);
    if (view_quarter_turn_pos) glRotatef(90.0f, 0.0f, 0.0f, 1.0f);
    glRotatef(c.phi, 0.0f, 0.0f, 1.0f);
    glRotatef(c.the, -1.0f, 0.0f, 0.0f);
    glRotatef(c.psi, 0.0f, 1.0f, 0.0f);
}

// Returns 1 to 8, one for each 45-degree sector: 100 gives 3, a negative heading gives 1, and 315
// or above (or no number) gives 8.
int32_t VIEW_octant_of(float heading_deg)
{
    for (int32_t k = 1; k < 8; ++k)
        if (heading_deg < 45.0f * static_cast<float>(k)) return k;
    return 8;
}

void VIEW_setup_scene(float ring_radius, float offset_heading_rad, float offset_pitch_rad, float terrain_visibility,
                      float camera_height)
{
    const int32_t planet = sim_graphics_scenery.current_planet;
    // Any other planet raises a fatal alert, and nothing is set up.
    if (planet != PLANET_EARTH && planet != PLANET_MARS) {
        MACIBM_nuke_alert(0, "The scene was asked to draw a planet it does not know.",
                          "Only the Earth and Mars can be drawn; the simulator has to stop.", "", "", ALERT_FATAL);
        return;
    }

    const sim_graphics_view_block& v = sim_graphics_view;
    float reach = 0.0f;
    if (terrain_visibility >= 0.0f) reach = camera_height + 100.0f < terrain_visibility ? camera_height + 100.0f : terrain_visibility;
    // For example, with no margins the diagonal is 1280 and the width 1024, so a 60-degree field
    // becomes 75 and the half cone is 40.
    const float w = 1024.0f + 2.0f * screen.ui_side_margin, h = 768.0f + screen.ui_top_margin;
    // A field of view of no number would make the cone and every footprint
    // corner no number: the clamp takes it as 0.
    const float diagonal = UTIL_clamp_nan_low(v.field_of_view_deg * std::sqrt(w * w + h * h) / w, 0.0f, 160.0f);
    const float half_cone = 0.5f * (diagonal + CONE_MARGIN_DEG);

    // The order matters: each step reads what the step before it wrote.
    view_angles(offset_heading_rad, offset_pitch_rad);
    footprint(half_cone, reach, terrain_visibility, w / h);
    window_from_footprint();
    modelview();
    sky_backdrop(ring_radius);
    sun_and_fog();
}
