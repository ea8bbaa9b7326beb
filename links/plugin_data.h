// The published data names' table (links/plugin_data.cpp), as other modules
// ask it: which saved settings a plug-in can reach through a name.
#pragma once

#include <vector>

#include "core/setting_owner.h"

// The settings of `saved` a plug-in can write through a published name.
std::vector<setting_run> PLUGIN_published_settings(const std::vector<setting_run>& saved);
