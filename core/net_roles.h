// The roles of the network destination slots (the "IP index" of the links,
// links/net_slots.h): a sender names a slot, never an address, and the
// simulation asks whether a role's slot is on through the hook
// CORE_net_role_on.
#pragma once

constexpr int NET_ROLE_MULTIPLAYER = 0;           // the multiplayer peer
constexpr int NET_ROLE_MONITOR_FIRST = 1;         // 1..5: external visual monitors
constexpr int NET_ROLE_MONITOR_LAST = 5;
constexpr int NET_ROLE_MASTER_FIRST = 6;          // 6..9: a master machine whose flight this copy shows
constexpr int NET_ROLE_MASTER_DISPLAY_LAST = 8;   // 6..8: its cockpit, visuals and panel
constexpr int NET_ROLE_MASTER_OPERATOR = 9;       // the master the operator panel commands
constexpr int NET_ROLE_MASTER_LAST = 9;
constexpr int NET_ROLE_INSTRUCTOR = 10;           // an instructor station
constexpr int NET_ROLE_MOTION_PLATFORM = 11;
constexpr int NET_ROLE_DATA_OUTPUT = 12;
