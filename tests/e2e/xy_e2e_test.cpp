// The XY display on the simulated board: a second-order low-pass at its corner (Q = 1) between
// Out 1 and In 2 turns Out 1's sine by 90 degrees at the same amplitude, so In 1 against In 2
// draws a circle; Out 1 against Out 2 at twice its frequency reads 1:2.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QRadioButton>
#include <cmath>

#include "ostrel-sim/circuit.h"
#include "ostrel-sim/ostrelsimulator.h"
#include "scope/channels/analogchannel.h"
#include "scope/channels/pixelmath.h"
#include "scope/display/xyplot.h"
#include "scope/livescope.h"
#include "scope/measure/scopemeasure.h"
#include "scope/measure/scopepicture.h"
#include "scope/ui/graphlayoutpanel.h"
#include "scope/ui/graphpanels.h"
#include "scope/ui/measurementsview.h"
#include "scope/ui/xyimage.h"
#include "scopewindowfixture.h"
#include "streamprobe.h"

class XYWindowTest : public ScopeWindowTest {
protected:
    // The board with a circuit between Out 1 and In 2.
    void UseCircuit(const QString& text) {
        Circuit circuit;
        QString error;
        ASSERT_TRUE(Circuit::Parse(text, &circuit, &error)) << error.toStdString();
        SimulatorOptions options;
        options.runtimeFolder = map.RuntimeFolder();
        options.circuit = circuit;
        sim = std::make_unique<OstrelSimulator>(options);
        auto streamProbe = std::make_unique<StreamProbe>();
        probe = streamProbe.get();
        sim->AddFeature(std::move(streamProbe));
    }
    // "XY" in the Graph group, X and Y as the user picks them, both at 1 V/div.
    void ShowXY(const QString& x, const QString& y) {
        for (const QString& name : {x, y}) {
            Choose("VerticalChannelComboBox", name);
            Choose("VerticalScaleComboBox", "1");
        }
        Click("GraphButton");
        ChooseRadio("GraphTypeRadioGroup", "XY");
        Choose("GraphXComboBox", x);
        Choose("GraphYComboBox", y);
        ASSERT_TRUE(Scope().XY().Shown());
    }
    // Runs the acquisition until the screen has rolled through `frames` frames.
    void Acquire(int frames) {
        ChooseRadio("TriggerModeRadioGroup", "Roll");
        const int64_t before = IntakeAccepted();
        Click("AcquisitionStartBtn");
        ASSERT_TRUE(WaitUntil([&] { return IntakeAccepted() - before >= 6 * frames; }, 30000));
        Click("AcquisitionStopBtn");
        Pump(100);
    }
    QString XYText() {
        Click("MeasureButton");
        Scope().Measure().Update();
        return Find<QLabel>("MeasureXYLabel")->text();
    }
};

TEST_F(XYWindowTest, SinesNinetyDegreesApartDrawACircleAndReadTheirPhase) {
    UseCircuit("lowpass2:f0=1,Q=1");
    Connect();
    SetSineOnOutput1(1.0, 3.0);
    ShowXY("In 1", "In 2");
    Acquire(800);  // 8 s: the circuit has settled long before the last screen

    TXYImage* image = form->findChild<TXYImage*>("AnalogXYImage");
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(image->isVisible());
    image->Refresh();
    const QImage& picture = image->Image();
    const int w = picture.width(), h = picture.height();
    const double radius = 3 * TXYPlot::PixelsPerDivision(w, h);
    const QPoint centre = Scope().XY().Pixel(0, 0, w, h);
    // In 2's blue, every pixel of it on the circle within 2% (and the pen's own width).
    int pixels = 0;
    double sum = 0;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            if (picture.pixel(c, r) != RgbFromBgr(Scope().Channel(1).Color())) continue;
            const double d = std::hypot(c - centre.x(), r - centre.y());
            EXPECT_NEAR(d, radius, 0.02 * radius + 1.0) << c << "," << r;
            sum += d;
            ++pixels;
        }
    ASSERT_GT(pixels, 5 * radius);
    EXPECT_NEAR(sum / pixels, radius, 0.02 * radius);

    // In 2 lags In 1 by a quarter turn.
    const TXYReading& reading = Scope().Measure().XYReading();
    const QString text = XYText();
    ASSERT_TRUE(Scope().Measure().XYRead());
    ASSERT_TRUE(reading.PhaseDegrees) << text.toStdString();
    EXPECT_NEAR(*reading.PhaseDegrees, -90.0, 2.0);
    EXPECT_TRUE(text.startsWith("XY: phase -9")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("(X:Y = 1:1)")) << text.toStdString();
}

TEST_F(XYWindowTest, OutputsAtTwoAndFourHertzReadOneToTwo) {
    Connect();
    SetSineOnOutput1(2.0, 3.0);
    Choose("FGChannelComboBox", "Ch 1");
    Type("FGFrequencyEdit", "4");
    Type("FGAmplitudeEdit", "2");
    Click("FGUpdateBtn");
    Pump(300);
    ShowXY("Out 1", "Out 2");
    Find<QCheckBox>("GraphTrailCheckBox")->setChecked(true);
    ASSERT_TRUE(Scope().XY().Trail());
    Acquire(600);
    EXPECT_EQ(XYText(), "XY: X:Y = 1:2");
    // "Save picture..." takes the figure as shown, and says what it shows.
    const QDateTime taken = QDateTime::currentDateTime();
    EXPECT_TRUE(Scope().Picture().LegendLines(taken).contains("XY: Out 2 against Out 1"));
    const QImage picture = Scope().Picture().Compose(taken);
    int aqua = 0;
    for (int r = 0; r < Scope().Graphs().Single().Height(); ++r)
        for (int c = 0; c < picture.width(); ++c)
            aqua += picture.pixel(c, r) == RgbFromBgr(Scope().Channel(5).Color());
    EXPECT_GT(aqua, 300);
    // Back to a layout: the XY figure is no longer read.
    Click("GraphButton");
    ChooseRadio("GraphTypeRadioGroup", "Single");
    EXPECT_FALSE(Scope().XY().Shown());
    Click("MeasureButton");
    Scope().Measure().Update();
    EXPECT_FALSE(Find<QLabel>("MeasureXYLabel")->isVisible());
}
