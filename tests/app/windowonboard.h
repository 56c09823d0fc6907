// The main window against the simulated board on a real pty, found through a private device map:
// the fixture shared by the window tests that need a board.
#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <memory>
#include <vector>

#include "app/corvaneform.h"
#include "base/errorreport.h"
#include "link/devicelink.h"
#include "ostrel-sim/ostrelsimulator.h"
#include "support/devicemapfixture.h"

// Upper limit for each single wait. qWaitFor returns as soon as its condition holds, so only a
// failing test takes this long.
inline constexpr int WaitLimitMs = 10000;

template <class T>
inline T* Find(const QWidget& root, const char* name) {
    T* child = root.findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Takes ints so that values above 0x7F, such as 0x84, can be written plainly; in a list of signed
// char they would be a narrowing error.
inline QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray bytes;
    for (int v : values) bytes.append(char(v));
    return bytes;
}

inline std::vector<BoardPacket> Packets(std::initializer_list<std::array<uint8_t, 4>> list) {
    std::vector<BoardPacket> packets;
    for (const auto& p : list) packets.push_back(BoardPacket::Make(p[0], p[1], p[2], p[3]));
    return packets;
}

class WindowOnBoard : public ::testing::Test {
protected:
    DeviceMapFixture deviceMap;
    QTemporaryDir dir;
    QString ini;
    std::unique_ptr<OstrelSimulator> sim;
    std::unique_ptr<TCorvaneForm> form;
    QStringList errors;
    ErrorReporter previousReporter;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ini = dir.filePath(QStringLiteral("corvane-interface.ini"));
        previousReporter = SetErrorReporter([this](const QString& m) { errors << m; });
        SimulatorOptions options;
        options.runtimeFolder = deviceMap.RuntimeFolder();
        // Shown as 4660 in the window; the version below it reads 3.07.
        options.boardNumber = 0x1234;
        options.versionMajor = 3;
        options.versionMinor = 7;
        options.clockStart = QTime(7, 5, 9);
        options.clockIntervalMs = 3600 * 1000;  // one clock packet, with the announcement
        sim = std::make_unique<OstrelSimulator>(options);
    }

    void TearDown() override {
        // The window goes before the board it talks to, and both go before the reporter is
        // restored, so messages raised while closing still land in errors.
        form.reset();
        sim.reset();
        SetErrorReporter(previousReporter);
    }

    void StartBoard() {
        QString error;
        ASSERT_TRUE(sim->Start(&error)) << error.toStdString();
    }

    // A test that needs its own settings must write ini before this call, because show() loads
    // them.
    void OpenWindow() {
        TCorvaneFormSetup setup;
        setup.iniFileName = ini;
        setup.deviceMap = deviceMap.MakeMap();
        form = std::make_unique<TCorvaneForm>(std::move(setup));
        form->show();
    }

    // Tries a label first, then an edit field. An unknown name fails the test and gives an empty
    // string, so a wait on it runs out instead of crashing. The window must be open.
    QString Text(const char* name) {
        if (auto* label = form->findChild<QLabel*>(QLatin1String(name))) return label->text();
        if (auto* edit = form->findChild<QLineEdit*>(QLatin1String(name))) return edit->text();
        ADD_FAILURE() << name;
        return {};
    }

    // Lets the window's queued packets reach the board, then forgets what the board received.
    void ForgetWhatTheBoardReceived() {
        ASSERT_TRUE(QTest::qWaitFor([this] { return form->Link().Sender().Idle(); }, WaitLimitMs));
        sim->ClearReceived();
    }

    // Opens the window on the board and waits for the board's announcement to be shown.
    void Connect() {
        // The board is started first, so it is already there when the window begins to look.
        StartBoard();
        OpenWindow();
        // The text is the simulator's clockStart, and with an hour between clock packets it does
        // not move on while the test runs.
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return Text("OstrelTimeLabel") == "07:05:09"; }, WaitLimitMs));
        ASSERT_TRUE(QTest::qWaitFor([this] { return form->Link().DeviceReady(); }, WaitLimitMs));
    }
};
