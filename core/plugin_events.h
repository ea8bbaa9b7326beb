// The events the plug-ins are told: the code of the plug-in manager's event
// hook (CORE_plugin_event, PLUGIN_call_event_hook).
#pragma once

constexpr int PLUGIN_EVENT_FLYING_FRAME = 0;      // a flying cycle
constexpr int PLUGIN_EVENT_VIEW_COMMAND = 1;      // a view command 1000..1024
constexpr int PLUGIN_EVENT_CRASH = 2;             // the plane crashed
constexpr int PLUGIN_EVENT_AIRCRAFT_LOADED = 3;   // an aircraft was loaded into the slot given
constexpr int PLUGIN_EVENT_FLIGHT_START = 4;      // a situation was set up
constexpr int PLUGIN_EVENT_SCENE_BUILT = 6;       // the airport scene was rebuilt
constexpr int PLUGIN_EVENT_PLANE_COUNT = 7;       // the number of aircraft changed
