#include "generator/waveconversions.h"

#include <cmath>

#include "base/conversions.h"

namespace {

// The low 16 bits of a code truncated toward zero, two's complement for negatives. A value no
// entry can hold (not finite, or far out of range) gives 0.
uint16_t LowBits(double code) {
    if (!std::isfinite(code) || std::fabs(code) > 1e15) return 0;
    return static_cast<uint16_t>(static_cast<int64_t>(code) & 0xFFFF);
}

}  // namespace

uint16_t FrequencyCode(double hz) { return LowBits(hz * FrequencyCountsPerHz); }

uint16_t AmplitudeCode(double volts) { return LowBits(volts * OutputCountsPerVolt + 0.5); }

uint16_t OffsetCode(double volts) { return LowBits(volts * OutputCountsPerVolt); }

double FrequencyFromCode(int16_t code) { return code * FrequencyHzPerCount; }

double VoltsFromCode(int16_t code) { return code / OutputCountsPerVolt; }
