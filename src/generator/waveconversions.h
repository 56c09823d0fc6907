#pragma once

#include <cstdint>

// Conversions between the generator's entries and the 16-bit codes of the 0x60 packets.

// One frequency count is 1/256 Hz.
inline constexpr double FrequencyCountsPerHz = 256.0;
inline constexpr double FrequencyHzPerCount = 1.0 / FrequencyCountsPerHz;  // 0.00390625

// Frequency code: hz x 256, truncated toward zero. 100 Hz gives 25600.
uint16_t FrequencyCode(double hz);
// Amplitude code: volts x 3276.7, rounded half up. 1.0 V gives 3277 (0x0CCD).
uint16_t AmplitudeCode(double volts);
// Offset code: volts x 3276.7, truncated toward zero (two's complement on the wire).
// 1.0 V gives 3276 (0x0CCC), -5.0 V gives -16383 (0xC001).
uint16_t OffsetCode(double volts);

// A reported code back to hertz or volts.
double FrequencyFromCode(int16_t code);
double VoltsFromCode(int16_t code);

// The 16-bit value carried little-endian in the second and third parameter.
inline int16_t CodeFromBytes(uint8_t low, uint8_t high) {
    return static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
}
inline uint8_t LowByte(uint16_t code) { return static_cast<uint8_t>(code & 0xFF); }
inline uint8_t HighByte(uint16_t code) { return static_cast<uint8_t>(code >> 8); }
