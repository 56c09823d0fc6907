#pragma once

#include <array>

// The line speeds of BaudRateComboBox, by item index; the default is item 6 (115200).
inline constexpr std::array<int, 9> BaudRates = {2400,  4800,   9600,   14400, 19200,
                                                 38400, 115200, 128000, 250000};
inline constexpr int DefaultBaudRateIndex = 6;
