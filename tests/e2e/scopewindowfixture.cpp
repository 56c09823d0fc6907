/*
 * Drives the real main window against a simulated board for the end-to-end tests. SetUp builds a
 * simulator without starting it; Connect then starts it, opens the window and waits for the link.
 * Tests work the widgets by object name and compare what the window took in with what the probe
 * saw leave the board. Waiting runs the Qt event loop, so the window keeps working meanwhile.
 */
#include "scopewindowfixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/corvaneform.h"
#include "link/devicelink.h"
#include "ostrel-sim/ostrelsimulator.h"
#include "scope/livescope.h"
#include "streamprobe.h"

ScopeWindowTest::ScopeWindowTest() = default;
ScopeWindowTest::~ScopeWindowTest() = default;

void ScopeWindowTest::SetUp() {
    ASSERT_TRUE(dir.isValid());
    // The lambda holds this, so TearDown has to put the old reporter back before the fixture goes.
    previousReporter = SetErrorReporter([this](const QString& m) { errors << m; });
    MakeSimulator();
}

void ScopeWindowTest::MakeSimulator() {
    SimulatorOptions options;
    options.runtimeFolder = map.RuntimeFolder();
    // The old simulator owns the probe, so the pointer is cleared first. The explicit reset ends
    // the old board before the new one is built; assigning alone would overlap them.
    probe = nullptr;
    sim.reset();
    sim = std::make_unique<OstrelSimulator>(options);
    auto streamProbe = std::make_unique<StreamProbe>();
    probe = streamProbe.get();
    sim->AddFeature(std::move(streamProbe));
}

void ScopeWindowTest::RestartBoard() {
    MakeSimulator();
    QString error;
    ASSERT_TRUE(sim->Start(&error)) << error.toStdString();
}

void ScopeWindowTest::TearDown() {
    // The window closes while its board still exists, and errors reported during either teardown
    // still land in errors.
    form.reset();
    sim.reset();
    SetErrorReporter(previousReporter);
}

void ScopeWindowTest::Connect(int baudRate) {
    if (baudRate > 0) {
        // Written before the window opens on it; the file closes, and so is flushed, at the end of
        // this block. With 0 no settings are written.
        QFile file(IniFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("[Comms]\nBaud Rate=") + QByteArray::number(baudRate) + "\n");
    }
    QString error;
    ASSERT_TRUE(sim->Start(&error)) << error.toStdString();
    OpenWindow();
    ASSERT_TRUE(WaitUntil([this] { return form->Link().DeviceReady(); }));
    ASSERT_TRUE(
        WaitUntil([this] { return Find<QPushButton>("AcquisitionStartBtn")->isEnabled(); }));
    if (baudRate > 0) {
        ASSERT_EQ(sim->BaudRate(), baudRate);
    }
    ForgetWhatTheBoardReceived();
}

void ScopeWindowTest::ForgetWhatTheBoardReceived() {
    // Packets still queued would otherwise arrive after the clear and look like the test's own.
    ASSERT_TRUE(WaitUntil([this] { return form->Link().Sender().Idle(); }));
    sim->ClearReceived();
}

void ScopeWindowTest::OpenWindow() {
    TCorvaneFormSetup setup;
    setup.iniFileName = IniFile();
    setup.deviceMap = map.MakeMap();
    form = std::make_unique<TCorvaneForm>(std::move(setup));
    form->show();
}

bool ScopeWindowTest::WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    return QTest::qWaitFor(done, timeoutMs);
}

void ScopeWindowTest::Pump(int ms) { QTest::qWait(ms); }

void ScopeWindowTest::SetSineOnOutput1(double hertz, double volts) {
    // As the user does in the "Ostrel Function Generator" group: output 1 is the channel chosen
    // at start-up and "Sine" the waveform.
    Type("FGFrequencyEdit", QString::number(hertz));
    Type("FGAmplitudeEdit", QString::number(volts));
    Click("FGUpdateBtn");
    Click("FGStartBtn");
    ASSERT_TRUE(WaitUntil([this] { return Find<QLabel>("FGOutputValueLabel")->text() == "On"; }));
    // The waveform is not chosen here, so a test that picked another one fails at this point.
    ASSERT_EQ(Find<QLabel>("FGFunctionValueLabel")->text(), "Sine");
}

void ScopeWindowTest::Type(const char* name, const QString& text) {
    auto* edit = Find<QLineEdit>(name);
    ASSERT_NE(edit, nullptr);
    // Key events make the edit emit textEdited, which setText would not.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

void ScopeWindowTest::Click(const char* name) {
    auto* button = Find<QAbstractButton>(name);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

void ScopeWindowTest::Choose(const char* comboBox, const QString& item) {
    auto* list = Find<QComboBox>(comboBox);
    ASSERT_NE(list, nullptr);
    const int index = list->findText(item);
    ASSERT_GE(index, 0) << item.toStdString();
    list->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so it is
    // emitted by hand.
    emit list->activated(index);
}

void ScopeWindowTest::ChooseRadio(const char* group, const QString& caption) {
    auto* box = Find<QWidget>(group);
    ASSERT_NE(box, nullptr);
    // The search includes nested children, and the caption must match exactly.
    for (QRadioButton* button : box->findChildren<QRadioButton*>())
        if (button->text() == caption) {
            button->click();
            return;
        }
    ADD_FAILURE() << caption.toStdString();
}

TLiveScope& ScopeWindowTest::Scope() { return form->LiveScope(); }

int ScopeWindowTest::BoardPeriodMs() const { return probe->PeriodMs(); }

int64_t ScopeWindowTest::IntakeAccepted() { return Scope().Intake().PacketsAccepted(); }

// After RestartBoard this reads a new probe, so counts taken before the restart do not compare.
int64_t ScopeWindowTest::BoardStreamed() { return probe->PacketsSent(); }

QByteArray ScopeWindowTest::Bytes(std::initializer_list<int> bytes) {
    QByteArray out;
    // Taking ints lets callers write values such as 0xE1 without a narrowing error.
    for (int b : bytes) out.append(static_cast<char>(b));
    return out;
}
