#pragma once

#include <QString>
#include <cstdint>

// The stored display settings of one scope channel, as the settings file keeps them.
struct TChannelSettings {
    QString FName;
    bool FDisplay = false;
    double FScale = 0.0;     // volts per division
    int FScaleIndex = 0;     // index into the scale list
    double FPosition = 0.0;  // vertical offset in volts
    uint32_t FColor = 255;   // 0x00BBGGRR
    int FDualIndex = 0;      // dual graph of the channel
    int FQuadIndex = 0;      // quad graph of the channel
};
