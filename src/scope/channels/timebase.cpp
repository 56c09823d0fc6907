/*
 * Holds the lists behind the scope's controls and works out the sampling that suits a time per
 * division. The value and label tables run in parallel, so a change to the order or number of
 * items has to be made in each table of that list.
 */
#include "scope/channels/timebase.h"

#include <algorithm>

#include "base/numberformat.h"

const std::array<double, TimePerDivCount> TimePerDivTable = {0.05, 0.1, 0.2, 0.5, 1,   2,  5,
                                                             10,   20,  50,  100, 200, 500};
const std::array<const char*, TimePerDivCount> TimePerDivItems = {
    "50 ms", "0.1 s", "0.2 s", "0.5 s", "1 s",   "2 s",  "5 s",
    "10 s",  "20 s",  "50 s",  "100 s", "200 s", "500 s"};

const std::array<double, ScaleCount> ScaleTable = {0.002, 0.005, 0.01, 0.02, 0.05, 0.1,
                                                   0.2,   0.5,   1,    2,    5};
const std::array<const char*, ScaleCount> ScaleItems = {"2m",  "5m",  "10m", "20m", "50m", "0.1",
                                                        "0.2", "0.5", "1",   "2",   "5"};
const std::array<double, ScaleCount> OffsetLimitTable = {600,  1200, 1200, 600, 240, 120,
                                                         1200, 1200, 240,  120, 48};

double ScaleForIndex(int scaleIndex) {
    return ScaleTable[std::clamp(scaleIndex, 0, ScaleCount - 1)];
}

int OffsetLimitSteps(int scaleIndex) {
    return static_cast<int>(OffsetLimitTable[std::clamp(scaleIndex, 0, ScaleCount - 1)]);
}

TTimebase TimebaseFor(double timePerDiv) {
    TTimebase t;
    t.TimePerDiv = timePerDiv;
    t.TotalTime = timePerDiv * 10;
    // The period is a 500th of the screen but at least 1 ms. At 0.5 s per division it is 5 * 0.002
    // = 0.01 s; at 0.02 s the 0.4 ms it would need becomes 1 ms, leaving 201 points.
    t.SamplePeriod = t.TotalTime / 0.001 < 500 ? 0.001 : t.TotalTime * 0.002;
    t.SampleRate = 1 / t.SamplePeriod;
    // One more than the number of periods, as both screen edges carry a point: 5 / 0.01 = 500
    // gives 501.
    t.NbPoints = RoundHalfAway(t.TotalTime / t.SamplePeriod) + 1;
    t.PeriodMs = static_cast<int>(t.SamplePeriod * 1000);
    return t;
}
