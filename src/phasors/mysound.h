#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// What a sound player is built for: the sample layout of its WAV image.
struct TSoundFormat {
    uint16_t Channels = 2;
    uint32_t SampleRate = 44100;
    uint16_t BitsPerSample = 8;
};

// Where a WAV image is played: loops it without blocking the caller until told to stop. An
// output without a sound device plays nothing and says nothing.
class TSoundOutput {
public:
    virtual ~TSoundOutput() = default;
    // Plays the image (46-byte header, then the samples) in a loop; it keeps its own copy.
    virtual void Start(const QByteArray& image) = 0;
    virtual void Stop() = 0;
};

// A looping sound of one period: the WAV image of its samples kept in memory and handed to the
// sound output. The samples are written through Data() after SetFrames.
class TMySound {
public:
    static constexpr int HeaderSize = 46;
    using THeader = std::array<uint8_t, HeaderSize>;

    // Fills the header from the format. Without an output the sound is built but never heard.
    explicit TMySound(const TSoundFormat& format, std::unique_ptr<TSoundOutput> output = nullptr);
    // Stops the sound before the output is freed.
    ~TMySound();
    TMySound(const TMySound&) = delete;
    TMySound& operator=(const TMySound&) = delete;

    // Frees the samples and makes room for `frames` frames (Channels bytes each at 8 bits);
    // their contents are undefined until written.
    void SetFrames(int frames);

    // Plays the current image in a loop (on), or stops. Playing needs samples; with none it stops.
    void Play(bool on);

    const TSoundFormat& Format() const { return FFormat; }
    int Frames() const;
    int DataLength() const;  // bytes of samples
    uint8_t* Data();         // null while there are none
    const uint8_t* Data() const;
    const THeader& Header() const { return FHeader; }
    // The image last handed to the output (empty before the first Play(true)).
    const QByteArray& Image() const { return FStream; }
    // Whether Play(true) was the last word to the output.
    bool Playing() const { return FPlaying; }

private:
    void WriteHeader32(int offset, uint32_t value);
    void WriteHeader16(int offset, uint16_t value);

    TSoundFormat FFormat;
    THeader FHeader{};
    QByteArray FStream;
    std::unique_ptr<std::vector<uint8_t>> FData;
    std::unique_ptr<TSoundOutput> FOutput;
    bool FPlaying = false;
};
