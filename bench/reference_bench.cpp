// Cost of the reference traces: working out a reference's points on a graph, and the rolling
// display's redraw per packet with four references under the six traces.
#include <benchmark/benchmark.h>

#include <QString>
#include <cmath>

#include "scope/channels/analogchannel.h"
#include "scope/engine/scopeengine.h"
#include "scope/reference/referencepoints.h"
#include "scope/reference/referencetraces.h"

namespace {

TReferenceTrace Sine(int count, double period) {
    TReferenceTrace trace;
    trace.Name = QStringLiteral("Sine");
    trace.SamplePeriod = period;
    trace.Volts.resize(count);
    for (int j = 0; j < count; ++j) trace.Volts[j] = static_cast<float>(5.0 * std::sin(0.01 * j));
    return trace;
}

// The points of a reference the size of one screen, and of a ten-minute recording at 833
// frames a second on a screen of 100 s/div that holds it whole.
void BM_ReferencePoints(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const TReferenceTrace trace = Sine(count, count > 501 ? 0.0012 : 0.01);
    TReferenceFrame frame;
    frame.TimePerDiv = count > 501 ? 100.0 : 0.5;
    std::vector<QPoint> points;
    for (auto _ : state) {
        ReferencePoints(trace, frame, points);
        benchmark::DoNotOptimize(points.data());
    }
}
BENCHMARK(BM_ReferencePoints)->Arg(501)->Arg(500000)->Unit(benchmark::kMicrosecond);

// The rolling display at 50 ms/div, six traces, with 0 or 4 references displayed (each as
// long as the recording above when the argument says so).
void BM_RollPointsAndRedrawWithReferences(benchmark::State& state) {
    TScopeEngine engine{TimebaseFor(0.05), nullptr};
    TScopeGraphs& graphs = engine.Graphs();
    TReferenceTraces references(graphs, engine.Channels());
    for (int c = 0; c < 6; ++c) {
        TAnalogChannel& channel = engine.Channel(c);
        channel.SetDisplay(true);
        for (int i = 0; i < channel.Capacity(); ++i)
            channel.SetSample(i, 6.0 * std::sin(0.03 * i + c));
    }
    QString error;
    for (int r = 0; r < state.range(0); ++r)
        references.Add(Sine(static_cast<int>(state.range(1)), 0.001), error, r);
    int index = 0;
    for (auto _ : state) {
        graphs.RollPoints(index);
        graphs.RedrawGraphs();
        if (++index == engine.Channel(0).Capacity()) index = 0;
    }
}
BENCHMARK(BM_RollPointsAndRedrawWithReferences)
    ->Args({0, 501})
    ->Args({4, 501})
    ->Args({4, 500000})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
