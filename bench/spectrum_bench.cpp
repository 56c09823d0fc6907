// The "Spectrum" window's analysis, which runs on the GUI thread four times a second while the
// window is shown: the samples on screen, the last 4096 with the five harmonics it draws, and
// the 25 harmonics of "Send to Phasors".
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "scope/measure/spectrum.h"

namespace {

std::vector<double> Square(int count, double rate, double hz) {
    std::vector<double> v(count);
    for (int n = 0; n < count; ++n) v[n] = std::fmod(n / rate * hz, 1.0) < 0.5 ? 2.5 : -2.5;
    return v;
}

void Analyse(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int harmonics = static_cast<int>(state.range(1));
    const std::vector<double> samples = Square(count, 500.0, 1.3);
    for (auto _ : state)
        benchmark::DoNotOptimize(TSpectrumAnalyser::Analyse(samples, 500.0, harmonics));
}
BENCHMARK(Analyse)
    ->Args({501, 5})
    ->Args({4096, 5})
    ->Args({4096, 25})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
