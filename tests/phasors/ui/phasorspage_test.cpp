/*
 * Drives the whole page as a user would, with keys, clicks and slider moves, and checks the grid
 * texts, the labels, the status texts and the images on the screen. Each test gets a freshly built
 * and shown page and looks up its widgets by object name. An input passes through the page to the
 * workbench and the drawing, so the tests compare what the widgets show with what those two hold.
 * Positions follow from the design size, a plane of 251 by 251 and a time plot of 512 by 251, both
 * 8 pixels from the top.
 */
#include "phasors/ui/phasorspage.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QTest>
#include <array>
#include <cmath>
#include <map>

#include "phasors/phasorcontroller.h"
#include "phasors/phasordrawing.h"
#include "phasors/phasorworkbench.h"
#include "support/localtexts.h"

namespace {

// Status texts are recorded only from the moment the page is fully built, so those sent by its
// constructor are missed. The page has to be on the screen before a test runs, because isVisible()
// is false for every child of a hidden window.
struct PageFixture : ::testing::Test {
    PageFixture() {
        QObject::connect(
            &page, &TPhasorsPage::statusTextChanged,
            [this](int panel, const QString& text) { status.emplace_back(panel, text); });
        page.show();
        if (!QTest::qWaitForWindowExposed(&page)) ADD_FAILURE() << "page not shown";
    }
    template <typename T>
    T* Find(const char* name) {
        // Both the type and the object name have to match, at any depth below the page. A miss is
        // recorded as a failure but does not stop the test, and the caller gets null.
        T* widget = page.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // The image as the page shows it on the screen.
    QImage Shown(const char* name) { return Find<QWidget>(name)->grab().toImage(); }
    // The grid's text as its view shows it: row r (1..26), column c.
    QString GridText(int col, int row) {
        // Row 1 belongs to harmonic 0, so harmonic h is in row h + 1. Column 1 holds the magnitude
        // and column 2 the angle: GridText(2, 4) is the angle of harmonic 3.
        QAbstractItemModel* model = Find<QTableView>("PhasorGrid")->model();
        return model->data(model->index(row - 1, col)).toString();
    }

    // Declared before `page` so that it is destroyed after it and the connected lambda never
    // writes to a dead vector.
    std::vector<std::pair<int, QString>> status;
    TPhasorsPage page;
};

}  // namespace

TEST_F(PageFixture, StartsWithCustomPhasorsAndItsControls) {
    auto* waveform = Find<QComboBox>("WaveformComboBox");
    auto* highest = Find<QComboBox>("HighestHarmonicComboBox");
    EXPECT_EQ(waveform->currentText(), QStringLiteral("Custom Phasors"));
    EXPECT_EQ(waveform->count(), 9);
    EXPECT_EQ(highest->currentText(), QStringLiteral("25"));
    // One entry for each highest harmonic from 0 to 25.
    EXPECT_EQ(highest->count(), 26);
    auto* trackBar = Find<QSlider>("TimeTrackBar");
    EXPECT_EQ(trackBar->maximum(), 511);
    EXPECT_EQ(trackBar->pageStep(), 51);
    EXPECT_EQ(trackBar->value(), 0);

    const std::pair<const char*, bool> boxes[] = {
        {"RealValueCheckBox", true}, {"RotateComplexPlaneCheckBox", false},
        {"TraceCheckBox", false},    {"ConjugateCheckBox", false},
        {"TimeGridCheckBox", true},  {"IdealWaveCheckBox", true}};
    for (const auto& [name, checked] : boxes)
        EXPECT_EQ(Find<QCheckBox>(name)->isChecked(), checked) << name;
    EXPECT_EQ(Find<QCheckBox>("RotateComplexPlaneCheckBox")->text(),
              QStringLiteral("&Rotate Complex Plane 90°"));

    // Labels are buddies of their lists; the images and the grid have accessible names.
    bool waveformBuddy = false;
    for (QLabel* label : page.findChildren<QLabel*>())
        waveformBuddy = waveformBuddy || (label->text() == QStringLiteral("Waveform:") &&
                                          label->buddy() == waveform);
    EXPECT_TRUE(waveformBuddy);
    EXPECT_EQ(Find<QWidget>("PhasorImage")->accessibleName(), QStringLiteral("PhasorImage"));
    EXPECT_EQ(Find<QWidget>("TimeImage")->geometry(), QRect(268, 8, 512, 251));
    EXPECT_EQ(Find<QWidget>("PhasorImage")->geometry(), QRect(8, 8, 251, 251));

    EXPECT_EQ(GridText(0, 0 + 1), QStringLiteral("0"));
    EXPECT_EQ(GridText(1, 1), Dec("0.0000"));
    EXPECT_EQ(GridText(1, 2), QStringLiteral("0.0"));
    EXPECT_EQ(Find<QSlider>("TimeTrackBar")->value(), 0);
    EXPECT_EQ(page.Controller().Position(), 0);
    EXPECT_TRUE(status.empty()) << "the step drawn while the page was built reaches no one";
}

TEST_F(PageFixture, ChoosingAPresetFillsTheGridAndDrawsIt) {
    auto* waveform = Find<QComboBox>("WaveformComboBox");
    // Key presses make the combo box emit `activated` as it does for a user; setCurrentIndex alone
    // would not.
    waveform->setFocus();
    QTest::keyClick(waveform, Qt::Key_Down);  // "Custom Time"
    QTest::keyClick(waveform, Qt::Key_Down);  // "Square"
    ASSERT_EQ(waveform->currentText(), QStringLiteral("Square"));
    // The square swings between -0.5 and 0.5, so harmonic 1 is 0.5 * 4 / pi = 0.6366. Harmonic 3
    // has the opposite sign, shown as an angle of 180, and the even harmonics are zero.
    EXPECT_EQ(GridText(1, 2), Dec("0.6366"));
    EXPECT_EQ(GridText(2, 4), Dec("180.0"));
    EXPECT_EQ(GridText(1, 3), Dec("0.0000"));

    Find<QSlider>("TimeTrackBar")->setValue(100);
    EXPECT_EQ(status.back(), std::make_pair(1, QStringLiteral("N: 100")));
    const QImage time = Shown("TimeImage");
    EXPECT_EQ(time.pixelColor(150, 188), QColor(Qt::black));  // ideal wave: -0.5 at step 150
    EXPECT_EQ(time.pixelColor(300, 62), QColor(Qt::black));   // 0.5 at step 300
    int greenColumns = 0;
    // The break leaves a column at its first green pixel, so this counts columns, not pixels: the
    // waveform has to cover nearly all of the first 101.
    for (int x = 0; x < time.width(); ++x)
        for (int y = 0; y < time.height(); ++y)
            if (time.pixelColor(x, y) == QColor(0, 128, 0)) {
                EXPECT_LE(x, 101);
                ++greenColumns;
                break;
            }
    EXPECT_GT(greenColumns, 90);
    // The widgets show the drawing's images; the chain of 26 phasors is on the plane.
    const QImage plane = Shown("PhasorImage").convertToFormat(QImage::Format_RGB32);
    // Images of different pixel formats never compare equal, so the grabbed one is converted
    // first.
    EXPECT_EQ(plane, page.Drawing().PhasorImage());
    EXPECT_EQ(time.convertToFormat(QImage::Format_RGB32), page.Drawing().TimeImage());
    int fuchsia = 0;
    for (int x = 0; x < plane.width(); ++x)
        for (int y = 0; y < plane.height(); ++y)
            fuchsia += plane.pixelColor(x, y) == QColor(255, 0, 255);
    EXPECT_GT(fuchsia, 100);
}

TEST_F(PageFixture, OptionsRedrawTheImages) {
    auto* rotate = Find<QCheckBox>("RotateComplexPlaneCheckBox");
    rotate->click();
    EXPECT_FALSE(Find<QLabel>("Re0Label")->isVisible());
    EXPECT_TRUE(Find<QLabel>("Re90Label")->isVisible());
    // Three pixels in from the left edge of the plane, 8 + 3 = 11, and three below its centre row,
    // 8 + 125 + 3 = 136.
    EXPECT_EQ(Find<QLabel>("Im90Label")->pos(), QPoint(11, 136));
    rotate->click();
    EXPECT_TRUE(Find<QLabel>("Im0Label")->isVisible());
    EXPECT_FALSE(Find<QLabel>("Im90Label")->isVisible());

    // "Grid On" takes effect at the next redraw.
    Find<QCheckBox>("TimeGridCheckBox")->click();
    EXPECT_EQ(Shown("TimeImage").pixelColor(51, 10), QColor(128, 128, 128));
    // Column 51 is the grid line at a tenth of the width, 51.2 rounded down, and row 10 is far
    // from the zero wave on row 125. Moving the slider forces the redraw that removes the line.
    Find<QSlider>("TimeTrackBar")->setValue(5);
    EXPECT_EQ(Shown("TimeImage").pixelColor(51, 10), QColor(192, 192, 192));

    // Conjugate phasors: the grid keeps its texts, the records hold half.
    auto* waveform = Find<QComboBox>("WaveformComboBox");
    waveform->setFocus();
    for (int i = 0; i < 6; ++i) QTest::keyClick(waveform, Qt::Key_Down);  // "Sawtooth"
    ASSERT_EQ(waveform->currentText(), QStringLiteral("Sawtooth"));
    Find<QCheckBox>("ConjugateCheckBox")->click();
    EXPECT_EQ(GridText(1, 2), Dec("0.4775"));
    // The tolerance is tight enough to tell 0.4775 from the unrounded 1.5 / pi = 0.477465, so the
    // record has to hold half of the rounded value. The sawtooth's phasor is purely imaginary, so
    // its whole magnitude is in Im.
    EXPECT_NEAR(std::abs(page.Workbench().Phasor(1).Im), 0.4775 / 2, 1e-12);
}

TEST_F(PageFixture, ImagesAreDrawnAtTheSizeTheyAreShown) {
    // Twice the design size, as a layout may give it; the plane's space is wider than tall.
    page.resize(1600, 800);
    auto* planeView = Find<QWidget>("PhasorImage");
    auto* timeView = Find<QWidget>("TimeImage");
    // The plane stays square and takes the shorter side, 502, which leaves 38 unused columns at
    // the right.
    planeView->resize(540, 502);
    timeView->setGeometry(560, 8, 1024, 502);
    ASSERT_EQ(page.Drawing().PhasorImage().size(), QSize(502, 502));
    ASSERT_EQ(page.Drawing().TimeImage().size(), QSize(1024, 502));

    // The views show the images as drawn, the plane at the left of its space.
    const QImage plane = Shown("PhasorImage").convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(plane.copy(0, 0, 502, 502), page.Drawing().PhasorImage());
    // Column 520 is in that unused strip, where the page's background shows.
    EXPECT_EQ(plane.pixelColor(520, 100), planeView->palette().window().color());
    EXPECT_EQ(Shown("TimeImage").convertToFormat(QImage::Format_RGB32), page.Drawing().TimeImage());
    EXPECT_EQ(Shown("TimeImage").pixelColor(102, 10), QColor(128, 128, 128));  // grid, 0.1 s
    EXPECT_EQ(Shown("TimeImage").pixelColor(51, 10), QColor(192, 192, 192));

    // The labels stay where they belong on the images.
    EXPECT_EQ(Find<QLabel>("Re0Label")->pos(), QPoint(8 + 502 - 17, 8 + 250 + 3));
    EXPECT_EQ(Find<QLabel>("Im0Label")->pos(), QPoint(8 + 250 + 3, 11));
    EXPECT_EQ(Find<QLabel>("Im90Label")->pos(), QPoint(11, 8 + 250 + 3));
    EXPECT_EQ(Find<QLabel>("PhasorHelpLabel")->pos(), QPoint(12, 8 + 502 - 19));
    EXPECT_EQ(Find<QLabel>("TimeHelpLabel")->pos(), QPoint(564, 8 + 502 - 19));

    // The pointer in image pixels: column 601 of the time plot is step 300; a click 100 pixels
    // right of the plane's centre places 100 / 250.5 as harmonic 1.
    QTest::mouseMove(timeView, {601, 250});
    // A step is two columns wide, so (601 - 1) / 2 = 300, and row 250 is the zero line. Pointer
    // coordinates go to panel 2, the step number to panel 1.
    EXPECT_EQ(status.back(), std::make_pair(2, "Coord: 300 : " + Dec("0.0000")));
    QTest::mouseClick(planeView, Qt::LeftButton, {}, {350, 250});
    // 100 / 250.5 = 0.3992, while a divisor of 250 would give 0.4000. The click is on the centre
    // row, so the magnitude comes from the horizontal distance alone.
    EXPECT_EQ(GridText(1, 2), Dec("0.3992"));
}

TEST_F(PageFixture, AMeasuredWaveSaysHowItWasScaledUntilAPresetOrClear) {
    auto* scale = Find<QLabel>("MeasuredScaleLabel");
    EXPECT_FALSE(scale->isVisible());
    // Remembers where every other widget is, to show later that the label's appearance moves none
    // of them.
    std::map<QWidget*, QRect> before;
    for (QWidget* w : page.findChildren<QWidget*>())
        if (w != scale) before[w] = w->geometry();

    // A measured 5 V sine, scaled to 1.
    std::array<std::pair<double, double>, 26> phasors{};
    // The index is the harmonic and the pair is magnitude and angle in degrees; a cosine at -90 is
    // a sine. The magnitudes come in already scaled: the grid shows 1.0000, and the 4.996 appears
    // in the label, rounded to 5.00.
    phasors[1] = {1.0, -90.0};
    page.LoadMeasuredPhasors(phasors, 4.996);
    EXPECT_EQ(Find<QComboBox>("WaveformComboBox")->currentText(), QStringLiteral("Custom Phasors"));
    EXPECT_EQ(GridText(1, 2), Dec("1.0000"));
    ASSERT_TRUE(scale->isVisible());
    EXPECT_EQ(scale->text(), "scaled by 1 / " + Dec("5.00") + " V");
    // Under the buttons, whole, and nothing else has moved.
    EXPECT_GT(scale->geometry().top(), Find<QWidget>("ClearBtn")->geometry().bottom());
    EXPECT_TRUE(page.rect().contains(scale->geometry()));
    // Measured with a longer number than the one shown, so that a scale of two digits before the
    // point is not cut off either.
    EXPECT_GE(scale->width(),
              scale->fontMetrics().horizontalAdvance("scaled by 1 / " + Dec("12.34") + " V"));
    for (const auto& [widget, geometry] : before)
        EXPECT_EQ(widget->geometry(), geometry) << qPrintable(widget->objectName());

    // setCurrentIndex does not emit `activated`, the signal of a user's choice, so it is emitted
    // by hand.
    const auto choose = [this](int index) {
        auto* waveform = Find<QComboBox>("WaveformComboBox");
        waveform->setCurrentIndex(index);
        emit waveform->activated(index);
    };
    choose(2);  // "Square"
    EXPECT_FALSE(scale->isVisible());
    // Loading again has to bring the label back after a preset has hidden it. 12.3449 is cut to
    // two decimals by rounding, giving 12.34.
    page.LoadMeasuredPhasors(phasors, 12.3449);
    EXPECT_EQ(scale->text(), "scaled by 1 / " + Dec("12.34") + " V");
    EXPECT_TRUE(scale->isVisible());
    Find<QPushButton>("ClearBtn")->click();
    EXPECT_FALSE(scale->isVisible());
    page.LoadMeasuredPhasors(phasors, 2.0);
    // Loading has already set the list to "Custom Phasors", so the index does not change here; the
    // label has to go on `activated` alone.
    choose(0);  // "Custom Phasors" again
    EXPECT_FALSE(scale->isVisible());
}
