// The workbench's page redraw, which the animation runs every 10 ms: at step n it rotates the
// phasors n + 1 times and draws both images. budget_ratio is 10 ms divided by one redraw.
#include <benchmark/benchmark.h>

#include "phasors/phasordrawing.h"
#include "phasors/phasorpresets.h"
#include "phasors/phasorworkbench.h"

namespace {

void TimeTrackBarChange(benchmark::State& state) {
    const int step = static_cast<int>(state.range(0));
    const bool everyOption = state.range(1) != 0;
    TPhasorWorkbench workbench;
    TPhasorDrawing drawing(workbench);
    workbench.ClearPhasors();
    LoadSquare(workbench);  // all 26 harmonics in use
    if (everyOption) {
        drawing.Options().Trace = true;
        drawing.Options().RotatePlane = true;
        workbench.SetConjugate(true);
        workbench.ScaleHarmonics(0.5);
    }
    for (auto _ : state) {
        drawing.TimeTrackBarChange(step);
        benchmark::DoNotOptimize(drawing.TimeImage().constBits());
    }
    state.counters["budget_ratio"] =
        benchmark::Counter(0.010, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

// Second argument 0: the options as the page starts; 1: tip trace, rotated plane and conjugates.
BENCHMARK(TimeTrackBarChange)
    ->ArgsProduct({{0, 255, 511}, {0, 1}})
    ->ArgNames({"step", "all_options"})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

BENCHMARK_MAIN();
