// The math channels on the simulated board, whose inputs 1 and 2 are its outputs wired back:
// M1 = In 1 - In 2 reads Out 1 - Out 2, and is measured, recorded and analysed like any channel.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

#include "base/conversions.h"
#include "base/numberformat.h"
#include "link/devicelink.h"
#include "scope/channels/analogchannel.h"
#include "scope/engine/scopetimebase.h"
#include "scope/livescope.h"
#include "scope/measure/scopemeasure.h"
#include "scope/measure/spectrum.h"
#include "scope/record/acquisitionlog.h"
#include "scope/record/acquisitionrecorder.h"
#include "scope/record/samplehistory.h"
#include "scope/ui/dataacquisitionpanel.h"
#include "scope/ui/mathdialog.h"
#include "scope/ui/measurementsview.h"
#include "scope/ui/scopepanel.h"
#include "scope/ui/valuespanel.h"
#include "scopewindowfixture.h"
#include "support/closewindow.h"
#include "support/textfiles.h"

class MathWindowTest : public ScopeWindowTest {
protected:
    // Output 1 and output 2 of the generator as the user sets them.
    void StartOutputs() {
        SetSineOnOutput1(2.0, 3.0);
        Choose("FGChannelComboBox", "Ch 1");
        Type("FGFrequencyEdit", "4");
        Type("FGAmplitudeEdit", "2");
        Click("FGUpdateBtn");
        Pump(300);
    }
    // M1 defined in "Math channels" as the user does, and displayed.
    void DefineM1(TMathOperation operation, int a, int b, const QString& unit = "V") {
        Click("VerticalMathButton");
        auto* dialog = form->findChild<TMathDialog*>("MathDialog");
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isVisible());
        dialog->OperationComboBox(0)->setCurrentIndex(operation);
        dialog->SourceAComboBox(0)->setCurrentIndex(a);
        dialog->SourceBComboBox(0)->setCurrentIndex(b);
        dialog->UnitEdit(0)->setText(unit);
        dialog->Apply();
        dialog->accept();
        Choose("VerticalChannelComboBox", "M1");
        Find<QCheckBox>("VerticalDisplayChannelCheckBox")->setChecked(true);
        ASSERT_TRUE(Scope().Channel(6).Display());
    }
};

TEST_F(MathWindowTest, DifferenceOfTheInputsIsTheDifferenceOfTheOutputs) {
    Connect();
    StartOutputs();
    DefineM1(moDifference, 0, 1);
    ChooseRadio("TriggerModeRadioGroup", "Roll");
    const QString name = dir.filePath("math.csv");
    form->AcquisitionGroupBox()->SetRecordFileChooser([&name] { return name; });
    Click("RecordBtn");
    Click("AcquisitionStartBtn");
    ASSERT_TRUE(WaitUntil([this] { return Scope().Recorder().RowsWritten() >= 1100; }, 30000));
    form->Link().Sender().SendPacket(0x8A, 2, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return IntakeAccepted() == BoardStreamed(); }, 5000));
    Pump(200);
    Click("AcquisitionStopBtn");

    // Ring by ring: M1 is In 1 - In 2 of the very same frame, and Out 1 - Out 2 within a step.
    TLiveScope& scope = Scope();
    const TAnalogChannel& m1 = scope.Channel(6);
    double largest = 0.0;
    const int open = scope.Timebase().SampleIndex();  // the frame still open: no math yet
    for (int i = 0; i < m1.Capacity(); ++i) {
        if (i == open) continue;
        const double in = scope.Channel(0).Sample(i) - scope.Channel(1).Sample(i);
        const double out = scope.Channel(4).Sample(i) - scope.Channel(5).Sample(i);
        EXPECT_DOUBLE_EQ(m1.Sample(i), in) << i;
        EXPECT_NEAR(m1.Sample(i), out, InputVoltsPerCount) << i;
        largest = std::max(largest, std::abs(m1.Sample(i)));
    }
    EXPECT_GT(largest, 3.0);  // both outputs really ran
    double out2 = 0.0;
    for (int i = 0; i < m1.Capacity(); ++i) out2 = std::max(out2, scope.Channel(5).Sample(i));
    EXPECT_GT(out2, 1.5);

    // Measured like any channel: its Values label, its peak-to-peak, its spectrum.
    auto* values = form->findChild<TValuesPanel*>("ValuesGroupBox");
    ASSERT_NE(values, nullptr);
    Pump(100);
    EXPECT_EQ(values->ValueText(6), FormatFixed(scope.Math().LastValue(0), 3));
    EXPECT_EQ(values->NameLabel(6)->text(), "M1");
    scope.Measure().Update();
    ASSERT_TRUE(scope.Measure().Measured(6));
    const TWaveMeasurement& m = scope.Measure().Result(6);
    EXPECT_GT(m.PeakToPeak, 6.0);
    EXPECT_LT(m.PeakToPeak, 10.0);
    const std::vector<double> history = scope.History().Last(6);
    ASSERT_GE(history.size(), 1000u);
    const TSpectrum s = TSpectrumAnalyser::Analyse(history, 100.0, 10);
    ASSERT_TRUE(s.HasPeak);
    EXPECT_NEAR(s.Peak.Hz, 2.0, s.BinHz);  // Out 1's 3 V at 2 Hz outweighs Out 2's 2 V at 4 Hz

    // Recorded: a column after the six, each row's M1 the row's In 1 - In 2.
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_TRUE(lines[0].startsWith("Time, In 1, In 2, In 3, In 4, Out 1, Out 2, M1\r"))
        << lines[0].toStdString();
    int rows = 0;
    for (int i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].trimmed().split(',');
        if (fields.size() != 8) continue;
        ++rows;
        const double in = fields[1].trimmed().toDouble() - fields[2].trimmed().toDouble();
        EXPECT_NEAR(fields[7].trimmed().toDouble(), in, 1e-9) << lines[i].toStdString();
    }
    EXPECT_GE(rows, 1100);
    // "&Save" writes the displayed M1 after the six as well.
    EXPECT_TRUE(scope.Log().CsvText().startsWith("Time, In 1, In 2, In 3, In 4, Out 1, Out 2, M1"));
}

TEST_F(MathWindowTest, QuotientByAZeroInputIsMarkedNotPlotted) {
    Connect();
    SetSineOnOutput1(2.0, 3.0);
    // In 4 is the board's small noise around 0 V: In 1 / In 4 often divides by 0 V exactly; In 3
    // is a slow ramp.
    DefineM1(moQuotient, 0, 3, "");  // a ratio: no unit
    ChooseRadio("TriggerModeRadioGroup", "Roll");
    Click("AcquisitionStartBtn");
    ASSERT_TRUE(WaitUntil([this] { return IntakeAccepted() >= 6 * 1100; }, 30000));
    Click("AcquisitionStopBtn");
    TLiveScope& scope = Scope();
    const TAnalogChannel& m1 = scope.Channel(6);
    int marked = 0;
    const int open = scope.Timebase().SampleIndex();
    for (int i = 0; i < m1.Capacity(); ++i) {
        if (i == open) continue;
        const double b = scope.Channel(3).Sample(i);
        if (b == 0.0) {
            EXPECT_TRUE(std::isnan(m1.Sample(i)));
            ++marked;
        } else {
            EXPECT_DOUBLE_EQ(m1.Sample(i), scope.Channel(0).Sample(i) / b);
        }
    }
    Click("MeasureButton");
    scope.Measure().Update();
    EXPECT_TRUE(std::isfinite(scope.Measure().Result(6).Max));
    EXPECT_GT(marked, 0);
    // Its readings carry its own unit (none), the six's stay in volts.
    auto* view = form->findChild<TMeasurementsView*>("MeasurementsView");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ValueLabel(6, TMeasurementsView::miMax)->text(),
              FormatFixed(scope.Measure().Result(6).Max, 3));
    EXPECT_TRUE(view->ValueLabel(0, TMeasurementsView::miMax)->text().endsWith(" V"));
}

TEST_F(MathWindowTest, DefinitionsComeFromTheSettingsFileAndGoBackAtClose) {
    WriteText(IniFile(),
              "[Channel 1]\nName=Probe\nDisplay=1\nScale=2\nScaleIndex=9\nPosition=0\n"
              "Color=32768\nDualIndex=0\nQuadIndex=0\n"
              "[Math 1]\nName=Current\nDisplay=1\nScaleIndex=8\nScale=1\nOperation=1\n"
              "SourceA=0\nSourceB=1\nUnit=mA\nFactor=1\n");
    OpenWindow();
    TLiveScope& scope = Scope();
    EXPECT_EQ(scope.Channel(6).Name(), "Current");
    EXPECT_TRUE(scope.Channel(6).Display());
    EXPECT_EQ(scope.Channel(6).Scale(), 1.0);
    EXPECT_EQ(scope.Math().Definition(0).Operation, moDifference);
    EXPECT_EQ(scope.Math().Definition(0).Unit, "mA");
    EXPECT_EQ(scope.Channel(7).Name(), "M2");
    auto* vertical = Find<QComboBox>("VerticalChannelComboBox");
    EXPECT_EQ(vertical->itemText(6), "Current");
    EXPECT_EQ(vertical->itemText(7), "M2");

    // M2 becomes |Out 1| in "Math channels".
    Click("VerticalMathButton");
    auto* dialog = form->findChild<TMathDialog*>("MathDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->UnitEdit(0)->text(), "mA");
    dialog->OperationComboBox(1)->setCurrentIndex(moAbsolute);
    dialog->SourceAComboBox(1)->setCurrentIndex(4);
    EXPECT_FALSE(dialog->SourceBComboBox(1)->isEnabled()) << "|a| reads no b";
    dialog->Apply();
    EXPECT_EQ(scope.Math().Definition(1).Operation, moAbsolute);
    EXPECT_EQ(scope.Math().Definition(1).SourceA, 4);

    ASSERT_TRUE(CloseWindow(*form));
    const QString text = ReadText(IniFile());
    EXPECT_TRUE(text.contains("[Math 1]\nName=Current\nDisplay=1\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("[Math 2]\nName=M2\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("Operation=5\nSourceA=4\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("[Channel 6]"));
    EXPECT_FALSE(text.contains("[Channel 7]")) << "the math channels keep to their own sections";
}
