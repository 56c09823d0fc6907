// The phasor animation as a user sees it: from "&Play" to the end of the track without "Repeat",
// on the real "Phasors" page (offscreen unless a display is chosen). Reports the wall-clock time
// of each run, its ratio to the nominal 5.11 s (511 steps of 10 ms), and how many steps were
// drawn.
//
// Run: build/bin/phasors_play_bench [runs]

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "phasors/phasorcontroller.h"
#include "phasors/ui/phasorspage.h"

namespace {

constexpr double NominalSeconds = 5.11;

struct TRun {
    double Seconds = 0;
    int Redraws = 0;
};

// Rewinds the track, clicks Play and runs the event loop until the controller stops playing by
// itself, so "Repeat" has to be off. redraws is the counter that the status handler in main adds
// to.
TRun PlayTrack(TPhasorsPage& page, int& redraws) {
    page.findChild<QSlider*>(QStringLiteral("TimeTrackBar"))->setValue(0);
    // Reset after the rewind, so that status texts the rewind causes directly are not counted as
    // steps of this run.
    redraws = 0;
    QEventLoop loop;
    QTimer watch;
    watch.setInterval(1);
    // Playing() is polled every millisecond, which can add about 1 ms to a run, some 0.02% of 5.11
    // s.
    QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
        if (!page.Controller().Playing()) loop.quit();
    });
    QElapsedTimer clock;
    clock.start();
    page.findChild<QPushButton*>(QStringLiteral("PlayBtn"))->click();
    watch.start();
    loop.exec();
    return {clock.nsecsElapsed() / 1e9, redraws};
}

void Report(const char* name, const std::vector<TRun>& runs) {
    std::vector<double> ratios;
    for (size_t i = 0; i < runs.size(); ++i) {
        const double ratio = runs[i].Seconds / NominalSeconds;
        ratios.push_back(ratio);
        std::printf("%-34s run %zu: %.3f s, ratio %.4f, %d steps drawn\n", name, i + 1,
                    runs[i].Seconds, ratio, runs[i].Redraws);
    }
    // Needs at least one run. With an even count the upper of the two middle ratios is taken: of
    // four, the third.
    std::sort(ratios.begin(), ratios.end());
    std::printf("%-34s median ratio %.4f (aim < 1.05)\n", name, ratios[ratios.size() / 2]);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

    int redraws = 0;
    TPhasorsPage page;
    // Each text for panel 1 counts as one step drawn. The counter is declared before the page and
    // so outlives it.
    QObject::connect(&page, &TPhasorsPage::statusTextChanged,
                     [&redraws](int panel, const QString&) { redraws += panel == 1; });
    page.show();
    auto* waveform = page.findChild<QComboBox*>(QStringLiteral("WaveformComboBox"));
    waveform->setCurrentIndex(waveform->findText(QStringLiteral("Square")));
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so it
    // is emitted by hand.
    emit waveform->activated(waveform->currentIndex());
    page.findChild<QCheckBox*>(QStringLiteral("RepeatPlayCheckBox"))->setChecked(false);

    std::vector<TRun> plain;
    for (int i = 0; i < runs; ++i) plain.push_back(PlayTrack(page, redraws));
    Report("Square, options as at start", plain);

    // These boxes stay checked from here on, so the plain runs have to come first.
    for (const char* box :
         {"TraceCheckBox", "ConjugateCheckBox", "RotateComplexPlaneCheckBox", "SoundCheckBox"})
        page.findChild<QCheckBox*>(QString::fromLatin1(box))->setChecked(true);
    std::vector<TRun> heavy;
    for (int i = 0; i < runs; ++i) heavy.push_back(PlayTrack(page, redraws));
    Report("Square, trace, conjugates, sound", heavy);
    return 0;
}
