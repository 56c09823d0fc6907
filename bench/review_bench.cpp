// Reviewing a ten-minute recording: opening the 500,000-row file of seven columns that "Record..."
// writes at 833 frames a second, redrawing the view at several zooms and the overview, and what
// the recording holds in memory against its samples as 32-bit floats.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <memory>

#include "review/recordingreader.h"
#include "review/reviewpainter.h"
#include "review/viewpart.h"
#include "support/recordingfile.h"

namespace {

constexpr int Rows = 500000;
constexpr int Channels = 6;
constexpr double Period = 0.0012;
constexpr int64_t SampleFloatBytes = int64_t{Rows} * (Channels + 1) * 4;

// Six channels as the simulated board gives them: two generator outputs wired back, a ramp,
// noise, and the outputs themselves.
double Value(int row, int channel) {
    const double t = row * Period;
    switch (channel) {
        case 0:
        case 4:
            return 2.5 * std::sin(2 * 3.14159265358979 * 2.0 * t);
        case 1:
        case 5:
            return std::fmod(t, 0.5) < 0.25 ? 1.5 : -1.5;
        case 2:
            return std::fmod(t, 60.0) / 12.0;
        default:
            return 0.01 * ((row * 7919) % 13 - 6);
    }
}

struct TFixture {
    QTemporaryDir Dir;
    QString Path;
    std::unique_ptr<TRecording> Recording;
};

TFixture& Fixture() {
    static TFixture* fixture = [] {
        auto* f = new TFixture;
        f->Path = f->Dir.filePath("ten-minutes.csv");
        WriteRecording(f->Path, {"In 1", "In 2", "In 3", "In 4", "Out 1", "Out 2"}, Rows, Period,
                       Value);
        f->Recording = std::move(ReadRecording(f->Path).Recording);
        return f;
    }();
    return *fixture;
}

// The process's peak resident memory so far, from /proc/self/status.
int64_t PeakResidentBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLongLong() * 1024;
    return 0;
}

void BM_OpenRecording(benchmark::State& state) {
    TFixture& f = Fixture();
    int64_t held = 0;
    for (auto _ : state) {
        const TRecordingRead read = ReadRecording(f.Path);
        held = read.Recording ? read.Recording->Bytes() : 0;
        benchmark::DoNotOptimize(held);
    }
    state.counters["rows"] = Rows;
    state.counters["file_MB"] = QFileInfo(f.Path).size() / 1e6;
    state.counters["held_MB"] = held / 1e6;
    state.counters["held_per_sample_floats"] = double(held) / SampleFloatBytes;
}
BENCHMARK(BM_OpenRecording)->Unit(benchmark::kMillisecond)->Iterations(5);

// The view at 800 x 360 showing a span of the file: the whole ten minutes, a minute, ten seconds,
// a second and 50 ms (about 40 rows).
void BM_RedrawView(benchmark::State& state) {
    TFixture& f = Fixture();
    const double span = state.range(0) / 1000.0;
    const double start = std::max(0.0, 300.0 - span / 2);
    QImage image(800, 360, QImage::Format_RGB32);
    const TReviewMapping m =
        ReviewPainter::ViewMapping(*f.Recording, image.size(), start, start + span);
    for (auto _ : state) ReviewPainter::DrawView(image, *f.Recording, m);
    state.SetLabel(QStringLiteral("%1 s in view").arg(span).toStdString());
}
BENCHMARK(BM_RedrawView)
    ->Arg(599999)
    ->Arg(60000)
    ->Arg(10000)
    ->Arg(1000)
    ->Arg(50)
    ->Unit(benchmark::kMicrosecond);

void BM_RedrawOverview(benchmark::State& state) {
    TFixture& f = Fixture();
    QImage image(800, 60, QImage::Format_RGB32);
    for (auto _ : state) ReviewPainter::DrawOverview(image, *f.Recording, 100.0, 160.0);
}
BENCHMARK(BM_RedrawOverview)->Unit(benchmark::kMicrosecond);

// The "Measure" figures of all six channels over a span, taken a moment after the view moves.
void BM_MeasureView(benchmark::State& state) {
    TFixture& f = Fixture();
    const double span = state.range(0) / 1000.0;
    const TViewPart part(*f.Recording, 0.0, span);
    for (auto _ : state)
        for (int c = 0; c < Channels; ++c) benchmark::DoNotOptimize(part.Measure(c));
    state.SetLabel(QStringLiteral("%1 s in view").arg(span).toStdString());
}
BENCHMARK(BM_MeasureView)->Arg(599999)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The peak memory of one opening alone, before the benchmarks open the file again.
    const int64_t before = PeakResidentBytes();
    TFixture& f = Fixture();
    const int64_t after = PeakResidentBytes();
    std::printf(
        "recording held: %.1f MB = %.2f x the samples as floats (%.1f MB); "
        "peak resident growth writing and opening: %.1f MB\n",
        f.Recording->Bytes() / 1e6, double(f.Recording->Bytes()) / SampleFloatBytes,
        SampleFloatBytes / 1e6, (after - before) / 1e6);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
