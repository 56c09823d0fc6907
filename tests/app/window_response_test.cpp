// "View > Frequency Response..." on the simulated board: a short sweep of Out 1 wired back to
// In 1, read at the cursor and saved.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>

#include "response/frequencysweep.h"
#include "response/ui/frequencyresponsewindow.h"
#include "windowonboard.h"

// Runs a sweep from the response window's own controls, waits for it to end, then checks the
// measured points, the cursor's reading and the saved file against each other. The wire makes the
// response equal to the stimulus, so the expected gain is 20 * log10(1) = 0 dB. The sweep must
// finish before anything is read, since the cursor and the file both draw on its points.
TEST_F(WindowOnBoard, AFrequencyResponseSweepOfAWireReadsZeroDecibelsAndSaves) {
    Connect();
    form->menuBar()->findChild<QAction*>(QStringLiteral("MViewFrequencyResponse"))->trigger();
    TFrequencyResponseWindow& window = *form->FrequencyResponseWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* run = Find<QPushButton>(window, "RunBtn");
    EXPECT_TRUE(run->isEnabled()) << "a board is connected";

    // 20, 63 and 100 Hz of Out 1 on In 1, against the stimulus itself.
    Find<QDoubleSpinBox>(window, "StartEdit")->setValue(20.0);
    Find<QDoubleSpinBox>(window, "StopEdit")->setValue(100.0);
    // Two points per decade step by sqrt(10) = 3.162: 20, then 63.2; the next would be 200, past
    // the stop, so 100 closes the sweep as the third.
    Find<QSpinBox>(window, "PointsEdit")->setValue(2);
    Find<QComboBox>(window, "ReferenceComboBox")->setCurrentText(QStringLiteral("Stimulus"));
    Find<QCheckBox>(window, "ResponseIn1CheckBox")->setChecked(true);
    Find<QCheckBox>(window, "ResponseIn2CheckBox")->setChecked(false);
    run->click();
    EXPECT_FALSE(run->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Sweep().Running(); }, WaitLimitMs));
    EXPECT_TRUE(run->isEnabled());
    ASSERT_EQ(window.Sweep().Points().size(), 3u);
    EXPECT_EQ(window.ProgressLabel()->text(), QStringLiteral("3 points measured"));

    // The cursor over the middle of the plot reads the point nearest it.
    const TBodeScale scale(window.Picture().size(), 20.0, 100.0, window.Sweep().Points());
    // 60 Hz lies nearer to 63.2 than to 20 or 100, so the middle point is read.
    window.MoveCursor(QPoint(int(scale.X(60.0)), int(scale.GainPlot().center().y())));
    const QString reading = window.CursorLabel()->text();
    EXPECT_TRUE(reading.startsWith(QStringLiteral("63.")) && reading.contains("In 1: ") &&
                reading.contains(" dB, "))
        << reading.toStdString();
    const TResponseValue& middle = window.Sweep().Points()[1].Responses[0];
    ASSERT_TRUE(middle.Measured());
    EXPECT_NEAR(middle.GainDb, 0.0, 0.3);

    const QString file = dir.filePath(QStringLiteral("sweep.csv"));
    // Supplies the path directly, so saving needs no user to answer a dialog.
    window.SetFileChooser([&](const QString&) { return file; });
    Find<QPushButton>(window, "SaveBtn")->click();
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    EXPECT_TRUE(text.contains("Frequency (Hz), In 1 gain (dB), In 1 phase (deg)\r\n"))
        << text.toStdString();
    // Subtracting the "# " lines leaves the header and the data rows: 1 + 3 = 4.
    EXPECT_EQ(text.count("\r\n") - text.count("# "), 4) << "the header and three points";
    EXPECT_TRUE(errors.isEmpty());
}
