// Water: the wave surface, the water's force on the panels of floats and
// hulls, and the build-up's water stages (the test for water under the plane,
// the floats with the water rudder and the splash sound, scooping and
// dumping of a water bomber).
#include "flightmodel/ground/water.h"

#include <algorithm>
#include <cmath>

#include "aircraft/acf_struct.h"
#include "core/constants.h"
#include "core/folders.h"
#include "core/frame_clock.h"
#include "core/geo.h"
#include "core/numeric.h"
#include "core/simvars.h"
#include "core/ui_text.h"
#include "flightmodel/flt.h"
#include "flightmodel/forces/forces.h"
#include "flightmodel/forces/report.h"
#include "flightmodel/ground/ground_stages.h"
#include "flightmodel/phys.h"
#include "links/sound.h"
#include "flightmodel/ground/surface_state.h"
#include "world/landuse_grid.h"
#include "aircraft/part_presence.h"
#include "flightmodel/step_record.h"
#include "core/reset_registry.h"

namespace {

constexpr float FLAT_WAVE_FT = 0.1f;
constexpr int WATER_SOUND_SLOT = 31;
// Below this speed ahead through the water the water rudder's blade is
// taken to trail, holding less side force (none moving astern).
constexpr float RUDDER_TRAILS_MPS = 0.5f;
constexpr float WATER_SOUND_REPEAT_SEC = 1.5f;

// A float held at least 0.01 from zero, its sign kept (+0.01 for 0).
float away_from_zero(float v)
{
    if (std::fabs(v) >= 0.01f) return v;
    return v < 0.0f ? -0.01f : 0.01f;
}

int body_point(int part, int section, int point)
{
    return part * ACF_BODY_PART_POINTS + section * ACF_BODY_POINTS + point;
}

bool water_code(int32_t code) { return code == LANDUSE_WATER_A || code == LANDUSE_WATER_B; }

// How many of the land-use points at the corners of the plane's cell (the
// cell and its +1 neighbours) are water. The cell hint is clamped first:
// plug-ins may write it, and one outside the grid would read past the
// land-use table.
int water_corners()
{
    const int p = sim_graphics_scenery.current_planet == PLANET_MARS ? PLANET_MARS : PLANET_EARTH;
    const int i = util_clamp_int(flt[0].i, 0, grid_rows[p] - 1);
    const int j = util_clamp_int(flt[0].j, 0, grid_cols[p] - 1);
    int n = 0;
    for (int di = 0; di <= 1; ++di)
        for (int dj = 0; dj <= 1; ++dj)
            if (water_code(landuse_grid[(i + di) * TERRAIN_GRID_COLS + (j + dj)])) ++n;
    return n;
}

// Whether the land use of the plane's cell or its +1 neighbours is water.
bool land_use_water() { return water_corners() > 0; }

// The local y of the still water at the local point (x, z). The water level
// is the sea's at the origin, and the sea lies on the planet's sphere: the
// local frame is flat, so the sea lies lower in local y the farther it is
// from the origin (78 m at 31 km). Held flat, the water stood tens of metres
// over a plane flying low over the sea away from the origin, and the hull's
// buoyancy threw it upwards at tens of g. A planet without a radius, or a
// point beyond its sphere, keeps the level.
float still_water_y(float x, float z)
{
    const double r = sim_physics.earth_radius_m;
    const double d2 = static_cast<double>(x) * x + static_cast<double>(z) * z;
    if (!(r > 0.0 && d2 < r * r)) return water_level_m;
    return water_level_m + static_cast<float>(std::sqrt(r * r - d2) - r);
}

// The speed at which the quadratic damping of a float's bottom equals the
// damping by the waves it makes and the eddies it sheds at its chines as it
// heaves and pitches (m/s). Floats are strongly damped in the water: with
// this a float plane's free pitching on still water dies within a swing.
constexpr float WAVE_MAKING_DAMPING_MPS = 3.0f;

// The steepest a wave stands before it breaks: wave number times half
// height, k*a = pi/7.
constexpr float BREAKING_STEEPNESS = 0.449f;

// The mean drift of the water `depth` m below the surface of the waves, in
// local x and z (m/s). Deep-water waves of half height a and wave number k,
// running at c, carry the water at their surface along with them at
// c*k^2*a^2 (the Stokes drift), fading as e^(-2k*depth) below it: a floating
// body left to them drifts along with the waves at about that speed.
void wave_drift(float depth, float* ux, float* uz)
{
    *ux = *uz = 0.0f;
    const sim_weather_block& w = sim_weather;
    if (!(w.wave_amplitude * UNIT.mtrs_to_ft > FLAT_WAVE_FT) || !(w.wave_length > 0.0f)) return;
    const float k = TWO_PI_FLOAT / w.wave_length;
    // Waves set steeper than they can stand (a peer or a plug-in sets height
    // and length apart) would set the water running at many metres a second.
    const float ka = std::min(k * 0.5f * w.wave_amplitude, BREAKING_STEEPNESS);
    const float u = w.wave_speed * ka * ka * std::exp(-2.0f * k * std::max(depth, 0.0f));
    if (!std::isfinite(u)) return;   // a speed of no number would carry every force with it
    // They run towards the direction opposite to `wave_dir` (the surface's
    // phase is constant along z*C - x*S = c*t).
    const int dir = ((w.wave_dir % 360) + 360) % 360;
    *ux = -degree_sin[dir] * u;
    *uz = degree_cos[dir] * u;
}

// The skin friction coefficient of a float or hull of that length at that
// speed through the water: the ship model basins' correlation line of 1957,
// 0.075 / (log10 Re - 2)^2, which rises as the speed falls, with the form
// factor (1 + k) that their 1978 method puts on it for a hull's thickness.
constexpr float WATER_KINEMATIC_VISCOSITY = 1.19e-6f;   // m^2/s, sea water at 15 C
constexpr float LEAST_REYNOLDS = 1.0e5f;                 // below it the line no longer holds
constexpr float FORM_FACTOR = 1.15f;
float skin_friction(float speed, float length_m)
{
    const float re = std::max(std::fabs(speed) * length_m / WATER_KINEMATIC_VISCOSITY, LEAST_REYNOLDS);
    const float lg = std::log10(re) - 2.0f;
    return FORM_FACTOR * 0.075f / (lg * lg);
}

// The water presses on a float's bottom square to it: on a bottom trimmed
// at tau to the flow, the lift it carries has a drag of lift x tan(tau)
// beside it, the pressure drag of planing hulls. On the step all the
// bottom's lift is carried so, its buoyancy too, for the water leaves the
// step and the afterbody dry. At a walking pace the water closes round the
// whole float instead, and its buoyancy pushes straight up with no drag;
// between the two the float makes its own waves, its bow riding up the one
// it pushes ahead and its afterbody settling into the trough behind, and
// the share of its buoyancy that drags grows with its length Froude number
// from DISPLACEMENT_FROUDE (under its hull speed) to STEP_FROUDE (its
// afterbody dry), where the drag is at its hump. A float plane's floats
// then meet about a fifth of its weight; past the hump the wing takes the
// weight off the water and the trim comes down, and the drag falls.
constexpr float DISPLACEMENT_FROUDE = 0.3f;
constexpr float STEP_FROUDE = 1.0f;
float drag_share_of_buoyancy(float speed, float length_m)
{
    if (!(length_m > 0.0f)) return 0.0f;
    const float fn = speed / std::sqrt(FM_GRAVITY * length_m);
    const float x = UTIL_clamp((fn - DISPLACEMENT_FROUDE) / (STEP_FROUDE - DISPLACEMENT_FROUDE), 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

// The first and last points around a body's ring whose panels the water
// meets: those along its bottom, away from the ring's ends.
int first_wet_point(int part) { return ACF_body_ring_points(part) / 2 - 3; }
int last_wet_point(int part) { return ACF_body_ring_points(part) / 2 + 2; }

// The height of the ring of station s over its point k (m, body axes).
float ring_height_over(int p, int s, int k)
{
    const int n = ACF_body_ring_points(p);
    float top = pln[0].acf_body_Y[body_point(p, s, 0)];
    for (int j = 1; j < n; ++j) top = std::max(top, pln[0].acf_body_Y[body_point(p, s, j)]);
    return top - pln[0].acf_body_Y[body_point(p, s, k)];
}

// The wetted girth of the panel at point k of station s whose centre lies
// `depth` under the water (m): its own girth, and for the outermost panels
// of the bottom also the float's side above them up to the waterline, taken
// as upright, no higher than the ring's top. Without the sides a float lying
// 0.4 m deep at rest had half its wet surface, and a float plane landed on
// calm water still made 1.0 kt four minutes later.
float wetted_girth(int p, int s, int k, float girth, float depth)
{
    if ((k != first_wet_point(p) && k != last_wet_point(p)) || depth <= girth / 2.0f) return girth;
    const float side = std::max(ring_height_over(p, s, k) - girth / 2.0f, 0.0f);
    return girth + std::min(depth - girth / 2.0f, side);
}

float water_surface_at(float x, float z);

// The length of a body from its first station to its last, at point k of
// each (m).
float body_length(int p, int k)
{
    float lo = 0.0f, hi = 0.0f;
    for (int s = 0; s < ACF_body_stations(p); ++s) {
        const float z = pln[0].acf_body_Z[body_point(p, s, k)];
        lo = s == 0 ? z : std::min(lo, z), hi = s == 0 ? z : std::max(hi, z);
    }
    return hi - lo;
}


// The planing lift of a float's or hull's bottom, after Savitsky's planing
// surfaces: a flat bottom at trim tau (deg) wetted over lambda beams b of
// its keel carries 0.012 lambda^0.5 tau^1.1 of q b^2 in the dynamic pressure
// q of its speed, most of it near where its wetting begins (the lift grows
// as the root of the wetted length). Each panel carries its share of the
// bottom's width, between the roots of its two stations' distances from the
// foremost wet point of the keel, at its own slope to the flow. The body's
// foremost wet keel point and its beam are found once for each build-up
// (the stations run from the nose aft). Taken as the pressure of the flow
// on the panel's frontal area, the lift grew as the square of the trim, a
// float at the 3-5 deg it planes at rode twice as deep as it should, and
// its wetted surface held it on the hump.
constexpr float PLANING_LIFT = 0.012f;
// A bottom facing the flow steeper than this (a float's bow, raised far)
// ploughs rather than planes: its lift and drag are those of this trim.
constexpr float PLANING_STEEPEST_DEG = 20.0f;
// Keel points this close to the deepest (m) belong to its run, the forebody.
constexpr float STEP_TOLERANCE_M = 0.01f;

struct planing_bottom {
    float lead_z;   // body z (m, from the part's arm) of the foremost wet point of the keel
    float beam;     // the body's widest (m)
    float step_z;       // body z of the aft end of the keel's deepest run: the step
    float step_depth;   // how deep the step lies under the water (m)
};

planing_bottom find_planing_bottom(int p)
{
    const flt_struct& f = flt[0];
    const acf_struct& a = pln[0];
    const int stations = ACF_body_stations(p);
    const int n = ACF_body_ring_points(p);
    planing_bottom pb{0.0f, 0.0f, 0.0f, 0.0f};
    bool wet = false;
    float last_depth = 0.0f, last_z = 0.0f, deepest = 0.0f;
    for (int s = 0; s < stations; ++s) {
        int keel = 0;
        for (int k = 0; k < n; ++k) {
            if (a.acf_body_Y[body_point(p, s, k)] < a.acf_body_Y[body_point(p, s, keel)]) keel = k;
            pb.beam = std::max(pb.beam, 2.0f * std::fabs(a.acf_body_X[body_point(p, s, k)]));
        }
        const int i = body_point(p, s, keel);
        float px, py, pz;
        PHYS_body_to_local(a.acf_body_X[i] + a.acf_Xarm[p], a.acf_body_Y[i] + a.acf_Yarm[p], a.acf_body_Z[i] + a.acf_Zarm[p],
                           &px, &py, &pz, 0);
        const float depth = water_surface_at(f.local_x + px, f.local_z + pz) - (f.local_y + py);
        const float z = a.acf_body_Z[i];
        if (s == 0 || a.acf_body_Y[i] <= deepest + STEP_TOLERANCE_M) {
            if (s == 0 || a.acf_body_Y[i] < deepest) deepest = a.acf_body_Y[i];
            pb.step_z = z, pb.step_depth = std::max(depth, 0.0f);
        }
        if (!wet && depth >= 0.0f) {
            wet = true;
            pb.lead_z = s == 0 ? z : last_z + (z - last_z) * (-last_depth) / (depth - last_depth);
        }
        last_depth = depth, last_z = z;
    }
    return pb;
}

// The planing bottom of the body whose panels the build-up offers, kept
// for the rest of its panels in the same build-up.
struct water_kept {
    int part = -1;
    unsigned buildup = 0;
    int step = -1;
    planing_bottom bottom{};
};
water_kept water_cache{};
}  // namespace

ORVELL_RESET_RECORD(WATER_reset, water_cache, flight);

namespace {

const planing_bottom& planing_bottom_of(int p)
{
    water_kept& c = water_cache;
    if (c.part != p || c.buildup != fm_state.calls || c.step != fm_step.index) {
        c.part = p, c.buildup = fm_state.calls, c.step = fm_step.index;
        c.bottom = find_planing_bottom(p);
    }
    return c.bottom;
}

}  // namespace

float WATER_still_level(float x, float z, float mesh_y)
{
    // A lake above the sea held at the sea's level left its floats nothing to
    // meet: the plane sank through the lake's surface and flew on under the
    // ground.
    return std::max(still_water_y(x, z), mesh_y);
}

float WAVE_height(float x, float y, float z)
{
    const sim_weather_block& w = sim_weather;
    // A wave length of 0 would divide by zero and put the surface at no
    // number; such water is taken as flat.
    if (!(w.wave_amplitude * UNIT.mtrs_to_ft > FLAT_WAVE_FT) || !(w.wave_length > 0.0f)) return y;
    const float d = w.wave_speed * sim_time.total_running_time_sec;
    // The direction taken into 0..359 (the same sine and cosine): outside the
    // 361 entries of the tables it would read past them.
    const int dir = ((w.wave_dir % 360) + 360) % 360;
    const float S = degree_sin[dir], C = degree_cos[dir];
    return y + 0.5f * w.wave_amplitude * std::sin(TWO_PI_FLOAT * ((z - d * C) * C - (x + d * S) * S) / w.wave_length);
}

namespace {

// The height (local y) of the water's wavy surface over the local point x, z.
float water_surface_at(float x, float z) { return WAVE_height(x, WATER_still_level(x, z, terrain_height_m), z); }

// The water at a point under the waves: how deep it lies under the wavy
// surface (m), the depth whose still-water pressure it meets, and the
// water's own velocity there (local axes, m/s).
struct water_point {
    float depth, pressure_depth;
    vec3 velocity;
    // How fast the surface over the point rises where it stands (m/s), and
    // its slope in local x and z.
    float rise, slope_x, slope_z;
};

// The water at the local point (x, y, z), for linear waves on deep water. A
// wave of half height a and wave number k running at c moves its water in
// orbits of radius a e^(-k d) at d under the surface, at a*k*c e^(-k d):
// forward and up ahead of a crest, back and down behind it. A float rising
// and falling with the surface moves with its water and is not damped for
// it; held against still water, a float plane on the first start's sea
// (whose surface rises and falls at 1.1 m/s) was pressed under each crest
// and thrown out of each trough, and pitched 25 deg nose down. The wave's
// pressure fades with the depth in the same way, so that a point d under a
// crest that stands eta over still water meets the pressure of d - eta (1 -
// e^(-k d)), not of d. The water also drifts along with the waves (see
// wave_drift).
water_point water_at(float x, float y, float z)
{
    water_point wp{water_surface_at(x, z) - y, 0.0f, {0.0f, 0.0f, 0.0f}, 0.0f, 0.0f, 0.0f};
    wp.pressure_depth = wp.depth;
    if (!(wp.depth >= 0.0f)) return wp;
    wave_drift(wp.depth, &wp.velocity.x, &wp.velocity.z);
    const sim_weather_block& w = sim_weather;
    if (!(w.wave_amplitude * UNIT.mtrs_to_ft > FLAT_WAVE_FT) || !(w.wave_length > 0.0f)) return wp;
    const float k = TWO_PI_FLOAT / w.wave_length;
    // As steep as a wave stands at most (see wave_drift).
    const float a = std::min(0.5f * w.wave_amplitude, BREAKING_STEEPNESS / k);
    const int dir = ((w.wave_dir % 360) + 360) % 360;
    const float S = degree_sin[dir], C = degree_cos[dir];
    const float d = w.wave_speed * sim_time.total_running_time_sec;
    const float phase = k * ((z - d * C) * C - (x + d * S) * S);
    const float fade = std::exp(-k * wp.depth);
    const float speed = a * k * w.wave_speed * fade;
    const float along = speed * std::sin(phase);
    if (!std::isfinite(along)) return wp;   // a speed of no number would carry every force with it
    wp.velocity.x += -S * along;
    wp.velocity.z += C * along;
    wp.velocity.y = -speed * std::cos(phase);
    wp.rise = -a * k * w.wave_speed * std::cos(phase);
    wp.slope_x = -S * a * k * std::cos(phase);
    wp.slope_z = C * a * k * std::cos(phase);
    wp.pressure_depth = std::max(wp.depth - a * std::sin(phase) * (1.0f - fade), 0.0f);
    return wp;
}

// How hard the water resists a float moving sideways through it: the
// cross-flow drag of its submerged side, and the lift of that side as a
// wing of very small span (twice the draft over the wet length) when it
// moves along at an angle: KEEL_LIFT is that wing's lift slope at the
// draft of a float at rest, and less at a shallower one. A float plane's
// floats are its keels: they hold it against the wind's push while the air
// on its tail turns it into the wind.
constexpr float CROSS_FLOW_DRAG = 0.6f;
constexpr float KEEL_LIFT = 0.3f;

}  // namespace

int FM_water_forces(int p, int s, int k, float x, float y, float z)
{
    // A panel whose neighbours (section s + 1, points k - 1 and k + 1) lie
    // outside the body's grid would read past the point tables.
    if (p < 0 || p >= ACF_NUM_PARTS || s < 0 || s + 1 >= ACF_BODY_STATIONS || k < 1 || k + 1 >= ACF_BODY_POINTS)
        return 0;
    const flt_struct& f = flt[0];
    const acf_struct& a = pln[0];
    const float g = FM_GRAVITY;
    const float rho = sim_physics.rho_water;

    // 1-2. The panel centre's velocity and position in local axes.
    float vx, vy, vz, px, py, pz;
    PHYS_body_to_local(y * f.Prad - z * f.Rrad, -x * f.Prad - z * f.Qrad, x * f.Rrad + y * f.Qrad, &vx, &vy, &vz, 0);
    vx += f.local_vx, vy += f.local_vy, vz += f.local_vz;
    PHYS_body_to_local(x, y, z, &px, &py, &pz, 0);
    px += f.local_x, py += f.local_y, pz += f.local_z;

    // 3. Depth below the (wavy) surface, and the water there.
    water_point water = water_at(px, py, pz);
    if (!(water.depth >= 0.0f)) return 0;

    // 4. How fast the panel sinks into the water: the surface rising over
    // it where it moves to, less its own climb. A float riding a wave's face
    // at the wave's speed keeps its depth, though its water flows up or down
    // past it; taken from the water's own up-and-down, the damping held such
    // a float's bow down with its whole weight and nosed the plane over.
    const float sinking = water.rise + vx * water.slope_x + vz * water.slope_z - vy;
    // The panel's velocity through the water: its track through it, along
    // and across the heading.
    vx -= water.velocity.x, vz -= water.velocity.z;
    float track = std::atan2(vx, -vz) * RAD_TO_DEG_FLOAT;
    if (track < 0.0f) track += 360.0f;
    const float st = std::sin(track / RAD_TO_DEG_FLOAT), ct = std::cos(track / RAD_TO_DEG_FLOAT);
    const float heading = f.psi / RAD_TO_DEG_FLOAT;
    const float sh = std::sin(heading), ch = std::cos(heading);
    const float across = vx * ch + vz * sh;   // to the right of the heading
    const float ahead = vx * sh - vz * ch;   // along the heading, forwards
    const float lengthwise = std::fabs(ahead);
    const float flow = std::hypot(vx, vz);

    // Once a float runs on its step, the water leaves the step clean and the
    // afterbody runs over the hollow the forebody leaves in it, as deep under
    // the surface as the step runs: the afterbody floats and drags only in
    // water that stands higher than that (the face of a wave), by the same
    // share of the way from the displacement run to the step as the drag of
    // the buoyancy grows. Wetted as deep as the surface over it at every
    // speed, the afterbody carried a third of the weight and half the wetted
    // surface at 30 kt, and the water's drag had its hump there, not at the
    // 15-25 kt of towing-tank floats. An afterbody driven down still strikes
    // the water at its surface (the damping below): a float that pounds
    // closes the hollow over itself.
    const planing_bottom& bottom = planing_bottom_of(p);
    const float z0 = a.acf_body_Z[body_point(p, s, k)], z1 = a.acf_body_Z[body_point(p, s + 1, k)];
    const float length_m = body_length(p, k);
    const float on_step = drag_share_of_buoyancy(lengthwise, length_m);
    // Going astern, the water closes behind the step as it does round the
    // bow: there is no hollow.
    if (std::min(z0, z1) >= bottom.step_z && ahead > 0.0f) {
        const float hollow = on_step * bottom.step_depth;
        water.depth -= hollow;
        water.pressure_depth = std::max(water.pressure_depth - hollow, 0.0f);
    }
    const float depth = std::max(water.depth, 0.0f);
    const float afloat = water.depth >= 0.0f ? 1.0f : 0.0f;   // 0 over the hollow

    // 5-6. The panel's extents, areas and slope to the water.
    const float w = (a.acf_body_X[body_point(p, s, k - 1)] - a.acf_body_X[body_point(p, s, k + 1)]) / 2.0f;
    const float dY = a.acf_body_Y[body_point(p, s + 1, k)] - a.acf_body_Y[body_point(p, s, k)];
    const float dZ = a.acf_body_Z[body_point(p, s + 1, k)] - a.acf_body_Z[body_point(p, s, k)];
    const float e = dY * f.cos_theta - dZ * f.sin_theta;
    const float l = dZ * f.cos_theta + dY * f.sin_theta;
    const float plan_area = std::fabs(dZ * w);
    const float slope = UTIL_clamp(e / away_from_zero(l), -2.0f, 0.0f);
    const float trim_deg = std::min(std::atan(-slope) * RAD_TO_DEG_FLOAT, PLANING_STEEPEST_DEG);

    // 7. Buoyancy, damping, planing, side force and drag.
    const float buoyancy = afloat * water.pressure_depth * plan_area * rho * g;
    // The damping has a part that grows with the speed itself: a float that
    // heaves and pitches sends out waves, and they carry its motion away.
    // That part is the pressure of the water the bottom strikes, and a vee
    // bottom strikes it obliquely: the flow square to a side whose deadrise
    // is beta is the sinking times cos(beta), and the side's pressure bears
    // up by cos(beta) again, while the water escapes along the vee towards
    // the chines. Taken as a flat bottom's, the slams of the floats running
    // into the first start's 1-m waves at full power, the elevator left
    // alone, threw the plane off the crests below its flying speed, and it
    // fell back onto the water and turned over on a float.
    const float gx = a.acf_body_X[body_point(p, s, k - 1)] - a.acf_body_X[body_point(p, s, k + 1)];
    const float gy = a.acf_body_Y[body_point(p, s, k - 1)] - a.acf_body_Y[body_point(p, s, k + 1)];
    const float girth = std::hypot(gx, gy);
    const float cos_deadrise = girth > 0.0f ? std::fabs(gx) / girth : 1.0f;
    // The bottom strikes the water only on its way in: rising out of it,
    // the water falls away from it and does not hold it with the slam's
    // pressure. Held so, a float's bow thrown up by a wave's face had its
    // afterbody pulled down over the wave's back, and the plane pitched up
    // 25 deg and was thrown off the waves below its flying speed.
    const float slam = sinking > 0.0f ? cos_deadrise * cos_deadrise * sinking : 0.0f;
    const float damping = sinking * (slam + WAVE_MAKING_DAMPING_MPS) * plan_area * rho;
    // The planing lift: the panel's share of the bottom's width, from its
    // stations' distances aft of the foremost wet point of the keel, at its
    // slope to the flow and the dynamic pressure of its speed along the body.
    const float from0 = std::max(std::min(z0, z1) - bottom.lead_z, 0.0f);
    const float from1 = std::max(std::max(z0, z1) - bottom.lead_z, 0.0f);
    const float planing = bottom.beam > 0.0f ? afloat * 0.5f * rho * lengthwise * lengthwise * PLANING_LIFT *
                                                   std::pow(trim_deg, 1.1f) * std::sqrt(bottom.beam) *
                                                   (std::sqrt(from1) - std::sqrt(from0)) * std::fabs(w)
                                             : 0.0f;
    const float fy_raw = buoyancy + damping + planing;
    // The water across the body: the panel's share of its station's
    // submerged side (the bottom's panels share the station's length times
    // their depth), pushed by the speed across the heading.
    const float panels = static_cast<float>(last_wet_point(p) - first_wet_point(p) + 1);
    const float side_area = std::fabs(l) * depth / panels;
    // The side's lift grows with its span, the draft, as a wing's of aspect
    // ratio 2 x draft / length does: pi x draft / length, no more than the
    // float's at rest. Held at that, a float planing a hand's breadth deep
    // and meeting the water at a slant (a float plane landing from a hop in
    // a crosswind) took a side force of several g under the centre of
    // gravity, and it tripped over the float.
    const float keel_lift = std::min(KEEL_LIFT, PI_FLOAT * depth / std::max(length_m, 0.1f));
    const float side = -0.5f * rho * side_area * (CROSS_FLOW_DRAG * std::fabs(across) + keel_lift * lengthwise) * across;
    // Skin friction acts on the panel's wetted surface, across the body's
    // girth (on a float's sloping sides more than its plan shows).
    const float wetted_area = afloat * std::fabs(dZ) * wetted_girth(p, s, k, girth / 2.0f, depth);
    const float skin = skin_friction(flow, length_m) * wetted_area * 0.5f * rho * flow * flow;
    // The pressure drag of the lift the panel carries, at its trim to the
    // flow, from its speed along its length (a float drifting sideways makes
    // no bow wave).
    const float lifting = planing + on_step * buoyancy;
    const float along = lifting * std::tan(trim_deg / RAD_TO_DEG_FLOAT) + skin;

    // 8-9. Into local axes, each component no more than the plane's weight:
    // the drag against the track through the water, the side force across
    // the heading.
    // The size of the weight: a negative mass would turn the range round.
    const float limit = std::fabs(f.m_total * g);
    const float fz = UTIL_clamp(along * ct + side * sh, -limit, limit);
    const float fx = UTIL_clamp(side * ch - along * st, -limit, limit);
    const float fy = UTIL_clamp(fy_raw, -limit, limit);

    // 10. Into body axes, at the panel centre.
    float bs, bn, ba;
    PHYS_local_to_body(fx, fy, fz, &bs, &bn, &ba, 0);
    PHYS_add_gear_side(0, bs, y, z);
    PHYS_add_gear_normal(0, bn, x, z);
    PHYS_add_gear_axial(0, ba, x, y);
    return 1;
}

namespace {

// Whether the point at body arm (x, y, z) of the user's plane lies under the
// (wavy) water surface.
bool in_water(float x, float y, float z)
{
    const flt_struct& f = flt[0];
    float px, py, pz;
    PHYS_body_to_local(x, y, z, &px, &py, &pz, 0);
    px += f.local_x, py += f.local_y, pz += f.local_z;
    return water_surface_at(px, pz) >= py;
}

// Only the floats' and hulls' bottom panels carry the water's forces, so an
// aircraft rolled onto its side or back meets the water with none of them:
// its wing tips and propeller hubs under the surface are a contact all the
// same (the crash check finds such an aircraft upset on the surface).
bool wing_or_prop_in_water()
{
    const acf_struct& a = pln[0];
    for (int p = PART_WING_PAIR_FIRST; p <= PART_WING_EXTRA_LAST; ++p) {
        if (!ACF_part_present(0, p)) continue;
        float x, y, z;
        GROUND_wing_tip(p, &x, &y, &z);
        if (in_water(x, y, z)) return true;
    }
    const int engines = std::clamp(std::min(a.acf_num_engines, a.acf_num_thrustpoints), 0, ACF_MAX_ENGINES);
    for (int e = 0; e < engines; ++e)
        if (ACF_engine_has_prop(0, e) && in_water(a.acf_Xarm[e], a.acf_Yarm[e], a.acf_Zarm[e])) return true;
    return false;
}

}  // namespace

int GROUND_over_water()
{
    if (surface_state.on_carrier_deck || surface_state.on_frigate_deck || surface_state.flat_surface_on) return 0;
    return land_use_water() ? 1 : 0;
}

// The terrain mesh under the sea lies below the water, by tens of feet in
// places: measured to the mesh, the height of a plane afloat read 17 to 44
// ft, and every reader of it (the radio altimeter, the warnings' bands, the
// data output, the autopilot) was wrong by as much over the water.
float WATER_surface_under_plane()
{
    if (!GROUND_over_water()) return terrain_height_m;
    const flt_struct& f = flt[0];
    return water_surface_at(f.local_x, f.local_z);
}

void WATER_rest_on_waves(float x, float z, float mesh_y, float psi, float* cg_y, float* slope_deg)
{
    const acf_struct& a = pln[0];
    auto present = [](int b) { return WATER_aircraft_alights_on_water() && ACF_part_present(0, b); };
    // The lowest body (its floats or hull) and its keel's depth under the
    // centre of gravity.
    int lowest = -1;
    float keel = 0.0f;
    for (int b = PART_BODY_FIRST; b <= PART_BODY_LAST; ++b)
        for (int s = 0; present(b) && s < ACF_body_stations(b); ++s) {
            const float y = a.acf_body_Y[body_point(b, s, ACF_body_ring_points(b) / 2)] + a.acf_Yarm[b];
            if (lowest < 0 || y < keel) lowest = b, keel = y;
        }
    // A least-squares line of the surface along that keel, in the body's z
    // (aft positive) from the centre of gravity.
    const float sh = std::sin(psi * DEG_TO_RAD_FLOAT), ch = std::cos(psi * DEG_TO_RAD_FLOAT);
    float n = 0.0f, sz = 0.0f, sy = 0.0f, szz = 0.0f, szy = 0.0f;
    for (int s = 0; lowest >= 0 && s < ACF_body_stations(lowest); ++s) {
        const float bz = a.acf_body_Z[body_point(lowest, s, ACF_body_ring_points(lowest) / 2)] + a.acf_Zarm[lowest];
        const float px = x - bz * sh, pz = z + bz * ch;   // aft along the heading
        const float y = WAVE_height(px, WATER_still_level(px, pz, mesh_y), pz);
        n += 1.0f, sz += bz, sy += y, szz += bz * bz, szy += bz * y;
    }
    const float spread = n * szz - sz * sz;
    // (An aircraft not built for the water, or without a body of any
    // length, stands the file's resting height over the surface, level.)
    if (!(spread > 1e-6f)) {
        *cg_y = WAVE_height(x, WATER_still_level(x, z, mesh_y), z) + a.acf_h_eqlbm;
        *slope_deg = 0.0f;
        return;
    }
    const float rise_aft = (n * szy - sz * sy) / spread, mean = (sy - rise_aft * sz) / n;
    *slope_deg = -std::atan(rise_aft) * RAD_TO_DEG_FLOAT;
    // Sunk until the bottom panels' buoyancy, as the water's force takes it
    // (level, on that line), carries the aircraft's greatest weight.
    auto displaced = [&](float cg) {
        float volume = 0.0f;
        for (int b = PART_BODY_FIRST; b <= PART_BODY_LAST; ++b)
            for (int s = 0; present(b) && s + 1 < ACF_body_stations(b); ++s)
                for (int k = first_wet_point(b); k <= last_wet_point(b); ++k) {
                    const int i0 = body_point(b, s, k), i1 = body_point(b, s + 1, k);
                    const float pz = (a.acf_body_Z[i0] + a.acf_body_Z[i1]) / 2.0f + a.acf_Zarm[b];
                    const float py = (a.acf_body_Y[i0] + a.acf_body_Y[i1]) / 2.0f + a.acf_Yarm[b];
                    const float w = (a.acf_body_X[body_point(b, s, k - 1)] - a.acf_body_X[body_point(b, s, k + 1)]) / 2.0f;
                    const float depth = mean + rise_aft * pz - (cg + py);
                    if (depth > 0.0f) volume += depth * std::fabs((a.acf_body_Z[i1] - a.acf_body_Z[i0]) * w);
                }
        return volume;
    };
    const float wanted = std::max(a.acf_m_max, 0.0f) / sim_physics.rho_water;
    float deep = mean - keel - 10.0f, shallow = mean - keel;
    for (int step = 0; step < 40; ++step) {
        const float mid = (deep + shallow) / 2.0f;
        (displaced(mid) > wanted ? deep : shallow) = mid;
    }
    *cg_y = (deep + shallow) / 2.0f;
}

bool WATER_aircraft_alights_on_water() { return pln[0].acf_water_rud_area > 0.0f; }

bool WATER_open_water_under_plane() { return water_corners() == 4; }

float WATER_share_in_air(int part)
{
    const flt_struct& f = flt[0];
    const acf_struct& a = pln[0];
    if (part < PART_BODY_FIRST || part > PART_BODY_LAST || !GROUND_over_water() || !(f.y_agl < 50.0f)) return 1.0f;
    const int stations = ACF_body_stations(part);
    float low = 0.0f, high = 0.0f;
    for (int s = 0; s < stations; ++s)
        for (int k = 0; k < ACF_body_ring_points(part); ++k) {
            const float y = a.acf_body_Y[body_point(part, s, k)];
            low = (s == 0 && k == 0) ? y : std::min(low, y), high = (s == 0 && k == 0) ? y : std::max(high, y);
        }
    float bx, by, bz, tx, ty, tz;
    PHYS_body_to_local(a.acf_X_body_aero[part], low + a.acf_Yarm[part], a.acf_Z_body_aero[part], &bx, &by, &bz, 0);
    PHYS_body_to_local(a.acf_X_body_aero[part], high + a.acf_Yarm[part], a.acf_Z_body_aero[part], &tx, &ty, &tz, 0);
    const float surface = water_surface_at(f.local_x + bx, f.local_z + bz) - f.local_y;
    if (!(ty > by)) return by > surface ? 1.0f : 0.0f;
    return UTIL_clamp((ty - surface) / (ty - by), 0.0f, 1.0f);
}

void FM_water_contact()
{
    flt_struct& f = flt[0];
    const acf_struct& a = pln[0];
    const bool report = FM_reporting();

    float wet_length = 0.0f;   // the longest body in the water (m), for the water rudder
    for (int b = PART_BODY_FIRST; b <= PART_BODY_LAST; ++b) {
        if (!ACF_part_present(0, b)) continue;
        const int stations = ACF_body_stations(b);
        bool wet = false;
        for (int s = 0; s < stations - 1; ++s)
            for (int k = first_wet_point(b); k <= last_wet_point(b); ++k) {
                const int i0 = body_point(b, s, k), i1 = body_point(b, s + 1, k);
                const float cx = (a.acf_body_X[i0] + a.acf_body_X[i1]) / 2.0f + a.acf_Xarm[b];
                const float cy = (a.acf_body_Y[i0] + a.acf_body_Y[i1]) / 2.0f + a.acf_Yarm[b];
                const float cz = (a.acf_body_Z[i0] + a.acf_body_Z[i1]) / 2.0f + a.acf_Zarm[b];
                if (FM_water_forces(b, s, k, cx, cy, cz)) {
                    f.onground_any = f.onground_all = 1;
                    wet = true;
                }
            }
        if (wet) FM_step_touched(f.local_vy), fm_step.in_water = true;
        if (wet) wet_length = std::max(wet_length, body_length(b, ACF_body_ring_points(b) / 2));
        if (report && wet) {
            report_log << '\n';
            FM_report_rule();
            for (int r = 0; r < 3; ++r) report_log.put('\xA5');
            report_log << LANG_text_at_820(b) << " WATER-CONTACT";
            FM_report_rule(72);
            FM_report_rule();
        }
    }

    if (wing_or_prop_in_water()) FM_step_touched(f.local_vy), fm_step.in_water = true;

    // The water rudder: a blade at the float heels, pushed across by the
    // water flowing past it (the drift angle of the flow at the blade, its
    // yaw rate counted) and deflected by the rudder input, on the water over
    // which the waves' water drifts; only while the floats are in the water
    // (it pushed on a float plane flying low over the sea). Moving astern the
    // flow meets the blade from its trailing edge, and the blade, hung aft of
    // its post on centring springs, trails in it rather than holding a side
    // force: taken from the heading's error to the track, a float plane
    // drifting astern in the wind had the whole blade turning its tail into
    // the drift, and it lay 50-75 deg off the wind sailing backwards.
    if (f.onground_any) {
        float drift_x, drift_z;
        wave_drift(0.0f, &drift_x, &drift_z);
        const float wx = f.local_vx - drift_x, wz = f.local_vz - drift_z;
        const float heading = f.psi / RAD_TO_DEG_FLOAT;
        const float ahead = wx * std::sin(heading) - wz * std::cos(heading);
        const float across = wx * std::cos(heading) + wz * std::sin(heading) - f.Rrad * a.acf_water_rud_longarm;
        const float drift_deg = std::atan2(across, std::fabs(ahead)) * RAD_TO_DEG_FLOAT;
        // Without pedals the stick's roll steers the blade, so that a pilot
        // on the keys can taxi; but the same roll holds the wings level, and
        // at speed every correction turned the plane towards the low wing,
        // whose heel out of the turn added to the bank until it rolled over
        // onto a float (full-power runs on the first start's sea, wings held
        // by the ailerons: 21 of 32 from every 45 deg of wind at 20-120 Hz).
        // A float pilot steers with the water rudders only while taxiing and
        // raises them for the take-off run: the roll's share fades as the
        // floats climb onto the step (the measure of their afterbodies
        // running dry, as for their wave drag), full at a taxiing 5 kt, none
        // from about 16 kt. The blade still trails in the flow.
        const bool pedals = sim_joystick.eq_ped_nobrk || sim_joystick.eq_ped_wibrk;
        const float input = pedals ? sim_joystick.yolk_heading_ratio
                                   : sim_joystick.yolk_roll_ratio * (1.0f - drag_share_of_buoyancy(std::fabs(ahead), wet_length));
        const float deflection = UTIL_clamp((a.acf_water_rud_maxdef * input + drift_deg) * 0.025f, -1.0f, 1.0f);
        const float trailing = UTIL_clamp(ahead / RUDDER_TRAILS_MPS, 0.0f, 1.0f);
        const float limit = std::fabs(a.acf_m_empty);   // by size: a negative mass would turn the range round
        const float force = UTIL_clamp(
            trailing * deflection * a.acf_water_rud_area * (wx * wx + wz * wz) * sim_physics.rho_water / 2.0f, -limit, limit);
        PHYS_add_gear_side(0, -force, 0.0f, a.acf_water_rud_longarm);
    }

    // The splash, at most every 1.5 s.
    if (f.onground_any) {
        const float since = frame_clock - ground_state.water_sound_time;
        // (A clock that went back, as after a reset, starts the sound again.)
        if (!(since >= 0.0f && since < WATER_SOUND_REPEAT_SEC)) {
            ground_state.water_sound_time = frame_clock;
            SOUND_play(WATER_SOUND_SLOT, 0, UTIL_clamp(0.05f * f.groundspeed, 0.0f, 1.0f),
                       UTIL_clamp(0.02f * f.groundspeed, 0.0f, 1.0f));
        }
    }
}

void FM_water_scoop()
{
    flt_struct& f = flt[0];
    const acf_struct& a = pln[0];
    if (!a.acf_jett_is_water) return;
    const float full = a.acf_m_jettison;
    const float dt = FM_step_sec();
    if (sim_cockpit_switches.water_scoop_on && f.onground_any && land_use_water() && f.m_jettison < full) {
        f.m_jettison += full / 12.0f * dt;
        f.faxil_aero += full / 12.0f * f.groundspeed;
    }
    if (f.water_drop_on) {
        f.m_jettison -= full / 4.0f * dt;
        if (f.m_jettison <= 0.0f) f.water_drop_on = 0;
    }
    f.m_jettison = UTIL_clamp(f.m_jettison, 0.0f, std::max(full, 0.0f));
}
