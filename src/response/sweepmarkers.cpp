#include "response/sweepmarkers.h"

#include <cmath>

namespace {

struct TTracePoint {
    double LogHz;
    double Value;
};

// The measured values of one response, in sweep order, from the first point at or above fromHz.
std::vector<TTracePoint> Trace(const std::vector<TSweepPoint>& points, int response, bool phase,
                               double fromHz = 0.0) {
    std::vector<TTracePoint> trace;
    for (const TSweepPoint& point : points) {
        if (response < 0 || response >= static_cast<int>(point.Responses.size())) continue;
        const TResponseValue& value = point.Responses[response];
        if (!value.Measured() || point.FrequencyHz <= 0.0 || point.FrequencyHz < fromHz) continue;
        trace.push_back({std::log10(point.FrequencyHz), phase ? value.PhaseDegrees : value.GainDb});
    }
    return trace;
}

std::optional<double> FirstCrossing(const std::vector<TTracePoint>& trace, double level) {
    for (size_t i = 0; i < trace.size(); ++i) {
        const TTracePoint& b = trace[i];
        if (b.Value == level) return std::pow(10.0, b.LogHz);
        if (i == 0) continue;
        const TTracePoint& a = trace[i - 1];
        if ((a.Value - level) * (b.Value - level) < 0.0) {
            const double t = (level - a.Value) / (b.Value - a.Value);
            return std::pow(10.0, a.LogHz + t * (b.LogHz - a.LogHz));
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> CrossingFrequency(const std::vector<TSweepPoint>& points, int response,
                                        double level, bool phase) {
    return FirstCrossing(Trace(points, response, phase), level);
}

std::optional<double> PassBandGainDb(const std::vector<TSweepPoint>& points, int response) {
    const std::vector<TTracePoint> trace = Trace(points, response, false);
    if (trace.empty()) return std::nullopt;
    double best = trace.front().Value;
    for (const TTracePoint& p : trace)
        if (p.LogHz <= trace.front().LogHz + 1.0 && p.Value > best) best = p.Value;
    return best;
}

std::optional<double> CutoffFrequency(const std::vector<TSweepPoint>& points, int response) {
    const std::vector<TTracePoint> trace = Trace(points, response, false);
    const std::optional<double> passBand = PassBandGainDb(points, response);
    if (!passBand) return std::nullopt;
    size_t from = 0;
    while (from < trace.size() && trace[from].Value != *passBand) ++from;
    return FirstCrossing({trace.begin() + static_cast<long>(from), trace.end()}, *passBand - 3.0);
}
