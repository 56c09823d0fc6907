// The real main window on the simulated board streaming at 250000 baud, set up as the side by side
// runs against GtkTerm and PulseView want it, until the stop file appears, so that another program
// can measure its processor time from outside (bench/peers/run.sh):
//   packets  the "Packets" page in front, "Receive Enable" ticked, every packet listed;
//   fg       the "Function Generator" page, the scope rolling all six traces at 50 ms/div.
// The board runs in this process on its own thread; its thread id is printed ("board thread"),
// so that the measurement can leave it out. Once streaming, the bytes the program sent to the
// board up to and including "Start" are written to the wire file, from which the same stream is
// started for a peer program that sends nothing itself.
//
//   corvane_peer packets|fg stop-file width height wire-file
#include <sys/syscall.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <cstdio>

#include "app/corvaneform.h"
#include "generator/wavecommands.h"
#include "link/devicelink.h"
#include "link/protocol.h"
#include "monitor/packetlistmodel.h"
#include "monitor/ui/packetspage.h"
#include "ostrel-sim/boardfeature.h"
#include "ostrel-sim/boardio.h"
#include "fullratewindow.h"
#include "scope/intake/analogintake.h"
#include "scope/livescope.h"
#include "streamingboard.h"
#include "windowdriver/windowdriver.h"

namespace {

// Learns the id of the board's thread from its first tick.
class BoardThreadId : public BoardFeature {
public:
    qint64 NextTickMs() const override { return FKnown ? -1 : 0; }
    void Tick(BoardIo&, qint64) override {
        FId = static_cast<long>(syscall(SYS_gettid));
        FKnown = true;
    }
    long Id() const { return FId.load(); }

private:
    std::atomic<long> FId{0};
    bool FKnown = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: corvane_peer packets|fg stop-file width height wire-file\n");
        return 2;
    }
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const bool onPackets = QByteArray(argv[1]) == "packets";
    const QString stopPath = QString::fromLocal8Bit(argv[2]);
    const QSize size(atoi(argv[3]), atoi(argv[4]));
    const QString wirePath = QString::fromLocal8Bit(argv[5]);

    StreamingBoard streaming;
    auto threadId = std::make_unique<BoardThreadId>();
    BoardThreadId* boardThread = threadId.get();
    streaming.sim.AddFeature(std::move(threadId));
    if (!streaming.Start()) return 2;
    OstrelSimulator& sim = streaming.sim;
    BoardMeter& board = streaming.Meter();

    TCorvaneForm form(streaming.folder.WindowSetup());
    form.move(0, 0);
    form.resize(size);
    form.show();
    if (!QTest::qWaitFor([&] { return form.Link().DeviceReady(); }, 15000)) return 3;

    RollSixTracesAtFullRate(form);
    auto* pages = FindControl<QTabWidget>(form, "PageControl");
    if (onPackets) {
        pages->setCurrentIndex(TCorvaneForm::pgPackets);
        FindControl<QCheckBox>(form, "ReceiveEnableCheckBox")->setChecked(true);
    }
    QTest::qWait(300);
    const TPacketRowStore& rows = form.PacketsPanel()->ReceivedRows().Rows();
    const int rowsBefore = rows.Count();
    const int64_t acceptedBefore = form.LiveScope().Intake().PacketsAccepted();
    const int64_t streamedAtStart = board.Streamed();
    auto handled = [&] {
        return ListedStreamPackets(rows, rowsBefore) + form.LiveScope().Intake().PacketsAccepted() -
               acceptedBefore;
    };
    FindControl<QPushButton>(form, "AcquisitionStartBtn")->click();
    if (!QTest::qWaitFor([&] { return board.Streamed() > 0 && boardThread->Id() != 0; }, 5000))
        return 4;
    QTest::qWait(100);

    QFile wire(wirePath);
    if (!wire.open(QIODevice::WriteOnly) || wire.write(sim.ReceivedBytes()) < 0) return 5;
    wire.close();
    std::printf("line: %d baud, page: %s, window %d x %d\n", sim.BaudRate(),
                onPackets ? "Packets" : "Function Generator", form.width(), form.height());
    std::printf("board thread: %ld\n", boardThread->Id());
    std::printf("streaming\n");

    const int64_t streamedBefore = board.Streamed();
    QElapsedTimer wall;
    wall.start();
    bool ended = false;
    // The end is looked for from a timer: a program that falls behind runs the event loop inside
    // its poll and would never hand control back to a wait here.
    QTimer stopWatch;
    stopWatch.callOnTimeout(&form, [&] { ended = ended || QFile::exists(stopPath); });
    stopWatch.start(200);
    if (!QTest::qWaitFor([&] { return ended; }, 3600 * 1000)) return 6;
    const double streamSeconds = wall.elapsed() / 1000.0;
    const int64_t streamed = board.Streamed() - streamedBefore;
    std::printf("stream: %.1f s, %lld packets sent (%.0f/s)\n", streamSeconds,
                static_cast<long long>(streamed), streamed / streamSeconds);
    pages->setCurrentIndex(TCorvaneForm::pgFunctionGenerator);
    FindControl<QPushButton>(form, "AcquisitionStopBtn")->click();
    const auto sentInAll = [&] { return board.Streamed() - streamedAtStart; };
    if (!QTest::qWaitFor([&] { return handled() == sentInAll(); }, 3000))
        std::printf("the program did not catch up within 3 s of Stop\n");
    const int64_t lost = sentInAll() - handled();
    std::printf("from Start to Stop: %lld packets sent, %lld handled, %lld lost\n",
                static_cast<long long>(sentInAll()), static_cast<long long>(handled()),
                static_cast<long long>(lost));
    form.close();
    return lost == 0 ? 0 : 1;
}
