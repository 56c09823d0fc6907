#include "phasors/mysound.h"

#include <cstring>

namespace {

// Offsets in the header.
constexpr int RiffSizeOffset = 4;
constexpr int DataLengthOffset = 42;
// The RIFF chunk counts everything after its size field: 46 - 8 header bytes plus the data.
constexpr uint32_t RiffOverhead = TMySound::HeaderSize - 8;

}  // namespace

TMySound::TMySound(const TSoundFormat& format, std::unique_ptr<TSoundOutput> output)
    : FFormat(format), FOutput(std::move(output)) {
    const uint16_t blockAlign = static_cast<uint16_t>(format.Channels * format.BitsPerSample / 8);
    std::memcpy(FHeader.data() + 0, "RIFF", 4);
    WriteHeader32(RiffSizeOffset, RiffOverhead);
    std::memcpy(FHeader.data() + 8, "WAVE", 4);
    std::memcpy(FHeader.data() + 12, "fmt ", 4);
    WriteHeader32(16, 18);  // format chunk size, with the two extra-format bytes
    WriteHeader16(20, 1);   // PCM
    WriteHeader16(22, format.Channels);
    WriteHeader32(24, format.SampleRate);
    WriteHeader32(28, format.SampleRate * blockAlign);
    WriteHeader16(32, blockAlign);
    WriteHeader16(34, format.BitsPerSample);
    WriteHeader16(36, 0);
    std::memcpy(FHeader.data() + 38, "data", 4);
    WriteHeader32(DataLengthOffset, 0);
}

TMySound::~TMySound() {
    // The output may still be reading the image: stop it before it goes.
    if (FOutput) FOutput->Stop();
    FOutput.reset();
}

void TMySound::SetFrames(int frames) {
    FData.reset();
    const int length = frames > 0 ? frames * FFormat.Channels * (FFormat.BitsPerSample / 8) : 0;
    WriteHeader32(DataLengthOffset, static_cast<uint32_t>(length));
    if (length > 0) FData = std::make_unique<std::vector<uint8_t>>(static_cast<size_t>(length));
}

void TMySound::Play(bool on) {
    if (on && FData) {
        if (FOutput) FOutput->Stop();
        WriteHeader32(RiffSizeOffset, static_cast<uint32_t>(DataLength()) + RiffOverhead);
        // The output holds its own copy of the previous image, so rewriting ours is safe.
        FStream.clear();
        FStream.append(reinterpret_cast<const char*>(FHeader.data()), HeaderSize);
        FStream.append(reinterpret_cast<const char*>(FData->data()),
                       static_cast<qsizetype>(FData->size()));
        if (FOutput) FOutput->Start(FStream);
        FPlaying = true;
    } else {
        if (FOutput) FOutput->Stop();
        FPlaying = false;
    }
}

int TMySound::Frames() const {
    const int bytesPerFrame = FFormat.Channels * (FFormat.BitsPerSample / 8);
    return bytesPerFrame > 0 ? DataLength() / bytesPerFrame : 0;
}

int TMySound::DataLength() const { return FData ? static_cast<int>(FData->size()) : 0; }

uint8_t* TMySound::Data() { return FData ? FData->data() : nullptr; }

const uint8_t* TMySound::Data() const { return FData ? FData->data() : nullptr; }

void TMySound::WriteHeader32(int offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) FHeader[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

void TMySound::WriteHeader16(int offset, uint16_t value) {
    FHeader[offset] = static_cast<uint8_t>(value);
    FHeader[offset + 1] = static_cast<uint8_t>(value >> 8);
}
