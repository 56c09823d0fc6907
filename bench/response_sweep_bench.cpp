// The frequency sweep's time against the time the physics needs: the headless engine sweeps the
// simulated board's RC low-pass (10 kOhm, 1 uF between Out 1 and In 2; In 1 the reference) from
// 0.1 to 100 Hz at 10 points a decade, 1 settling and 3 measured periods a point. The bound is
// SweepSeconds of the sweep's plans: the settling and measured frames of every point plus one
// poll of the link (100 ms) a point. Prints the plan's bound before the run, then the wall time,
// the ratio and the largest gain and phase errors against 1/(1 + j f/f0).
//
//   build/bin/response_sweep_bench [start Hz] [stop Hz] [points a decade]
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "board/packetdispatcher.h"
#include "board/packetrouter.h"
#include "link/devicelink.h"
#include "ostrel-sim/circuit.h"
#include "ostrel-sim/ostrelsimulator.h"
#include "response/frequencysweep.h"
#include "response/sweepplan.h"
#include "response/sweepsettings.h"
#include "scope/livescope.h"
#include "support/devicemapfixture.h"
#include "support/rununtil.h"

namespace {

constexpr int ScopePage = 0;

double LoadAverage() {
    double load = -1.0;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1) load = -1.0;
        std::fclose(f);
    }
    return load;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    TSweepSettings settings;
    settings.Amplitude = 4.0;
    settings.ReferenceChannel = 0;    // In 1: Out 1 wired back
    settings.ResponseChannels = {1};  // In 2: the circuit's output
    settings.StartHz = argc > 1 ? std::atof(argv[1]) : 0.1;
    settings.StopHz = argc > 2 ? std::atof(argv[2]) : 100.0;
    settings.PointsPerDecade = argc > 3 ? std::atoi(argv[3]) : 10;
    settings.SettlingPeriods = 1;
    settings.MeasuredPeriods = 3;

    DeviceMapFixture fixture;
    SimulatorOptions options;
    options.runtimeFolder = fixture.RuntimeFolder();
    Circuit circuit;
    QString error;
    if (!Circuit::Parse(QStringLiteral("lowpass:R=10k,C=1u"), &circuit, &error)) return 1;
    options.circuit = circuit;
    OstrelSimulator sim(options);
    if (!sim.Start(&error)) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(error));
        return 1;
    }
    TPacketRouter router;
    TDeviceLink link(fixture.MakeMap());
    QObject::connect(&link, &TDeviceLink::received, &router, &TPacketRouter::Route);
    TPacketDispatcher dispatcher(link, router, link.Sender());
    TLiveScope scope(link.Sender(), nullptr);
    scope.Attach(router, ScopePage);
    QObject::connect(&dispatcher, &TPacketDispatcher::acquisitionReported, &scope.Acquisition(),
                     &TAcquisitionState::SetAcquiring);
    TFrequencySweep sweep(link.Sender(), scope, [&link] { return link.BaudRate(); });
    QObject::connect(&link, &TDeviceLink::stateChanged, &sweep, &TFrequencySweep::LinkStateChanged);
    bool finished = false;
    QString message;
    QObject::connect(&sweep, &TFrequencySweep::finished, [&](const QString& text) {
        finished = true;
        message = text;
    });
    link.Start();
    if (!RunUntil([&link] { return link.DeviceReady(); }, 10000)) {
        std::fprintf(stderr, "no board\n");
        return 1;
    }

    const std::vector<TPointPlan> plans = PlanSweep(settings, link.BaudRate());
    const double bound = SweepSeconds(plans);
    std::printf("%.3g-%.3g Hz, %d a decade: %zu points at %d baud, bound %.2f s; load %.2f\n",
                settings.StartHz, settings.StopHz, settings.PointsPerDecade, plans.size(),
                link.BaudRate(), bound, LoadAverage());
    std::fflush(stdout);

    QElapsedTimer elapsed;
    elapsed.start();
    if (!sweep.Run(settings)) return 1;
    if (!RunUntil([&finished] { return finished; }, static_cast<int>(bound * 2000) + 10000)) {
        std::fprintf(stderr, "the sweep did not end\n");
        return 1;
    }
    const double seconds = elapsed.elapsed() / 1000.0;
    if (!message.isEmpty()) {
        std::fprintf(stderr, "sweep ended: %s\n", qPrintable(message));
        return 1;
    }

    const double cornerHz = 1.0 / (2.0 * M_PI * circuit.resistanceOhms * circuit.capacitanceFarads);
    double worstGain = 0.0;
    double worstPhase = 0.0;
    for (const TSweepPoint& point : sweep.Points()) {
        const TResponseValue& value = point.Responses[0];
        const std::complex<double> h =
            1.0 / std::complex<double>(1.0, point.FrequencyHz / cornerHz);
        worstGain = std::max(worstGain, std::abs(value.GainDb - 20.0 * std::log10(std::abs(h))));
        worstPhase =
            std::max(worstPhase, std::abs(value.PhaseDegrees - std::arg(h) * 180.0 / M_PI));
    }
    std::printf("measured %.2f s, bound %.2f s: ratio %.3f (target <= 1.10); load %.2f\n", seconds,
                bound, seconds / bound, LoadAverage());
    std::printf("%zu points, largest errors %.3f dB, %.2f degrees\n", sweep.Points().size(),
                worstGain, worstPhase);
    return 0;
}
