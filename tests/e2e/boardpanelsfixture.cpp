/*
 * Builds a bench where tests drive real panels against a simulated board, with the test thread's
 * event loop carrying the traffic. SetUp starts the board first, then makes the link, the panels
 * and the routing between them; polling waits for Connect. Connect then empties both the board's
 * record and the fixture's, so a test counts only its own traffic. The input helpers send key and
 * mouse events, and WaitUntil gives their effects time to cross the link.
 */
#include "boardpanelsfixture.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "board/packetdispatcher.h"
#include "board/packetrouter.h"
#include "generator/ui/arbdownloadbox.h"
#include "generator/ui/arbwavepanel.h"
#include "generator/ui/functiongeneratorpanel.h"
#include "link/devicelink.h"
#include "link/protocol.h"
#include "monitor/ui/packetspage.h"
#include "ostrel-sim/ostrelsimulator.h"

BoardPanelsTest::BoardPanelsTest() = default;

BoardPanelsTest::~BoardPanelsTest() {
    // The dispatcher was built on the link and the router, so it goes before the link starts
    // closing. The link is null when SetUp stopped early.
    dispatcher.reset();
    if (link) link->BeginClose();
}

void BoardPanelsTest::SetUp() {
    SimulatorOptions options;
    options.runtimeFolder = map.RuntimeFolder();
    options.clockIntervalMs = 3600 * 1000;  // one clock packet, in the announcement
    sim = std::make_unique<OstrelSimulator>(options);
    auto ownedProbe = std::make_unique<BoardProbe>(std::vector<uint8_t>{
        Protocol::CmdWave, Protocol::CmdArbWave, Protocol::CmdPhasors, Protocol::CmdPacketMode});
    probe = ownedProbe.get();
    sim->AddFeature(std::move(ownedProbe));
    QString error;
    ASSERT_TRUE(sim->Start(&error)) << qPrintable(error);

    link = std::make_unique<TDeviceLink>(map.MakeMap());
    generator = new TFunctionGeneratorPanel(link->Sender());
    downloadBox = std::make_unique<TArbDownloadBox>();
    generator->ArbWaveGroupBox()->SetArbDownloadBox(downloadBox.get());
    packets = new TPacketsPage(link->Sender(), link->Tx());
    QObject::connect(packets, &TPacketsPage::WriteToPort, [this](const QByteArray& bytes) {
        int count = int(bytes.size());
        link->Port().Write(reinterpret_cast<const uint8_t*>(bytes.constData()), count);
    });
    QObject::connect(packets, &TPacketsPage::BaudRateChosen, [this](int rate) {
        link->Port().SetBaudRate(rate);
        link->SetBaudRate(rate);
    });
    // The order of adding fixes the indexes that PageFunctionGenerator (0) and PagePackets (1)
    // stand for.
    window.addTab(generator, QStringLiteral("Function Generator"));
    window.addTab(packets, QStringLiteral("Packets"));
    window.addTab(new QWidget, QStringLiteral("Phasors"));

    QObject::connect(&link->Tx(), &TTxBuffer::byteShown, packets, &TPacketsPage::ShowTxByte);
    QObject::connect(&link->Rx(), &TRxWindow::windowChanged, packets, &TPacketsPage::ShowRxWindow);
    router = std::make_unique<TPacketRouter>();
    QObject::connect(link.get(), &TDeviceLink::received, router.get(), &TPacketRouter::Route);
    // The first addTab already made page 0 current, before the connection below exists, so the
    // router is told the starting page by hand; later changes reach it by signal.
    router->SetPageInFront(window.currentIndex());
    QObject::connect(&window, &QTabWidget::currentChanged, router.get(),
                     &TPacketRouter::SetPageInFront);
    router->AddPageConsumer(PagePackets, packets, &TPacketsPage::AddReceivedRow);
    // Every good packet as received.
    QObject::connect(link.get(), &TDeviceLink::received,
                     [this](TReceiveResult r, const TPacket& p) {
                         if (r == rrPacket) dispatched.push_back(p);
                     });
    dispatcher = std::make_unique<TPacketDispatcher>(*link, *router, link->Sender());
    QObject::connect(dispatcher.get(), &TPacketDispatcher::waveReported, generator,
                     &TFunctionGeneratorPanel::HandleWaveReport);
    window.resize(1000, 700);
    window.show();
}

void BoardPanelsTest::Connect() {
    link->Start();
    ASSERT_TRUE(WaitUntil([this] {
        for (const TPacket& p : dispatched)
            if (p.Command == Protocol::CmdClock) return true;
        return false;
    })) << "the board announced itself";
    sim->ClearReceived();
    dispatched.clear();
}

bool BoardPanelsTest::WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer waited;
    waited.start();
    // The condition is tested before the time, so one that already holds passes even with a
    // timeout of 0.
    while (!done()) {
        if (waited.elapsed() > timeoutMs) return false;
        QTest::qWait(10);
    }
    return true;
}

bool BoardPanelsTest::WaitForBytes(int count, int timeoutMs) {
    return WaitUntil([this, count] { return sim->ReceivedBytes().size() >= count; }, timeoutMs);
}

void BoardPanelsTest::ShowPage(int index) { window.setCurrentIndex(index); }

void BoardPanelsTest::Click(const char* button) {
    auto* b = Find<QPushButton>(button);
    // A click on a disabled button does nothing and reports nothing, so the test stops here
    // instead of timing out later.
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << button;
    QTest::mouseClick(b, Qt::LeftButton);
}

void BoardPanelsTest::Choose(const char* comboBox, int index) {
    auto* box = Find<QComboBox>(comboBox);
    box->setFocus();
    // Stops at the target or when a key no longer moves the selection. No index is -2, so the
    // first key is always tried. With three items, asking for 5 from 0 goes 1, 2, then stays at 2
    // and ends in the failure below.
    for (int before = -2; box->currentIndex() != index && box->currentIndex() != before;) {
        before = box->currentIndex();
        QTest::keyClick(box, box->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
    }
    EXPECT_EQ(box->currentIndex(), index) << comboBox;
}

void BoardPanelsTest::Type(const char* edit, const QString& text) {
    auto* e = Find<QLineEdit>(edit);
    e->setFocus();
    // The first key replaces the selection; with an empty text no key is sent and the old text
    // stays.
    e->selectAll();
    QTest::keyClicks(e, text);
}

QByteArray BoardPanelsTest::Bytes(std::initializer_list<int> bytes) {
    QByteArray a;
    for (int b : bytes) a.append(static_cast<char>(b));
    return a;
}
