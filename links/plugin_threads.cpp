// The plug-ins' calls from threads of their own, and their log allowance.
#include "links/plugin_threads.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <optional>
#include <vector>
#include <mutex>
#include <thread>
#include <utility>

#include "core/folders.h"
#include "core/frame_clock.h"
#include "core/key_slots.h"
#include "core/reset_registry.h"
#include "platform/plat_dl.h"

namespace {

using rule = plugin_thread_rule;
constexpr rule ANY = rule::any_thread, QUEUED = rule::queued, REFUSED = rule::refused;

}  // namespace

// Reads, the log and the paths run anywhere; what changes the program waits
// for the frame; drawing, starts, the aircraft loader and the services that
// must answer with what they make are refused. Speech keeps only the last
// text waiting. A published value written from a thread waits for the frame,
// the last write of each name standing (links/plugin_data.cpp). The
// navigation reads answer "none" (-1) while a planet change replaces the data.
const plugin_service_row PLUGIN_services[SERVICE_COUNT] = {
    {SERVICE_get_screen_size, "get_screen_size", ANY, 0, false},
    {SERVICE_get_mouse, "get_mouse", ANY, 0, false},
    {SERVICE_set_graphics_state, "set_graphics_state", REFUSED, 0, false},
    {SERVICE_bind_texture, "bind_texture", REFUSED, 0, false},
    {SERVICE_gen_tex_ids, "gen_tex_ids", REFUSED, 0, false},
    {SERVICE_get_texture, "get_texture", ANY, 0, false},
    {SERVICE_world_to_local, "world_to_local", ANY, 0, false},
    {SERVICE_local_to_world, "local_to_world", ANY, 0, false},
    {SERVICE_draw_dark_box, "draw_dark_box", REFUSED, 0, false},
    {SERVICE_draw_string, "draw_string", REFUSED, 0, false},
    {SERVICE_draw_number, "draw_number", REFUSED, 0, false},
    {SERVICE_get_font_dims, "get_font_dims", ANY, 0, false},
    {SERVICE_get_elapsed_time, "get_elapsed_time", ANY, 0, false},
    {SERVICE_read_camera, "read_camera", ANY, 0, false},
    {SERVICE_draw_aircraft, "draw_aircraft", REFUSED, 0, false},
    {SERVICE_set_aircraft, "set_aircraft", REFUSED, 0, false},
    {SERVICE_get_aircraft, "get_aircraft", ANY, 0, false},
    {SERVICE_count_aircraft, "count_aircraft", ANY, 0, false},
    {SERVICE_select_airport, "select_airport", REFUSED, 0, false},
    {SERVICE_simulate_key, "simulate_key", QUEUED, 0, false},
    {SERVICE_speak, "speak", QUEUED, 0, true},
    {SERVICE_command_key, "command_key", QUEUED, 0, false},
    {SERVICE_command_button, "command_button", QUEUED, 0, false},
    {SERVICE_get_system_path, "get_system_path", ANY, 0, false},
    {SERVICE_get_prefs_path, "get_prefs_path", ANY, 0, false},
    {SERVICE_get_versions, "get_versions", ANY, 0, false},
    {SERVICE_get_language, "get_language", ANY, 0, false},
    {SERVICE_debug_string, "debug_string", ANY, 0, false},   // the log keeps a thread's text for the frame
    {SERVICE_create_menu, "create_menu", REFUSED, -1, false},
    {SERVICE_append_menu_item, "append_menu_item", REFUSED, 0, false},
    {SERVICE_set_menu_item, "set_menu_item", QUEUED, 0, false},
    {SERVICE_destroy_menu, "destroy_menu", QUEUED, 0, false},
    {SERVICE_set_situation, "set_situation", REFUSED, 0, false},
    {SERVICE_reload_scenery, "reload_scenery", REFUSED, 0, false},
    {SERVICE_nav_first, "nav_first", ANY, -1, false, true},
    {SERVICE_nav_next, "nav_next", ANY, -1, false, true},
    {SERVICE_nav_first_of_type, "nav_first_of_type", ANY, -1, false, true},
    {SERVICE_nav_last_of_type, "nav_last_of_type", ANY, -1, false, true},
    {SERVICE_nav_find, "nav_find", ANY, -1, false, true},
    {SERVICE_nav_info, "nav_info", ANY, 0, false, true},
    {SERVICE_fms_count, "fms_count", ANY, 0, false},
    {SERVICE_fms_get_displayed, "fms_get_displayed", ANY, 0, false},
    {SERVICE_fms_get_destination, "fms_get_destination", ANY, 0, false},
    {SERVICE_fms_set_displayed, "fms_set_displayed", QUEUED, 0, false},
    {SERVICE_fms_set_destination, "fms_set_destination", QUEUED, 0, false},
    {SERVICE_fms_get_entry, "fms_get_entry", ANY, 0, false},
    {SERVICE_fms_set_entry, "fms_set_entry", QUEUED, 0, false},
    {SERVICE_fms_set_entry_latlon, "fms_set_entry_latlon", QUEUED, 0, false},
    {SERVICE_fms_clear_entry, "fms_clear_entry", QUEUED, 0, false},
    {SERVICE_gps_dest_type, "gps_dest_type", ANY, 0, false},
    {SERVICE_gps_dest, "gps_dest", ANY, 0, false},
    {SERVICE_get_int, "get_int", ANY, 0, false},
    {SERVICE_set_int, "set_int", QUEUED, 0, true},
    {SERVICE_get_float, "get_float", ANY, 0, false},
    {SERVICE_set_float, "set_float", QUEUED, 0, true},
    {SERVICE_get_double, "get_double", ANY, 0, false},
    {SERVICE_set_double, "set_double", QUEUED, 0, true},
    {SERVICE_get_int_array, "get_int_array", ANY, 0, false},
    {SERVICE_set_int_array, "set_int_array", QUEUED, 0, true},
    {SERVICE_get_float_array, "get_float_array", ANY, 0, false},
    {SERVICE_set_float_array, "set_float_array", QUEUED, 0, true},
    {SERVICE_get_bytes, "get_bytes", ANY, 0, false},
    {SERVICE_set_bytes, "set_bytes", QUEUED, 0, true},
};

// The keys are the Ctrl letters (those of the key table run the same
// commands through their table commands). The values: a new texture
// resolution loads every aircraft again and starts the flight anew; a
// planet written is the planet the next start builds; the flight model's
// state, its stability report, the frame timing lines, the network trace
// and the data rows to DATA.OUT are written to the disk at every frame that
// finds them set; a frame period written long makes the low-frame-rate
// guard open its notice.
constexpr int CTRL = DISPATCH_CTRL;
const plugin_action_row PLUGIN_actions[ACTION_COUNT] = {
    {ACTION_starts_flight, "would have started a flight", REFUSED, 0.0f, {{{CTRL, '9'}, {CTRL, '0'}}},
     {"sim/graphics/settings/rendering_res"}},
    {ACTION_rebuilds_scene, "would have rebuilt the scene", REFUSED, 0.0f, {},
     {"sim/graphics/scenery/current_planet", "sim/graphics/settings/rendering_res"}},
    {ACTION_writes_files, "would have written files", REFUSED, 0.0f, {{{CTRL, ' '}}},
     {"sim/network/dataout/dump_next_cycle", "sim/flightmodel/misc/stab_ptch_test",
      "sim/flightmodel/misc/stab_hdng_test", "sim/operation/prefs/log_frame_timing",
      "sim/operation/misc/debug_network", "sim/network/dataout/data_to_disk"}},
    {ACTION_opens_screen, "would have opened a screen, a box or the file browser", REFUSED, 0.0f,
     {{{CTRL, 'q'}, {CTRL, 'w'}, {CTRL, 'e'}, {CTRL, 'r'}, {CTRL, 't'}, {CTRL, 'y'}}},
     {"sim/operation/misc/frame_rate_period"}},
    {ACTION_screenshot, "would have taken a screenshot within a second of another", QUEUED, 1.0f, {{{CTRL, '.'}}},
     {}},
};

unsigned PLUGIN_value_actions(const char* name)
{
    unsigned actions = 0;
    for (const plugin_action_row& row : PLUGIN_actions)
        for (const char* value : row.values)
            if (value && name && std::strcmp(value, name) == 0) actions |= 1u << row.action;
    return actions;
}

thread_local const void* plugin_caller = nullptr;
const void* PLUGIN_slot_guards[SERVICE_HOST_SLOTS] = {};

namespace {

// Taken while the program's static objects are built, on the thread that
// then runs main and so the frames.
const std::thread::id main_thread_id = std::this_thread::get_id();

// A plug-in's text waiting for the next frame, over all plug-ins.
constexpr size_t PENDING_LOG_MAX = 4 * PLUGIN_LOG_BYTES;

// The refusals of one published name written by one plug-in that are said in the log.
struct said_refusals {
    std::chrono::steady_clock::time_point last_line{};
    bool any_line = false;
    long long unsaid = 0;   // refused since the last line
};

struct plugin_counts {
    uint64_t rank = 0;   // its place in the plug-ins' turns: the order they were first met
    long long queued = 0;
    long long refused = 0;
    long long out_of_range = 0;   // values written outside their ranges
    bool said = false;            // its first call from another thread was logged
    size_t log_bytes = 0;         // of its allowance
    bool log_cut = false;         // the line saying its output was cut is written
    // Its places taken in the queue for the next frame.
    size_t calls_waiting = 0, writes_waiting = 0, bytes_waiting = 0;
    std::array<long long, ACTION_COUNT> refused_actions{};   // of the queued calls' actions, when run
    std::map<std::string, said_refusals> said_values;        // by published name
};

// A call waiting for the frame: `order` keeps the order of calls, across the
// keyed and the plain ones.
struct waiting_call {
    uint64_t order;
    plugin_counts* plugin;
    std::function<void()> call;
    size_t bytes;
    bool keyed;
    plugin_call_key key;   // keyed: the key it waits under
};

struct thread_calls_state {
    std::mutex mutex;
    uint64_t next_order = 0;
    std::vector<waiting_call> calls;                   // in order
    std::map<plugin_call_key, waiting_call> keyed;     // the last call under each key
    std::map<std::string, plugin_counts> plugins;      // nodes stay put: the calls point at them
    uint64_t ranks = 0;        // plug-ins met so far
    uint64_t last_rank = 0;    // the plug-in whose call ran last (main thread only)
    std::vector<setting_run> saved;   // PLUGIN_set_saved_settings
    std::string pending_log;   // lines for the log at the next frame
    std::shared_mutex world;   // PLUGIN_world_lock
    // The plug-in of the queued call running now (main thread only).
    plugin_counts* running = nullptr;
    // Frame clock of the last action of each rate-bounded class a thread's call did.
    std::array<float, ACTION_COUNT> last_done{};
    std::array<bool, ACTION_COUNT> done{};
};

// Never destroyed: a plug-in's thread may still call while the program's
// static objects are torn down at its exit.
thread_calls_state& state()
{
    static thread_calls_state* s = new thread_calls_state;
    return *s;
}

// The counts of the plug-in named `name`, made with its rank when it is first met (under the lock).
plugin_counts& counts_of(thread_calls_state& s, const std::string& name)
{
    plugin_counts& c = s.plugins[name];
    if (c.rank == 0) c.rank = ++s.ranks;
    return c;
}

// The log's text for a plug-in's first call from another thread (under the lock).
void note_first(const std::string& name, plugin_counts& c, std::string& log)
{
    if (c.said) return;
    c.said = true;
    log += "Plug-in " + name +
           " calls the program from a thread of its own: calls that change the program are run at the next "
           "frame or refused, and counted at the quit\n";
}

void write_log(const std::string& text)
{
    if (text.empty()) return;
    error_log.write(text.data(), static_cast<std::streamsize>(text.size()));
    error_log.flush();
}

// Log text from a plug-in, under the state's lock. On the main thread it is
// handed back in `out` for the caller to write once the lock is let go,
// after the lines other threads left waiting for the frame (in the order
// written); on another thread it waits in the pending log, while there is
// room for it.
void take_or_queue(thread_calls_state& s, bool main_thread, const std::string& text, std::string& out)
{
    if (main_thread) {
        out.swap(s.pending_log);
        out += text;
    } else if (s.pending_log.size() + text.size() <= PENDING_LOG_MAX) {
        s.pending_log += text;
    }
}

void release_places(waiting_call& w)
{
    plugin_counts& c = *w.plugin;
    (w.keyed ? c.writes_waiting : c.calls_waiting) -= 1;
    c.bytes_waiting -= w.bytes;
}

}  // namespace

bool PLUGIN_on_main_thread() { return std::this_thread::get_id() == main_thread_id; }

std::shared_mutex& PLUGIN_world_lock() { return state().world; }

std::string PLUGIN_name_of(const void* caller)
{
    const std::string name = PLAT_dl_library_of(caller);
    return name.empty() ? "a plug-in" : name;
}

void PLUGIN_queue_call(const void* caller, std::function<void()> call, const plugin_call_key* key, size_t bytes)
{
    const std::string name = PLUGIN_name_of(caller);
    thread_calls_state& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    plugin_counts& c = counts_of(s, name);
    note_first(name, c, s.pending_log);
    const auto replaced = key ? s.keyed.find(*key) : s.keyed.end();
    // Replacing a call of its own takes no new place.
    const bool own = replaced != s.keyed.end() && replaced->second.plugin == &c;
    const size_t places = (key ? c.writes_waiting : c.calls_waiting) + (own ? 0 : 1);
    const size_t waiting_bytes = c.bytes_waiting - (own ? replaced->second.bytes : 0) + bytes;
    if (places > (key ? PLUGIN_QUEUED_WRITES : PLUGIN_QUEUED_CALLS) || waiting_bytes > PLUGIN_QUEUED_BYTES) {
        ++c.refused;   // any call it would have replaced stands
        return;
    }
    if (replaced != s.keyed.end()) release_places(replaced->second);
    ++c.queued;
    (key ? c.writes_waiting : c.calls_waiting) += 1;
    c.bytes_waiting += bytes;
    waiting_call w{s.next_order++, &c, std::move(call), bytes, key != nullptr, key ? *key : plugin_call_key{}};
    if (replaced != s.keyed.end()) replaced->second = std::move(w);
    else if (key) s.keyed.emplace(*key, std::move(w));
    else s.calls.push_back(std::move(w));
}

void PLUGIN_refuse_call(const void* caller)
{
    const std::string name = PLUGIN_name_of(caller);
    thread_calls_state& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    plugin_counts& c = counts_of(s, name);
    note_first(name, c, s.pending_log);
    ++c.refused;
}

void PLUGIN_refuse_value(const void* caller)
{
    const std::string name = PLUGIN_name_of(caller);
    thread_calls_state& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    ++s.plugins[name].out_of_range;
}

void PLUGIN_refuse_value_said(const void* caller, const char* name, const char* why)
{
    constexpr auto LINE_PERIOD = std::chrono::seconds(1);
    const std::string plugin = PLUGIN_name_of(caller);
    const bool main_thread = PLUGIN_on_main_thread();
    thread_calls_state& s = state();
    std::string out;
    {
        const std::lock_guard<std::mutex> lock(s.mutex);
        plugin_counts& c = s.plugins[plugin];
        ++c.out_of_range;
        said_refusals& r = c.said_values[name ? name : ""];
        const auto now = std::chrono::steady_clock::now();
        if (r.any_line && now - r.last_line < LINE_PERIOD) {
            ++r.unsaid;
            return;
        }
        std::string line = "Plug-in " + plugin + " wrote " + (name ? name : "a value") + ": refused, " + (why ? why : "");
        if (r.unsaid) line += " (and " + std::to_string(r.unsaid) + " more since the line before)";
        line += ".\n";
        r = said_refusals{now, true, 0};
        // From a thread the line waits for the frame, as the thread's log text does.
        take_or_queue(s, main_thread, line, out);
    }
    if (main_thread) write_log(out);
}

bool PLUGIN_thread_may(plugin_action action)
{
    thread_calls_state& s = state();
    if (s.running == nullptr || action >= ACTION_COUNT) return true;
    const plugin_action_row& row = PLUGIN_actions[action];
    const std::lock_guard<std::mutex> lock(s.mutex);
    if (row.rule == plugin_thread_rule::queued) {
        // A clock that went back counts as the last one long ago.
        const float since = frame_clock - s.last_done[action];
        if (!s.done[action] || since < 0.0f || since >= row.period_sec) {
            s.done[action] = true;
            s.last_done[action] = frame_clock;
            return true;
        }
    } else if (row.rule == plugin_thread_rule::any_thread) {
        return true;
    }
    ++s.running->refused_actions[action];
    return false;
}

bool PLUGIN_thread_may_all(unsigned actions)
{
    for (int k = 0; k < ACTION_COUNT; ++k)
        if ((actions >> k & 1u) && !PLUGIN_thread_may(static_cast<plugin_action>(k))) return false;
    return true;
}

size_t PLUGIN_queued_calls_waiting()
{
    thread_calls_state& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    return s.calls.size() + s.keyed.size();
}

namespace {

// After a frame's run: the places of the calls that ran are free, and the
// calls left wait for the next frame with theirs, in their turn.
void put_back(thread_calls_state& s, std::vector<waiting_call>& calls, size_t ran)
{
    const std::lock_guard<std::mutex> lock(s.mutex);
    std::vector<waiting_call> left;
    for (size_t k = 0; k < calls.size(); ++k) {
        waiting_call& w = calls[k];
        if (k < ran) {
            release_places(w);
        } else if (!w.keyed) {
            left.push_back(std::move(w));
        } else if (s.keyed.count(w.key) != 0) {
            release_places(w);   // a later write of the same name waits: it stands
        } else {
            s.keyed.emplace(w.key, std::move(w));
        }
    }
    // Those called since keep their turn after these.
    for (waiting_call& w : s.calls) left.push_back(std::move(w));
    s.calls.swap(left);
}

}  // namespace

namespace {

// The calls in the order this frame runs them: the plug-ins take turns, from
// the one after the plug-in whose call ran last, a call of each in a turn,
// and each plug-in's calls come in the order it made them. One plug-in's
// flood of costly calls (a view change each) then holds another's calls for
// one call of its own, not for the whole flood: in one list in the order of
// calls a single write waited seconds behind two floods.
std::vector<waiting_call> in_turns(std::vector<waiting_call> calls, uint64_t last_rank)
{
    std::sort(calls.begin(), calls.end(),
              [](const waiting_call& a, const waiting_call& b) { return a.order < b.order; });
    std::map<uint64_t, std::vector<size_t>> lines;   // each plug-in's calls, by its rank
    for (size_t k = 0; k < calls.size(); ++k) lines[calls[k].plugin->rank].push_back(k);
    std::vector<const std::vector<size_t>*> turn;
    const auto first = lines.upper_bound(last_rank);
    for (auto it = first; it != lines.end(); ++it) turn.push_back(&it->second);
    for (auto it = lines.begin(); it != first; ++it) turn.push_back(&it->second);
    std::vector<waiting_call> out;
    out.reserve(calls.size());
    for (size_t depth = 0; out.size() < calls.size(); ++depth)
        for (const std::vector<size_t>* line : turn)
            if (depth < line->size()) out.push_back(std::move(calls[(*line)[depth]]));
    return out;
}

}  // namespace

void PLUGIN_run_queued_calls()
{
    thread_calls_state& s = state();
    std::vector<waiting_call> calls;
    std::string log;
    {
        const std::lock_guard<std::mutex> lock(s.mutex);
        calls.swap(s.calls);
        for (auto& [key, w] : s.keyed) calls.push_back(std::move(w));
        s.keyed.clear();
        log.swap(s.pending_log);
    }
    write_log(log);
    if (calls.empty()) return;
    calls = in_turns(std::move(calls), s.last_rank);
    // What the calls change of the saved settings is the plug-ins' for the
    // flight: the preferences keep the user's values.
    std::optional<SETTING_action_watch> thread_values;
    if (!s.saved.empty()) thread_values.emplace(true, s.saved.data(), s.saved.size());
    // Run without the lock: a call may lead to a plug-in's hook, which may
    // call the host again. Each holds its places until it has run, and the
    // time the frame gives them is bounded whatever they do: the calls left
    // keep their places and their turn for the next frame (also when a call
    // ends in an exception).
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(PLUGIN_QUEUED_RUN_SEC);
    size_t ran = 0;
    struct finish {
        thread_calls_state& s;
        std::vector<waiting_call>& calls;
        size_t& ran;
        ~finish()
        {
            s.running = nullptr;
            put_back(s, calls, ran);
        }
    } const done{s, calls, ran};
    while (ran < calls.size() && (ran == 0 || std::chrono::steady_clock::now() < until)) {
        s.running = calls[ran].plugin;
        s.last_rank = calls[ran].plugin->rank;
        ++ran;   // counted before it runs: one that throws has run
        calls[ran - 1].call();
    }
}

void PLUGIN_set_saved_settings(std::vector<setting_run> runs)
{
    thread_calls_state& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    s.saved = std::move(runs);
}

void PLUGIN_report_thread_calls()
{
    thread_calls_state& s = state();
    std::string log;
    {
        const std::lock_guard<std::mutex> lock(s.mutex);
        log.swap(s.pending_log);
        for (const auto& [name, c] : s.plugins) {
            if (c.queued != 0 || c.refused != 0) {
                log += "Plug-in " + name + " called the program from a thread of its own: " +
                       std::to_string(c.queued) + " calls queued for the next frame, " + std::to_string(c.refused) +
                       " refused";
                std::string actions;
                for (int a = 0; a < ACTION_COUNT; ++a)
                    if (c.refused_actions[a] != 0)
                        actions += (actions.empty() ? "" : ", ") + std::to_string(c.refused_actions[a]) + " " +
                                   PLUGIN_actions[a].name;
                log += actions.empty() ? "\n" : "; of what the queued ones set off, refused: " + actions + "\n";
            }
            if (c.out_of_range != 0)
                log += "Plug-in " + name + " wrote " + std::to_string(c.out_of_range) +
                       " values outside their ranges: each was refused and the value it would have replaced stands\n";
        }
    }
    write_log(log);
}

void PLUGIN_log_text(const void* caller, const char* text, size_t bytes)
{
    const std::string name = PLUGIN_name_of(caller);
    const bool main_thread = PLUGIN_on_main_thread();
    thread_calls_state& s = state();
    std::string out;
    {
        const std::lock_guard<std::mutex> lock(s.mutex);
        plugin_counts& c = s.plugins[name];
        const size_t allowed = std::min(bytes, PLUGIN_LOG_BYTES - c.log_bytes);
        c.log_bytes += allowed;
        std::string chunk(text, allowed);
        if (allowed < bytes && !c.log_cut) {
            c.log_cut = true;
            chunk += "\nPlug-in " + name + " wrote more than " + std::to_string(PLUGIN_LOG_BYTES >> 20) +
                     " MiB to the log: the rest of its log output is left out\n";
        }
        take_or_queue(s, main_thread, chunk, out);
    }
    if (main_thread) write_log(out);
}

void PLUGIN_threads_reset()
{
    thread_calls_state& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    s.calls.clear();
    s.keyed.clear();
    s.plugins.clear();
    s.pending_log.clear();
    s.running = nullptr;
    s.ranks = s.last_rank = 0;
    s.done.fill(false);
}
ORVELL_RESET(PLUGIN_threads_reset, program);
