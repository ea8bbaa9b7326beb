// The published data names: a constant table in seven runs (integers, floats,
// float arrays, integer arrays, byte arrays, computed integers, computed
// floats), each name pointing at the variable of the user's plane (slot 0)
// where the variable is per-plane, and the accessors the plug-in manager
// calls with the context given at registration.
//
// A value a plug-in writes is checked against its name's range (the table
// below) before it is applied: one outside it, or not a number, is refused
// and the variable keeps its value. On the frame's thread a write is applied
// at once; from a plug-in's own thread it waits for the start of the next
// frame, the last write of each name (or array run) standing. Reads run
// where they are called.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "aircraft/acf_panel_setup.h"
#include "aircraft/acf_struct.h"
#include "core/constants.h"
#include "core/frame_clock.h"
#include "core/geo.h"
#include "core/screen.h"
#include "core/simvars.h"
#include "core/time_probe.h"
#include "flightmodel/control/own_physics.h"
#include "core/flt.h"
#include "flightmodel/plane_step.h"
#include "flightmodel/planet_values.h"
#include "flightmodel/systems/gyros.h"
#include "graphics/ogl_state.h"
#include "links/net_ranges.h"
#include "links/plugin_data.h"
#include "links/plugin_host.h"
#include "links/plugin_threads.h"

namespace {

struct scalar_entry {
    const char* name;
    int32_t flag;
    void* address;
};
struct array_entry {
    const char* name;
    int32_t flag;
    int32_t count;   // 4-byte elements, or bytes for the byte run
    void* address;
};
struct computed_entry {
    const char* name;
    int32_t flag;
    intptr_t index;
};

// The flag word of a row is not read (every name registers writable); the
// rows carry 1, the split of 0 and 1 between the names not being recorded
// with them (a stand-in with no effect on any caller).
// A row's variable must be of its run's type: the accessors read the word as
// that type, so an integer variable in the float run would be read as the bits
// of a float. The casts refuse to compile such a row.
#define SIM_INT(name, var) {name, 1, static_cast<void*>(static_cast<int32_t*>(&(var)))}
#define SIM_FLOAT(name, var) {name, 1, static_cast<void*>(static_cast<float*>(&(var)))}
#define SIM_ARRAY(name, var) {name, 1, static_cast<int32_t>(sizeof(var) / 4), static_cast<void*>(&(var))}
// `n` elements from the element `var` (a run inside a larger array).
#define SIM_ARRAY_N(name, var, n) {name, 1, n, static_cast<void*>(&(var))}
// Names whose value the program does not hold: each stands for a word of its
// own that nothing else reads, registered with the plain
// accessors like every other name, so a plug-in reads zero until it writes and
// then reads back what it wrote. The word takes the row's type.
#define SIM_ZERO_INT(name) {name, 1, []() -> void* { static int32_t word; return &word; }()}
#define SIM_ZERO_FLOAT(name) {name, 1, []() -> void* { static float word; return &word; }()}
// "sim/aircraft/acf_struct" (the ten aircraft records' addresses as 32-bit
// words) publishes zeros: no address of this program fits in 32 bits.
int32_t acf_struct_words[10];
#define SIM_BYTES(name, var) {name, 1, static_cast<int32_t>(sizeof(var)), static_cast<void*>(&(var))}
// The first `n` bytes of `var`.
#define SIM_BYTES_N(name, var, n) {name, 1, n, static_cast<void*>(&(var))}

// The names of the records' fields, written by tools/gen_plugin_names.py.
#include "core/units.h"
#include "links/plugin_data_blocks.inc"

const scalar_entry INT_RUN[] = {
    BLOCK_INT_ROWS
    {nullptr, 0, nullptr},
};

const scalar_entry FLOAT_RUN[] = {
    BLOCK_FLOAT_ROWS
    {nullptr, 0, nullptr},
};

const array_entry FLOAT_ARRAY_RUN[] = {
    BLOCK_FLOAT_ARRAY_ROWS
    {nullptr, 0, 0, nullptr},
};

const array_entry INT_ARRAY_RUN[] = {
    BLOCK_INT_ARRAY_ROWS
    {nullptr, 0, 0, nullptr},
};

const array_entry BYTE_RUN[] = {
    BLOCK_BYTES_ROWS
    {nullptr, 0, 0, nullptr},
};

enum : intptr_t {
    COMPUTED_AP_HEADING = 1,
    COMPUTED_AP_STATE = 2,
    COMPUTED_NAV1_OBS = 3,
    COMPUTED_NAV2_OBS = 4,
    COMPUTED_ADF1_CARD = 5,
    COMPUTED_ADF2_CARD = 6,
    COMPUTED_BARO_SEALEVEL = 7,
    COMPUTED_BARO_CURRENT = 8,
};

const computed_entry COMPUTED_INT_RUN[] = {
    {"sim/cockpit/autopilot/autopilot_state", 1, COMPUTED_AP_STATE},
    {nullptr, 0, 0},
};

const computed_entry COMPUTED_FLOAT_RUN[] = {
    {"sim/cockpit/autopilot/heading", 1, COMPUTED_AP_HEADING},
    {"sim/cockpit/radios/nav1_obs_degt", 1, COMPUTED_NAV1_OBS},
    {"sim/cockpit/radios/nav2_obs_degt", 1, COMPUTED_NAV2_OBS},
    {"sim/cockpit/radios/adf1_obs_card", 1, COMPUTED_ADF1_CARD},
    {"sim/cockpit/radios/adf2_obs_card", 1, COMPUTED_ADF2_CARD},
    {"sim/weather/barometer_sealevel_inhg", 1, COMPUTED_BARO_SEALEVEL},
    {"sim/weather/barometer_current_inhg", 1, COMPUTED_BARO_CURRENT},
    {nullptr, 0, 0},
};

// ---- the ranges of written values -----------------------------------------
// A published name's range: the first row whose name is the name, or its
// beginning when the row's ends in '/'. A row takes a range of the shared
// table of ranges (links/net_ranges.h), the planet flown's range of a planet
// value (flightmodel/planet_values.h), or, with RANGE_ANY, its own bounds
// when low < high. The last row holds every other integer and float to a
// number of at most 1e9 in size (their readers bound them where they use
// them); bytes (texts) take any value.
struct published_range {
    const char* name;
    net_range range;
    double low = 0.0, high = 0.0;
    float sim_physics_block::*planet_value = nullptr;
    // A refused write is said in the log when it comes (PLUGIN_refuse_value_said),
    // not only counted for the quit.
    bool said = false;
};
constexpr bool SAID = true;
// The scenery's reference and the planet's radius belong to the loaded
// scenery: moved by a plug-in, the next tile asked for lay outside the loaded
// area (a fatal alert) or its terrain points did (a notice for every tile).
// No value but the one each holds is taken, nor for the constants.
constexpr net_range ONLY_ITS_OWN = RANGE_COUNT_OF_ROWS;
const published_range PUBLISHED_RANGES[] = {
    // The frame clock times what comes from outside (a thread's and a peer's
    // screenshots, the lines that sum up refusals, a peer's plane hidden
    // after its refusals) and every deadline set from it: written back
    // before each key, it let a thread's screenshots through at every frame.
    {"sim/network/misc/frame_clock_sec", ONLY_ITS_OWN},
    {"sim/flightmodel/position/lat_ref", ONLY_ITS_OWN},
    {"sim/flightmodel/position/lon_ref", ONLY_ITS_OWN},
    {"sim/physics/earth_radius_m", ONLY_ITS_OWN},
    {"sim/physics/pi", ONLY_ITS_OWN},
    {"sim/physics/double_pi", ONLY_ITS_OWN},
    {"sim/physics/half_pi", ONLY_ITS_OWN},
    {"sim/physics/earth_pressure_p", RANGE_ANY, 0, 0, &sim_physics_block::earth_pressure_p},
    {"sim/physics/earth_temp_c", RANGE_ANY, 0, 0, &sim_physics_block::earth_temp_c},
    {"sim/physics/rho_sea_level", RANGE_ANY, 0, 0, &sim_physics_block::rho_sea_level},
    {"sim/physics/mu_air", RANGE_ANY, 0, 0, &sim_physics_block::mu_air},
    {"sim/physics/rho_water", RANGE_ANY, 0, 0, &sim_physics_block::rho_water},
    {"sim/physics/earth_mu", RANGE_ANY, 0, 0, &sim_physics_block::earth_mu},
    // The user's plane lies in the loaded scenery, on the planet, flying as
    // fast as the program's fastest start.
    {"sim/flightmodel/position/local_x", RANGE_AREA_X},
    {"sim/flightmodel/position/local_y", RANGE_HEIGHT},
    {"sim/flightmodel/position/local_z", RANGE_AREA_Z},
    {"sim/flightmodel/position/latitude", RANGE_LATITUDE},
    {"sim/flightmodel/position/longitude", RANGE_LONGITUDE},
    {"sim/flightmodel/position/elevation", RANGE_ELEVATION},
    {"sim/flightmodel/position/local_vx", RANGE_SPEED},
    {"sim/flightmodel/position/local_vy", RANGE_SPEED},
    {"sim/flightmodel/position/local_vz", RANGE_SPEED},
    {"sim/flightmodel/position/theta", RANGE_ANGLE},
    {"sim/flightmodel/position/phi", RANGE_ANGLE},
    {"sim/flightmodel/position/psi", RANGE_ANGLE},
    // The load only within what the weight screen lets the aircraft carry,
    // and the aircraft's weights and capacities that limit it not at all: a
    // payload of -5,000 kg, or one past what the gear holds, crashed the
    // plane at every restart for as long as the plug-in wrote it.
    {"sim/flightmodel/weight/m_fixed", RANGE_PAYLOAD, 0, 0, nullptr, SAID},
    {"sim/flightmodel/weight/m_fuel1", RANGE_TANK_1, 0, 0, nullptr, SAID},
    {"sim/flightmodel/weight/m_fuel2", RANGE_TANK_2, 0, 0, nullptr, SAID},
    {"sim/flightmodel/weight/m_fuel3", RANGE_TANK_3, 0, 0, nullptr, SAID},
    {"sim/flightmodel/weight/m_jettison", RANGE_JETTISON_LOAD, 0, 0, nullptr, SAID},
    {"sim/aircraft/weight/acf_m_empty", ONLY_ITS_OWN, 0, 0, nullptr, SAID},
    {"sim/aircraft/weight/acf_m_max", ONLY_ITS_OWN, 0, 0, nullptr, SAID},
    {"sim/aircraft/weight/acf_m_fuel_tot", ONLY_ITS_OWN, 0, 0, nullptr, SAID},
    {"sim/aircraft/weight/acf_m_jettison", ONLY_ITS_OWN, 0, 0, nullptr, SAID},
    // The settings take what the settings screens and a peer may set: a
    // texture resolution past the files' stops the program when the
    // textures are next loaded.
    {"sim/graphics/settings/rendering_res", RANGE_RENDERING_RES},
    {"sim/graphics/settings/draw_aircrafts", RANGE_PLANE_COUNT},
    {"sim/graphics/settings/autogen_level", RANGE_AUTOGEN_LEVEL},
    {"sim/graphics/settings/autogen_distance", RANGE_AUTOGEN_DISTANCE},
    {"sim/graphics/view/field_of_view_deg", RANGE_FIELD_OF_VIEW},
    {"sim/graphics/view/field_of_view_horizontal_ratio", RANGE_VIEW_RATIO},
    {"sim/graphics/view/field_of_view_vertical_ratio", RANGE_VIEW_RATIO},
    // A planet other than the Earth or Mars stops the program at the next
    // scene; a language past the list indexes past the text and menu tables.
    {"sim/graphics/scenery/current_planet", RANGE_ANY, PLANET_EARTH, PLANET_MARS},
    {"sim/operation/prefs/misc/language", RANGE_ANY, 0, LANGUAGE_COUNT - 1},
    {"sim/graphics/scenery/weather_seed", RANGE_ANY},   // any word seeds the weather
    {"sim/", RANGE_VALUE},
};
constexpr size_t RANGE_ROWS = std::size(PUBLISHED_RANGES);

size_t range_row_of(const char* name)
{
    for (size_t r = 0; r < RANGE_ROWS; ++r) {
        const char* row = PUBLISHED_RANGES[r].name;
        const size_t n = std::strlen(row);
        if (row[n - 1] == '/' ? std::strncmp(name, row, n) == 0 : std::strcmp(name, row) == 0) return r;
    }
    return RANGE_ROWS - 1;
}

// Whether `value` may replace `now`, the value the variable holds.
bool in_range(size_t row, double value, double now)
{
    const published_range& r = PUBLISHED_RANGES[row];
    if (r.range == ONLY_ITS_OWN) return value == now;
    if (r.planet_value) {
        float low, high;
        PLANET_value_bounds(r.planet_value, sim_graphics_scenery.current_planet, low, high);
        return value >= low && value <= high;
    }
    if (r.range == RANGE_ANY && r.low < r.high) return value >= r.low && value <= r.high;
    return NET_in_range(r.range, value);
}

// Refuses `value` written for a name of `row` in place of `now`: counted for
// the quit, and said in the log at once for the rows that say so.
void refuse(size_t row, double value, double now, const void* caller)
{
    const published_range& r = PUBLISHED_RANGES[row];
    if (!r.said) return PLUGIN_refuse_value(caller);
    char why[200];
    if (r.range == ONLY_ITS_OWN) {
        std::snprintf(why, sizeof why, "%g in place of the aircraft's own %g, which the load is held to", value, now);
    } else {
        double low, high;
        NET_range_bounds(r.range, low, high);
        std::snprintf(why, sizeof why, "%g, outside the %g to %g kg the weight screen lets this aircraft carry",
                      value, low, high);
    }
    PLUGIN_refuse_value_said(caller, r.name, why);
}

// What writing the variable at `place` sets off (bits of command_action, by
// the thread-rule table's values). Never destroyed, as the range rows are not.
unsigned actions_of(const void* place);

// Applies a plug-in's write now on the frame's thread (and wherever the
// service's row lets it run), or queues it for the next frame, where the row
// says the last write under `key` stands. The write checks its range again
// when it is applied: a range can follow the loaded scenery. From a thread,
// what the value sets off is judged as a key's is when the frame runs it.
template <typename Apply>
void write_value(plugin_service service, const void* caller, const void* place, plugin_call_key key, size_t bytes,
                 Apply&& apply)
{
    const plugin_service_row& row = PLUGIN_services[service];
    if (row.rule == plugin_thread_rule::any_thread || PLUGIN_on_main_thread()) return apply();
    if (row.rule == plugin_thread_rule::refused) return PLUGIN_refuse_call(caller);
    PLUGIN_queue_call(
        caller,
        [actions = actions_of(place), apply = std::forward<Apply>(apply)]() mutable {
            if (PLUGIN_thread_may_all(actions)) apply();
        },
        row.last_stands ? &key : nullptr, bytes);
}

// A scalar's setter takes its range row as a template argument, so its
// context stays the variable's address, as a manager expects of a scalar.
template <typename T, size_t ROW> void set_scalar(void* context, T value, const void* caller)
{
    auto* v = static_cast<T*>(context);
    if (!in_range(ROW, value, *v)) return refuse(ROW, value, *v, caller);
    write_value(std::is_same_v<T, float> ? SERVICE_set_float : SERVICE_set_int, caller, v, {context, 0}, 0,
                [v, value, caller] {
                    if (in_range(ROW, value, *v)) *v = value;
                    else refuse(ROW, value, *v, caller);
                });
}
template <size_t ROW> void DATAREF_set_int(void* context, int value) { set_scalar<int32_t, ROW>(context, value, PLUGIN_CALLER); }
template <size_t ROW> void DATAREF_set_float(void* context, float value) { set_scalar<float, ROW>(context, value, PLUGIN_CALLER); }

template <size_t... R> constexpr std::array<ORPM_set_int_fn, RANGE_ROWS> int_setters(std::index_sequence<R...>)
{
    return {DATAREF_set_int<R>...};
}
template <size_t... R> constexpr std::array<ORPM_set_float_fn, RANGE_ROWS> float_setters(std::index_sequence<R...>)
{
    return {DATAREF_set_float<R>...};
}
const auto INT_SETTERS = int_setters(std::make_index_sequence<RANGE_ROWS>());
const auto FLOAT_SETTERS = float_setters(std::make_index_sequence<RANGE_ROWS>());

// ---- accessors ------------------------------------------------------------
int DATAREF_get_int(void* context) { return *static_cast<int32_t*>(context); }
float DATAREF_get_float(void* context) { return *static_cast<float*>(context); }

// Elements a copy of at most `max` from `offset` may touch: the smaller of
// max and count - offset, none for an offset at or past the count. A negative
// offset from a plug-in would copy from before the variable, and a negative
// maximum would hand memcpy a huge length: both copy nothing.
int span(const array_entry* e, int offset, int max)
{
    if (offset < 0 || max < 0 || offset >= e->count) return 0;
    return std::min(max, e->count - offset);
}

// The range row of each entry of the two 4-byte array runs, by its place in its run.
template <typename T> const std::vector<size_t>& array_rows();

// One routine pair serves both 4-byte array runs: the float and the int forms
// are the same code, one for each pointer type the manager's slots take.
template <typename T> int DATAREF_get_array(void* context, T* out, int offset, int max)
{
    const auto* e = static_cast<const array_entry*>(context);
    if (out == nullptr) return e->count;
    const int n = span(e, offset, max);
    if (n > 0) std::memcpy(out, static_cast<const char*>(e->address) + size_t(offset) * 4, size_t(n) * 4);
    return n;
}
// An array write with one element outside its range is refused whole.
template <typename T> void DATAREF_set_array(void* context, T* in, int offset, int max)
{
    const void* caller = PLUGIN_CALLER;
    const auto* e = static_cast<const array_entry*>(context);
    const int n = in ? span(e, offset, max) : 0;   // no buffer to copy from (it would be read through null): nothing
    if (n <= 0) return;
    const size_t row = array_rows<T>()[static_cast<size_t>(e - (std::is_same_v<T, float> ? FLOAT_ARRAY_RUN : INT_ARRAY_RUN))];
    T* at = static_cast<T*>(e->address) + offset;
    const auto all_in_range = [row, at](const T* values, int count) {
        for (int i = 0; i < count; ++i)
            if (!in_range(row, values[i], at[i])) return false;
        return true;
    };
    if (!all_in_range(in, n)) return PLUGIN_refuse_value(caller);
    std::vector<T> values(in, in + n);
    // One run of a name (its start and length) stands for the last write to it.
    const plugin_call_key key{e, int64_t(offset) << 32 | n};
    write_value(std::is_same_v<T, float> ? SERVICE_set_float_array : SERVICE_set_int_array, caller, e->address, key,
                values.size() * sizeof(T), [at, values = std::move(values), all_in_range, caller] {
                    if (!all_in_range(values.data(), int(values.size()))) return PLUGIN_refuse_value(caller);
                    std::memcpy(at, values.data(), values.size() * sizeof(T));
                });
}

int DATAREF_get_bytes(void* context, void* out, int offset, int max)
{
    const auto* e = static_cast<const array_entry*>(context);
    if (out == nullptr) return e->count;
    const int n = span(e, offset, max);
    if (n > 0) std::memcpy(out, static_cast<const char*>(e->address) + offset, size_t(n));
    return n;
}
void DATAREF_set_bytes(void* context, void* in, int offset, int max)
{
    const auto* e = static_cast<const array_entry*>(context);
    const int n = in ? span(e, offset, max) : 0;
    if (n <= 0) return;
    char* at = static_cast<char*>(e->address) + offset;
    std::string bytes(static_cast<const char*>(in), size_t(n));
    write_value(SERVICE_set_bytes, PLUGIN_CALLER, e->address, {e, int64_t(offset) << 32 | n}, bytes.size(),
                [at, bytes = std::move(bytes)] { std::memcpy(at, bytes.data(), bytes.size()); });
}

int autopilot_state()
{
    const sim_cockpit_autopilot_block& a = sim_cockpit_autopilot;
    int word = 0;
    if (a.airspeed_mode == 10) word += 1;
    if (a.heading_mode == 11) word += 2;
    if (a.heading_mode == 12) word += 4;
    if (a.altitude_mode >= 13 && a.altitude_mode <= 17) word += 8 << (a.altitude_mode - 13);
    if (a.hnav_mode == 18) word += 256;
    if (a.hnav_mode == 19) word += 512;
    if (a.vnav_mode == 20) word += 1024;
    if (a.vnav_mode == 21) word += 2048;
    return word;
}

int DATAREF_get_computed_int(void* context)
{
    return reinterpret_cast<intptr_t>(context) == COMPUTED_AP_STATE ? autopilot_state() : 0;
}
void DATAREF_set_nothing(void*, int) {}

// The magnetic value a true-bearing name stands for, null for the others.
float* magnetic_of(intptr_t index)
{
    switch (index) {
    case COMPUTED_AP_HEADING: return &sim_cockpit_autopilot.heading_mag;
    case COMPUTED_NAV1_OBS: return &sim_cockpit_radios.nav1_obs_degm;
    case COMPUTED_NAV2_OBS: return &sim_cockpit_radios.nav2_obs_degm;
    case COMPUTED_ADF1_CARD: return &sim_cockpit_radios.adf1_obs_card_mag;
    case COMPUTED_ADF2_CARD: return &sim_cockpit_radios.adf2_obs_card_mag;
    default: return nullptr;
    }
}

float* pressure_of(intptr_t index)
{
    if (index == COMPUTED_BARO_SEALEVEL) return &sim_physics.earth_pressure_p;
    if (index == COMPUTED_BARO_CURRENT) return &sim_physics.ambient_pressure;
    return nullptr;
}

float DATAREF_get_computed_float(void* context)
{
    const intptr_t index = reinterpret_cast<intptr_t>(context);
    if (float* m = magnetic_of(index)) return *m - sim_flightmodel_position.magnetic_variation;
    if (float* p = pressure_of(index)) return *p * UNIT.pa_to_inhg;
    return 0.0f;
}

// A bearing is an angle; a sea-level pressure the planet flown's own; the
// current pressure any pressure air has.
void DATAREF_set_computed_float(void* context, float value)
{
    const void* caller = PLUGIN_CALLER;
    const intptr_t index = reinterpret_cast<intptr_t>(context);
    float* m = magnetic_of(index);
    float* p = pressure_of(index);
    const auto fits = [index, m, value] {
        if (m) return NET_in_range(RANGE_ANGLE, value);
        return NET_in_range(index == COMPUTED_BARO_SEALEVEL ? RANGE_SEA_LEVEL_PRESSURE : RANGE_PRESSURE,
                            double(value) * UNIT.inhg_to_pa);
    };
    if (!m && !p) return;
    if (!fits()) return PLUGIN_refuse_value(caller);
    write_value(SERVICE_set_float, caller, m ? static_cast<void*>(m) : p, {context, 0}, 0, [m, p, value, fits, caller] {
        if (!fits()) return PLUGIN_refuse_value(caller);
        if (m) *m = value + sim_flightmodel_position.magnetic_variation;
        else *p = value * UNIT.inhg_to_pa;
    });
}

// The range row of every entry of the two 4-byte array runs.
template <typename E, size_t N> std::vector<size_t> rows_of(const E (&run)[N])
{
    std::vector<size_t> rows;
    for (const E* e = run; e->name; ++e) rows.push_back(range_row_of(e->name));
    return rows;
}
// Never destroyed, as the thread calls' state is not: a plug-in's thread
// may still write an array while the program's static objects are torn
// down at its exit, and a table freed under it gave a range row of no
// meaning, read far past the ranges (the program ended on a segmentation
// fault at every quit during such a loop).
template <> const std::vector<size_t>& array_rows<float>()
{
    static const auto* const rows = new std::vector<size_t>(rows_of(FLOAT_ARRAY_RUN));
    return *rows;
}
template <> const std::vector<size_t>& array_rows<int>()
{
    static const auto* const rows = new std::vector<size_t>(rows_of(INT_ARRAY_RUN));
    return *rows;
}

// The variables whose writing sets something off, with what.
template <typename E, size_t N> void note_actions(const E (&run)[N], std::map<const void*, unsigned>& actions)
{
    for (const E* e = run; e->name; ++e)
        if (const unsigned a = PLUGIN_value_actions(e->name)) actions[e->address] |= a;
}
unsigned actions_of(const void* place)
{
    static const auto* const actions = [] {
        auto* m = new std::map<const void*, unsigned>;
        note_actions(INT_RUN, *m);
        note_actions(FLOAT_RUN, *m);
        note_actions(FLOAT_ARRAY_RUN, *m);
        note_actions(INT_ARRAY_RUN, *m);
        note_actions(BYTE_RUN, *m);
        return m;
    }();
    const auto found = actions->find(place);
    return found == actions->end() ? 0u : found->second;
}

template <typename E, size_t N> constexpr int run_length(const E (&)[N]) { return static_cast<int>(N) - 1; }

// The bytes each entry of a run publishes, from its address.
template <typename E, size_t N>
void note_extents(const E (&run)[N], size_t element, std::vector<std::pair<const char*, const char*>>& extents)
{
    for (const E* e = run; e->name; ++e) {
        const char* at = static_cast<const char*>(e->address);
        size_t bytes = element;
        if constexpr (std::is_same_v<E, array_entry>) bytes *= static_cast<size_t>(e->count);
        extents.emplace_back(at, at + bytes);
    }
}

}   // namespace

int PLUGIN_dataref_count()
{
    return run_length(INT_RUN) + run_length(FLOAT_RUN) + run_length(FLOAT_ARRAY_RUN) + run_length(INT_ARRAY_RUN) +
           run_length(BYTE_RUN) + run_length(COMPUTED_INT_RUN) + run_length(COMPUTED_FLOAT_RUN);
}

std::vector<setting_run> PLUGIN_published_settings(const std::vector<setting_run>& saved)
{
    std::vector<std::pair<const char*, const char*>> extents;
    note_extents(INT_RUN, 4, extents);
    note_extents(FLOAT_RUN, 4, extents);
    note_extents(FLOAT_ARRAY_RUN, 4, extents);
    note_extents(INT_ARRAY_RUN, 4, extents);
    note_extents(BYTE_RUN, 1, extents);
    std::vector<setting_run> reached;
    for (const setting_run& r : saved) {
        const char* at = static_cast<const char*>(r.start);
        for (const auto& [from, to] : extents)
            if (at >= from && at + r.bytes <= to) {
                reached.push_back(r);
                break;
            }
    }
    return reached;
}

// Every name registers writable, also those the flight record lists as read
// only (its forces, angles and per-part working values): the registration's
// rule is followed, not the record's column. A plug-in that takes a piece of
// the simulation over (the override switches) writes values the program would
// otherwise work out itself; every value written is first held to its name's
// range, and the step works most such values out afresh at its next pass.
void PLUGIN_register_datarefs()
{
    const ORPMRegisterDataAccessor_fn reg = plugin_host.entries.register_data;
    // A manager that lacks the registration entry gets no names: called
    // through the null entry, the start-up would end in a crash.
    if (reg == nullptr) return;
    for (const scalar_entry* e = INT_RUN; e->name; ++e)
        reg(e->name, ORPM_TYPE_INT, 1, DATAREF_get_int, INT_SETTERS[range_row_of(e->name)], nullptr, nullptr, nullptr,
            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, e->address, e->address);
    for (const scalar_entry* e = FLOAT_RUN; e->name; ++e)
        reg(e->name, ORPM_TYPE_FLOAT, 1, nullptr, nullptr, DATAREF_get_float, FLOAT_SETTERS[range_row_of(e->name)],
            nullptr, nullptr,
            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, e->address, e->address);
    for (const array_entry* e = FLOAT_ARRAY_RUN; e->name; ++e) {
        void* ctx = const_cast<array_entry*>(e);
        reg(e->name, ORPM_TYPE_FLOAT_ARRAY, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
            DATAREF_get_array<float>, DATAREF_set_array<float>, nullptr, nullptr, ctx, ctx);
    }
    for (const array_entry* e = INT_ARRAY_RUN; e->name; ++e) {
        void* ctx = const_cast<array_entry*>(e);
        reg(e->name, ORPM_TYPE_INT_ARRAY, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
            DATAREF_get_array<int>, DATAREF_set_array<int>, nullptr, nullptr, nullptr, nullptr, ctx, ctx);
    }
    for (const array_entry* e = BYTE_RUN; e->name; ++e) {
        void* ctx = const_cast<array_entry*>(e);
        reg(e->name, ORPM_TYPE_BYTES, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
            nullptr, nullptr, DATAREF_get_bytes, DATAREF_set_bytes, ctx, ctx);
    }
    for (const computed_entry* e = COMPUTED_INT_RUN; e->name; ++e) {
        void* ctx = reinterpret_cast<void*>(e->index);
        reg(e->name, ORPM_TYPE_INT, 1, DATAREF_get_computed_int, DATAREF_set_nothing, nullptr, nullptr, nullptr,
            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, ctx, ctx);
    }
    for (const computed_entry* e = COMPUTED_FLOAT_RUN; e->name; ++e) {
        void* ctx = reinterpret_cast<void*>(e->index);
        reg(e->name, ORPM_TYPE_FLOAT, 1, nullptr, nullptr, DATAREF_get_computed_float, DATAREF_set_computed_float,
            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, ctx, ctx);
    }
}
