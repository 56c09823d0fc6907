// The workbench's sound as a person hears it: a private PulseAudio server with a null sink plays
// what the program sends, and the sink's monitor is recorded and analysed.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "base/fft.h"
#include "phasors/phasorcontroller.h"
#include "phasors/phasorworkbench.h"
#include "phasors/ui/phasorspage.h"

namespace {

constexpr int SampleRate = 44100;
const char* const SinkName = "corvane_test";

// A PulseAudio server of this test program alone: its own folder, socket and null sink.
class TPrivateSoundServer {
public:
    // Starts the server; Reason() says why when it could not.
    bool Start() {
        const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        FParec = QStandardPaths::findExecutable(QStringLiteral("parec"));
        FPactl = QStandardPaths::findExecutable(QStringLiteral("pactl"));
        if (pulseaudio.isEmpty() || FParec.isEmpty() || FPactl.isEmpty())
            return Fail(QStringLiteral("pulseaudio, parec or pactl is not installed"));
        if (!FDir.isValid()) return Fail(QStringLiteral("no temporary folder"));
        const QString runtime = FDir.filePath(QStringLiteral("run"));
        QDir().mkpath(runtime);
        QDir().mkpath(FDir.filePath(QStringLiteral("state")));
        FSocket = FDir.filePath(QStringLiteral("native"));
        QFile script(FDir.filePath(QStringLiteral("server.pa")));
        if (!script.open(QIODevice::WriteOnly)) return Fail(QStringLiteral("cannot write script"));
        script.write(
            QStringLiteral("load-module module-null-sink sink_name=%1 rate=%2 channels=2\n"
                           "set-default-sink %1\n"
                           "load-module module-native-protocol-unix socket=%3 auth-anonymous=1\n")
                .arg(QLatin1String(SinkName))
                .arg(SampleRate)
                .arg(FSocket)
                .toUtf8());
        script.close();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), FDir.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), FDir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), runtime);
        env.insert(QStringLiteral("PULSE_STATE_PATH"), FDir.filePath(QStringLiteral("state")));
        env.remove(QStringLiteral("PULSE_SERVER"));
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        FServer.setProcessEnvironment(env);
        // Should this program die, the server ends by itself once it has had no client for 30 s.
        FServer.setProcessChannelMode(QProcess::MergedChannels);
        FServer.start(pulseaudio,
                      {QStringLiteral("--daemonize=no"), QStringLiteral("-n"), QStringLiteral("-F"),
                       script.fileName(), QStringLiteral("--exit-idle-time=30"),
                       QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-target=stderr")});
        if (!FServer.waitForStarted(5000)) return Fail(QStringLiteral("pulseaudio did not start"));
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(FSocket)) {
            if (FServer.state() != QProcess::Running || waited.elapsed() > 10000)
                return Fail(QStringLiteral("pulseaudio ended or made no socket: ") +
                            QString::fromLocal8Bit(FServer.readAll()).trimmed());
            FServer.waitForReadyRead(50);
        }
        // Every client of this program, Qt's audio output included, talks to this server.
        qputenv("PULSE_SERVER", ("unix:" + FSocket).toLocal8Bit());
        return true;
    }
    void Stop() {
        if (FServer.state() == QProcess::NotRunning) return;
        FServer.terminate();
        if (!FServer.waitForFinished(5000)) FServer.kill();
        FServer.waitForFinished(2000);
    }
    ~TPrivateSoundServer() { Stop(); }

    const QString& Reason() const { return FReason; }
    const QString& Parec() const { return FParec; }
    const QString& Pactl() const { return FPactl; }

private:
    bool Fail(const QString& reason) {
        FReason = reason;
        return false;
    }
    QTemporaryDir FDir;
    QProcess FServer;
    QString FSocket;
    QString FParec;
    QString FPactl;
    QString FReason;
};

TPrivateSoundServer* Server = nullptr;
bool ServerUp = false;

// Records the null sink's monitor as 16-bit mono while the window runs, until it holds `count`
// samples or 15 s have passed. The monitor delivers what the sink played in blocks of the sink's
// latency.
std::vector<double> Record(size_t count) {
    QProcess parec;
    parec.start(Server->Parec(),
                {QStringLiteral("--device=%1.monitor").arg(QLatin1String(SinkName)),
                 QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(SampleRate),
                 QStringLiteral("--channels=1"), QStringLiteral("--raw")});
    EXPECT_TRUE(parec.waitForStarted(5000));
    QByteArray bytes;
    QElapsedTimer timer;
    timer.start();
    while (size_t(bytes.size()) < 2 * count && timer.elapsed() < 15000) {
        QTest::qWait(20);
        bytes += parec.readAllStandardOutput();
    }
    parec.terminate();
    parec.waitForFinished(3000);
    std::vector<double> samples(static_cast<size_t>(bytes.size() / 2));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(uint8_t(bytes[int(2 * i)]) | (uint8_t(bytes[int(2 * i + 1)]) << 8));
    return samples;
}

// The streams playing into the server.
int SinkInputs() {
    QProcess pactl;
    pactl.start(Server->Pactl(),
                {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
    pactl.waitForFinished(5000);
    return int(pactl.readAllStandardOutput().count('\n'));
}

double Rms(const std::vector<double>& samples, size_t from) {
    double sum = 0;
    for (size_t i = from; i < samples.size(); ++i) sum += samples[i] * samples[i];
    return samples.size() > from ? std::sqrt(sum / double(samples.size() - from)) : 0;
}

// The frequency of the strongest tone in the last n samples (n a power of two), from a
// Hann-windowed FFT with the peak refined between its bins.
double StrongestTone(const std::vector<double>& samples, int n) {
    std::vector<double> re(static_cast<size_t>(n));
    std::vector<double> im(static_cast<size_t>(n), 0.0);
    const size_t first = samples.size() - size_t(n);
    double mean = 0;
    for (int i = 0; i < n; ++i) mean += samples[first + size_t(i)];
    mean /= n;
    for (int i = 0; i < n; ++i)
        re[size_t(i)] =
            (samples[first + size_t(i)] - mean) * (0.5 - 0.5 * std::cos(2 * M_PI * i / (n - 1)));
    TFFT fft(n);
    fft.Transform(re.data(), im.data());
    fft.BitReverse(re.data(), im.data());
    auto power = [&](int k) {
        return std::log(re[size_t(k)] * re[size_t(k)] + im[size_t(k)] * im[size_t(k)] + 1e-30);
    };
    int peak = 1;
    for (int k = 2; k < n / 2; ++k)
        if (power(k) > power(peak)) peak = k;
    const double a = power(peak - 1), b = power(peak), c = power(peak + 1);
    const double offset = 0.5 * (a - c) / (a - 2 * b + c);
    return (peak + offset) * SampleRate / n;
}

}  // namespace

TEST(SoundHeard, HarmonicOneSoundsAt441Hz) {
    if (!ServerUp)
        GTEST_SKIP() << "No PulseAudio server could start here (" << qPrintable(Server->Reason())
                     << "); the sound is tested on its image bytes only.";
    TPhasorsPage page;
    page.resize(page.sizeHint());  // the plane at its design size, whatever the screen
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    // Harmonic 1 of magnitude 1: a click at the plane's right edge.
    QTest::mouseClick(page.findChild<QWidget*>(QStringLiteral("PhasorImage")), Qt::LeftButton, {},
                      {250, 125});
    ASSERT_NEAR(page.Workbench().Phasor(1).Re, 1.0, 1e-12);
    page.findChild<QCheckBox*>(QStringLiteral("SoundCheckBox"))->click();
    page.findChild<QPushButton*>(QStringLiteral("PlayBtn"))->click();
    ASSERT_TRUE(page.Controller().Playing());

    const std::vector<double> playing = Record(65536 + 16384);
    ASSERT_GE(playing.size(), size_t(65536)) << "the recording is too short";
    // 40 steps of the 8-bit sample are 10240 of a 16-bit one: an RMS near 7240.
    const double rms = Rms(playing, playing.size() - 65536);
    const double tone = StrongestTone(playing, 65536);
    std::printf("recorded %zu samples: tone %.2f Hz, RMS %.0f\n", playing.size(), tone, rms);
    EXPECT_GT(rms, 5000.0);
    EXPECT_NEAR(tone, 441.0, 1.0);

    // "Stop" ends the stream: the server is left with nothing playing.
    EXPECT_EQ(SinkInputs(), 1);
    page.findChild<QPushButton*>(QStringLiteral("StopBtn"))->click();
    QElapsedTimer waited;
    waited.start();
    while (SinkInputs() > 0 && waited.elapsed() < 5000) QTest::qWait(50);
    EXPECT_EQ(SinkInputs(), 0) << "the sound went on after Stop";
}

int main(int argc, char** argv) {
    TPrivateSoundServer server;
    Server = &server;
    ServerUp = server.Start();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    server.Stop();
    return result;
}
