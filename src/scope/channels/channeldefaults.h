#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "base/channelsettings.h"

// The built-in settings of one channel, taken when the settings file has none for it.
struct TAnalogChannelDefaults {
    QString Name;
    bool Display = false;
    int32_t ScaleIndex = 9;
    double Scale = 2.0;
    double Position = 0.0;
    uint32_t Color = 0;
    int32_t DualIndex = 0;
    int32_t QuadIndex = 0;

    TChannelSettings ToSettings() const;
};

inline constexpr int NbInputs = 4;
inline constexpr int NbOutputs = 2;
inline constexpr int NbAnalogChannels = NbInputs + NbOutputs;

// One record per channel in channel order: "In 1".."In 4", "Out 1", "Out 2".
const std::array<TAnalogChannelDefaults, NbAnalogChannels>& ChannelDefaults();
