#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "app/corvaneform.h"
#include "base/errorreport.h"
#include "support/devicemapfixture.h"

class OstrelSimulator;
class QComboBox;
class QWidget;
class StreamProbe;
class TLiveScope;

// Under AddressSanitizer the program runs several times slower, so what must keep up with the line
// is measured at a fraction of the line's rate there; the ordinary build keeps the full rate.
#ifdef __SANITIZE_ADDRESS__
constexpr int LineRateDivisor = 10;
#else
constexpr int LineRateDivisor = 1;
#endif

// The main window on the simulated board (a real pty found through a private device map), with
// the scope on its "Function Generator" page.
class ScopeWindowTest : public ::testing::Test {
protected:
    ScopeWindowTest();
    ~ScopeWindowTest() override;

    void SetUp() override;
    void TearDown() override;

    // Opens the window on the board and waits until the board is ready; then forgets what the
    // board received so far.
    void Connect(int baudRate = 0);
    // Lets the window's queued packets reach the board, then forgets what the board received.
    void ForgetWhatTheBoardReceived();
    // Opens the window on the settings file IniFile() (the board need not be there).
    void OpenWindow();
    // The board killed and started again: a new simulator, fresh from its start, on a new pty.
    void RestartBoard();
    QString IniFile() const { return dir.filePath(QStringLiteral("corvane-interface.ini")); }
    // Lets the event loop (and the link's polls) run until done() holds; false after timeoutMs.
    bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 15000);
    // Runs the event loop for ms.
    void Pump(int ms);
    // Sets output 1 of the board's generator to a sine with the generator panel, and waits
    // until the board reports its output on.
    void SetSineOnOutput1(double hertz, double volts);
    // Types text over an edit's text.
    void Type(const char* name, const QString& text);

    template <class T>
    T* Find(const char* name) const {
        T* widget = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Clicks a button of the window by its name.
    void Click(const char* name);
    // Picks an item of a drop-down list as the user does.
    void Choose(const char* comboBox, const QString& item);
    // Chooses a radio button by its caption inside the named group.
    void ChooseRadio(const char* group, const QString& caption);

    TLiveScope& Scope();
    // The simulator's sample period (0 before the program first opened its port).
    int BoardPeriodMs() const;
    int64_t IntakeAccepted();
    int64_t BoardStreamed();

    static QByteArray Bytes(std::initializer_list<int> bytes);

private:
    // A simulator in its start-up state, with the probe of its stream; not started.
    void MakeSimulator();

protected:
    DeviceMapFixture map;
    QTemporaryDir dir;
    StreamProbe* probe = nullptr;  // owned by the simulator
    std::unique_ptr<OstrelSimulator> sim;
    std::unique_ptr<TCorvaneForm> form;
    QStringList errors;
    ErrorReporter previousReporter;
};
