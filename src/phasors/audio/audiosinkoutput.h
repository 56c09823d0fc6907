#pragma once

#include <QByteArray>
#include <QThread>

#include "phasors/mysound.h"

class TAudioPlayer;

// Plays WAV images through Qt Multimedia: a QAudioSink on the default audio output pulls the
// image's samples from a looping device. The sink lives on a thread of its own, so starting and
// stopping only post a request and never hold up the window, and the sound does not stutter
// while the window is busy. Without an audio output it plays nothing and says nothing.
class TAudioSinkOutput : public TSoundOutput {
public:
    TAudioSinkOutput();
    // Stops the sound and frees the sink on its thread, then ends the thread.
    ~TAudioSinkOutput() override;

    void Start(const QByteArray& image) override;
    void Stop() override;

    // Waits until the player has carried out every request so far; true when a sink is running.
    bool WaitUntilSettled();

private:
    QThread FThread;
    TAudioPlayer* FPlayer;  // lives on FThread; deleted once it has ended
};
