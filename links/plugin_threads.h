// What a plug-in may do from a thread of its own. The program's state (the
// flight, the world, the menus, the drawing context) belongs to its main
// thread, which reads and changes it every frame without a lock: a call from
// another thread that changed it would race the frame (two starts writing
// one file path, a menu freed while it is drawn, a scenery reference moved
// while the tiles are read). So every host service, each slot of the host
// table and each kind of data accessor, has a row in one table saying what
// it does when called from another thread, and the checks below read that
// row:
//   any thread  it runs where it is called (it only reads, or logs);
//   queued      it runs at the start of the next frame, in the order called
//               (it changes the program and answers nothing);
//   refused     it does nothing and gives its refusal answer (it draws,
//               starts a flight or loads an aircraft, or must answer at once
//               with something it makes, as a new menu's number).
// On the main thread every service runs at once, as always. Each plug-in has
// its own places in the queue, so one plug-in's flood refuses only its own
// calls; a published value written from a thread waits in the queue too, the
// last write of a name standing. Each plug-in's queued and refused calls are
// counted and named by its library's file name.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <shared_mutex>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/command_table.h"
#include "core/setting_owner.h"

enum class plugin_thread_rule : uint8_t { any_thread, queued, refused };

// The host services: the 51 slots of the host table in their order, then the
// twelve kinds of data accessor a published name is registered with.
enum plugin_service : uint8_t {
    SERVICE_get_screen_size, SERVICE_get_mouse, SERVICE_set_graphics_state, SERVICE_bind_texture,
    SERVICE_gen_tex_ids, SERVICE_get_texture, SERVICE_world_to_local, SERVICE_local_to_world,
    SERVICE_draw_dark_box, SERVICE_draw_string, SERVICE_draw_number, SERVICE_get_font_dims,
    SERVICE_get_elapsed_time, SERVICE_read_camera, SERVICE_draw_aircraft, SERVICE_set_aircraft,
    SERVICE_get_aircraft, SERVICE_count_aircraft, SERVICE_select_airport, SERVICE_simulate_key, SERVICE_speak,
    SERVICE_command_key, SERVICE_command_button, SERVICE_get_system_path, SERVICE_get_prefs_path,
    SERVICE_get_versions, SERVICE_get_language, SERVICE_debug_string, SERVICE_create_menu,
    SERVICE_append_menu_item, SERVICE_set_menu_item, SERVICE_destroy_menu, SERVICE_set_situation,
    SERVICE_reload_scenery, SERVICE_nav_first, SERVICE_nav_next, SERVICE_nav_first_of_type,
    SERVICE_nav_last_of_type, SERVICE_nav_find, SERVICE_nav_info, SERVICE_fms_count, SERVICE_fms_get_displayed,
    SERVICE_fms_get_destination, SERVICE_fms_set_displayed, SERVICE_fms_set_destination, SERVICE_fms_get_entry,
    SERVICE_fms_set_entry, SERVICE_fms_set_entry_latlon, SERVICE_fms_clear_entry, SERVICE_gps_dest_type,
    SERVICE_gps_dest,
    SERVICE_HOST_SLOTS,   // the number of host-table slots, not a service
    SERVICE_get_int = SERVICE_HOST_SLOTS, SERVICE_set_int, SERVICE_get_float, SERVICE_set_float, SERVICE_get_double,
    SERVICE_set_double, SERVICE_get_int_array, SERVICE_set_int_array, SERVICE_get_float_array,
    SERVICE_set_float_array, SERVICE_get_bytes, SERVICE_set_bytes,
    SERVICE_COUNT   // not a service
};
constexpr int PLUGIN_ACCESSOR_KINDS = SERVICE_COUNT - SERVICE_HOST_SLOTS;

struct plugin_service_row {
    plugin_service service;
    const char* name;
    plugin_thread_rule rule;
    int refused_answer;   // what a refused call that answers gives back
    bool last_stands;     // queued: a plug-in's next call replaces the one still waiting
    bool reads_world = false;   // reads the navigation data, which a planet change replaces
};
// The one table, a row per service in the order of the enumeration.
extern const plugin_service_row PLUGIN_services[SERVICE_COUNT];

// True on the thread that runs the program's frames.
bool PLUGIN_on_main_thread();

// The navigation data's lock: the frame's thread holds it while it replaces
// them (a planet change), a plug-in's thread while a service reads them
// (freed under a reading thread, the lists would be read after their end);
// a read that finds it held is refused.
std::shared_mutex& PLUGIN_world_lock();

// What a key, command or published value a plug-in's thread queued sets off
// when the frame runs it, whichever service carried it (simulate_key,
// command_key, command_button, a data accessor): the command table
// (core/command_table.h), the mode switch, the alert routine and the rows
// below name each action's class, and this table says what a thread's call
// may do of each. A flight started, the scene rebuilt, a file written or a
// screen, box or file browser opened is refused, as a thread's set_aircraft
// is: a flood of them would stop the flight for good, or fill the disk. A
// screenshot is taken at most once a period for all threads together.
using plugin_action = command_action;
struct plugin_key {
    int modifier_class = -1;   // the dispatcher's (core/key_slots.h); -1 ends the list
    int key = 0;
};
constexpr size_t PLUGIN_ACTION_KEYS = 6;
constexpr size_t PLUGIN_ACTION_VALUES = 6;
struct plugin_action_row {
    plugin_action action;
    const char* name;          // as the quit's line counts it: "would have started a flight"
    plugin_thread_rule rule;   // refused, or queued at most once a period
    float period_sec;          // queued: the least time between two from threads
    std::array<plugin_key, PLUGIN_ACTION_KEYS> keys;   // the keys whose action it is
    // The published values whose writing sets it off (a null name ends the list).
    std::array<const char*, PLUGIN_ACTION_VALUES> values;
};
extern const plugin_action_row PLUGIN_actions[ACTION_COUNT];
// The bits of command_action a published name's writing sets off (the rows'
// values; 0 for every other name).
unsigned PLUGIN_value_actions(const char* name);

// Whether the queued call running now may do `action` (always, outside
// one); a refusal is counted for its plug-in, by its class.
bool PLUGIN_thread_may(plugin_action action);
// The same for every action of `actions` (bits of command_action): false at
// the first refused, which alone is counted.
bool PLUGIN_thread_may_all(unsigned actions);

// Queues `call` for the next frame on behalf of the plug-in whose code holds
// `caller` (the address the call returns to). A plug-in whose places are all
// taken has the call refused. With a key, a call still waiting under the same
// key (from any plug-in) is dropped for this one, which runs in its place in
// the order of calls: the last of them stands.
struct plugin_call_key {
    const void* what = nullptr;   // the variable or service
    int64_t part = 0;             // which part of it (an array run's start and length)
    bool operator<(const plugin_call_key& o) const { return std::tie(what, part) < std::tie(o.what, o.part); }
};
void PLUGIN_queue_call(const void* caller, std::function<void()> call, const plugin_call_key* key = nullptr,
                       size_t bytes = 0);
// Counts a refused call of the plug-in whose code holds `caller`.
void PLUGIN_refuse_call(const void* caller);
// Counts a value outside its range that the plug-in whose code holds `caller` wrote.
void PLUGIN_refuse_value(const void* caller);
// Counts it so and says it in "ERROR.OUT": "Plug-in P wrote NAME: refused,
// WHY." At most one line a second for each plug-in and name, which gives the
// count of those refused since the line before: a plug-in writing the value
// at every frame fills no disk.
void PLUGIN_refuse_value_said(const void* caller, const char* name, const char* why);
// Runs the calls queued since the last frame (main thread, once a frame),
// for at most PLUGIN_QUEUED_RUN_SEC: the plug-ins take turns, a call each in
// the turn, each plug-in's calls in the order it made them, so that one
// plug-in's calls wait only behind its own. The turn goes on at the next
// frame where it stopped; the calls left wait for it in their places. At
// least one runs each frame.
void PLUGIN_run_queued_calls();
constexpr double PLUGIN_QUEUED_RUN_SEC = 0.01;
// Calls waiting for a frame.
size_t PLUGIN_queued_calls_waiting();
// The saved settings (the preferences' own values): what the calls queued by
// plug-ins' threads change of those a published name reaches lasts for the
// flight, and the preferences keep the user's value, as for a peer's
// (core/setting_owner.h). The caller passes only those a published name
// reaches (PLUGIN_published_settings): the frame of a thread's calls copies
// and compares every run it is given, the whole storm grid among the rest.
void PLUGIN_set_saved_settings(std::vector<setting_run> runs);
// Writes one line per plug-in whose calls were queued or refused, with the
// counts, and one per plug-in that wrote values outside their ranges (at the
// shut-down).
void PLUGIN_report_thread_calls();

// The places each plug-in has in the queue for one frame: calls, and
// published values written (each name, or each start of an array run, once).
constexpr size_t PLUGIN_QUEUED_CALLS = 1024;
constexpr size_t PLUGIN_QUEUED_WRITES = 4096;
// Bytes of array values one plug-in may have waiting.
constexpr size_t PLUGIN_QUEUED_BYTES = 8 << 20;

// Writes a plug-in's text to the log: at once on the main thread, from
// another thread at the next frame (the main thread writes the log without a
// lock). A plug-in's output is bounded: past PLUGIN_LOG_BYTES from the
// plug-in whose code holds `caller`, one line says the rest was cut and
// nothing more of it is written.
void PLUGIN_log_text(const void* caller, const char* text, size_t bytes);
constexpr size_t PLUGIN_LOG_BYTES = 1 << 20;

// The plug-in named for an address in its code ("a plug-in" when none is found).
std::string PLUGIN_name_of(const void* caller);
// Forgets the queue and the counts (registered with the program resets).
void PLUGIN_threads_reset();

// The address in the plug-in that a host service returns to: names the
// plug-in whose call is queued or refused. Used in the services themselves,
// which plug-ins call through the table or their data records.
#define PLUGIN_CALLER __builtin_return_address(0)

// The plug-in address of the host service running on this thread (the
// services that name their plug-in read it).
extern thread_local const void* plugin_caller;

// The checked entry put into each host-table slot, null until the table is
// filled: a slot filled without its check has none. Fill each slot with
// PLUGIN_FILL_SLOT(table, name) for the service PLUGIN_host_<name>.
extern const void* PLUGIN_slot_guards[SERVICE_HOST_SLOTS];
#define PLUGIN_FILL_SLOT(table, slot)                                                                                 \
    ((table).slot = PLUGIN_guarded<SERVICE_##slot, PLUGIN_host_##slot>::call,                                         \
     PLUGIN_slot_guards[SERVICE_##slot] = reinterpret_cast<const void*>((table).slot))

// ---- the check every host-table slot goes through --------------------------
namespace plugin_guard_detail {

// What a queued call keeps of each argument until the frame runs it: numbers
// as they are, a text cut to the program's 500-byte texts, and a list of
// integers (the button commands) to its 0 and at most 100 entries. A null
// pointer stays null.
constexpr size_t KEPT_TEXT = 500, KEPT_LIST = 100;
template <typename T> struct kept {
    T value;
    explicit kept(T v) : value(v) {}
    T pass() { return value; }
};
template <> struct kept<char*> {
    bool null;
    std::string text;
    explicit kept(const char* t) : null(t == nullptr), text(t ? std::string(t, strnlen(t, KEPT_TEXT - 1)) : "") {}
    char* pass() { return null ? nullptr : text.data(); }
};
template <> struct kept<int*> {
    bool null;
    std::vector<int> list;
    explicit kept(const int* l) : null(l == nullptr)
    {
        for (size_t i = 0; l && i < KEPT_LIST && l[i] != 0; ++i) list.push_back(l[i]);
        list.push_back(0);
    }
    int* pass() { return null ? nullptr : list.data(); }
};

}  // namespace plugin_guard_detail

// PLUGIN_guarded<S, F>::call has F's signature and applies service S's row.
template <plugin_service S, auto F> struct PLUGIN_guarded;
template <plugin_service S, typename R, typename... A, R (*F)(A...)> struct PLUGIN_guarded<S, F> {
    static R call(A... a)
    {
        plugin_caller = PLUGIN_CALLER;
        const plugin_service_row& row = PLUGIN_services[S];
        if (PLUGIN_on_main_thread()) return F(a...);
        if (row.rule == plugin_thread_rule::any_thread) {
            // While the frame's thread replaces the navigation data a read is
            // refused rather than kept waiting: the frame may be held up
            // there by a box, and a plug-in stopping at the quit then waits
            // for its thread.
            std::shared_lock<std::shared_mutex> world;
            if (row.reads_world) world = std::shared_lock<std::shared_mutex>(PLUGIN_world_lock(), std::try_to_lock);
            if (!row.reads_world || world.owns_lock()) return F(a...);
        }
        if constexpr (std::is_void_v<R>) {
            if (row.rule == plugin_thread_rule::queued) {
                const plugin_call_key key{&PLUGIN_services[S], 0};
                PLUGIN_queue_call(
                    PLUGIN_CALLER,
                    [k = std::make_tuple(plugin_guard_detail::kept<A>(a)...)]() mutable {
                        std::apply([](auto&... e) { F(e.pass()...); }, k);
                    },
                    row.last_stands ? &key : nullptr);
                return;
            }
        }
        // A service that answers cannot wait for the frame: refused.
        PLUGIN_refuse_call(PLUGIN_CALLER);
        if constexpr (!std::is_void_v<R>) return static_cast<R>(row.refused_answer);
    }
};
