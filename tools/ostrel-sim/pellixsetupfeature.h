#pragma once

#include <array>
#include <cstdint>

#include "ostrel-sim/boardfeature.h"

// The firmware's Auto Mode and ATD mode settings. The PC sets Auto Mode with 0x20 'a' + state and
// the board reports the state it now holds (0x09 'a' + state); the PC sets the ATD mode of a
// channel with 0x31 + channel + mode (0 calibrate, 1 normal) and the board reports channel 0's
// mode (0x31 0 + mode). The settings start from the simulator's options at every opening.
class PellixSetupFeature : public BoardFeature {
public:
    void AddHandlers(CommandTable& table) override;
    void PortOpened(BoardIo& io) override;

    uint8_t AutoMode() const { return FAutoMode; }
    uint8_t AtdMode(int channel) const { return FAtdModes.at(channel); }

private:
    uint8_t FAutoMode = 0;
    std::array<uint8_t, 2> FAtdModes{};
};
