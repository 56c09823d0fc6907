#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QObject>
#include <memory>

class QAudioSink;
class TLoopedSamples;

// The sink and its looping samples, on the audio thread: everything here runs there.
class TAudioPlayer : public QObject {
public:
    TAudioPlayer();
    ~TAudioPlayer() override;

    // Plays the samples of a WAV image in a loop; an image it cannot read, or no audio output,
    // leaves it silent.
    void Start(const QByteArray& image);
    void Stop();
    // Stops and frees the sink; it must go on the thread it was made on.
    void Shutdown();
    bool Running() const;

private:
    std::unique_ptr<TLoopedSamples> FSamples;
    std::unique_ptr<QAudioSink> FSink;
};

// The sample format and the samples of a WAV image as TMySound builds it; false when the image
// is not one (too short, not PCM at 8 or 16 bits).
bool ReadWavImage(const QByteArray& image, QAudioFormat& format, QByteArray& samples);
