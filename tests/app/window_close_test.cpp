// A close of the main window that arrives inside a wait of the link (a detection attempt, the
// settle after a packet) is carried out once that wait has returned: never lost, and never in the
// middle of what the wait was part of. The close is delivered from inside the wait by the test
// itself, at a known point, not by timing.

#include <gtest/gtest.h>

#include <QAction>
#include <QCloseEvent>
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

// Records, for every close event the window gets, whether a wait of the link was running.
class CloseSpy : public QObject {
public:
    CloseSpy(QWidget& window, const TDeviceLink& link) : FLink(link) {
        window.installEventFilter(this);
    }
    std::vector<bool> inWait;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close) inWait.push_back(FLink.InWait());
        return false;
    }

private:
    const TDeviceLink& FLink;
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

class CloseInsideAWait : public WindowOnBoard, public ::testing::WithParamInterface<CloseCase> {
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
TEST_P(CloseInsideAWait, DetectionAttemptCompletesThenTheWindowCloses) {
    StartBoard();
    std::function<void()> hook;
    OpenHookedWindow(hook);
    CloseSpy spy(*form, form->Link());
    hook = [this] { PostClose(*form, GetParam().request); };
    form->show();

    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->isVisible(); }, WaitLimitMs));
    EXPECT_EQ(spy.inWait, (std::vector<bool>{true, false}))
        << "delivered inside the attempt, carried out after it";
    ASSERT_TRUE(sim->WaitForPackets(2, WaitLimitMs));
    EXPECT_EQ(sim->ReceivedPackets(), Packets({{0xE0, 6, 0, 0}, {0xA0, 'c', 0, 0}}));
    ExpectClosedWithSettings();
}

// The close arrives during the first packet of a generator "Update": the update is sent whole,
// then the close packets.
TEST_P(CloseInsideAWait, GeneratorUpdateCompletesThenTheWindowCloses) {
    Connect();
    if (HasFatalFailure()) return;
    auto* updateButton = Find<QPushButton>(*form, "FGUpdateBtn");
    // What one "Update" sends, undisturbed.
    sim->ClearReceived();
    QTest::mouseClick(updateButton, Qt::LeftButton);
    ASSERT_TRUE(sim->WaitForPackets(6, WaitLimitMs));
    std::vector<BoardPacket> expected = sim->ReceivedPackets();
    ASSERT_EQ(expected.front(), BoardPacket::Make(0x60, 6, 0, 0));
    for (const BoardPacket& p : Packets({{0xE0, 6, 0, 0}, {0xA0, 'c', 0, 0}}))
        expected.push_back(p);

    sim->ClearReceived();
    CloseSpy spy(*form, form->Link());
    TTxBuffer& tx = form->Link().Tx();
    bool posted = false;
    QObject::connect(&tx, &TTxBuffer::byteShown, form.get(), [this, &posted](int position, uint8_t) {
        if (position == 0 && !std::exchange(posted, true)) PostClose(*form, GetParam().request);
    });
    QTest::mouseClick(updateButton, Qt::LeftButton);

    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->isVisible(); }, WaitLimitMs));
    EXPECT_EQ(spy.inWait, (std::vector<bool>{true, false}))
        << "delivered inside the first packet's settle, carried out after the update";
    ASSERT_TRUE(sim->WaitForPackets(expected.size(), WaitLimitMs));
    EXPECT_EQ(sim->ReceivedPackets(), expected);
    ExpectClosedWithSettings();
}

INSTANTIATE_TEST_SUITE_P(Requests, CloseInsideAWait,
                         ::testing::Values(CloseCase{"TitleBar", TitleBarClose},
                                           CloseCase{"FileExit", FileExit}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) {
                             return info.param.name;
                         });

}  // namespace
