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

// The value at x of the parabola through p, q and r (Lagrange's form).
double Parabola(const TTracePoint& p, const TTracePoint& q, const TTracePoint& r, double x) {
    return p.Value * (x - q.LogHz) * (x - r.LogHz) / ((p.LogHz - q.LogHz) * (p.LogHz - r.LogHz)) +
           q.Value * (x - p.LogHz) * (x - r.LogHz) / ((q.LogHz - p.LogHz) * (q.LogHz - r.LogHz)) +
           r.Value * (x - p.LogHz) * (x - q.LogHz) / ((r.LogHz - p.LogHz) * (r.LogHz - q.LogHz));
}

// Where the parabola through a, b and c crosses level between a and b (it takes a's and b's
// values there, so it does cross).
double ParabolaCrossing(const TTracePoint& a, const TTracePoint& b, const TTracePoint& c,
                        double level) {
    double lo = a.LogHz;
    double hi = b.LogHz;
    const bool rising = b.Value > a.Value;
    for (int step = 0; step < 60; ++step) {
        const double mid = 0.5 * (lo + hi);
        if ((Parabola(a, b, c, mid) < level) == rising)
            lo = mid;
        else
            hi = mid;
    }
    return 0.5 * (lo + hi);
}

// Where the trace crosses level between trace[i - 1] and trace[i]: on the parabolas through
// those two and the point after, and the point before, taken together, which follow a
// response's bend between points that a straight line cuts short, and stay as even as a straight
// line where the response is (a phase about its corner); with only two points, the straight line.
double CrossingBetween(const std::vector<TTracePoint>& trace, size_t i, double level) {
    const TTracePoint& a = trace[i - 1];
    const TTracePoint& b = trace[i];
    const bool after = i + 1 < trace.size();
    const bool before = i >= 2;
    if (after && before)
        return 0.5 * (ParabolaCrossing(a, b, trace[i + 1], level) +
                      ParabolaCrossing(a, b, trace[i - 2], level));
    if (after) return ParabolaCrossing(a, b, trace[i + 1], level);
    if (before) return ParabolaCrossing(a, b, trace[i - 2], level);
    return a.LogHz + (level - a.Value) / (b.Value - a.Value) * (b.LogHz - a.LogHz);
}

std::optional<double> FirstCrossing(const std::vector<TTracePoint>& trace, double level) {
    for (size_t i = 0; i < trace.size(); ++i) {
        const TTracePoint& b = trace[i];
        if (b.Value == level) return std::pow(10.0, b.LogHz);
        if (i == 0) continue;
        const TTracePoint& a = trace[i - 1];
        if ((a.Value - level) * (b.Value - level) < 0.0)
            return std::pow(10.0, CrossingBetween(trace, i, level));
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
