// The main window when the board goes away and comes back: the board found again is set up
// again, and what the window shows of the board's generator is what that board has reported.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <map>

#include "base/numberformat.h"
#include "link/devicelink.h"
#include "monitor/packetlistmodel.h"
#include "monitor/ui/packetspage.h"
#include "monitor/ui/receivedpacketspanel.h"
#include "ostrel-sim/ostrelsimulator.h"
#include "scope/livescope.h"
#include "scope/measure/scopemeasure.h"
#include "scope/record/acquisitionrecorder.h"
#include "scope/ui/dataacquisitionpanel.h"
#include "scope/ui/measurementsview.h"
#include "scopewindowfixture.h"

namespace {

struct ReturnCase {
    const char* name;
    const char* timePerDiv;
    bool restarted;  // killed and started again (all its state gone), or vanished and back
    int periodMs;    // the timebase's sample period
    // The 2 Hz sine is measured after the return. At 50 ms/div the line at 115200 baud carries
    // 384 of the 1000 frames a second the timebase asks, so the reading there says nothing of
    // the period the board was given; the board's own period does.
    bool measured;
};

class BoardReturnsTest : public ScopeWindowTest, public ::testing::WithParamInterface<ReturnCase> {
protected:
    // Call before the board goes. From the next new connection on, polls counts the polls (0
    // while the one that connected runs) and periodSentAtPoll is the poll during which the
    // period packet was first assembled.
    void WatchTheNextConnection(int periodMs) {
        TDeviceLink& link = form->Link();
        QObject::connect(&link, &TDeviceLink::stateChanged, form.get(),
                         [this](TDeviceLink::TLinkState state) {
                             if (state == TDeviceLink::lsConnected) polls = 0;
                         });
        // Runs after the link's own poll.
        QObject::connect(&link.ReceiveTimer(), &QTimer::timeout, form.get(), [this] {
            if (polls >= 0) ++polls;
        });
        QObject::connect(&link.Tx(), &TTxBuffer::byteShown, form.get(),
                         [this, &link, periodMs](int position, uint8_t) {
                             // The window may send on the connection before polls is reset.
                             if (position != 4 || link.State() != TDeviceLink::lsConnected) return;
                             const uint8_t* p = link.Tx().Data();
                             if (periodSentAtPoll < 0 && p[0] == 0x0C && p[1] == 5 &&
                                 p[2] == (periodMs & 0xFF) && p[3] == (periodMs >> 8))
                                 periodSentAtPoll = std::max(polls, 0);
                         });
    }

    bool BoardReceived(const BoardPacket& packet) const {
        const std::vector<BoardPacket> received = sim->ReceivedPackets();
        return std::find(received.begin(), received.end(), packet) != received.end();
    }

    QString Text(const char* label) { return Find<QLabel>(label)->text(); }

    int polls = -1;
    int periodSentAtPoll = -1;
};

double Number(const QLabel* label) {
    double value = 0.0;
    EXPECT_TRUE(ParseUserDouble(label->text().section(QLatin1Char(' '), 0, 0), value))
        << label->text().toStdString();
    return value;
}

TEST_P(BoardReturnsTest, TheBoardGetsThePeriodShownAndSettingsShowOnlyWhatItReports) {
    const ReturnCase& c = GetParam();
    Connect();
    SetSineOnOutput1(2.0, 5.0);
    Choose("TimebaseTimePerDivComboBox", QString::fromLatin1(c.timePerDiv));
    ASSERT_TRUE(WaitUntil([&] { return BoardPeriodMs() == c.periodMs; }));
    ASSERT_EQ(Text("FGOutputValueLabel"), "On");

    WatchTheNextConnection(c.periodMs);
    if (c.restarted) {
        RestartBoard();
    } else {
        sim->Vanish();
        ASSERT_TRUE(WaitUntil([this] { return form->Link().State() == TDeviceLink::lsLost; }));
        ForgetWhatTheBoardReceived();
        ASSERT_TRUE(sim->ComeBack());
    }
    // The new board's start-up report handled (the ready flag was cleared when it connected).
    ASSERT_TRUE(WaitUntil([this] { return polls >= 0 && form->Link().DeviceReady(); }));
    // A poll after the announcement, and time for the board to take what was sent.
    const int announced = polls;
    ASSERT_TRUE(WaitUntil([&] { return polls > announced + 1; }));

    const BoardPacket period =
        BoardPacket::Make(0x0C, 5, uint8_t(c.periodMs & 0xFF), uint8_t(c.periodMs >> 8));
    if (c.periodMs == 10) {
        EXPECT_LT(periodSentAtPoll, 0) << "the board starts at 10 ms: nothing to tell it";
        EXPECT_FALSE(BoardReceived(period));
    } else {
        EXPECT_GE(periodSentAtPoll, 0);
        EXPECT_LE(periodSentAtPoll, 1) << "within one poll of the new connection";
        EXPECT_TRUE(WaitUntil([&] { return BoardReceived(period); }));
    }
    EXPECT_TRUE(WaitUntil([&] { return BoardPeriodMs() == c.periodMs; }));
    EXPECT_EQ(Find<QComboBox>("TimebaseTimePerDivComboBox")->currentText(), c.timePerDiv);

    // The board has reported nothing of its generator yet: the entries stay as they were.
    for (const char* label : {"FGFunctionValueLabel", "FGFrequencyValueLabel",
                              "FGAmplitudeValueLabel", "FGOffsetValueLabel", "FGOutputValueLabel"})
        EXPECT_EQ(Text(label), "---") << label;
    EXPECT_TRUE(Find<QPushButton>("FGStartBtn")->isVisible());
    EXPECT_TRUE(Find<QPushButton>("FGStartBtn")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("FGStopBtn")->isEnabled());
    EXPECT_EQ(Find<QLineEdit>("FGFrequencyEdit")->text(), "2.0");

    // Its reports fill the box again; Update and Start put the sine on the board that came back.
    SetSineOnOutput1(2.0, 5.0);
    EXPECT_EQ(Text("FGFrequencyValueLabel"), "2.0 Hz");
    if (!c.measured) return;

    // The screen rolls, whatever the trigger would wait for.
    ChooseRadio("TriggerModeRadioGroup", "Roll");
    Click("MeasureButton");
    auto* view = form->findChild<TMeasurementsView*>("MeasurementsView");
    ASSERT_NE(view, nullptr);
    const int64_t before = IntakeAccepted();
    Click("AcquisitionStartBtn");
    // More than a screen of frames, six packets each.
    ASSERT_TRUE(WaitUntil([&] { return IntakeAccepted() - before >= 6 * 560; }, 30000));
    Click("AcquisitionStopBtn");
    Pump(2 * TScopeMeasure::UpdateIntervalMs);
    EXPECT_NEAR(Number(view->ValueLabel(0, TMeasurementsView::miFrequency)), 2.0, 0.02);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Timebases, BoardReturnsTest,
    ::testing::Values(ReturnCase{"VanishedAndBackAt50ms", "50 ms", false, 1, false},
                      ReturnCase{"RestartedAt200ms", "0.2 s", true, 4, true},
                      ReturnCase{"RestartedAtTheStartUpPeriod", "0.5 s", true, 10, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The board unplugged while it streams ---

// Where each widget the user sees lies in the window.
std::map<const QWidget*, QRect> Placement(const QWidget& window) {
    std::map<const QWidget*, QRect> placement;
    for (const QWidget* widget : window.findChildren<QWidget*>())
        if (widget->isVisible())
            placement[widget] = QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size());
    return placement;
}

// The widgets shown both times that moved or changed size, but for `except`.
QStringList Moved(const std::map<const QWidget*, QRect>& before,
                  const std::map<const QWidget*, QRect>& after, const QWidget* except) {
    QStringList moved;
    for (const auto& [widget, place] : before) {
        const auto now = after.find(widget);
        if (widget == except || now == after.end() || now->second == place) continue;
        moved << QStringLiteral("%1 (%2) %3,%4 %5x%6 -> %7,%8 %9x%10")
                     .arg(widget->objectName(), widget->metaObject()->className())
                     .arg(place.x())
                     .arg(place.y())
                     .arg(place.width())
                     .arg(place.height())
                     .arg(now->second.x())
                     .arg(now->second.y())
                     .arg(now->second.width())
                     .arg(now->second.height());
    }
    return moved;
}

QStringList Texts(const QWidget* parent) {
    QStringList texts;
    for (const QLabel* label : parent->findChildren<QLabel*>()) texts << label->text();
    return texts;
}

TEST_F(ScopeWindowTest, AnUnpluggedBoardLeavesTheScreenAsItWasAndSaysWhatEnded) {
    Connect();
    SetSineOnOutput1(2.0, 5.0);
    auto* pages = Find<QTabWidget>("PageControl");
    auto* graph = Find<QWidget>("AnalogSingleImage");
    auto* measurements = form->findChild<TMeasurementsView*>("MeasurementsView");
    ASSERT_NE(measurements, nullptr);
    Click("MeasureButton");
    const QImage emptyScreen = graph->grab().toImage();

    // A capture of what the Packets page lists while the board streams; then the scope's page.
    const QString capture = dir.filePath("capture.txt");
    form->PacketsPanel()->ReceivedBox()->SetCaptureFileChooser([&capture] { return capture; });
    pages->setCurrentIndex(TCorvaneForm::pgPackets);
    Find<QCheckBox>("ReceiveEnableCheckBox")->setChecked(true);
    Click("CaptureBtn");
    // And a recording of every frame.
    const QString recording = dir.filePath("record.csv");
    form->AcquisitionGroupBox()->SetRecordFileChooser([&recording] { return recording; });
    Click("RecordBtn");
    Click("AcquisitionStartBtn");
    const TPacketListModel& rows = form->PacketsPanel()->ReceivedRows();
    ASSERT_TRUE(WaitUntil([&] { return rows.rowCount() >= 300; }));
    pages->setCurrentIndex(TCorvaneForm::pgFunctionGenerator);
    const int64_t shown = IntakeAccepted();
    ASSERT_TRUE(WaitUntil([&] { return IntakeAccepted() - shown >= 6 * 600; }, 30000));
    ASSERT_NE(graph->grab().toImage(), emptyScreen);
    const auto connectedPlacement = Placement(*form);

    // What the screen showed when the board went; what the status bar said at every attempt.
    QImage lastScreen;
    int listed = -1;
    QStringList searchingStatus;
    TDeviceLink& link = form->Link();
    QObject::connect(&link, &TDeviceLink::stateChanged, form.get(),
                     [&](TDeviceLink::TLinkState state) {
                         if (state != TDeviceLink::lsLost) return;
                         lastScreen = graph->grab().toImage();
                         listed = rows.rowCount();
                     });
    QObject::connect(&link, &TDeviceLink::statusChanged, form.get(), [&] {
        if (link.State() != TDeviceLink::lsConnected) searchingStatus << form->StatusText(1);
    });
    sim->Vanish();
    ASSERT_TRUE(WaitUntil([&] { return link.State() == TDeviceLink::lsLost; }));
    // The readings catch up with the last frames once, then hold.
    Pump(2 * TScopeMeasure::UpdateIntervalMs);
    const QStringList lastReadings = Texts(measurements);
    ASSERT_TRUE(WaitUntil([&] { return searchingStatus.size() >= 5; }));

    EXPECT_TRUE(pages->isVisible());
    EXPECT_EQ(pages->currentIndex(), TCorvaneForm::pgFunctionGenerator);
    EXPECT_EQ(graph->grab().toImage(), lastScreen);
    EXPECT_NE(lastScreen, emptyScreen);
    EXPECT_EQ(Texts(measurements), lastReadings);
    EXPECT_TRUE(lastReadings.contains(QStringLiteral("2.000 Hz")))
        << lastReadings.join('|').toStdString();
    EXPECT_EQ(rows.rowCount(), listed);
    auto* notice = Find<QLabel>("LinkNoticeLabel");
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), QStringLiteral("Board disconnected: looking for it..."));
    QStringList moved = Moved(connectedPlacement, Placement(*form), notice);
    EXPECT_TRUE(moved.isEmpty()) << moved.join('\n').toStdString();
    EXPECT_FALSE(searchingStatus.contains(QStringLiteral("Comms status: OK")))
        << searchingStatus.join('|').toStdString();
    EXPECT_EQ(form->StatusText(1), QStringLiteral("Comms status: Detecting..."));
    EXPECT_FALSE(Find<QWidget>("OstrelFGGroupBox")->isEnabled());
    EXPECT_FALSE(Find<QWidget>("AutoGroupBox")->isEnabled());
    EXPECT_TRUE(Find<QWidget>("GraphsGroupBox")->isEnabled());

    // The capture ended with the board, every row listed in its file.
    QFile file(capture);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const qsizetype kept = file.readAll().count("\r\n");
    EXPECT_EQ(kept, listed);
    EXPECT_FALSE(Find<QPushButton>("CaptureBtn")->isChecked());
    EXPECT_EQ(Find<QLabel>("CaptureLabel")->text(),
              QStringLiteral("capture.txt: board disconnected, %1 rows kept").arg(kept));
    // So did the recording, every row that arrived in its file, and the acquisition with them.
    QFile recorded(recording);
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    const qsizetype rowsKept = recorded.readAll().count("\r\n") - 1;
    EXPECT_EQ(rowsKept, form->LiveScope().Recorder().RowsWritten());
    EXPECT_GT(rowsKept, 600);
    EXPECT_TRUE(Find<QLabel>("RecordLabel")->text().endsWith("\nended: no board"))
        << Find<QLabel>("RecordLabel")->text().toStdString();
    EXPECT_TRUE(Find<QPushButton>("AcquisitionStartBtn")->isVisibleTo(form.get()));
    EXPECT_EQ(form->StatusMessage(),
              QStringLiteral("Recording to record.csv ended: the board was disconnected; %1 rows "
                             "kept; Capture ended, board disconnected: capture.txt, %2 rows kept")
                  .arg(rowsKept)
                  .arg(kept));

    // Back again: the notice goes and nothing moves.
    ASSERT_TRUE(sim->ComeBack());
    ASSERT_TRUE(WaitUntil([&] { return link.State() == TDeviceLink::lsConnected; }));
    EXPECT_FALSE(notice->isVisible());
    moved = Moved(connectedPlacement, Placement(*form), notice);
    EXPECT_TRUE(moved.isEmpty()) << moved.join('\n').toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

}  // namespace
