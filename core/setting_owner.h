// Who set each saved setting that a peer can reach: the user, or a peer.
//
// A peer's write (a datagram, a command or situation it sent) makes the
// setting the peer's for the flight: the value it held before, the user's, is
// kept, and every preferences write saves that value in its place. Only the
// user's own action makes the setting the user's again: an edit on a screen
// (a widget's edit path: a click, a typed key, a choice from a list) or a
// command or key the user gave. Whatever else changes the value (a screen
// that holds a value within its field's range as it draws it, an address
// cleared of characters it cannot hold) leaves the owner as it was, so a
// peer's value never turns into the user's by being shown. A read of the
// user's preferences makes every setting the user's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Before a peer writes the `size` bytes at `place`: the setting is the
// peer's, and the value it holds now is kept as the user's (unless a peer
// already owns it, when the user's value kept earlier stays).
void SETTING_peer_sets(void* place, size_t size);
// The user's own edit of the setting at `place`: it is the user's again.
void SETTING_user_sets(const void* place);
// True while a peer owns the setting at `place`.
bool SETTING_peers(const void* place);
// Every setting is the user's: a read of the user's preferences.
void SETTING_all_users();

// For its life (active true) every setting a peer owns holds the user's
// value, and the live value again afterwards: a preferences write saves the
// user's own settings and the flight goes on with the peer's.
class SETTING_users_values {
public:
    explicit SETTING_users_values(bool active);
    ~SETTING_users_values();
    SETTING_users_values(const SETTING_users_values&) = delete;
    SETTING_users_values& operator=(const SETTING_users_values&) = delete;

private:
    struct live_value {
        void* place;
        std::vector<unsigned char> bytes;
    };
    bool active_;
    std::vector<live_value> live_;
};

// A run of settings a peer's action may reach: `bytes` from `start`, in
// fields of `field_bytes` each (a block of 4-byte values, or one text).
struct setting_run {
    void* start;
    size_t bytes;
    size_t field_bytes;
};

// Around one action whose author is known but whose writes are not named
// one by one (a command, a key, a situation read): by a peer, each field of
// `reachable` the action changes becomes the peer's; by the user, each
// setting a peer owned that the action changes becomes the user's. A peer's
// write named while the user's action runs (a datagram handled in a frame
// that a box or the file browser runs) stays the peer's.
class SETTING_action_watch {
public:
    SETTING_action_watch(bool by_peer, const setting_run* reachable, size_t runs);
    ~SETTING_action_watch();
    SETTING_action_watch(const SETTING_action_watch&) = delete;
    SETTING_action_watch& operator=(const SETTING_action_watch&) = delete;

private:
    struct field {
        void* place;
        size_t size;
        size_t at;   // its value before, in before_
    };
    bool by_peer_;
    uint64_t serial_;
    std::vector<field> fields_;
    // The fields' values before, one after the other: a watch over a thousand
    // settings, kept around each frame's calls from plug-ins' threads, makes
    // two allocations rather than a thousand.
    std::vector<unsigned char> before_;
};
