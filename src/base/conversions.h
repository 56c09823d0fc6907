/*
 * Fixes the input and output voltage ranges and derives the count scales from them.
 */
#pragma once

// Conversion constants between board counts and volts.
inline constexpr double InputMinVolts = -10.0;
inline constexpr double InputMaxVolts = 9.9951171875;
// 4096 counts have 4095 steps between them, here 19.9951171875 / 4095.
inline constexpr double InputVoltsPerCount =
    (InputMaxVolts - InputMinVolts) / 4095;  // 0.0048828125
inline constexpr double OutputMaxVolts = 10.0;
inline constexpr double OutputCountsPerVolt = 32767 / OutputMaxVolts;  // 3276.7
