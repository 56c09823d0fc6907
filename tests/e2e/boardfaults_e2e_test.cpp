// The main window when the board misbehaves: a burst of garbage at the line's full rate, and the
// board unplugged in the middle of an upload.
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <random>
#include <thread>

#include "generator/ui/arbdownloadbox.h"
#include "generator/ui/arbwavepanel.h"
#include "generator/ui/phasoruploadpanel.h"
#include "link/devicelink.h"
#include "ostrel-sim/ostrelsimulator.h"
#include "scopewindowfixture.h"

namespace {

const QString Interrupted =
    QStringLiteral("The upload was interrupted: the board was disconnected.");

class BoardFaultsTest : public ScopeWindowTest {
protected:
    // Calls then() while the link assembles the nth packet with this command byte, before the
    // packet is written.
    void OnNthPacket(uint8_t command, int n, std::function<void()> then) {
        QObject::connect(&form->Link().Tx(), &TTxBuffer::byteShown, form.get(),
                         [command, n, then, count = 0](int position, uint8_t b) mutable {
                             if (position == 0 && b == command && ++count == n) then();
                         });
    }

    bool Searching() { return form->StatusText(0) == QStringLiteral("Comms port: Auto"); }

    // After the board came back: the window shows its port and its pages again.
    void ExpectReconnected() {
        ASSERT_TRUE(sim->ComeBack());
        ASSERT_TRUE(WaitUntil([this] { return form->Link().DeviceReady(); }));
        EXPECT_EQ(form->StatusText(0), QStringLiteral("Comms port: ") + sim->PortName());
        EXPECT_TRUE(Find<QTabWidget>("PageControl")->isVisible());
    }
};

// --- Garbage at the line's rate ---

struct GarbageCase {
    const char* name;
    int page;             // the page showing
    bool receiveEnabled;  // the Packets page lists what arrives (an error row per bad byte)
};

class GarbageTest : public BoardFaultsTest, public ::testing::WithParamInterface<GarbageCase> {};

TEST_P(GarbageTest, WindowStaysResponsiveAndConnectedAndFramesPacketsAfterwards) {
    const GarbageCase& c = GetParam();
    Connect();
    Find<QTabWidget>("PageControl")->setCurrentIndex(c.page);
    if (c.receiveEnabled) Find<QCheckBox>("ReceiveEnableCheckBox")->setChecked(true);
    const int opens = sim->OpenCount();
    const QString port = form->StatusText(0);

    // Random bytes as fast as the line carries them (115200 baud, ten bits a byte) for three
    // seconds. Ten times a second the sender asks the window to run a small task; the window is
    // responsive when it runs them while the garbage still flows. The program keeps up with the
    // line when its polls come to the end of what has arrived, again and again, while the
    // garbage flows; a poll that falls behind never ends until the board falls silent.
    std::atomic<bool> flowing{true};
    std::atomic<int> asked{0};
    std::atomic<int> answered{0};
    int polls = 0;
    QObject::connect(&form->Link().ReceiveTimer(), &QTimer::timeout, form.get(), [&] {
        if (flowing) ++polls;
    });
    std::thread sender([&] {
        std::mt19937 random(2024);
        QElapsedTimer clock;
        clock.start();
        qint64 sent = 0;
        qint64 nextAsk = 0;
        while (clock.elapsed() < 3000) {
            const qint64 due = clock.elapsed() * 11520 / LineRateDivisor / 1000;
            if (due > sent) {
                QByteArray chunk(due - sent, '\0');
                for (char& b : chunk) b = static_cast<char>(random() & 0xFF);
                sim->SendRaw(chunk);
                sent = due;
            }
            if (clock.elapsed() >= nextAsk) {
                nextAsk += 100;
                ++asked;
                QMetaObject::invokeMethod(
                    form.get(),
                    [&] {
                        if (flowing) ++answered;
                    },
                    Qt::QueuedConnection);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        flowing = false;
    });
    const bool ended = WaitUntil([&] { return !flowing; }, 60000);
    sender.join();
    ASSERT_TRUE(ended);
    EXPECT_GE(answered * 2, asked.load()) << "the window ran its events while the garbage flowed";
    EXPECT_GE(polls, 3) << "the polls kept up with the line";

    // Still on the same connection, and no stray packet put up a message.
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(sim->OpenCount(), opens);
    EXPECT_EQ(form->StatusText(0), port);
    EXPECT_TRUE(form->Link().Port().Connected());

    // Real packets are framed again: a board number no stray packet shows.
    for (int i = 0; i < 3; ++i) sim->SendPacket(0x0B, 1, 0xD2, 0x04);
    EXPECT_TRUE(WaitUntil(
        [this] { return Find<QLabel>("OstrelLabel")->text() == QStringLiteral("Ostrel: 1234"); }));
}

INSTANTIATE_TEST_SUITE_P(Pages, GarbageTest,
                         ::testing::Values(GarbageCase{"FunctionGenerator", 0, false},
                                           GarbageCase{"PacketsListing", 1, true},
                                           GarbageCase{"PacketsNotListing", 1, false},
                                           GarbageCase{"Phasors", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The board unplugged during an upload ---

TEST_F(BoardFaultsTest, UnpluggedDuringTheArbitraryUploadTheBoxClosesAndTheUserIsTold) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("wave.csv"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (int i = 0; i < 300; ++i) file.write(QByteArray::number(i) + '\n');
    }
    Connect();
    TArbDownloadBox box;
    form->SetDownloadBox(&box);
    Choose("FGFunctionComboBox", QStringLiteral("Arbitrary"));
    auto* panel = form->findChild<TArbWavePanel*>();
    ASSERT_NE(panel, nullptr);
    panel->SetOpenFileDialog([&path](QWidget*) { return path; });
    Click("ArbWaveFileBtn");

    bool boxShown = false;
    OnNthPacket(0xE1, 100, [&] {
        boxShown = box.isVisible();
        sim->Vanish();
    });
    Click("ArbWaveUpdloadBtn");
    ASSERT_TRUE(WaitUntil([&] { return !panel->Uploading(); }));
    EXPECT_TRUE(boxShown);
    EXPECT_FALSE(box.isVisible());
    EXPECT_FALSE(panel->Uploading());
    EXPECT_EQ(errors, QStringList{Interrupted});
    EXPECT_TRUE(WaitUntil([this] { return Searching(); }));
    // With no board the generator's controls wait for one; the upload gave its buttons back.
    EXPECT_FALSE(Find<QPushButton>("ArbWaveUpdloadBtn")->isEnabled());

    ExpectReconnected();
    EXPECT_TRUE(Find<QPushButton>("ArbWaveUpdloadBtn")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>("ArbWaveFileBtn")->isEnabled());
    // The whole file goes to the board that came back.
    errors.clear();
    ForgetWhatTheBoardReceived();
    Click("ArbWaveUpdloadBtn");
    EXPECT_TRUE(errors.isEmpty());
    ASSERT_TRUE(sim->WaitForPackets(301, 10000));
    EXPECT_EQ(sim->ReceivedPackets().front(), BoardPacket::Make(0xE1, 1, 0x2C, 0x01));
}

TEST_F(BoardFaultsTest, UnpluggedDuringThePhasorUploadTheUserIsTold) {
    Connect();
    Choose("FGFunctionComboBox", QStringLiteral("Phasors"));
    auto* panel = form->findChild<TPhasorUploadPanel*>();
    ASSERT_NE(panel, nullptr);
    OnNthPacket(0xE2, 20, [this] { sim->Vanish(); });
    Click("PhasorUploadBtn");
    ASSERT_TRUE(WaitUntil([&] { return !panel->Uploading(); }));
    EXPECT_EQ(errors, QStringList{Interrupted});
    EXPECT_TRUE(WaitUntil([this] { return Searching(); }));
    EXPECT_FALSE(Find<QPushButton>("PhasorUploadBtn")->isEnabled());

    ExpectReconnected();
    EXPECT_TRUE(Find<QPushButton>("PhasorUploadBtn")->isEnabled());
    errors.clear();
    ForgetWhatTheBoardReceived();
    Click("PhasorUploadBtn");
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(sim->WaitForPackets(53, 10000)) << "1 + 2 x 26 packets";
}

}  // namespace
