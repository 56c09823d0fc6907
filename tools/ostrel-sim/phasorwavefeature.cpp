/*
 * Collects an uploaded table of harmonics packet by packet and evaluates the waveform it
 * describes. Handle fills FPending and copies it to FActive when the last angle arrives; Harmonics
 * and Value read only FActive. One mutex guards both tables and the upload state, so a reader on
 * another thread gets a whole table.
 */
#include "phasorwavefeature.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "boardpacket.h"
#include "commandtable.h"
#include "protocol.h"

void PhasorWaveFeature::AddHandlers(CommandTable& table) {
    table.On(Protocol::CmdPhasors, [this](BoardIo&, const BoardPacket& packet) { Handle(packet); });
}

void PhasorWaveFeature::Handle(const BoardPacket& packet) {
    if (packet.Code() != Protocol::CmdPhasors) return;
    std::lock_guard lock(FMutex);
    switch (packet.Parameter1) {
        case Protocol::PhasorMaxHarmonic: {
            // N is the highest harmonic, so the table has N + 1 entries: 9 gives 10, while 200 is
            // cut to 25 and gives 26.
            const int count = std::min<int>(packet.Parameter2, MaxHarmonic) + 1;
            FPending.assign(size_t(count), Harmonic{});
            FNext = 0;
            FReceiving = true;
            break;
        }
        case Protocol::PhasorMagnitude:
            if (FReceiving && FNext < int(FPending.size()))
                FPending[size_t(FNext)].Magnitude = packet.Value16();
            break;
        case Protocol::PhasorAngle:
            if (FReceiving && FNext < int(FPending.size())) {
                FPending[size_t(FNext)].Angle = packet.Value16();
                // The angle completes a harmonic, so its magnitude has to come first. Once the
                // table is full, further values are ignored until a new count arrives.
                if (++FNext == int(FPending.size())) {
                    FActive = FPending;
                    FReceiving = false;
                }
            }
            break;
        default:
            break;
    }
}

std::vector<PhasorWaveFeature::Harmonic> PhasorWaveFeature::Harmonics() const {
    std::lock_guard lock(FMutex);
    return FActive;
}

double PhasorWaveFeature::Value(double phase) const {
    constexpr double TwoPi = 2 * std::numbers::pi;
    std::lock_guard lock(FMutex);
    double sum = 0;
    for (size_t k = 0; k < FActive.size(); ++k) {
        const double magnitude = FActive[k].Magnitude / MagnitudeFullScale;
        const double angle = FActive[k].Angle / AngleCountsPerTurn;
        sum += magnitude * std::cos(TwoPi * (double(k) * phase + angle));
    }
    return sum;
}
