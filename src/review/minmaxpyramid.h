#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The lowest and highest of a run of samples, gaps (NaN) left out: empty for a run of gaps only.
struct TMinMax {
    float Min = 0.0f;
    float Max = 0.0f;
    bool Empty = true;

    void Take(float value);
    void Take(const TMinMax& other);
};

// Min/max of one channel's samples over blocks of 16, 32, 64 ... samples, so the extremes of any
// run of samples are found from at most two blocks per level plus 30 single samples: every
// column of a drawing, at any zoom, shows each spike that lies in it. It holds a quarter of the
// samples' count in floats.
class TMinMaxPyramid {
public:
    static constexpr size_t FirstBlock = 16;

    // samples must outlive the pyramid and keep their place.
    void Build(const std::vector<float>& samples);
    // The extremes of samples[first..last), empty for an empty run.
    TMinMax Range(size_t first, size_t last) const;
    size_t Bytes() const;

private:
    const std::vector<float>* FSamples = nullptr;
    std::vector<std::vector<TMinMax>> FLevels;  // level k: blocks of FirstBlock << k samples
};
