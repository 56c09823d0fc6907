// The workbench's controller without a window: input modes, the mouse, the animation and when
// the sound plays.

#include <gtest/gtest.h>

#include <cstring>

#include "phasors/mysound.h"
#include "phasors/phasorcontroller.h"
#include "phasors/phasordrawing.h"
#include "phasors/phasorsound.h"
#include "phasors/phasorworkbench.h"
#include "support/localtexts.h"
#include "support/recordingsoundoutput.h"

namespace {

constexpr qint64 Ms = 1000000;

// What the controller tells the page, as the page would show it.
struct TRecordingView {
    void Attach(TPhasorController& controller) {
        using C = TPhasorController;
        QObject::connect(&controller, &C::helpLabelsShown, [this](bool phasor, bool time) {
            PhasorHelp = phasor;
            TimeHelp = time;
        });
        QObject::connect(&controller, &C::playBtnShown, [this](bool play) { PlayInFront = play; });
        QObject::connect(&controller, &C::timeStepShown, [this](int n) { TrackBar = n; });
        QObject::connect(&controller, &C::imagesChanged, [this] { ++Repaints; });
        QObject::connect(&controller, &C::statusTextChanged,
                         [this](int panel, const QString& text) { Status[panel] = text; });
    }

    bool PhasorHelp = false;
    bool TimeHelp = false;
    bool PlayInFront = true;
    int TrackBar = 0;
    int Repaints = 0;
    QString Status[4];
};

struct ControllerFixture : ::testing::Test {
    ControllerFixture()
        : log(std::make_shared<TSoundLog>()),
          sound(TSoundFormat{2, 44100, 8}, std::make_unique<TRecordingSoundOutput>(log)),
          drawing(workbench),
          controller(workbench, drawing, sound) {
        view.Attach(controller);
        controller.SetClock([this] { return now; });
        controller.StartUp(0, 25);
    }
    // The timer's tick after `ms` more milliseconds.
    void Tick(int ms = 10) {
        now += ms * Ms;
        controller.SimulationTimerTimer();
    }

    qint64 now = 0;
    std::shared_ptr<TSoundLog> log;
    TMySound sound;
    TPhasorWorkbench workbench;
    TPhasorDrawing drawing;
    TRecordingView view;
    TPhasorController controller;
};

}  // namespace

TEST_F(ControllerFixture, StartsSilentInCustomPhasors) {
    EXPECT_EQ(controller.InputMode(), 1);
    EXPECT_EQ(controller.IdleInputMode(), 1);
    EXPECT_TRUE(view.PhasorHelp);
    EXPECT_FALSE(view.TimeHelp);
    EXPECT_FALSE(controller.Playing());
    EXPECT_EQ(workbench.CurrentHarmonic(), 1);
    ASSERT_EQ(sound.DataLength(), 200);
    // Harmonic 0 of "Custom Phasors" is a commit: the sound is the silence of zero phasors.
    for (int i = 0; i < 200; ++i) ASSERT_EQ(sound.Data()[i], 128) << i;
    for (const QString& call : log->Calls) EXPECT_EQ(call, QStringLiteral("Stop"));
}

TEST_F(ControllerFixture, InputModeShowsItsHelpLabel) {
    // (mode, phasor help, time help); an unknown mode leaves the labels as they are.
    const std::tuple<int, bool, bool> modes[] = {
        {2, false, true}, {0, false, false}, {1, true, false}, {7, true, false}, {2, false, true}};
    for (const auto& [mode, phasor, time] : modes) {
        controller.SetInputMode(mode);
        EXPECT_EQ(controller.InputMode(), mode);
        EXPECT_EQ(view.PhasorHelp, phasor) << mode;
        EXPECT_EQ(view.TimeHelp, time) << mode;
    }
}

TEST_F(ControllerFixture, PlayRunsTheTrackAndStopsAtItsEnd) {
    controller.RepeatPlayCheckBoxClick(false);
    controller.TimeTrackBarChange(509);
    controller.PlayBtnClick();
    EXPECT_EQ(controller.Position(), 509);  // "Play" below the end goes on from there
    EXPECT_TRUE(controller.Playing());
    EXPECT_FALSE(view.PlayInFront);
    EXPECT_EQ(controller.InputMode(), 0);
    EXPECT_FALSE(view.PhasorHelp);

    Tick();
    Tick();
    EXPECT_EQ(controller.Position(), 511);
    EXPECT_EQ(view.TrackBar, 511);
    EXPECT_TRUE(controller.Playing());
    Tick();  // the tick after 511, without "Repeat"
    EXPECT_FALSE(controller.Playing());
    EXPECT_TRUE(view.PlayInFront);
    EXPECT_EQ(controller.InputMode(), 1);
    EXPECT_TRUE(view.PhasorHelp);
    EXPECT_EQ(controller.Position(), 511);

    controller.PlayBtnClick();  // at the end "Play" starts again at 0
    EXPECT_EQ(controller.Position(), 0);
    EXPECT_EQ(view.TrackBar, 0);
    EXPECT_TRUE(controller.Playing());
}

TEST_F(ControllerFixture, RepeatGoesOnAtZero) {
    controller.TimeTrackBarChange(510);
    controller.PlayBtnClick();
    Tick();
    EXPECT_EQ(controller.Position(), 511);
    Tick();
    EXPECT_EQ(controller.Position(), 0);
    EXPECT_TRUE(controller.Playing());
    Tick(30);  // a late tick catches up with the clock
    EXPECT_EQ(controller.Position(), 3);
    // Moved by hand while playing: the animation goes on from there.
    now += 4 * Ms;
    controller.TimeTrackBarChange(200);
    Tick();
    EXPECT_EQ(controller.Position(), 201);
    // Ticks that come early take no step.
    now += 2 * Ms;
    controller.SimulationTimerTimer();
    EXPECT_EQ(controller.Position(), 201);
}

TEST_F(ControllerFixture, SoundPlaysOnlyWhileAnimatingWithSoundOn) {
    auto started = [this](size_t from) {
        const auto calls = log->CallsFrom(from);
        return std::count(calls.begin(), calls.end(), QStringLiteral("Start"));
    };
    size_t mark = log->Calls.size();
    controller.SoundCheckBoxClick(true);  // stopped: nothing plays
    EXPECT_EQ(started(mark), 0);
    EXPECT_FALSE(sound.Playing());

    controller.PlayBtnClick();
    EXPECT_TRUE(sound.Playing());
    EXPECT_EQ(log->CallsFrom(mark).back(), QStringLiteral("Start"));

    mark = log->Calls.size();
    controller.SoundCheckBoxClick(false);  // unchecked during the animation: it stops
    EXPECT_EQ(log->CallsFrom(mark), (std::vector<QString>{"Stop"}));
    controller.SoundCheckBoxClick(true);  // checked during the animation: it starts at once
    EXPECT_TRUE(sound.Playing());

    // A changed highest harmonic rebuilds the sound and plays the new image.
    workbench.SetCurrentHarmonic(1);
    workbench.EnterPhasor(1, 0);
    EXPECT_EQ(uint8_t(log->Images.back()[46]), 168);
    controller.HighestHarmonicComboBoxChange(0);
    EXPECT_EQ(uint8_t(log->Images.back()[46]), 128);
    EXPECT_TRUE(sound.Playing());

    controller.StopBtnClick();
    EXPECT_FALSE(sound.Playing());
    controller.PlayBtnClick();
    EXPECT_TRUE(sound.Playing());
    controller.WaveformComboBoxChange(2);  // a preset resets: the animation and sound stop
    EXPECT_FALSE(sound.Playing());
    EXPECT_FALSE(controller.Playing());
    EXPECT_EQ(controller.InputMode(), 0);
    EXPECT_EQ(controller.IdleInputMode(), 0);
}

TEST_F(ControllerFixture, DrawnSegmentsWriteTheFirstPeriod) {
    // Columns of a press and a move; the samples of the first period that get written.
    struct Case {
        int c1, c2;
        std::vector<int> written;
    };
    auto range = [](int from, int to) {
        std::vector<int> v;
        for (int i = from; i <= to; ++i) v.push_back(i);
        return v;
    };
    const Case cases[] = {
        {300, 310, range(44, 54)},
        {310, 300, range(44, 54)},  // right to left is the same line
        {20, 20, {20}},             // a press without a move writes one sample
        {-40, -3, {}},              // beyond the left edge
        {515, 600, {}},             // beyond the right edge
        {-3, 2, range(0, 2)},
        {509, 530, range(253, 255)},
    };
    for (const Case& c : cases) {
        workbench.IdealWave().fill(0.0);
        controller.DrawWaveSegment(c.c1, 25, c.c2, 25);  // row 25 is the value 0.8
        std::vector<int> written;
        for (int i = 0; i < 512; ++i)
            if (workbench.IdealWave()[i] != 0.0) written.push_back(i);
        EXPECT_EQ(written, c.written) << c.c1 << " to " << c.c2;
        for (int i : written) EXPECT_DOUBLE_EQ(workbench.IdealWave()[i], 0.8);
    }
    // A sloped line: value at each step on the straight line between the two pixels.
    workbench.IdealWave().fill(0.0);
    controller.DrawWaveSegment(10, 125, 20, 0);
    EXPECT_DOUBLE_EQ(workbench.IdealWave()[10], 0.0);
    EXPECT_DOUBLE_EQ(workbench.IdealWave()[15], 0.5);
    EXPECT_DOUBLE_EQ(workbench.IdealWave()[20], 1.0);
}

TEST_F(ControllerFixture, CoordinatesGoToStatusPanelTwo) {
    controller.PhasorImageMouseMove({175, 0});
    EXPECT_EQ(view.Status[2], "Coord: " + Dec("0.4000") + " : " + Dec("1.0000"));
    // The plane's own coordinates, also in the rotated view.
    drawing.Options().RotatePlane = true;
    controller.PhasorImageMouseMove({0, 250});
    EXPECT_EQ(view.Status[2], "Coord: " + Dec("-1.0000") + " : " + Dec("-1.0000"));
    // On the time plot the column is the time step.
    controller.TimeImageMouseMove({300, 125});
    EXPECT_EQ(view.Status[2], "Coord: 300 : " + Dec("0.0000"));
    controller.TimeImageMouseMove({7, 250});
    EXPECT_EQ(view.Status[2], "Coord: 7 : " + Dec("-1.0000"));
    EXPECT_FALSE(controller.DrawingWave());
}
