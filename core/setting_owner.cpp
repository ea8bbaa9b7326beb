// Who set each saved setting a peer can reach (core/setting_owner.h).
#include "core/setting_owner.h"

#include <cstring>
#include <functional>
#include <map>

#include "core/reset_registry.h"

namespace {

// One peer-owned setting: its byte count, the user's value that SETTING_users_values swaps in, and
// the serial that SETTING_action_watch compares against its start.
struct peer_setting {
    size_t size = 0;
    std::vector<unsigned char> users;   // the value before the peer's first write
    uint64_t serial = 0;                // the peer's last write, in write order
};

// By place: a flood of selections, each naming 199 rows, finds each row at
// once, not by a walk through every setting a peer set.
struct setting_owner_record {
    // The transparent comparator lets a lookup by a const void* find a void* key without a cast.
    std::map<void*, peer_setting, std::less<>> peers;
    uint64_t writes = 0;   // peer's writes so far
};
setting_owner_record setting_owner;

peer_setting* peer_setting_at(const void* place)
{
    const auto found = setting_owner.peers.find(place);
    return found == setting_owner.peers.end() ? nullptr : &found->second;
}

std::vector<unsigned char> setting_bytes(const void* place, size_t size)
{
    const auto* p = static_cast<const unsigned char*>(place);
    return std::vector<unsigned char>(p, p + size);
}

}  // namespace

ORVELL_RESET_RECORD(SETTING_owner_reset, setting_owner, program);

void SETTING_peer_sets(void* place, size_t size)
{
    if (place == nullptr || size == 0) return;
    peer_setting* s = peer_setting_at(place);
    // Only the first peer write copies the current bytes as the user's value, so repeated peer
    // writes never overwrite the user's value kept earlier.
    if (s == nullptr) s = &(setting_owner.peers[place] = peer_setting{size, setting_bytes(place, size), 0});
    // Every peer write takes the next serial; for example, the third peer write to any setting
    // gets 3.
    s->serial = ++setting_owner.writes;
}

void SETTING_user_sets(const void* place)
{
    const auto found = setting_owner.peers.find(place);
    // A setting no peer owns is left alone, so calling this on it does nothing.
    if (found != setting_owner.peers.end()) setting_owner.peers.erase(found);
}

bool SETTING_peers(const void* place) { return peer_setting_at(place) != nullptr; }

void SETTING_all_users() { setting_owner.peers.clear(); }

SETTING_users_values::SETTING_users_values(bool active) : active_(active)
{
    if (!active_) return;
    // Each live peer value is saved before the user's bytes are written over it, and the
    // destructor copies the saved bytes back.
    for (auto& [place, s] : setting_owner.peers) {
        live_.push_back(live_value{place, setting_bytes(place, s.size)});
        std::memcpy(place, s.users.data(), s.size);
    }
}

SETTING_users_values::~SETTING_users_values()
{
    for (const live_value& v : live_) std::memcpy(v.place, v.bytes.data(), v.bytes.size());
}

SETTING_action_watch::SETTING_action_watch(bool by_peer, const setting_run* reachable, size_t runs)
    : by_peer_(by_peer), serial_(setting_owner.writes)
{
    // The field's offset is taken before its bytes are appended, so `at` points at this field's
    // own copy in before_.
    const auto note = [this](void* place, size_t size) {
        const auto* p = static_cast<const unsigned char*>(place);
        fields_.push_back(field{place, size, before_.size()});
        before_.insert(before_.end(), p, p + size);
    };
    if (by_peer_) {
        for (size_t r = 0; r < runs && reachable; ++r) {
            const setting_run& run = reachable[r];
            // A zero field size would never advance `at`, so such a run is skipped.
            if (run.start == nullptr || run.field_bytes == 0) continue;
            auto* start = static_cast<unsigned char*>(run.start);
            // A trailing part shorter than one field is not watched; a 10-byte run of 4-byte
            // fields notes offsets 0 and 4 only.
            for (size_t at = 0; at + run.field_bytes <= run.bytes; at += run.field_bytes)
                note(start + at, run.field_bytes);
        }
        return;
    }
    // A user's action watches only the settings peers own when it starts.
    for (const auto& [place, s] : setting_owner.peers) note(place, s.size);
}

SETTING_action_watch::~SETTING_action_watch()
{
    for (const field& f : fields_) {
        const unsigned char* before = before_.data() + f.at;
        if (std::memcmp(f.place, before, f.size) == 0) continue;
        peer_setting* s = peer_setting_at(f.place);
        if (by_peer_) {
            if (s == nullptr) {
                std::vector<unsigned char> users(before, before + f.size);
                s = &(setting_owner.peers[f.place] = peer_setting{f.size, std::move(users), 0});
            }
            s->serial = ++setting_owner.writes;
        } else if (s != nullptr && s->serial <= serial_) {
            SETTING_user_sets(f.place);
        }
    }
}
