#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QTabWidget>
#include <functional>
#include <memory>
#include <vector>

#include "boardprobe.h"
#include "link/packet.h"
#include "support/devicemapfixture.h"

class TDeviceLink;
class TPacketDispatcher;
class TPacketRouter;
class OstrelSimulator;
class TPacketsPage;
class TArbDownloadBox;
class TFunctionGeneratorPanel;

// The simulated board on a real pty, found through a private device map, and the real link with
// the real "Function Generator" and "Packets" panels on the pages of a tab widget, wired as the
// main window wires them:
//   panels send through link.Sender(); the manual composer writes link.Tx() to link.Port();
//   a chosen baud rate goes to the open port and to the link; a router hands every result to
//   the Packets page while it is in front, and the board's status packets to the real
//   dispatcher, which hands 0x60 reports to the generator panel.
class BoardPanelsTest : public ::testing::Test {
protected:
    static constexpr int PageFunctionGenerator = 0;
    static constexpr int PagePackets = 1;

    BoardPanelsTest();
    ~BoardPanelsTest() override;

    void SetUp() override;

    // Starts polling and waits until the board has announced itself; then forgets what the
    // board received so far.
    void Connect();
    // Lets the event loop (and the link's polls) run until done() holds; false after timeoutMs.
    bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 10000);
    // Waits until the board has received at least count bytes.
    bool WaitForBytes(int count, int timeoutMs = 10000);
    void ShowPage(int index);

    template <class T>
    T* Find(const char* name) {
        T* widget = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void Click(const char* button);
    // Picks an item of a drop-down list as a user does, with the arrow keys.
    void Choose(const char* comboBox, int index);
    // Types text over an edit's text.
    void Type(const char* edit, const QString& text);

    static QByteArray Bytes(std::initializer_list<int> bytes);

    DeviceMapFixture map;
    BoardProbe* probe = nullptr;  // owned by the simulator
    std::unique_ptr<OstrelSimulator> sim;
    std::unique_ptr<TDeviceLink> link;
    std::unique_ptr<TPacketRouter> router;
    std::unique_ptr<TPacketDispatcher> dispatcher;
    QTabWidget window;
    TFunctionGeneratorPanel* generator = nullptr;  // owned by the window
    TPacketsPage* packets = nullptr;               // owned by the window
    std::unique_ptr<TArbDownloadBox> downloadBox;
    std::vector<TPacket> dispatched;  // every good packet, as received
};
