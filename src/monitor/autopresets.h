#pragma once

#include <array>
#include <cstdint>

// One prepared command of the "Automatic Packet" box. A locked preset fixes the three parameters
// and disables their lists; a free one leaves the lists to the user.
struct TAutoPreset {
    const char* Text;
    uint8_t Command;
    bool Locked;
    uint8_t Parameter1;
    uint8_t Parameter2;
    uint8_t Parameter3;
};

inline constexpr int AutoPresetCount = 12;

// The twelve presets in the order of AutoCommandBox.
const std::array<TAutoPreset, AutoPresetCount>& AutoPresets();

// The command byte of preset `index` (without the acknowledge request bit).
uint8_t AutoCommandCode(int index);
