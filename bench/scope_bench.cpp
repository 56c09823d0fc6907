// Cost of the scope's redraw: the rolling display redraws the graphs once per packet of the
// trigger channel, up to 1000 times a second at 50 ms/div.
#include <benchmark/benchmark.h>

#include <QImage>
#include <cmath>

#include "scope/channels/analogchannel.h"
#include "scope/engine/scopeengine.h"
#include "scope/measure/scopecursors.h"
#include "scope/measure/scopemeasure.h"
#include "scope/measure/wavemeasure.h"

namespace {

// The scope at 50 ms/div with all six traces displayed, every ring full of a different sine.
struct Scope {
    TScopeEngine engine{TimebaseFor(0.05), nullptr};
    TScopeGraphs& graphs = engine.Graphs();
    int index = 0;

    Scope() {
        for (int c = 0; c < 6; ++c) {
            TAnalogChannel& channel = engine.Channel(c);
            channel.SetDisplay(true);
            for (int i = 0; i < channel.Capacity(); ++i) channel.SetSample(i, Value(c, i));
        }
        graphs.FramePoints(engine.Channel(0).NbPoints() - 1);
    }
    static double Value(int c, int i) { return 6.0 * std::sin(0.03 * i + c) + c - 3; }

    // One packet of each channel; the trigger channel's closes the frame: roll and redraw.
    void Packet() {
        for (int c = 0; c < 6; ++c) engine.Channel(c).SetSample(index, Value(c, index + 17));
        graphs.RollPoints(index);
        graphs.RedrawGraphs();
        if (++index == engine.Channel(0).Capacity()) index = 0;
    }
};

void Report(benchmark::State& state) {
    const double n = static_cast<double>(state.iterations());
    state.counters["packets_per_s"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    // Packets per second as a multiple of the 1000 frames per second of the fastest timebase.
    state.counters["x1000fps"] = benchmark::Counter(n / 1000.0, benchmark::Counter::kIsRate);
}

// RedrawGraphs of the single layout: what each scope step costs.
void BM_RedrawGraphsSingle(benchmark::State& state) {
    Scope s;
    for (auto _ : state) s.graphs.RedrawGraphs();
    Report(state);
}
BENCHMARK(BM_RedrawGraphsSingle);

// RedrawGraphs followed by painting the image: what one repaint of the screen costs.
void BM_RedrawAndPaintSingle(benchmark::State& state) {
    Scope s;
    for (auto _ : state) {
        s.graphs.RedrawGraphs();
        benchmark::DoNotOptimize(s.graphs.Single().Image().constBits());
    }
    Report(state);
}
BENCHMARK(BM_RedrawAndPaintSingle);

// The rolling display: six samples stored, RollPoints and RedrawGraphs per packet.
void BM_RollPointsAndRedraw(benchmark::State& state) {
    Scope s;
    for (auto _ : state) s.Packet();
    Report(state);
}
BENCHMARK(BM_RollPointsAndRedraw);

// Every packet painted at once, as a redraw that paints the whole image would cost.
void BM_RollPointsRedrawAndPaintEach(benchmark::State& state) {
    Scope s;
    for (auto _ : state) {
        s.Packet();
        benchmark::DoNotOptimize(s.graphs.Single().Image().constBits());
    }
    Report(state);
}
BENCHMARK(BM_RollPointsRedrawAndPaintEach);

// One second of the scope at 50 ms/div: 1000 packets of the trigger channel (with the other
// five channels' samples) and 60 repaints of the screen.
void BM_OneSecondAt1000PacketsAnd60Paints(benchmark::State& state) {
    Scope s;
    for (auto _ : state) {
        for (int packet = 0; packet < 1000; ++packet) {
            s.Packet();
            if ((packet + 1) * 60 / 1000 != packet * 60 / 1000)  // 60 evenly spaced paints
                benchmark::DoNotOptimize(s.graphs.Single().Image().constBits());
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["packets_per_s"] = benchmark::Counter(n * 1000, benchmark::Counter::kIsRate);
    state.counters["x1000fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    // Seconds of processor time per second of scope: the share of one core it takes.
    state.counters["core_share"] =
        benchmark::Counter(n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OneSecondAt1000PacketsAnd60Paints)->Unit(benchmark::kMillisecond);

}  // namespace

// The "Measure" group's work on one screen: the measurements of one channel's 501 samples.
void BM_MeasureWave(benchmark::State& state) {
    std::vector<double> values(501);
    for (int i = 0; i < 501; ++i) values[i] = 5.0 * std::sin(2 * 3.14159265358979 * 2 * i * 0.01);
    for (auto _ : state) benchmark::DoNotOptimize(MeasureWave(values, 0.01));
}
BENCHMARK(BM_MeasureWave)->Unit(benchmark::kMicrosecond);

// One update of the "Measure" group: six displayed channels and the values at the time cursors.
// It runs at most four times a second while the group is shown.
void BM_MeasureSixChannels(benchmark::State& state) {
    Scope s;
    TScopeCursors cursors(s.engine.Channels());
    TScopeMeasure measure(s.graphs, s.engine.Channels(), cursors);
    for (auto _ : state) measure.Update();
}
BENCHMARK(BM_MeasureSixChannels)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
