// Placing phasors and drawing a period with the mouse, and editing phasors in the table, on the
// "Phasors" page.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QWindow>
#include <cmath>

#include "support/localtexts.h"
#include "pagefixture.h"
#include "phasors/phasordrawing.h"
#include "phasors/phasortexts.h"
#include "phasors/phasorworkbench.h"

namespace {

using InputTest = PhasorsPageFixture;

// Length alone, for checks where the split into real and imaginary parts does not matter.
double Magnitude(const TPhasor& p) { return std::hypot(p.Re, p.Im); }

}  // namespace

// A plain TEST that builds its own harness, because each case needs a fresh page and a fixture
// would give one page for the whole loop.
TEST(PhasorPlacement, FirstClickEntersHarmonicOneInEveryView) {
    struct Case {
        const char* name;
        bool rotated;
        bool conjugate;
        QPoint click;
        const char* gridMagnitude;
    };
    // Each click is 50 pixels from the centre (125, 125), and 50 / 125 = 0.4. In the rotated view
    // the real axis points up, so a click above the centre is real and positive. With conjugates
    // the grid shows the pair's sum, 0.8.
    const Case cases[] = {
        {"normal view", false, false, {175, 125}, "0.4000"},
        {"rotated view, straight above the centre", true, false, {125, 75}, "0.4000"},
        {"conjugate phasors", false, true, {175, 125}, "0.8000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPageHarness f;
        // The options are set before the click so that the placement itself goes through them.
        if (c.rotated) f.Find<QCheckBox>("RotateComplexPlaneCheckBox")->click();
        if (c.conjugate) f.Find<QCheckBox>("ConjugateCheckBox")->click();
        QTest::mouseClick(f.Find<QWidget>("PhasorImage"), Qt::LeftButton, {}, c.click);

        EXPECT_EQ(f.GridText(1, 1), Dec("0.0000"));  // harmonic 0 stays 0
        EXPECT_EQ(f.GridText(1, 2), Dec(c.gridMagnitude));
        EXPECT_EQ(f.GridText(2, 2), Dec("0.0"));
        const TPhasor& h1 = f.page.Workbench().Phasor(1);
        // The record is 0.4 in all three cases; only the grid's text doubles for a conjugate pair.
        EXPECT_NEAR(h1.Re, 0.4, 1e-12);
        EXPECT_NEAR(h1.Im, 0.0, 1e-12);
        // The current harmonic is the one the next click will enter, while the chain ends at the
        // last one entered.
        EXPECT_EQ(f.page.Workbench().CurrentHarmonic(), 2);
        EXPECT_EQ(f.page.Workbench().ChainEnd(), 1);
        EXPECT_EQ(f.page.Controller().InputMode(), 1);
        // The tip of the chain is drawn where the user clicked.
        EXPECT_EQ(f.page.Drawing().PlanePoint(h1.TipRe, h1.TipIm), c.click);
        // The ideal wave is the waveform of the placed phasor (with its conjugate: twice it).
        const double amplitude = c.conjugate ? 0.8 : 0.4;
        EXPECT_NEAR(f.page.Workbench().IdealWave()[0], amplitude, 1e-9);
        // Sample 384 is half a period into the second period, where the cosine is at its minimum,
        // so this also checks that the wave repeats after 256 samples.
        EXPECT_NEAR(f.page.Workbench().IdealWave()[256 + 128], -amplitude, 1e-9);
    }
}

TEST_F(InputTest, ClicksChainUpToTheHighestHarmonic) {
    Choose("HighestHarmonicComboBox", "3");
    QWidget* plane = Find<QWidget>("PhasorImage");
    const QPoint clicks[] = {{175, 125}, {175, 75}, {125, 75}, {100, 100}};
    for (const QPoint& click : clicks) QTest::mouseClick(plane, Qt::LeftButton, {}, click);
    // Each phasor runs from the previous tip to the click: (0.4, 0), (0, 0.4), (-0.4, 0).
    EXPECT_EQ(GridText(1, 2), Dec("0.4000"));
    EXPECT_EQ(GridText(2, 2), Dec("0.0"));
    EXPECT_EQ(GridText(1, 3), Dec("0.4000"));
    EXPECT_EQ(GridText(2, 3), Dec("90.0"));
    EXPECT_EQ(GridText(1, 4), Dec("0.4000"));
    EXPECT_EQ(GridText(2, 4), Dec("180.0"));
    // The fourth click does nothing.
    EXPECT_EQ(GridText(1, 5), QStringLiteral("0.0"));
    // The current harmonic has moved one past the highest allowed, 3, and this is what leaves the
    // fourth click without a phasor to enter.
    EXPECT_EQ(page.Workbench().CurrentHarmonic(), 4);
    EXPECT_EQ(page.Workbench().Phasor(4).Re, 0.0);

    // Clear starts again at harmonic 1.
    Find<QPushButton>("ClearBtn")->click();
    EXPECT_EQ(GridText(1, 2), QStringLiteral("0.0"));
    // 75 / 125 = 0.6 holds only if the chain starts at the centre again. From the old tip at (0,
    // 0.4) the same click would give about 0.72.
    QTest::mouseClick(plane, Qt::LeftButton, {}, {200, 125});
    EXPECT_EQ(GridText(1, 2), Dec("0.6000"));
}

TEST_F(InputTest, PointerCoordinatesInStatusPanelTwo) {
    // The top right corner is (1, 1): pixel rows grow downwards, but the imaginary part grows
    // upwards.
    QTest::mouseMove(Find<QWidget>("PhasorImage"), {250, 0});
    EXPECT_EQ(status[2], "Coord: " + Dec("1.0000") + " : " + Dec("1.0000"));
    // Over the time plot the first number is the step, which is the column at this size, and the
    // second is the value, 0 at the middle row 125.
    QTest::mouseMove(Find<QWidget>("TimeImage"), {300, 125});
    EXPECT_EQ(status[2], "Coord: 300 : " + Dec("0.0000"));
}

TEST_F(InputTest, DrawingAPeriodWritesItsSamplesAndAnalysesIt) {
    Choose("WaveformComboBox", "Custom Time");
    EXPECT_EQ(page.Controller().InputMode(), 2);
    EXPECT_TRUE(Find<QLabel>("TimeHelpLabel")->isVisible());
    EXPECT_FALSE(Find<QLabel>("PhasorHelpLabel")->isVisible());
    // Presses on the plane do nothing here.
    QTest::mouseClick(Find<QWidget>("PhasorImage"), Qt::LeftButton, {}, {175, 125});
    EXPECT_EQ(GridText(1, 2), QStringLiteral("0.0"));

    // A reference, so each later check sees the wave as it is at that moment.
    const auto& ideal = page.Workbench().IdealWave();
    // Row 50 means (125 - 50) / 125 = 0.6. Column 300 belongs to the second period and is sample
    // 300 - 256 = 44; the move to 310 fills every sample up to 54, and both periods receive the
    // same values.
    Mouse("TimeImage", QEvent::MouseButtonPress, {300, 50});
    EXPECT_TRUE(page.Controller().DrawingWave());
    Mouse("TimeImage", QEvent::MouseMove, {310, 50});
    for (int i = 0; i < 256; ++i) {
        const bool drawn = i >= 44 && i <= 54;
        EXPECT_EQ(ideal[i], drawn ? 0.6 : 0.0) << "sample " << i;
        EXPECT_EQ(ideal[256 + i], ideal[i]) << "sample " << 256 + i;
    }
    // The drawing shows at once: the ideal wave's black line at value 0.6 (row 50).
    EXPECT_EQ(page.Drawing().TimeImage().pixelColor(305, 50), QColor(Qt::black));

    // Beyond the plot's edges with the button held nothing is written for those positions.
    Mouse("TimeImage", QEvent::MouseMove, {600, 20});  // writes steps 310..511 only
    // This one must be a copy: compared with the reference itself, the wave would always be equal.
    const auto snapshot = ideal;
    Mouse("TimeImage", QEvent::MouseMove, {700, 20});
    EXPECT_EQ(ideal, snapshot);
    Mouse("TimeImage", QEvent::MouseButtonRelease, {700, 20});
    EXPECT_FALSE(page.Controller().DrawingWave());
    // A stroke that begins left of the plot and stays there must not be pulled in to column 0.
    Mouse("TimeImage", QEvent::MouseButtonPress, {-50, 20});
    Mouse("TimeImage", QEvent::MouseMove, {-20, 20});
    EXPECT_EQ(ideal, snapshot);
    Mouse("TimeImage", QEvent::MouseButtonRelease, {-20, 20});

    // The release analyses the period: harmonic 0 is its mean.
    double mean = 0;
    for (int i = 0; i < 256; ++i) mean += ideal[i];
    mean /= 256;
    // Guards the next check, which would say little if the mean were zero.
    EXPECT_GT(mean, 0.1);
    EXPECT_EQ(GridText(1, 1), MagnitudeText(mean));
    EXPECT_EQ(GridText(2, 1), Dec("0.0"));
    // The analysis fills harmonics 0 to 25, so the current one is past the end.
    EXPECT_EQ(page.Workbench().CurrentHarmonic(), 26);
}

TEST_F(InputTest, SelectingARowOnlyFillsTheEditsUpdateCommitsThem) {
    QWidget* plane = Find<QWidget>("PhasorImage");
    // Gives the chain a tip at (0.4, 0), which the last click of this test starts from.
    QTest::mouseClick(plane, Qt::LeftButton, {}, {175, 125});  // harmonic 1: (0.4, 0)

    auto* editorBtn = Find<QPushButton>("EditPhasorsBtn");
    editorBtn->click();
    EXPECT_EQ(editorBtn->text(), QStringLiteral("Hide &Editor"));
    EXPECT_TRUE(Find<QWidget>("PhasorEditPanel")->isVisible());
    auto* harmonic = Find<QLineEdit>("HarmonicEdit");
    auto* magnitude = Find<QLineEdit>("MagnitudeEdit");
    auto* angle = Find<QLineEdit>("AngleEdit");
    EXPECT_FALSE(harmonic->isEnabled());
    EXPECT_EQ(harmonic->text(), QStringLiteral("0"));  // the editor opens on harmonic 0

    // Select the row of harmonic 5 with the mouse.
    auto* grid = Find<QTableView>("PhasorGrid");
    // Model rows count from 0, so model row 5 is harmonic 5, the row that GridText calls 6.
    const QModelIndex row5 = grid->model()->index(5, 1);
    // visualRect() is relative to the viewport, so a row scrolled out of sight would put the click
    // outside it. The click goes to the viewport because that is the widget an item view takes
    // mouse events on.
    grid->scrollTo(row5);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(row5).center());
    EXPECT_EQ(harmonic->text(), QStringLiteral("5"));
    EXPECT_EQ(magnitude->text(), QStringLiteral("0.0"));
    EXPECT_EQ(angle->text(), QStringLiteral("0.0"));

    // Selecting the old text first makes the typed characters replace it instead of being added to
    // it.
    magnitude->selectAll();
    QTest::keyClicks(magnitude, Dec("0.25"));
    angle->selectAll();
    QTest::keyClicks(angle, QStringLiteral("45"));
    EXPECT_EQ(GridText(1, 6), QStringLiteral("0.0"));  // nothing changes before "Update"
    EXPECT_EQ(page.Workbench().Phasor(5).Re, 0.0);

    QTest::mouseClick(Find<QPushButton>("PhasorUpdateBtn"), Qt::LeftButton);
    EXPECT_EQ(GridText(1, 6), Dec("0.2500"));
    EXPECT_EQ(GridText(2, 6), Dec("45.0"));
    EXPECT_NEAR(Magnitude(page.Workbench().Phasor(5)), 0.25, 1e-12);

    // The next click enters harmonic 5 again, from the tip of the previous click's phasor.
    editorBtn->click();
    EXPECT_EQ(editorBtn->text(), QStringLiteral("Show &Editor"));
    // 0.6 - 0.4 = 0.2 shows that "Update" did not move the point the next phasor starts from. From
    // the tip of the edited phasor, near (0.577, 0.177), the magnitude would be about 0.178. The
    // click also overwrites the edited 0.25 at 45 degrees.
    QTest::mouseClick(plane, Qt::LeftButton, {}, {200, 125});  // (0.6, 0)
    EXPECT_EQ(GridText(1, 6), Dec("0.2000"));
    EXPECT_EQ(GridText(2, 6), Dec("0.0"));
    EXPECT_EQ(page.Workbench().CurrentHarmonic(), 6);
}

TEST_F(InputTest, AMagnitudeThatIsNotANumberStoresNothing) {
    Find<QPushButton>("EditPhasorsBtn")->click();
    auto* magnitude = Find<QLineEdit>("MagnitudeEdit");
    magnitude->selectAll();
    QTest::keyClicks(magnitude, QStringLiteral("abc"));
    // The editor opens on harmonic 0, so that is the record "Update" would change; the copy keeps
    // its value from before.
    const TPhasor before = page.Workbench().Phasor(0);
    QTest::mouseClick(Find<QPushButton>("PhasorUpdateBtn"), Qt::LeftButton);
    // The harness collects error messages in a list instead of showing boxes, so the test can
    // compare the exact text and see that there was just one.
    EXPECT_EQ(errors, QStringList{"'abc' is not a valid floating point value"});
    EXPECT_EQ(GridText(1, 1), Dec("0.0000"));
    EXPECT_EQ(page.Workbench().Phasor(0).Re, before.Re);
    EXPECT_EQ(page.Workbench().Phasor(0).Im, before.Im);
}

TEST_F(InputTest, ConjugateToggleKeepsTextsAndWaveform) {
    Choose("WaveformComboBox", "Sawtooth");
    Find<QSlider>("TimeTrackBar")->setValue(300);
    auto texts = [this] {
        QStringList all;
        for (int row = 1; row <= 26; ++row) all << GridText(1, row) << GridText(2, row);
        return all;
    };
    const QStringList before = texts();
    const auto wave = page.Workbench().TimeValues();
    auto* conjugate = Find<QCheckBox>("ConjugateCheckBox");
    // The first click turns conjugates on and the second turns them off, so both directions are
    // checked against the same starting texts and wave.
    for (int click = 0; click < 2; ++click) {
        conjugate->click();
        EXPECT_EQ(texts(), before);
        // Compared up to step 300, where the track bar stands. A tolerance is needed because the
        // two modes reach the same sum by different arithmetic.
        for (int i = 0; i <= 300; ++i)
            ASSERT_NEAR(page.Workbench().TimeValues()[i], wave[i], 1e-12) << i;
    }
    // After the second click the record is whole again, not the half it holds while conjugates are
    // on.
    EXPECT_NEAR(page.Workbench().Phasor(1).Im, -0.4775, 1e-12);
}

TEST_F(InputTest, LoweringAndRaisingTheHighestHarmonicRestoresTheWaveform) {
    Choose("WaveformComboBox", "Square");
    Find<QSlider>("TimeTrackBar")->setValue(300);
    const auto wave = page.Workbench().TimeValues();
    const QImage image = page.Drawing().TimeImage();
    Choose("HighestHarmonicComboBox", "5");
    // Shows that the lower limit did change the curve, without which the equality below would
    // prove nothing.
    EXPECT_NE(page.Workbench().TimeValues(), wave);
    Choose("HighestHarmonicComboBox", "25");
    // Exact equality: harmonics 6 to 25 were left out of the sum but kept, so raising the limit
    // repeats the same calculation.
    EXPECT_EQ(page.Workbench().TimeValues(), wave);
    EXPECT_EQ(page.Drawing().TimeImage(), image);
}

TEST_F(InputTest, ClearWithAPresetStopsAndRewindsButKeepsItsPhasors) {
    Choose("WaveformComboBox", "Square");
    // A position other than 0, so that the rewind can be seen.
    Find<QSlider>("TimeTrackBar")->setValue(100);
    Find<QPushButton>("PlayBtn")->click();
    Find<QPushButton>("ClearBtn")->click();
    EXPECT_FALSE(page.Controller().Playing());
    EXPECT_EQ(Find<QSlider>("TimeTrackBar")->value(), 0);
    // With "Custom Phasors" the same button empties the grid; a preset's values stay.
    EXPECT_EQ(GridText(1, 2), Dec("0.6366"));
    EXPECT_TRUE(Find<QPushButton>("PlayBtn")->isVisible());
}

TEST_F(InputTest, PressesOnTheHelpAndAxisLabelsReachTheImages) {
    // Through the window, as the platform delivers a click to whatever lies under the pointer.
    QWindow* window = page.windowHandle();
    ASSERT_NE(window, nullptr);
    // "Re" sits over the plane at (242, 136) of the page: a click there places a phasor.
    QTest::mouseClick(window, Qt::LeftButton, {}, {250, 140});
    EXPECT_EQ(page.Workbench().CurrentHarmonic(), 2);
    // The help text over the time plot is visible only in this mode, so the mode has to be chosen
    // before the label is used.
    Choose("WaveformComboBox", "Custom Time");
    auto* help = Find<QLabel>("TimeHelpLabel");
    ASSERT_TRUE(help->isVisible());
    const QPoint onHelp = help->geometry().center();
    // Press and release are sent apart so that the state can be checked while the button is held.
    QTest::mousePress(window, Qt::LeftButton, {}, onHelp);
    EXPECT_TRUE(page.Controller().DrawingWave());
    QTest::mouseRelease(window, Qt::LeftButton, {}, onHelp);
    EXPECT_FALSE(page.Controller().DrawingWave());
}
