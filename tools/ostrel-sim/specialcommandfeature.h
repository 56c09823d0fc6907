#pragma once

#include <cstdint>

#include "ostrel-sim/boardfeature.h"

struct BoardPacket;

// The board's special commands: 0x09, a command letter, its check letter and the end byte 0x0A.
// A command whose check letter or end byte is wrong is ignored. Replies are 0x09 with the same
// letter:
//   'v' version       -> major, minor
//   'z' serial number -> serial number, low byte then high byte
//   'g' get values    -> Auto Mode, ATD mode
//   'b' bootloader    -> 0, 0 (the simulated board has no bootloader and stays as it is)
//   'd' debug mode    -> the new debug state (1 on, 0 off), 0
//   'i' intervals     -> the clock interval in milliseconds, low byte then high byte
//   's' starts        -> how many times a program has opened the port, low byte then high byte
class SpecialCommandFeature : public BoardFeature {
public:
    static constexpr uint16_t DefaultSerialNumber = 10001;

    explicit SpecialCommandFeature(uint16_t serialNumber = DefaultSerialNumber)
        : FSerialNumber(serialNumber) {}

    void AddHandlers(CommandTable& table) override;
    void PortOpened(BoardIo& io) override;

    uint16_t SerialNumber() const { return FSerialNumber; }
    bool DebugMode() const { return FDebugMode; }
    int Starts() const { return FStarts; }

private:
    void Special(BoardIo& io, const BoardPacket& packet);

    uint16_t FSerialNumber;
    bool FDebugMode = false;
    int FStarts = 0;
};
