/*
 * Turns sweep settings and the line rate into per-point timing: PlanSweep runs PlanPoint on each
 * frequency, and SweepSeconds adds up the resulting times.
 */
#include "response/sweepplan.h"

#include <algorithm>
#include <cmath>

#include "generator/waveconversions.h"

namespace {

constexpr int WantedSamplesPerPeriod = 20;
// One poll of the link: the board's frames are read every 100 ms.
constexpr double PollSeconds = 0.1;

// How far the measured window of periods lies from a whole number of samples.
double WindowError(double samplesPerPeriod, int periods) {
    const double samples = samplesPerPeriod * periods;
    return std::abs(samples - std::round(samples));
}

}  // namespace

int MinSamplePeriodMs(int baudRate) {
    if (baudRate <= 0) return 1;
    // Integer division rounded up: 115200 baud needs 2.6 ms, so 3. An unknown rate is caught
    // above, before it could divide by zero.
    return std::max(1, (300000 + baudRate - 1) / baudRate);
}

TPointPlan PlanPoint(double requestedHz, const TSweepSettings& settings, int baudRate) {
    TPointPlan plan;
    plan.FrequencyHz = FrequencyFromCode(static_cast<int16_t>(FrequencyCode(requestedHz)));
    // A request that rounds to code zero is raised to one step, since the period below divides by
    // it.
    if (plan.FrequencyHz <= 0.0) plan.FrequencyHz = FrequencyHzPerCount;
    const double periodMs = 1000.0 / plan.FrequencyHz;
    const int shortest = MinSamplePeriodMs(baudRate);
    const int longest =
        std::max(shortest, static_cast<int>(std::floor(periodMs / WantedSamplesPerPeriod)));
    const int periods = std::max(1, settings.MeasuredPeriods);
    int best = shortest;
    // At 8 Hz, 115200 baud and one measured period, 3 to 6 ms are tried; 5 ms wins with exactly 25
    // samples. The 1e-9 margin stops rounding noise from replacing a shorter equal.
    for (int ms = shortest; ms <= longest; ++ms)
        if (WindowError(periodMs / ms, periods) < WindowError(periodMs / best, periods) - 1e-9)
            best = ms;
    plan.SamplePeriodMs = best;
    const double samplesPerPeriod = periodMs / best;
    // The small subtraction keeps a product just above a whole number from costing an extra frame.
    plan.SettlingFrames = static_cast<int>(
        std::ceil(std::max(0, settings.SettlingPeriods) * samplesPerPeriod - 1e-9));
    plan.MeasuredFrames = std::max(2, static_cast<int>(std::lround(periods * samplesPerPeriod)));
    plan.CyclesPerSample = plan.FrequencyHz * best / 1000.0;
    return plan;
}

std::vector<TPointPlan> PlanSweep(const TSweepSettings& settings, int baudRate) {
    std::vector<TPointPlan> plans;
    for (double hz : SweepFrequencies(settings)) plans.push_back(PlanPoint(hz, settings, baudRate));
    return plans;
}

double SweepSeconds(const std::vector<TPointPlan>& plans) {
    double seconds = 0.0;
    for (const TPointPlan& plan : plans) seconds += plan.Seconds() + PollSeconds;
    return seconds;
}
