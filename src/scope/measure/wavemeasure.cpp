#include "scope/measure/wavemeasure.h"

#include <algorithm>
#include <cmath>

namespace {

struct TEdge {
    double At = 0.0;  // in samples, interpolated
    bool Rising = false;
};

// The edges of the signal, in order, found with a hysteresis band of +-h around mid.
std::vector<TEdge> FindEdges(const std::vector<double>& v, double mid, double h) {
    std::vector<TEdge> edges;
    enum { Unknown, Low, High } state = Unknown;
    double lastCross = -1.0;  // where the signal last crossed mid, in samples
    for (size_t i = 0; i < v.size(); ++i) {
        if (i > 0 && (v[i - 1] < mid) != (v[i] < mid)) {
            const double step = v[i] - v[i - 1];
            lastCross = static_cast<double>(i - 1) + (step != 0.0 ? (mid - v[i - 1]) / step : 0.0);
        }
        if (v[i] > mid + h && state != High) {
            if (state == Low) edges.push_back({lastCross, true});
            state = High;
        } else if (v[i] < mid - h && state != Low) {
            if (state == High) edges.push_back({lastCross, false});
            state = Low;
        }
    }
    return edges;
}

// Whole periods from the edges of one direction: the span from the first to the last such edge
// and how many periods it holds.
struct TSpan {
    double First = 0.0;
    double Last = 0.0;
    int Periods = 0;
};

TSpan SpanOf(const std::vector<TEdge>& edges, bool rising) {
    TSpan span;
    int count = 0;
    for (const TEdge& e : edges) {
        if (e.Rising != rising) continue;
        if (count++ == 0) span.First = e.At;
        span.Last = e.At;
    }
    span.Periods = std::max(0, count - 1);
    return span;
}

// Time above mid within the whole periods of span (which starts and ends on edges of the
// direction "rising"), as a fraction of the span.
double DutyOver(const std::vector<TEdge>& edges, const TSpan& span, bool rising) {
    double high = 0.0;
    double since = span.First;
    bool above = rising;  // a rising edge starts a high stretch
    for (const TEdge& e : edges) {
        if (e.At <= span.First) continue;
        if (e.At > span.Last) break;
        if (above) high += e.At - since;
        since = e.At;
        above = e.Rising;
    }
    return high / (span.Last - span.First);
}

}  // namespace

TWaveMeasurement MeasureWave(const std::vector<double>& values, double samplePeriod,
                             const TWaveLimits& limits) {
    TWaveMeasurement m;
    m.Count = static_cast<int>(values.size());
    if (values.empty()) return m;
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    m.Min = *lowest;
    m.Max = *highest;
    m.PeakToPeak = m.Max - m.Min;
    double sum = 0.0, squares = 0.0;
    for (double v : values) {
        sum += v;
        squares += v * v;
    }
    m.Mean = sum / m.Count;
    m.Rms = std::sqrt(squares / m.Count);
    // A value converted from the converter's end count may differ from the limit in its last bit.
    constexpr double Tolerance = 1e-9;
    m.Clipped = m.Min <= limits.Low + Tolerance || m.Max >= limits.High - Tolerance;

    const double mid = (m.Max + m.Min) / 2;
    const double h =
        std::max(HysteresisFraction * m.PeakToPeak, MinHysteresisCounts * limits.VoltsPerCount);
    const std::vector<TEdge> edges = FindEdges(values, mid, h);
    for (const TEdge& e : edges) ++(e.Rising ? m.RisingEdges : m.FallingEdges);

    const TSpan rising = SpanOf(edges, true);
    const TSpan falling = SpanOf(edges, false);
    const int periods = rising.Periods + falling.Periods;
    if (periods == 0 || samplePeriod <= 0.0) return m;
    const double samples = (rising.Last - rising.First) + (falling.Last - falling.First);
    m.Period = samples / periods * samplePeriod;
    if (*m.Period > 0.0) m.Frequency = 1.0 / *m.Period;
    const bool byRising = rising.Periods > 0;
    m.Duty = DutyOver(edges, byRising ? rising : falling, byRising);
    return m;
}
