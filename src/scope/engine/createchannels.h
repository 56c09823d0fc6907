#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/channelsettings.h"
#include "scope/channels/analogchannel.h"
#include "scope/channels/timebase.h"

class TScopeGraphs;

// Reads the stored settings of channel number n (1..6) into settings; returns true only when
// the settings file has that channel's section.
using TChannelLoader = std::function<bool(TChannelSettings& settings, int n)>;

// Builds the six channels ("In 1".."In 4", "Out 1", "Out 2") for the timebase given: each takes
// its stored settings from the loader, or its whole built-in record from ChannelDefaults when
// the loader has none (or no loader is given); unusable stored values fall back to the built-in
// ones. Each channel is mapped onto the single image (10 x 8 divisions) and added to the single
// graph, its dual graph and its quad graph, in channel order.
std::vector<std::unique_ptr<TAnalogChannel>> CreateChannels(const TTimebase& timebase,
                                                            TScopeGraphs& graphs,
                                                            const TChannelLoader& loader);
