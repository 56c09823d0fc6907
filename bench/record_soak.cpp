// Recording a long acquisition: the whole program against the simulated board at 250000 baud,
// rolling at 50 ms/div with all six traces shown, every frame recorded to a CSV file, for the
// seconds given (600 by default). At the end the board is told to stop streaming, the line is
// drained and "Stop" clicked, so every frame the board sent has arrived while recording.
// Prints, every 30 s, the rows written, the file's size and the resident memory; then frames
// sent against rows in the file, and the file's last window against what "&Save" writes.
//
//   build/bin/record_soak [seconds] [folder for the file]      (offscreen)
#include <time.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <cstdio>

#include "app/corvaneform.h"
#include "base/errorreport.h"
#include "generator/wavecommands.h"
#include "link/devicelink.h"
#include "link/protocol.h"
#include "ostrel-sim/analogstreamfeature.h"
#include "ostrel-sim/boardfeature.h"
#include "ostrel-sim/boardio.h"
#include "ostrel-sim/ostrelsimulator.h"
#include "fullratewindow.h"
#include "scope/intake/analogintake.h"
#include "scope/livescope.h"
#include "scope/record/acquisitionlog.h"
#include "scope/record/acquisitionrecorder.h"
#include "scope/ui/dataacquisitionpanel.h"
#include "streamingboard.h"
#include "windowdriver/windowdriver.h"

namespace {

long ResidentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

QList<QByteArray> Lines(const QByteArray& text) {
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QByteArray& line : lines) line.chop(1);
    return lines;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 600;
    QTemporaryDir temporary(argc > 2 ? QString::fromLocal8Bit(argv[2]) + "/record-XXXXXX"
                                     : QDir::tempPath() + "/record-XXXXXX");
    const QString fileName = temporary.filePath("run.csv");
    QStringList errors;
    SetErrorReporter([&errors](const QString& m) { errors.append(m); });

    StreamingBoard streaming;
    if (!streaming.Start()) return 2;
    SimulatedBoardFolder& folder = streaming.folder;
    BoardMeter* board = &streaming.Meter();
    TCorvaneForm form(folder.WindowSetup());
    form.show();
    if (!QTest::qWaitFor([&] { return form.Link().DeviceReady(); }, 15000)) return 3;

    RollSixTracesAtFullRate(form);

    TLiveScope& scope = form.LiveScope();
    TAcquisitionRecorder& recorder = form.LiveScope().Recorder();
    recorder.Arm(fileName);
    const long residentBefore = ResidentKiB();
    long residentMax = residentBefore;
    const int64_t streamedBefore = board->Streamed();
    const int64_t acceptedBefore = scope.Intake().PacketsAccepted();
    const double guiBefore = ThreadCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    FindControl<QPushButton>(form, "AcquisitionStartBtn")->click();
    for (int t = 30; t <= seconds + 29; t += 30) {
        QTest::qWait(std::min(t, seconds) * 1000 - static_cast<int>(wall.elapsed()));
        const long resident = ResidentKiB();
        residentMax = std::max(residentMax, resident);
        std::printf("%5.0f s: %lld rows, %.1f MB, resident %ld KiB\n", wall.elapsed() / 1000.0,
                    static_cast<long long>(recorder.RowsWritten()),
                    recorder.BytesWritten() / 1048576.0, resident);
        std::fflush(stdout);
        if (!recorder.Recording()) break;
    }
    // The board stops streaming; what it sent arrives while the acquisition still runs.
    form.Link().Sender().SendPacket(Protocol::CmdPacketMode | Protocol::AckRequestBit,
                                    Protocol::PacketModeRequest, Protocol::PacketModeAsynchronous,
                                    0);
    const bool drained = QTest::qWaitFor(
        [&] {
            const int64_t streamed = board->Streamed() - streamedBefore;
            return streamed > 0 && scope.Intake().PacketsAccepted() - acceptedBefore == streamed;
        },
        5000);
    if (!drained) std::printf("the intake did not catch up within 5 s\n");
    QTest::qWait(300);  // no packet after the last one counted
    const double streamSeconds = wall.elapsed() / 1000.0;
    const double gui = ThreadCpuSeconds() - guiBefore;
    FindControl<QPushButton>(form, "AcquisitionStopBtn")->click();
    const int64_t streamed = board->Streamed() - streamedBefore;
    const int64_t accepted = scope.Intake().PacketsAccepted() - acceptedBefore;

    QFile file(fileName);
    file.open(QIODevice::ReadOnly);
    const QByteArray text = file.readAll();
    const QList<QByteArray> rows = Lines(text);
    const QList<QByteArray> saved = Lines(form.LiveScope().Log().CsvText());
    int windowMatches = 0;
    // The window the scope shows ends with the frame before the last one recorded.
    for (int i = 1; i < saved.size() && rows.size() >= saved.size() + 1; ++i) {
        const QByteArray& row = rows[rows.size() - saved.size() - 1 + i];
        if (row.mid(row.indexOf(',')) == saved[i].mid(saved[i].indexOf(','))) ++windowMatches;
    }
    const int64_t frames = streamed / 6;
    std::printf("stream: %.1f s, %lld packets sent (%lld frames, %.0f frames/s), %lld handled\n",
                streamSeconds, static_cast<long long>(streamed), static_cast<long long>(frames),
                frames / streamSeconds, static_cast<long long>(accepted));
    std::printf("file: %lld rows, %.1f MB, ends with a line end: %s; writer counted %lld rows\n",
                static_cast<long long>(rows.size() - 1), text.size() / 1048576.0,
                text.endsWith("\r\n") ? "yes" : "no",
                static_cast<long long>(recorder.RowsWritten()));
    std::printf("last window: %d of %lld rows as \"&Save\" writes them\n", windowMatches,
                static_cast<long long>(saved.size() - 1));
    std::printf("resident memory: %ld KiB at Start, %ld KiB at most, %ld KiB at the end\n",
                residentBefore, residentMax, ResidentKiB());
    std::printf("program thread: %.1f ms per second of stream\n", gui * 1000 / streamSeconds);
    for (const QString& e : errors) std::printf("error: %s\n", qPrintable(e));
    form.close();
    const bool whole = rows.size() - 1 == frames && windowMatches == saved.size() - 1 &&
                       errors.isEmpty() && streamed == accepted;
    return whole ? 0 : 1;
}
