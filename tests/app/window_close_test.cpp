// A close of the main window that arrives while the link is busy (a detection attempt, the
// packets of an update or an upload on their way) is never lost: the board gets what must reach
// it whole, then its close packets, and the window closes. The close is posted by the test at a
// known point, not by timing.

#include <gtest/gtest.h>

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <functional>
#include <utility>

#include "windowonboard.h"

namespace {

// The window's device map, with a hook that runs once as a detection attempt is about to open a
// port.
class HookedMap : public TKeyTree {
public:
    HookedMap(std::unique_ptr<TKeyTree> inner, std::function<void()>& hook)
        : FInner(std::move(inner)), FHook(hook) {}
    bool KeyExists(const QString& path) const override { return FInner->KeyExists(path); }
    QStringList SubKeyNames(const QString& path) const override {
        return FInner->SubKeyNames(path);
    }
    bool ValueExists(const QString& path, const QString& name) const override {
        return FInner->ValueExists(path, name);
    }
    QString ReadString(const QString& path, const QString& name) const override {
        return FInner->ReadString(path, name);
    }
    std::optional<quint64> Revision() const override { return FInner->Revision(); }
    bool StillPresent(const QString& portName) const override {
        if (FHook) std::exchange(FHook, {})();
        return FInner->StillPresent(portName);
    }

private:
    std::unique_ptr<TKeyTree> FInner;
    std::function<void()>& FHook;
};

using CloseRequest = std::function<void(TCorvaneForm&)>;

void TitleBarClose(TCorvaneForm& form) { form.windowHandle()->close(); }
void FileExit(TCorvaneForm& form) {
    form.findChild<QAction*>(QStringLiteral("MFileExit"))->trigger();
}

// Delivered by the event loop of whatever wait is running when it is posted.
void PostClose(TCorvaneForm& form, CloseRequest request) {
    QMetaObject::invokeMethod(
        &form, [&form, request] { request(form); }, Qt::QueuedConnection);
}

struct CloseCase {
    const char* name;
    CloseRequest request;
};

class CloseWhileBusy : public WindowOnBoard, public ::testing::WithParamInterface<CloseCase> {
protected:
    void OpenHookedWindow(std::function<void()>& hook) {
        TCorvaneFormSetup setup;
        setup.iniFileName = ini;
        setup.deviceMap = std::make_unique<HookedMap>(deviceMap.MakeMap(), hook);
        form = std::make_unique<TCorvaneForm>(std::move(setup));
    }

    void ExpectClosedWithSettings() {
        EXPECT_FALSE(form->isVisible());
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().contains("[Comms]\nBaud Rate=115200\n"));
        EXPECT_TRUE(errors.isEmpty());
    }
};

// The close arrives while the attempt that finds the board is opening its port: the attempt
// completes, and the board then gets its close packets.
TEST_P(CloseWhileBusy, DetectionAttemptCompletesThenTheWindowCloses) {
    StartBoard();
    std::function<void()> hook;
    OpenHookedWindow(hook);
    hook = [this] { PostClose(*form, GetParam().request); };
    form->show();

    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->isVisible(); }, WaitLimitMs));
    ASSERT_TRUE(sim->WaitForPackets(2, WaitLimitMs));
    EXPECT_EQ(sim->ReceivedPackets(), Packets({{0xE0, 6, 0, 0}, {0xA0, 'c', 0, 0}}));
    ExpectClosedWithSettings();
}

// The close arrives as the first packet of a generator "Update" goes: the update is sent whole,
// then the close packets.
TEST_P(CloseWhileBusy, GeneratorUpdateCompletesThenTheWindowCloses) {
    Connect();
    if (HasFatalFailure()) return;
    auto* updateButton = Find<QPushButton>(*form, "FGUpdateBtn");
    // What one "Update" sends, undisturbed.
    ForgetWhatTheBoardReceived();
    QTest::mouseClick(updateButton, Qt::LeftButton);
    ASSERT_TRUE(sim->WaitForPackets(6, WaitLimitMs));
    std::vector<BoardPacket> expected = sim->ReceivedPackets();
    ASSERT_EQ(expected.front(), BoardPacket::Make(0x60, 6, 0, 0));
    for (const BoardPacket& p : Packets({{0xE0, 6, 0, 0}, {0xA0, 'c', 0, 0}}))
        expected.push_back(p);

    ForgetWhatTheBoardReceived();
    TTxBuffer& tx = form->Link().Tx();
    bool posted = false;
    QObject::connect(&tx, &TTxBuffer::byteShown, form.get(),
                     [this, &posted](int position, uint8_t) {
                         if (position == 0 && !std::exchange(posted, true))
                             PostClose(*form, GetParam().request);
                     });
    QTest::mouseClick(updateButton, Qt::LeftButton);

    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->isVisible(); }, WaitLimitMs));
    ASSERT_TRUE(sim->WaitForPackets(expected.size(), WaitLimitMs));
    EXPECT_EQ(sim->ReceivedPackets(), expected);
    ExpectClosedWithSettings();
}

// The close arrives while the generator's "Phasors" group uploads its table (53 packets): the
// upload gives way, the board gets its close packets at once, and nobody is told of an error.
TEST_P(CloseWhileBusy, AnUploadGivesWayToTheClose) {
    Connect();
    if (HasFatalFailure()) return;
    ForgetWhatTheBoardReceived();
    TTxBuffer& tx = form->Link().Tx();
    int packetsShown = 0;
    QObject::connect(&tx, &TTxBuffer::byteShown, form.get(),
                     [this, &packetsShown](int position, uint8_t) {
                         if (position == 0 && ++packetsShown == 3)
                             PostClose(*form, GetParam().request);
                     });
    auto* function = Find<QComboBox>(*form, "FGFunctionComboBox");
    function->setCurrentIndex(6);
    emit function->activated(6);
    QTest::mouseClick(Find<QPushButton>(*form, "PhasorUploadBtn"), Qt::LeftButton);

    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->isVisible(); }, WaitLimitMs));
    std::vector<BoardPacket> received = sim->ReceivedPackets();
    ASSERT_GE(received.size(), 5u);
    EXPECT_LT(received.size(), 10u) << "the upload stopped soon after the close";
    EXPECT_EQ(received.front(), BoardPacket::Make(0xE2, 1, 25, 0));
    const std::vector<BoardPacket> last(received.end() - 2, received.end());
    EXPECT_EQ(last, Packets({{0xE0, 6, 0, 0}, {0xA0, 'c', 0, 0}}));
    for (size_t i = 0; i + 2 < received.size(); ++i)
        EXPECT_EQ(received[i].Command, 0xE2) << "only the upload's packets before the close";
    ExpectClosedWithSettings();
}

INSTANTIATE_TEST_SUITE_P(Requests, CloseWhileBusy,
                         ::testing::Values(CloseCase{"TitleBar", TitleBarClose},
                                           CloseCase{"FileExit", FileExit}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) {
                             return info.param.name;
                         });

}  // namespace
