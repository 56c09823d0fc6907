#pragma once

#include <optional>
#include <vector>

#include "response/sweeppoint.h"

// The frequency at which one response first crosses level (its gain in dB, or with phase its
// unwrapped phase in degrees), going up the sweep over measured points only (a marked point is
// skipped), interpolated against log10 of the frequency on the parabola through the two points
// around the crossing and the next one (a straight line where there are only two). A point
// exactly on the level is its own answer. None when the trace never reaches the level.
std::optional<double> CrossingFrequency(const std::vector<TSweepPoint>& points, int response,
                                        double level, bool phase);

// The pass band's gain of a low-pass reading: the highest measured gain in the sweep's first
// decade (from the first measured point to ten times its frequency), so that a start a little
// below the corner, or a little ripple, does not move it. None without a measured point.
std::optional<double> PassBandGainDb(const std::vector<TSweepPoint>& points, int response);

// The -3 dB point: where the gain first falls 3 dB below the pass band, searched from the pass
// band's point on. None when it never does within the sweep.
std::optional<double> CutoffFrequency(const std::vector<TSweepPoint>& points, int response);
