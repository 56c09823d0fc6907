/*
 * Plays a WAV image held in memory as a looped sound on the default audio output. Start stops the
 * current sound, has ReadWavImage check and split the image, and feeds the samples to a sink
 * through a TLoopedSamples source. The sink is kept between sounds and replaced only when the
 * format changes.
 */
#include "phasors/audio/audioplayer.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>

#include "phasors/audio/loopedsamples.h"
#include "phasors/mysound.h"

namespace {

// At 44100 Hz, 16-bit mono, this comes to 4410 frames or 8820 bytes.
constexpr qint64 BufferMicroseconds = 100000;

// Reads a little-endian number from its last byte down: 44 AC gives 0xAC44, or 44100. The caller
// must make sure the bytes exist.
uint32_t Le(const QByteArray& bytes, int offset, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | uint8_t(bytes[offset + i]);
    return value;
}

}  // namespace

// Accepts one fixed layout, with the "data" tag at offset 38, and writes to format and samples
// only after every check has passed.
bool ReadWavImage(const QByteArray& image, QAudioFormat& format, QByteArray& samples) {
    constexpr int HeaderSize = TMySound::HeaderSize;
    // The size test comes first because the reads after it rely on a full header. Format tag 1 is
    // PCM.
    if (image.size() < HeaderSize || !image.startsWith("RIFF") || image.mid(8, 4) != "WAVE" ||
        image.mid(38, 4) != "data" || Le(image, 20, 2) != 1)
        return false;
    const int channels = int(Le(image, 22, 2));
    const int rate = int(Le(image, 24, 4));
    const int bits = int(Le(image, 34, 2));
    const qsizetype length = qsizetype(Le(image, 42, 4));
    if (channels < 1 || rate < 1 || (bits != 8 && bits != 16)) return false;
    if (length > image.size() - HeaderSize) return false;
    format.setChannelCount(channels);
    format.setSampleRate(rate);
    // WAV stores 8-bit samples unsigned and 16-bit samples signed.
    format.setSampleFormat(bits == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    samples = image.mid(HeaderSize, length);
    return true;
}

TAudioPlayer::TAudioPlayer() = default;

TAudioPlayer::~TAudioPlayer() { Shutdown(); }

void TAudioPlayer::Shutdown() {
    Stop();
    // The sink goes before the source it reads from.
    FSink.reset();
    FSamples.reset();
}

void TAudioPlayer::Start(const QByteArray& image) {
    // Comes before the checks, so an unusable image leaves silence, and the source is never
    // refilled while the sink is reading it.
    Stop();
    QAudioFormat format;
    QByteArray samples;
    if (!ReadWavImage(image, format, samples) || samples.isEmpty()) return;
    if (!FSink || FSink->format() != format) {
        // Dropped before the device is checked, so after a refusal no sink of the old format
        // remains.
        FSink.reset();
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull() || !device.isFormatSupported(format)) return;
        FSink = std::make_unique<QAudioSink>(device, format);
        // A short buffer: the tone starts and stops within a tenth of a second.
        FSink->setBufferSize(format.bytesForDuration(BufferMicroseconds));
    }
    // Made here, on the audio thread, like the sink that reads it.
    if (!FSamples) FSamples = std::make_unique<TLoopedSamples>();
    FSamples->SetSamples(samples);
    FSink->start(FSamples.get());
}

void TAudioPlayer::Stop() {
    if (FSink) FSink->stop();
}

bool TAudioPlayer::Running() const {
    // An idle sink is started but has no data to process at the moment, so it still counts as
    // running.
    return FSink &&
           (FSink->state() == QAudio::ActiveState || FSink->state() == QAudio::IdleState) &&
           FSink->error() == QAudio::NoError;
}
