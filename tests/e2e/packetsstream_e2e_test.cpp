// The "Packets" page of the main window while the simulated board streams at the full line rate:
// what the page shows once the stream has ended, and a capture of the stream.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>

#include "link/devicelink.h"
#include "monitor/packetcapture.h"
#include "monitor/packetlistmodel.h"
#include "monitor/ui/packetspage.h"
#include "monitor/ui/receivedpacketspanel.h"
#include "scope/livescope.h"
#include "scopewindowfixture.h"

namespace {

class PacketsStreamTest : public ScopeWindowTest {
protected:
    // The board streaming at 250000 baud (5000 packets a second) with the Packets page in front
    // and "Receive Enable" ticked; Stop is clicked from a timer after ms, on the same page, since
    // a poll that drains a full-rate stream runs the message loop itself.
    void StreamOnThePacketsPage(int ms) {
        Choose("TimebaseTimePerDivComboBox", "50 ms");
        Find<QTabWidget>("PageControl")->setCurrentIndex(TCorvaneForm::pgPackets);
        Find<QCheckBox>("ReceiveEnableCheckBox")->setChecked(true);
        QTimer::singleShot(ms, form.get(), [this] { Click("AcquisitionStopBtn"); });
        Click("AcquisitionStartBtn");
        ASSERT_TRUE(
            WaitUntil([this] { return !form->LiveScope().Acquisition().Acquiring(); }, 20000));
        // Stop unticks "Receive Enable"; the board ends its stream within a poll or two.
        int64_t streamed = -1;
        ASSERT_TRUE(WaitUntil(
            [&] {
                const int64_t now = BoardStreamed();
                const bool still = now == streamed;
                streamed = now;
                Pump(300);
                return still;
            },
            10000));
    }
    QString BoxText(const char* name) { return Find<QLineEdit>(name)->text(); }
};

TEST_F(PacketsStreamTest, TheReceivedPacketBoxesShowTheNewestPacketAfterTheStream) {
    Connect(250000);
    if (HasFatalFailure()) return;
    StreamOnThePacketsPage(1500);
    if (HasFatalFailure()) return;
    const TPacket newest = form->Link().Rx().Window();
    const char* const boxes[5] = {"RxCommandEdit", "RxParameter1Edit", "RxParameter2Edit",
                                  "RxParameter3Edit", "RxChecksumEdit"};
    ASSERT_TRUE(WaitUntil([&] {
        for (int i = 0; i < 5; ++i)
            if (BoxText(boxes[i]) != ByteDisplayText(newest[i])) return false;
        return true;
    })) << BoxText(boxes[0]).toStdString()
        << " for " << ByteDisplayText(newest[0]).toStdString();
    EXPECT_EQ(form->Link().Rx().FRxCount, 0) << "the window holds a whole packet";
    EXPECT_EQ(Find<QLabel>("BytesInPacketLabel")->text(), "5");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Every row listed while the capture ran is in the file, exactly as "Dump" writes the list, the
// time first as "Show time" asks.
TEST_F(PacketsStreamTest, ACaptureOfTheStreamEqualsADumpOfTheList) {
    Connect(250000);
    if (HasFatalFailure()) return;
    TReceivedPacketsPanel* received = form->PacketsPanel()->ReceivedBox();
    const QString capturePath = dir.filePath("capture.csv");
    const QString dumpPath = dir.filePath("dump.csv");
    received->SetCaptureFileChooser([&] { return capturePath; });
    received->SetDumpFileChooser([&] { return dumpPath; });
    Find<QTabWidget>("PageControl")->setCurrentIndex(TCorvaneForm::pgPackets);
    Find<QCheckBox>("ShowTimeCheckBox")->setChecked(true);
    Click("CaptureBtn");
    ASSERT_TRUE(received->Capture().Active());
    StreamOnThePacketsPage(2000);
    if (HasFatalFailure()) return;

    Click("CaptureBtn");
    EXPECT_FALSE(received->Capture().Active());
    EXPECT_FALSE(Find<QPushButton>("CaptureBtn")->isChecked());
    Click("DumpBtn");
    const int rows = form->PacketsPanel()->ReceivedRows().rowCount();
    EXPECT_GT(rows, 5000 / LineRateDivisor);
    EXPECT_EQ(received->Capture().RowsWritten(), rows);
    const QString label = Find<QLabel>("CaptureLabel")->text();
    EXPECT_TRUE(
        QRegularExpression(
            QStringLiteral("^capture\\.csv: ended \\d\\d:\\d\\d:\\d\\d, %1 rows$").arg(rows))
            .match(label)
            .hasMatch())
        << label.toStdString();
    QFile capture(capturePath), dump(dumpPath);
    ASSERT_TRUE(capture.open(QIODevice::ReadOnly));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    const QByteArray captured = capture.readAll();
    EXPECT_EQ(captured.count('\n'), rows);
    EXPECT_TRUE(captured == dump.readAll());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

}  // namespace
