#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// A trace kept to lay over the live scope: samples in volts at a fixed period, with the name and
// colour it is shown with. Its first sample lies on the left edge of the scope's screen.
struct TReferenceTrace {
    QString Name;
    uint32_t Color = 0;         // 0x00BBGGRR, as the channels keep it; drawn dimmed
    double SamplePeriod = 0.0;  // seconds between samples, above 0
    std::vector<float> Volts;
};
