#include "review/minmaxpyramid.h"

#include <algorithm>
#include <cmath>

void TMinMax::Take(float value) {
    // A gap has no place among the extremes (std::min and std::max with NaN depend on order).
    if (std::isnan(value)) return;
    if (Empty) {
        Min = Max = value;
        Empty = false;
        return;
    }
    Min = std::min(Min, value);
    Max = std::max(Max, value);
}

void TMinMax::Take(const TMinMax& other) {
    if (other.Empty) return;
    Take(other.Min);
    Take(other.Max);
}

void TMinMaxPyramid::Build(const std::vector<float>& samples) {
    FSamples = &samples;
    FLevels.clear();
    std::vector<TMinMax> level((samples.size() + FirstBlock - 1) / FirstBlock);
    for (size_t i = 0; i < samples.size(); ++i) level[i / FirstBlock].Take(samples[i]);
    while (level.size() > 1) {
        std::vector<TMinMax> above((level.size() + 1) / 2);
        for (size_t i = 0; i < level.size(); ++i) above[i / 2].Take(level[i]);
        FLevels.push_back(std::move(level));
        level = std::move(above);
    }
    FLevels.push_back(std::move(level));
}

// Bottom-up, as in a segment tree: single samples up to the first block boundary at each end,
// then at every level the odd block at each end, the rest handed to the level above. Only blocks
// wholly inside the run are taken, so a partial last block never is.
TMinMax TMinMaxPyramid::Range(size_t first, size_t last) const {
    TMinMax result;
    if (!FSamples) return result;
    const std::vector<float>& s = *FSamples;
    last = std::min(last, s.size());
    while (first < last && first % FirstBlock != 0) result.Take(s[first++]);
    while (last > first && last % FirstBlock != 0) result.Take(s[--last]);
    size_t i = first / FirstBlock;
    size_t j = last / FirstBlock;
    for (const std::vector<TMinMax>& level : FLevels) {
        if (i >= j) break;
        if (i % 2 != 0) result.Take(level[i++]);
        if (j % 2 != 0) result.Take(level[--j]);
        i /= 2;
        j /= 2;
    }
    return result;
}

size_t TMinMaxPyramid::Bytes() const {
    size_t bytes = 0;
    for (const std::vector<TMinMax>& level : FLevels) bytes += level.capacity() * sizeof(TMinMax);
    return bytes;
}
