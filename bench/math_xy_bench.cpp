// What the math channels and the XY display cost the live scope: the real main window on the
// simulated board at 250000 baud, rolling six traces at 50 ms/div (the line is the limit, 833
// frames a second), measured in turns: without the math channels; with M1 = In 1 - In 2 and
// M2 = In 1 x Out 1 displayed on the single screen (eight traces); and with both displayed and the
// XY display of In 1 against M1 with its trail shown in the single screen's place; the same
// seconds each. Prints each turn and, per case, the median of the program thread's CPU per second
// of stream, the ratio of the medians to the case without, and the packets lost.
//
//   xvfb-run -a -s "-screen 0 1600x1000x24" env QT_QPA_PLATFORM=xcb
//       build/bin/math_xy_bench [seconds per turn] [turns per case]
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/corvaneform.h"
#include "fullratewindow.h"
#include "link/devicelink.h"
#include "ostrel-sim/ostrelsimulator.h"
#include "scope/intake/analogintake.h"
#include "scope/livescope.h"
#include "scope/ui/mathdialog.h"
#include "streamingboard.h"
#include "windowdriver/windowdriver.h"

namespace {

struct Turn {
    double seconds = 0;
    double gui = 0;
    int64_t streamed = 0;
    int64_t handled = 0;
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

enum Case { csWithout = 0, csMath, csMathAndXY };
const char* const CaseNames[] = {"without", "M1, M2 on the single screen", "M1, M2 and XY"};

// M1 and M2 displayed or not, the XY display or the single screen, as a user sets them.
void UseCase(TCorvaneForm& form, Case c) {
    const bool on = c != csWithout;
    const bool xy = c == csMathAndXY;
    TMathDialog* dialog = form.findChild<TMathDialog*>("MathDialog");
    FindControl<QPushButton>(form, "VerticalMathButton")->click();
    dialog->OperationComboBox(0)->setCurrentIndex(moDifference);
    dialog->SourceAComboBox(0)->setCurrentIndex(0);
    dialog->SourceBComboBox(0)->setCurrentIndex(1);
    dialog->OperationComboBox(1)->setCurrentIndex(moProduct);
    dialog->SourceAComboBox(1)->setCurrentIndex(0);
    dialog->SourceBComboBox(1)->setCurrentIndex(4);
    dialog->Apply();
    dialog->accept();
    auto* channels = FindControl<QComboBox>(form, "VerticalChannelComboBox");
    auto* display = FindControl<QCheckBox>(form, "VerticalDisplayChannelCheckBox");
    for (const char* name : {"M1", "M2"}) {
        ChooseItem(channels, QString::fromLatin1(name));
        display->setChecked(on);
    }
    FindControl<QPushButton>(form, "GraphButton")->click();
    ClickRadio(form, "GraphTypeRadioGroup", xy ? QStringLiteral("XY") : QStringLiteral("Single"));
    ChooseItem(FindControl<QComboBox>(form, "GraphXComboBox"), QStringLiteral("In 1"));
    ChooseItem(FindControl<QComboBox>(form, "GraphYComboBox"), QStringLiteral("M1"));
    FindControl<QCheckBox>(form, "GraphTrailCheckBox")->setChecked(xy);
    FindControl<QPushButton>(form, "VerticalButton")->click();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    const int turns = argc > 2 ? std::max(1, atoi(argv[2])) : 3;

    StreamingBoard streaming;
    if (!streaming.Start()) return 2;
    BoardMeter* board = &streaming.Meter();
    TCorvaneForm form(streaming.folder.WindowSetup());
    form.show();
    if (!QTest::qWaitFor([&] { return form.Link().DeviceReady(); }, 15000)) return 3;
    std::printf("line: %d baud\n", streaming.sim.BaudRate());
    RollSixTracesAtFullRate(form);
    TLiveScope& scope = form.LiveScope();

    auto runTurn = [&] {
        Turn t;
        const int64_t accepted = scope.Intake().PacketsAccepted();
        const int64_t streamed = board->Streamed();
        const double gui = ThreadCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        FindControl<QPushButton>(form, "AcquisitionStartBtn")->click();
        QTest::qWait(seconds * 1000);
        FindControl<QPushButton>(form, "AcquisitionStopBtn")->click();
        t.seconds = wall.elapsed() / 1000.0;
        t.gui = ThreadCpuSeconds() - gui;
        // What was on the line when Stop went out arrives within a poll or two.
        if (!QTest::qWaitFor(
                [&] {
                    return scope.Intake().PacketsAccepted() - accepted ==
                           board->Streamed() - streamed;
                },
                3000))
            std::printf("the intake did not catch up within 3 s of Stop\n");
        t.streamed = board->Streamed() - streamed;
        t.handled = scope.Intake().PacketsAccepted() - accepted;
        return t;
    };

    std::vector<double> ms[3];
    int64_t lost = 0;
    for (int i = 0; i < turns; ++i)
        for (Case c : {csWithout, csMath, csMathAndXY}) {
            UseCase(form, c);
            QTest::qWait(300);
            const Turn t = runTurn();
            ms[c].push_back(t.gui * 1000 / t.seconds);
            lost += t.streamed - t.handled;
            std::printf("turn %d %-28s %8lld streamed %8lld handled  %6.1f ms CPU per s\n", i + 1,
                        CaseNames[c], static_cast<long long>(t.streamed),
                        static_cast<long long>(t.handled), ms[c].back());
        }
    const double base = Median(ms[csWithout]);
    for (Case c : {csWithout, csMath, csMathAndXY}) {
        const double m = Median(ms[c]);
        std::printf("median %-28s %6.1f ms CPU per s of stream (%.1f%% of one core), ratio %.3f\n",
                    CaseNames[c], m, m / 10, base > 0 ? m / base : 0.0);
    }
    std::printf("packets lost: %lld\n", static_cast<long long>(lost));
    form.close();
    return lost == 0 ? 0 : 1;
}
