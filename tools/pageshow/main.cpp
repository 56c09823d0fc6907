// corvane-pageshow: the real main window against a simulated board inside the same process, set
// up to show one page at work, for the screenshots of the user's guide.
//
//   corvane-pageshow generator|packets|phasors|measure|cursors|spectrum|framerate|response|math|xy
//                    [maximized]
//                    [--free-area WxH] [--dark] [--save FILE.png]
//
// "generator": both generator outputs running (a sine on Ch 0, a triangle on Ch 1), the scope
// acquiring on two graphs. "packets": "Receive Enable" ticked, a few prepared and one hand-made
// packet sent; the replies, the board's clock and a few frames of its analog stream listed.
// "phasors": the "Square" preset with nine harmonics at a time step midway. "measure" and
// "cursors": the scope's "Measure" group on a live sine and square. "spectrum": a 2 Hz square of
// 5 V on Ch 0, acquired at 0.5 s/div, and the "Spectrum" window of "In 1" alone. "framerate": a
// 2 Hz sine measured at 0.1 s/div over the default 115200 baud, which carries fewer frames than
// that timebase asks, with the warning over the graphs. "response": the "Frequency Response"
// window sweeping the simulated board's RC low-pass from 1 to 100 Hz. The window then
// stays up until it is closed (or two minutes have passed). "maximized" gives the window the whole
// screen; "--free-area" places it as it opens on a screen whose free area (the screen without its
// desktop panels) is W x H, as on a laptop whose panel no private X server has; "--dark" draws the
// window in the Fusion style with the palette of a dark desktop theme (a private X server has no
// desktop theme to give it one); "--save" writes
// the window's picture to a file two seconds after the page is ready and ends the program.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "app/corvaneform.h"
#include "app/settings/windowplacement.h"
#include "link/devicelink.h"
#include "ostrel-sim/ostrelsimulator.h"
#include "response/frequencysweep.h"
#include "response/ui/frequencyresponsewindow.h"
#include "scope/ui/spectrumwindow.h"
#include "windowdriver/darkpalette.h"
#include "windowdriver/windowdriver.h"

namespace {

// One generator channel: waveform, frequency and amplitude, sent with Update and switched on.
void SetGenerator(QWidget& form, const QString& channel, const QString& function, const QString& hz,
                  const QString& volts) {
    ChooseItem(FindControl<QComboBox>(form, "FGChannelComboBox"), channel);
    QTest::qWait(100);  // the board's report of the channel comes back first
    ChooseItem(FindControl<QComboBox>(form, "FGFunctionComboBox"), function);
    FindControl<QLineEdit>(form, "FGFrequencyEdit")->setText(hz);
    FindControl<QLineEdit>(form, "FGAmplitudeEdit")->setText(volts);
    FindControl<QPushButton>(form, "FGUpdateBtn")->click();
    auto* start = FindControl<QPushButton>(form, "FGStartBtn");
    if (start->isEnabled()) start->click();
    QTest::qWait(100);
}

void ShowGenerator(TCorvaneForm& form) {
    SetGenerator(form, QStringLiteral("Ch 1"), QStringLiteral("Triangle"), QStringLiteral("1"),
                 QStringLiteral("3"));
    SetGenerator(form, QStringLiteral("Ch 0"), QStringLiteral("Sine"), QStringLiteral("2"),
                 QStringLiteral("5"));
    // Inputs on the top graph, outputs on the bottom one; In 2 and Out 2 shown as well.
    auto* channels = FindControl<QComboBox>(form, "VerticalChannelComboBox");
    auto* display = FindControl<QCheckBox>(form, "VerticalDisplayChannelCheckBox");
    for (const char* name : {"In 2", "Out 2"}) {
        ChooseItem(channels, QString::fromLatin1(name));
        display->setChecked(true);
    }
    ChooseItem(channels, QStringLiteral("In 1"));
    ChooseItem(FindControl<QComboBox>(form, "TimebaseTimePerDivComboBox"), QStringLiteral("0.2 s"));
    ClickRadio(form, "GraphTypeRadioGroup", QStringLiteral("Dual"));
    FindControl<QPushButton>(form, "AcquisitionStartBtn")->click();
}

// The "Measure" group on a live 2 Hz, 5 V sine (Out 1, wired back to In 1) and a 1 Hz, 3 V
// square (Out 2), triggered at 0.2 s/div: the measurements, or the four cursors on the sine's
// crests and troughs.
void ShowMeasure(TCorvaneForm& form, bool cursors) {
    SetGenerator(form, QStringLiteral("Ch 1"), QStringLiteral("Square"), QStringLiteral("1"),
                 QStringLiteral("3"));
    SetGenerator(form, QStringLiteral("Ch 0"), QStringLiteral("Sine"), QStringLiteral("2"),
                 QStringLiteral("5"));
    auto* channels = FindControl<QComboBox>(form, "VerticalChannelComboBox");
    ChooseItem(channels, QStringLiteral("Out 2"));
    FindControl<QCheckBox>(form, "VerticalDisplayChannelCheckBox")->setChecked(true);
    ChooseItem(channels, QStringLiteral("In 1"));
    ChooseItem(FindControl<QComboBox>(form, "TimebaseTimePerDivComboBox"), QStringLiteral("0.2 s"));
    FindControl<QPushButton>(form, "MeasureButton")->click();
    FindControl<QPushButton>(form, "AcquisitionStartBtn")->click();
    if (!cursors) return;
    FindControl<QTabWidget>(form, "MeasureTabs")->setCurrentIndex(1);
    ChooseItem(FindControl<QComboBox>(form, "CursorChannelComboBox"), QStringLiteral("Out 1"));
    // The trigger puts the rising zero crossing one division (0.2 s) from the left: crests at
    // 0.325 s and 0.825 s.
    const char* const values[][2] = {{"T1", "0.325"}, {"T2", "0.825"}, {"V1", "5"}, {"V2", "-5"}};
    for (const auto& [name, value] : values) {
        const QByteArray cursor(name);
        FindControl<QCheckBox>(form, ("Cursor" + cursor + "CheckBox").constData())->click();
        FindControl<QLineEdit>(form, ("Cursor" + cursor + "Edit").constData())
            ->setText(QString::fromLatin1(value));
    }
}

// M1 = In 1 - In 2 of a 2 Hz, 5 V sine (Out 1) and a 1 Hz, 3 V square (Out 2), both wired back,
// displayed with them, the "Values" group in front.
void ShowMath(TCorvaneForm& form) {
    SetGenerator(form, QStringLiteral("Ch 1"), QStringLiteral("Square"), QStringLiteral("1"),
                 QStringLiteral("3"));
    SetGenerator(form, QStringLiteral("Ch 0"), QStringLiteral("Sine"), QStringLiteral("2"),
                 QStringLiteral("5"));
    auto* channels = FindControl<QComboBox>(form, "VerticalChannelComboBox");
    auto* display = FindControl<QCheckBox>(form, "VerticalDisplayChannelCheckBox");
    for (const char* name : {"In 2", "M1"}) {
        ChooseItem(channels, QString::fromLatin1(name));
        display->setChecked(true);
    }
    ChooseItem(channels, QStringLiteral("Out 1"));
    display->setChecked(false);
    ChooseItem(FindControl<QComboBox>(form, "TimebaseTimePerDivComboBox"), QStringLiteral("0.2 s"));
    FindControl<QPushButton>(form, "ValuesButton")->click();
    FindControl<QPushButton>(form, "AcquisitionStartBtn")->click();
}

// A Lissajous figure: Out 1 (2 Hz, 4 V sine) against Out 2 (4 Hz, 3 V sine) in the XY display
// with its trail, the "Measure" group reading 1:2.
void ShowXY(TCorvaneForm& form) {
    SetGenerator(form, QStringLiteral("Ch 1"), QStringLiteral("Sine"), QStringLiteral("4"),
                 QStringLiteral("3"));
    SetGenerator(form, QStringLiteral("Ch 0"), QStringLiteral("Sine"), QStringLiteral("2"),
                 QStringLiteral("4"));
    FindControl<QPushButton>(form, "GraphButton")->click();
    ClickRadio(form, "GraphTypeRadioGroup", QStringLiteral("XY"));
    ChooseItem(FindControl<QComboBox>(form, "GraphXComboBox"), QStringLiteral("Out 1"));
    ChooseItem(FindControl<QComboBox>(form, "GraphYComboBox"), QStringLiteral("Out 2"));
    FindControl<QCheckBox>(form, "GraphTrailCheckBox")->setChecked(true);
    ClickRadio(form, "TriggerModeRadioGroup", QStringLiteral("Roll"));
    FindControl<QPushButton>(form, "MeasureButton")->click();
    FindControl<QPushButton>(form, "AcquisitionStartBtn")->click();
    QTest::qWait(5500);  // a whole screen since the start
}

// A 2 Hz, 5 V sine at 0.1 s/div: 500 frames a second asked, 384 carried by 115200 baud.
void ShowFrameRate(TCorvaneForm& form) {
    SetGenerator(form, QStringLiteral("Ch 0"), QStringLiteral("Sine"), QStringLiteral("2"),
                 QStringLiteral("5"));
    ChooseItem(FindControl<QComboBox>(form, "TimebaseTimePerDivComboBox"), QStringLiteral("0.1 s"));
    ClickRadio(form, "TriggerModeRadioGroup", QStringLiteral("Roll"));
    FindControl<QPushButton>(form, "MeasureButton")->click();
    FindControl<QPushButton>(form, "AcquisitionStartBtn")->click();
    QTest::qWait(3000);  // the count settles and the screen fills
}

void ShowPackets(TCorvaneForm& form, QTabWidget& pages) {
    // The list takes packets only while its page is in front and "Receive Enable" is ticked.
    pages.setCurrentIndex(TCorvaneForm::pgPackets);
    FindControl<QCheckBox>(form, "ReceiveEnableCheckBox")->setChecked(true);
    // A few prepared commands and their replies.
    auto* command = FindControl<QComboBox>(form, "AutoCommandBox");
    auto* send = FindControl<QPushButton>(form, "AutoSendBtn");
    for (const char* item : {"0x09  Special - Get version", "0x09  Special - Get serial number",
                             "0x09  Special - Get intervals", "0x09  Special - Get starts"}) {
        command->setCurrentIndex(command->findText(QString::fromLatin1(item)));
        send->click();
        QTest::qWait(200);
    }
    // A status request for generator channel 0 by hand, asking for an acknowledgement.
    auto* manual = FindControl<QComboBox>(form, "ManCommandBox");
    manual->setCurrentIndex(0x60);
    FindControl<QCheckBox>(form, "ManRequestAck")->setChecked(true);
    FindControl<QPushButton>(form, "ManSendBtn")->click();
    QTest::qWait(1200);  // the board's clock
    // A few frames of the analog stream (one every 0.4 s at 20 s/div). Stopping unticks "Receive
    // Enable", so the list holds still from then on.
    ChooseItem(FindControl<QComboBox>(form, "TimebaseTimePerDivComboBox"), QStringLiteral("20 s"));
    FindControl<QPushButton>(form, "AcquisitionStartBtn")->click();
    QTest::qWait(700);
    FindControl<QPushButton>(form, "AcquisitionStopBtn")->click();
}

void ShowPhasors(TCorvaneForm& form, QTabWidget& pages) {
    pages.setCurrentIndex(TCorvaneForm::pgPhasors);
    ChooseItem(FindControl<QComboBox>(form, "WaveformComboBox"), QStringLiteral("Square"));
    ChooseItem(FindControl<QComboBox>(form, "HighestHarmonicComboBox"), QStringLiteral("9"));
    FindControl<QCheckBox>(form, "TraceCheckBox")->setChecked(true);
    FindControl<QSlider>(form, "TimeTrackBar")->setValue(300);
}

void ShowSpectrum(TCorvaneForm& form) {
    SetGenerator(form, QStringLiteral("Ch 0"), QStringLiteral("Square"), QStringLiteral("2"),
                 QStringLiteral("5"));
    ClickRadio(form, "TriggerModeRadioGroup", QStringLiteral("Roll"));
    FindControl<QPushButton>(form, "AcquisitionStartBtn")->click();
    QTest::qWait(5500);  // a screenful at 0.5 s/div
    TSpectrumWindow& window = *form.SpectrumWindow();
    window.resize(640, 440);
    window.show();
    form.hide();
}

// "View > Frequency Response...", swept from 1 to 100 Hz on the simulated board's RC low-pass
// (10 kOhm, 1 uF between Out 1 and In 2; In 1 is Out 1 wired back, the reference), the cursor at
// the corner, 15.9 Hz, once it is done.
void ShowResponse(TCorvaneForm& form) {
    TFrequencyResponseWindow& window = *form.FrequencyResponseWindow();
    form.menuBar()->findChild<QAction*>(QStringLiteral("MViewFrequencyResponse"))->trigger();
    FindControl<QDoubleSpinBox>(window, "StartEdit")->setValue(1.0);
    FindControl<QDoubleSpinBox>(window, "StopEdit")->setValue(100.0);
    ChooseItem(FindControl<QComboBox>(window, "ReferenceComboBox"), QStringLiteral("In 1"));
    FindControl<QCheckBox>(window, "ResponseIn1CheckBox")->setChecked(false);
    FindControl<QCheckBox>(window, "ResponseIn2CheckBox")->setChecked(true);
    FindControl<QPushButton>(window, "RunBtn")->click();
    // The cursor where a mouse would rest over the corner once the sweep is done.
    QObject::connect(&window.Sweep(), &TFrequencySweep::finished, &window, [&window] {
        const TBodeScale scale(window.Picture().size(), 1.0, 100.0, window.Sweep().Points());
        window.MoveCursor(QPoint(int(scale.X(15.9)), int(scale.GainPlot().center().y())));
    });
    form.hide();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane Interface"));
    const QStringList args = QApplication::arguments().mid(1);
    const QString page = args.value(0);
    const bool maximized = args.contains(QStringLiteral("maximized"));
    const qsizetype saveAt = args.indexOf(QStringLiteral("--save"));
    const QString saveFile = saveAt >= 0 ? args.value(saveAt + 1) : QString();
    const qsizetype areaAt = args.indexOf(QStringLiteral("--free-area"));
    const QStringList area =
        areaAt >= 0 ? args.value(areaAt + 1).split(QLatin1Char('x')) : QStringList();
    const QSize freeArea = area.size() == 2 ? QSize(area[0].toInt(), area[1].toInt()) : QSize();
    if (args.contains(QStringLiteral("--dark"))) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(DarkDesktopPalette());
    }
    const QStringList pageNames = {"generator", "packets",   "phasors",  "measure", "cursors",
                                   "spectrum",  "framerate", "response", "math",    "xy"};
    if (!pageNames.contains(page) || (areaAt >= 0 && !freeArea.isValid())) {
        std::fprintf(
            stderr,
            "usage: corvane-pageshow generator|packets|phasors|measure|cursors|"
            "spectrum|framerate|response|math|xy [maximized] [--free-area WxH] [--dark] [--save "
            "FILE.png]\n");
        return 2;
    }

    // A private device map with only the simulated board in it, and a settings file of its own.
    QString error;
    SimulatedBoardFolder folder;
    SimulatorOptions options = folder.BoardOptions();
    if (page == "response") {
        Circuit lowPass;
        Circuit::Parse(QStringLiteral("lowpass:R=10k,C=1u"), &lowPass, &error);
        options.circuit = lowPass;
    }
    OstrelSimulator sim(options);
    if (!sim.Start(&error)) {
        std::fprintf(stderr, "corvane-pageshow: simulator: %s\n", qPrintable(error));
        return 2;
    }

    TCorvaneForm form(folder.WindowSetup());
    if (freeArea.isValid()) {
        const int menu = form.height() - form.centralWidget()->height();
        form.setGeometry(
            OpeningGeometry(form.DesignClientSize() + QSize(0, menu), form.minimumSize(),
                            QRect(form.screen()->availableGeometry().topLeft(), freeArea)));
    }
    if (maximized) {
        // Without a window manager nothing maximises the window; it takes the screen itself.
        form.setGeometry(form.screen()->availableGeometry());
        form.showMaximized();
    } else {
        form.show();
    }
    if (!QTest::qWaitFor([&] { return form.Link().DeviceReady(); }, 15000)) {
        std::fprintf(stderr, "corvane-pageshow: the window did not find the simulated board\n");
        return 3;
    }
    QTest::qWait(300);  // the board's announcement

    auto& pages = *FindControl<QTabWidget>(form, "PageControl");
    if (page == "generator") ShowGenerator(form);
    if (page == "packets") ShowPackets(form, pages);
    if (page == "phasors") ShowPhasors(form, pages);
    if (page == "measure" || page == "cursors") ShowMeasure(form, page == "cursors");
    if (page == "spectrum") ShowSpectrum(form);
    if (page == "framerate") ShowFrameRate(form);
    if (page == "response") ShowResponse(form);
    if (page == "math") ShowMath(form);
    if (page == "xy") ShowXY(form);
    std::printf("corvane-pageshow: %s page ready\n", qPrintable(page));
    std::fflush(stdout);

    if (!saveFile.isEmpty()) {
        QTest::qWait(2000);
        if (!form.grab().save(saveFile)) {
            std::fprintf(stderr, "corvane-pageshow: cannot write %s\n", qPrintable(saveFile));
            return 4;
        }
        std::printf("corvane-pageshow: saved %s\n", qPrintable(saveFile));
        return 0;
    }
    QTimer::singleShot(120000, &form, &QWidget::close);
    return app.exec();
}
