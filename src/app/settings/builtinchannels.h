#pragma once

#include <vector>

#include "base/channelsettings.h"

// The built-in display settings of the six scope channels ("In 1".."In 4", "Out 1", "Out 2"),
// which a channel takes when the settings file has no section for it.
const std::vector<TChannelSettings>& BuiltInChannelRecords();
