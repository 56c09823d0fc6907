// "&Play", "&Stop", "Repeat" and "Sound On" on the "Phasors" page, with the animation's clock
// moved by hand; and the real audio output where there is no sound server.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <cstring>

#include "pagefixture.h"
#include "phasors/audio/audiosinkoutput.h"
#include "phasors/phasorworkbench.h"

namespace {

using AnimationTest = PhasorsPageFixture;

}  // namespace

TEST_F(AnimationTest, PlayAtTheEndRestartsAndTheTickAfterTheEndStops) {
    auto* track = Find<QSlider>("TimeTrackBar");
    auto* play = Find<QPushButton>("PlayBtn");
    auto* stop = Find<QPushButton>("StopBtn");
    EXPECT_EQ(play->geometry(), stop->geometry());
    Find<QCheckBox>("RepeatPlayCheckBox")->click();  // off
    track->setValue(511);

    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_EQ(track->value(), 0);
    EXPECT_EQ(status[1], QStringLiteral("N: 0"));
    EXPECT_TRUE(stop->isVisible());
    EXPECT_FALSE(play->isVisible());
    EXPECT_FALSE(Find<QLabel>("PhasorHelpLabel")->isVisible());
    EXPECT_EQ(page.Controller().InputMode(), 0);
    // Presses on the plane do nothing while it plays.
    QTest::mouseClick(Find<QWidget>("PhasorImage"), Qt::LeftButton, {}, {175, 125});
    EXPECT_EQ(GridText(1, 2), QStringLiteral("0.0"));

    Tick();
    Tick();
    EXPECT_EQ(track->value(), 2);
    EXPECT_EQ(status[1], QStringLiteral("N: 2"));
    track->setValue(510);  // moved by hand: it goes on from there
    Tick();
    EXPECT_EQ(track->value(), 511);
    EXPECT_TRUE(page.Controller().Playing());
    Tick();  // the tick after 511
    EXPECT_FALSE(page.Controller().Playing());
    EXPECT_EQ(track->value(), 511);
    EXPECT_TRUE(play->isVisible());
    EXPECT_FALSE(stop->isVisible());
    EXPECT_EQ(page.Controller().InputMode(), 1);
    EXPECT_TRUE(Find<QLabel>("PhasorHelpLabel")->isVisible());
}

TEST_F(AnimationTest, RepeatGoesOnAtZeroUntilStop) {
    auto* track = Find<QSlider>("TimeTrackBar");
    EXPECT_TRUE(Find<QCheckBox>("RepeatPlayCheckBox")->isChecked());
    track->setValue(100);
    Find<QPushButton>("PlayBtn")->click();
    EXPECT_EQ(track->value(), 100);  // "Play" below the end goes on from where it is
    track->setValue(511);
    Tick();
    EXPECT_EQ(track->value(), 0);
    EXPECT_TRUE(page.Controller().Playing());
    Tick(20);
    EXPECT_EQ(track->value(), 2);
    QTest::mouseClick(Find<QPushButton>("StopBtn"), Qt::LeftButton);
    EXPECT_FALSE(page.Controller().Playing());
    EXPECT_EQ(track->value(), 2);
    Tick();
    EXPECT_EQ(track->value(), 2);
}

TEST_F(AnimationTest, SoundOnPlaysTheImageOnlyWhileAnimating) {
    // Harmonic 1 of magnitude 1: placed at the plane's right edge.
    QTest::mouseClick(Find<QWidget>("PhasorImage"), Qt::LeftButton, {}, {250, 125});
    auto* sound = Find<QCheckBox>("SoundCheckBox");
    EXPECT_FALSE(sound->isChecked());
    const size_t before = sounds->Calls.size();
    sound->click();                         // stopped: nothing plays
    Find<QPushButton>("PlayBtn")->click();  // playing with "Sound On": the tone starts
    const std::vector<QString> expected{"Stop", "Stop", "Start"};
    EXPECT_EQ(sounds->CallsFrom(before), expected);
    const QByteArray image = sounds->Images.back();
    ASSERT_EQ(image.size(), 246);
    EXPECT_EQ(uint8_t(image[46]), 168);
    EXPECT_EQ(uint8_t(image[46 + 50]), 128);
    EXPECT_EQ(uint8_t(image[46 + 100]), 88);

    sound->click();  // unchecked while playing: it stops
    EXPECT_EQ(sounds->Calls.back(), QStringLiteral("Stop"));
    sound->click();
    EXPECT_EQ(sounds->Calls.back(), QStringLiteral("Start"));
    Find<QPushButton>("StopBtn")->click();
    EXPECT_EQ(sounds->Calls.back(), QStringLiteral("Stop"));
    EXPECT_TRUE(errors.isEmpty());
}

TEST(AudioOutput, WithoutASoundServerPlaysNothingAndSaysNothing) {
    // The test program points the sound system at a server that does not exist.
    QStringList errors;
    const ErrorReporter previous = SetErrorReporter([&errors](const QString& m) { errors << m; });
    TMySound sound(TSoundFormat{2, 44100, 8}, std::make_unique<TAudioSinkOutput>());
    sound.SetFrames(100);
    std::memset(sound.Data(), 128, 200);
    sound.Play(true);
    EXPECT_TRUE(sound.Playing());
    sound.Play(false);
    sound.Play(true);
    EXPECT_TRUE(errors.isEmpty());
    TAudioSinkOutput output;
    output.Start(sound.Image());
    EXPECT_FALSE(output.WaitUntilSettled());
    SetErrorReporter(previous);
}
