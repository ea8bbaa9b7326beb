// The rules for what comes from outside this machine's user: a peer's
// command, click or key, and a call a plug-in's thread queued. Whether it may
// switch the mode, run a command or work the screen the user has open, and
// whether a notice it would show is refused. The mode switch (shell/modes.cpp)
// and the commands (shell/commands.cpp) define them; they have a header of
// their own so that the keys and the ways up can ask them without including
// the commands or the modes, which would knot the spine's modules into one
// include cycle.
#pragma once

#include <cstdint>

// Whether what a peer sent may switch the program to `mode`: the flying view
// only. A box, the file browser and every screen stop the flight until
// someone at this machine leaves them, and a peer can ask for one after
// another. Menu items (shell/commands.cpp) and the mode switch both ask here.
bool APPLICATION_peer_may_enter(int32_t mode);
constexpr const char* APPLICATION_PEER_SCREEN_REFUSAL = "it would open a screen that stops the flight";

// Whether a peer's click or key ("MOUS", "CHAR") is refused now, by the same
// rule: it is handled only in a mode a peer may enter. On a screen, a box or
// the file browser the user has open, a click or key would work it (close
// it, change what it sets); it is refused, counted with the link's refusals,
// and 1 is returned before the pointer or anything else is touched.
int APPLICATION_peer_input_refused();
constexpr const char* APPLICATION_PEER_INPUT_REFUSAL = "its click or key would work the screen the user has open";

// The one rule for what an outside source would show in a box (the alert
// routine asks it before any notice): a peer's command, click or key has it
// refused through the link (NET_refuse_notice_of_peer), a key a plug-in's
// thread queued has it refused and counted for the plug-in; 1 when refused.
int APPLICATION_refuse_outside_notice(const char* line, const char* detail);

// Whether the source of what runs now may run `command`: this machine's user
// always; a peer's command, click or key, or a call a plug-in's thread
// queued, by their rules (a refusal is counted for them). For a key that
// changes a setting before it runs its command (a map view's mode), so
// that a refused key changes nothing.
bool APPLICATION_outside_may_run(int32_t command);
