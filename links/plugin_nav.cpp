// Plug-ins walk and search the loaded navaids, airports and fixes, and read
// and edit the flight plan and the GPS destination.
#include "links/plugin_nav.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "core/reset_registry.h"
#include "core/simvars/cockpit.h"
#include "links/plugin_threads.h"
#include "flightmodel/systems/flight_plan.h"
#include "world/navdb.h"

// Holds the cached per-kind ranges of the navaid table, plus the table address and the three table
// sizes they were built from. build_type_index compares against these to decide whether the cache
// is still current.
plugin_nav_state plugin_nav;

ORVELL_RESET_RECORD(PLUGIN_nav_reset, plugin_nav, program);

namespace {

constexpr int KIND_COUNT = 14;
// Kind k of a record maps to a one-bit type flag; kinds 0 and 10 map to no flag. The kind and
// type-flag constants below agree with this table.
constexpr int TYPE_FLAGS[KIND_COUNT] = {0, 1, 2, 4, 8, 16, 32, 64, 128, 256, 0, 512, 1024, 2048};
constexpr int FLAG_AIRPORT = 1, FLAG_FIX = 512, FLAG_POINT = 2048;
constexpr int KIND_AIRPORT = 1, KIND_NDB = 2, KIND_VOR = 3, KIND_FIX = 11, KIND_POINT = 13;
// A reference carries its table in the high byte (0 navaids, 1 airports, 2 fixes) and the index in
// the low 24 bits. For example, fix 5 is 0x2000005 and airport 0 is 0x1000000.
constexpr int REF_AIRPORT = 0x1000000, REF_FIX = 0x2000000, REF_INDEX = 0xFFFFFF;

int navaid_count() { return static_cast<int>(navaid_table.size()); }
int airport_count() { return static_cast<int>(airport_table.size()); }
int fix_count() { return static_cast<int>(fix_table.size()); }

// An entry number comes straight from a plug-in: one outside 0..99 would read
// or write past the flight-plan table (or, as the displayed or destination
// entry, make the flight-plan pages do so later). Such a call does nothing.
bool entry_ok(int entry) { return entry >= 0 && entry < FMS_ENTRIES; }

// Copies at most in_size - 1 characters, stopping at an earlier terminator, and always terminates
// the result. For example, a full six-byte field "ABCDEF" arrives as "ABCDE". A null out pointer
// writes nothing.
void copy_field(char* out, const char* in, size_t in_size)
{
    if (out == nullptr) return;
    const size_t n = strnlen(in, in_size - 1);
    std::memcpy(out, in, n);
    out[n] = 0;
}

// The index is built from the navaid list and rebuilt when the loaded data
// change; plug-ins' threads may ask for it at once.
std::mutex type_index_lock;
// Rebuilds only when the navaid table's storage address or any of the three sizes has changed
// since the last build. The scan treats the navaid table as runs of equal kind: kinds 2,2,3,3,3
// give first[2]=0, last[2]=1, first[3]=2, last[3]=4.
void build_type_index()
{
    const std::lock_guard<std::mutex> lock(type_index_lock);
    plugin_nav_state& s = plugin_nav;
    if (s.built && s.built_for == navaid_table.data() && s.navaids == navaid_table.size() &&
        s.airports == airport_table.size() && s.fixes == fix_table.size())
        return;
    // A kind with no records keeps -1 at both ends.
    for (int k = 0; k < KIND_COUNT; ++k) s.first[k] = s.last[k] = -1;
    int previous = -1;
    for (int i = 0; i < navaid_count(); ++i) {
        const int k = navaid_table[i].kind;
        if (i == 0 || k != previous) {
            if (k >= 0 && k < KIND_COUNT) s.first[k] = i;
            if (i > 0 && previous >= 0 && previous < KIND_COUNT) s.last[previous] = i - 1;
        }
        previous = k;
    }
    // The last run has no following kind change to close it, so it is closed here.
    if (navaid_count() > 0 && previous >= 0 && previous < KIND_COUNT) s.last[previous] = navaid_count() - 1;
    // Airports and fixes index their own tables from 0, so an empty table gives the range 0..-1.
    s.first[KIND_AIRPORT] = 0, s.last[KIND_AIRPORT] = airport_count() - 1;
    s.first[KIND_FIX] = 0, s.last[KIND_FIX] = fix_count() - 1;
    s.built_for = navaid_table.data();
    s.navaids = navaid_table.size(), s.airports = airport_table.size(), s.fixes = fix_table.size();
    s.built = true;
}

int PLUGIN_host_nav_first() { return 0; }

// Walks all navaids, then all airports, then all fixes. Past the last navaid of 100 (reference
// 99), the next is REF_AIRPORT; past the last airport it is REF_FIX; past the last fix it is -1,
// and -1 stays -1.
int PLUGIN_host_nav_next(int reference)
{
    if (reference == -1) return -1;
    const int kind = (reference >> 24) & 0xFF, index = (reference & REF_INDEX) + 1;
    if (kind == 0 && index >= navaid_count()) return REF_AIRPORT;
    if (kind == 1 && index >= airport_count()) return REF_FIX;
    if (kind == 2 && index >= fix_count()) return -1;
    return reference + 1;
}

// Airports and fixes are answered directly as tagged references. Other flags read the index, which
// holds plain navaid indexes with a high byte of 0. The lock is taken again for the read because
// another thread may be rebuilding the index.
int first_or_last(int flag, bool last)
{
    if (flag == FLAG_FIX) return fix_count() == 0 ? -1 : REF_FIX + (last ? fix_count() - 1 : 0);
    if (flag == FLAG_AIRPORT) return airport_count() == 0 ? -1 : REF_AIRPORT + (last ? airport_count() - 1 : 0);
    build_type_index();
    const int k = PLUGIN_nav_type_index(flag);
    const std::lock_guard<std::mutex> lock(type_index_lock);
    return last ? plugin_nav.last[k] : plugin_nav.first[k];
}

int PLUGIN_host_nav_first_of_type(int flag) { return first_or_last(flag, false); }
int PLUGIN_host_nav_last_of_type(int flag) { return first_or_last(flag, true); }

// A null part matches every text, so a plug-in can leave out the name or the id test.
bool contains(const char* text, const char* part) { return part == nullptr || std::strstr(text, part) != nullptr; }

// Null-terminated copies of the record texts for the substring tests.
template <size_t N> struct text_copy {
    char s[N + 1];
    explicit text_copy(const char (&in)[N])
    {
        std::memcpy(s, in, N);
        s[N] = 0;
    }
};

// Matching records are compared by a flat distance in nautical miles: 60 per degree, with
// longitude scaled by the cosine of the mean latitude. At latitude 0, one degree of longitude is
// 60. Because only a strictly nearer record replaces the best, ties keep the earlier record in the
// order fixes, navaids, airports. Without lat and lon, the last match wins.
int PLUGIN_host_nav_find(char* name_part, char* id_part, float* lat, float* lon, int* frequency, int types)
{
    int best = -1;
    float best_d = -1.0f;
    auto consider = [&](int reference, float elat, float elon) {
        if (lat == nullptr || lon == nullptr) {
            best = reference;
            return;
        }
        const float factor = static_cast<float>(std::cos(((elat + *lat) / 2.0) * 3.141592 / 180.0));
        const double dx = (elon - *lon) * factor * 60.0, dy = (elat - *lat) * 60.0;
        const float d = static_cast<float>(std::sqrt(dx * dx + dy * dy));
        if (best_d == -1.0f || d < best_d) best = reference, best_d = d;
    };
    if (types & FLAG_FIX)
        for (int i = 0; i < fix_count(); ++i) {
            const text_copy id(fix_table[i].id);
            // Fixes have only an id, so both the name part and the id part are tested against it,
            // and the frequency is ignored.
            if (contains(id.s, name_part) && contains(id.s, id_part)) consider(REF_FIX + i, fix_table[i].lat, fix_table[i].lon);
        }
    // The navaid pass runs when any flag other than airport and fix is asked for.
    if (types & ~(FLAG_AIRPORT | FLAG_FIX))
        for (int i = 0; i < navaid_count(); ++i) {
            const navaid_record& n = navaid_table[i];
            if (!(PLUGIN_nav_type_flag(n.kind) & types)) continue;
            const text_copy<APT_ID_SIZE> id(n.id);
            const text_copy<APT_NAME_SIZE> name(n.name);
            if (!contains(name.s, name_part) || !contains(id.s, id_part)) continue;
            if (frequency && *frequency != n.frequency) continue;
            consider(i, n.lat, n.lon);
        }
    if (types & FLAG_AIRPORT)
        for (int i = 0; i < airport_count(); ++i) {
            const airport_record& a = airport_table[i];
            const text_copy<APT_ID_SIZE> id(a.id);
            const text_copy<APT_NAME_SIZE> name(a.name);
            if (!contains(name.s, name_part) || !contains(id.s, id_part)) continue;
            // An airport with no runway has no first runway to read (the read
            // would go past its empty list): its position counts as 0, 0.
            const float alat = a.runways.empty() ? 0.0f : a.runways[0].lat;
            const float alon = a.runways.empty() ? 0.0f : a.runways[0].lon;
            consider(REF_AIRPORT + i, alat, alon);
        }
    return best;
}

void PLUGIN_host_nav_info(int reference, int* type, float* lat, float* lon, float* height, int* frequency, float* heading,
              char* id, char* name, char* flag)
{
    // Reference -1 answers with placeholder texts; the copies include their terminators (10 and 6
    // bytes).
    if (reference == -1) {
        if (name) std::memcpy(name, "NOT FOUND", 10);
        if (id) std::memcpy(id, "NTFND", 6);
        if (type) *type = 0;
        return;
    }
    // Other negative references, and indexes past their table, leave every output untouched.
    if (reference < 0) return;
    const int kind = reference >> 24, index = reference & REF_INDEX;
    if (kind == 0 && index < navaid_count()) {
        const navaid_record& n = navaid_table[index];
        if (type) *type = PLUGIN_nav_type_flag(n.kind);
        if (lat) *lat = n.lat;
        if (lon) *lon = n.lon;
        if (height) *height = n.height;
        if (frequency) *frequency = n.frequency;
        if (heading) *heading = n.heading;
        copy_field(id, n.id, sizeof n.id);
        copy_field(name, n.name, sizeof n.name);
        if (flag) *flag = static_cast<char>(n.local);
    } else if (kind == 1 && index < airport_count()) {
        const airport_record& a = airport_table[index];
        if (type) *type = FLAG_AIRPORT;
        // No runway, no position to read (past an empty list): left untouched.
        if (lat && !a.runways.empty()) *lat = a.runways[0].lat;
        if (lon && !a.runways.empty()) *lon = a.runways[0].lon;
        if (height) *height = a.elevation;
        copy_field(id, a.id, sizeof a.id);
        copy_field(name, a.name, sizeof a.name);
        if (flag) *flag = static_cast<char>(a.local);
    } else if (kind == 2 && index < fix_count()) {
        const fix_record& f = fix_table[index];
        // A fix has no height, frequency or heading, so those outputs keep their values, and its
        // id is given as the name as well.
        if (type) *type = FLAG_FIX;
        copy_field(id, f.id, sizeof f.id);
        copy_field(name, f.id, sizeof f.id);
        if (lat) *lat = f.lat;
        if (lon) *lon = f.lon;
        if (flag) *flag = static_cast<char>(f.local);
    }
}

// ---- flight plan ----------------------------------------------------------
int PLUGIN_host_fms_count()
{
    // Counting stops at the first entry whose id is empty or all blanks, so entries after such a
    // gap are not counted.
    int n = 0;
    for (; n < FMS_ENTRIES; ++n) {
        const char* id = fms_plan.entries[n].id;
        if (id[std::strspn(id, " ")] == 0) break;   // empty or only blanks
    }
    return n;
}

int PLUGIN_host_fms_get_displayed() { return fms_plan.displayed_index; }
int PLUGIN_host_fms_get_destination() { return fms_plan.destination_index; }
void PLUGIN_host_fms_set_displayed(int entry)
{
    if (entry_ok(entry)) fms_plan.displayed_index = entry;
}
void PLUGIN_host_fms_set_destination(int entry)
{
    if (entry_ok(entry)) fms_plan.destination_index = entry;
}

void PLUGIN_host_fms_get_entry(int entry, int* type, char* id, int* reference, int* altitude, float* lat, float* lon)
{
    // Returns with every output untouched for an entry outside the table.
    if (!entry_ok(entry)) return;
    const fms_entry& e = fms_plan.entries[entry];
    const int flag = PLUGIN_nav_type_flag(e.type);
    if (type) *type = flag;
    copy_field(id, e.id, sizeof e.id);
    if (reference)
        *reference = flag == FLAG_POINT ? -1 : e.reference + (flag == FLAG_FIX ? REF_FIX : flag == FLAG_AIRPORT ? REF_AIRPORT : 0);
    // The altitude is stored as text; blanks parse as 0.
    if (altitude) *altitude = std::atoi(e.altitude);
    if (lat) *lat = e.latitude;
    if (lon) *lon = e.longitude;
}

// snprintf cuts a number too long for the field and keeps the terminator.
void write_altitude(fms_entry& e, int altitude) { std::snprintf(e.altitude, sizeof e.altitude, "%d", altitude); }

void PLUGIN_host_fms_set_entry(int entry, int reference, int altitude)
{
    if (!entry_ok(entry)) return;
    fms_entry& e = fms_plan.entries[entry];
    int flag = 0;
    // The local id starts as the entry's own id, so when nav_info writes nothing (a bad reference)
    // the entry keeps its id. In that case the flag stays 0 and the latitude and longitude are
    // left as they were.
    char id[FMS_ID_SIZE];
    std::memcpy(id, e.id, sizeof id);
    PLUGIN_host_nav_info(reference, &flag, &e.latitude, &e.longitude, nullptr, nullptr, nullptr, id, nullptr, nullptr);
    std::memcpy(e.id, id, sizeof e.id);
    const int index = reference & REF_INDEX;
    // Only airports, NDBs, VORs and fixes change the entry's kind. For example, reference
    // 0x2000007 gives flag 512, so the entry becomes kind 11 with reference 7.
    switch (flag) {
    case 1: e.type = KIND_AIRPORT, e.reference = index; break;
    case 2: e.type = KIND_NDB, e.reference = index; break;
    case 4: e.type = KIND_VOR, e.reference = index; break;
    case 512: e.type = KIND_FIX, e.reference = index; break;
    default: break;   // other kinds keep the entry's kind and index
    }
    write_altitude(e, altitude);
}

void PLUGIN_host_fms_set_entry_latlon(int entry, float lat, float lon, int altitude)
{
    if (!entry_ok(entry)) return;
    fms_entry& e = fms_plan.entries[entry];
    e.type = KIND_POINT;
    write_altitude(e, altitude);
    e.latitude = lat, e.longitude = lon;
    e.reference = 0;
    // The id shows the position. For example, lat 51.5 and lon -0.12 format as "+51.50 -000.12",
    // cut to the field size with a terminator.
    std::snprintf(e.id, sizeof e.id, "%+06.2f %+07.2f", lat, lon);
}

void PLUGIN_host_fms_clear_entry(int entry)
{
    if (!entry_ok(entry)) return;
    fms_entry& e = fms_plan.entries[entry];
    // Returns the entry to the blank state that fms_count stops at: a five-blank altitude and an
    // id of blanks over zeros.
    e.type = 0;
    std::strcpy(e.altitude, "     ");
    e.reference = 0;
    std::memset(e.id, 0, sizeof e.id);
    std::memcpy(e.id, "             ", 13);
}

int PLUGIN_host_gps_dest_type() { return PLUGIN_nav_type_flag(sim_cockpit_gps.destination_type); }
// Tags the GPS destination's index the same way nav_find's references are tagged, so it can be
// passed to nav_info.
int PLUGIN_host_gps_dest()
{
    const int flag = PLUGIN_host_gps_dest_type();
    return sim_cockpit_gps.destination_index + (flag == FLAG_FIX ? REF_FIX : flag == FLAG_AIRPORT ? REF_AIRPORT : 0);
}

}   // namespace

// A kind outside 0..13 gives no flag.
int PLUGIN_nav_type_flag(int kind) { return kind >= 0 && kind < KIND_COUNT ? TYPE_FLAGS[kind] : 0; }

// Reverses the flag table by search; a flag no kind has gives 0.
int PLUGIN_nav_type_index(int flag)
{
    // No flag is kind 0 (kind 10 shares the empty flag but is never the answer).
    if (flag == 0) return 0;
    for (int k = 1; k < KIND_COUNT; ++k)
        if (TYPE_FLAGS[k] == flag) return k;
    return 0;
}

void PLUGIN_fill_nav_slots(ORPM_host_table& t)
{
    PLUGIN_FILL_SLOT(t, nav_first);
    PLUGIN_FILL_SLOT(t, nav_next);
    PLUGIN_FILL_SLOT(t, nav_first_of_type);
    PLUGIN_FILL_SLOT(t, nav_last_of_type);
    PLUGIN_FILL_SLOT(t, nav_find);
    PLUGIN_FILL_SLOT(t, nav_info);
    PLUGIN_FILL_SLOT(t, fms_count);
    PLUGIN_FILL_SLOT(t, fms_get_displayed);
    PLUGIN_FILL_SLOT(t, fms_get_destination);
    PLUGIN_FILL_SLOT(t, fms_set_displayed);
    PLUGIN_FILL_SLOT(t, fms_set_destination);
    PLUGIN_FILL_SLOT(t, fms_get_entry);
    PLUGIN_FILL_SLOT(t, fms_set_entry);
    PLUGIN_FILL_SLOT(t, fms_set_entry_latlon);
    PLUGIN_FILL_SLOT(t, fms_clear_entry);
    PLUGIN_FILL_SLOT(t, gps_dest_type);
    PLUGIN_FILL_SLOT(t, gps_dest);
}
