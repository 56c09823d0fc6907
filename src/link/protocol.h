#pragma once

// The Ostrel board's packet protocol, shared by the program and the board simulator.
// Every packet is five bytes: command, three parameters, and the XOR of those four.

#include <cstdint>

namespace Protocol {

inline constexpr int PacketSize = 5;
inline constexpr uint8_t AckRequestBit = 0x80;
inline constexpr uint8_t CommandMask = 0x7F;

// Command codes (the low seven bits of the command byte).
inline constexpr uint8_t CmdStartup = 0x04;        // all parameters zero: the board is ready
inline constexpr uint8_t CmdEepromProgram = 0x07;  // EEPROM - Program byte
inline constexpr uint8_t CmdEepromGet = 0x08;      // EEPROM - Get byte
inline constexpr uint8_t CmdSpecial = 0x09;        // special commands and their replies
inline constexpr uint8_t CmdPacketMode = 0x0A;     // packet mode report / request
inline constexpr uint8_t CmdBoardNumber = 0x0B;    // sub-code 1 + 16-bit number
inline constexpr uint8_t CmdClock = 0x0C;          // board clock, or (PC to board) sample period
inline constexpr uint8_t CmdControl = 0x20;        // 'a' Auto Mode, 'c' close notice
inline constexpr uint8_t CmdAtdMode = 0x31;        // ATD mode
inline constexpr uint8_t CmdAnalogInput = 0x50;    // 'P': channel + signed 16-bit sample
inline constexpr uint8_t CmdAnalogOutput = 0x51;   // 'Q': channel + signed 16-bit value
inline constexpr uint8_t CmdWave = 0x60;           // function generator
inline constexpr uint8_t CmdArbWave = 0x61;        // arbitrary samples
inline constexpr uint8_t CmdPhasors = 0x62;        // phasor upload

// 0x09 sub-codes.
inline constexpr uint8_t SpecialAutoMode = 'a';
inline constexpr uint8_t SpecialVersion = 'v';
inline constexpr uint8_t SpecialGetValues = 'g';
inline constexpr uint8_t SpecialStartBootloader = 'b';
inline constexpr uint8_t SpecialToggleDebugMode = 'd';
inline constexpr uint8_t SpecialGetIntervals = 'i';
inline constexpr uint8_t SpecialGetStarts = 's';
inline constexpr uint8_t SpecialSerialNumber = 'z';
// A special command from the PC is 0x09, its letter, its check letter and this end byte. The board
// carries out the command only when parameter 2 is the check letter of the letter in parameter 1.
inline constexpr uint8_t SpecialEnd = 0x0A;
inline constexpr uint8_t CheckGetValues = 'k';
inline constexpr uint8_t CheckStartBootloader = 'Q';
inline constexpr uint8_t CheckToggleDebugMode = 'x';
inline constexpr uint8_t CheckGetIntervals = 'N';
inline constexpr uint8_t CheckGetStarts = 'h';
inline constexpr uint8_t CheckVersion = 'R';
inline constexpr uint8_t CheckSerialNumber = 'm';

// The check letter the board expects after a special command letter, or 0 for a letter that has
// none.
inline constexpr uint8_t SpecialCheckLetter(uint8_t letter) {
    switch (letter) {
        case SpecialGetValues:
            return CheckGetValues;
        case SpecialStartBootloader:
            return CheckStartBootloader;
        case SpecialToggleDebugMode:
            return CheckToggleDebugMode;
        case SpecialGetIntervals:
            return CheckGetIntervals;
        case SpecialGetStarts:
            return CheckGetStarts;
        case SpecialVersion:
            return CheckVersion;
        case SpecialSerialNumber:
            return CheckSerialNumber;
        default:
            return 0;
    }
}

// 0x0A sub-codes.
inline constexpr uint8_t PacketModeReport = 1;
inline constexpr uint8_t PacketModeRequest = 2;
inline constexpr uint8_t PacketModeAsynchronous = 0;
inline constexpr uint8_t PacketModeSynchronous = 1;

// 0x0B and 0x0C sub-codes.
inline constexpr uint8_t BoardNumberSubCode = 1;
inline constexpr uint8_t SamplePeriodSubCode = 5;

// 0x20 sub-codes.
inline constexpr uint8_t ControlAutoMode = 'a';
inline constexpr uint8_t ControlClose = 'c';

// 0x60 sub-codes.
inline constexpr uint8_t WaveChannel = 0;
inline constexpr uint8_t WaveFunction = 1;
inline constexpr uint8_t WaveFrequency = 2;
inline constexpr uint8_t WaveAmplitude = 3;
inline constexpr uint8_t WaveOffset = 4;
inline constexpr uint8_t WaveOn = 5;
inline constexpr uint8_t WaveOff = 6;
inline constexpr uint8_t WaveChannelSelect = 7;
inline constexpr uint8_t WaveInvert = 8;

// 0x61 sub-codes.
inline constexpr uint8_t ArbCount = 1;
inline constexpr uint8_t ArbData = 2;

// 0x62 sub-codes.
inline constexpr uint8_t PhasorMaxHarmonic = 1;
inline constexpr uint8_t PhasorMagnitude = 2;
inline constexpr uint8_t PhasorAngle = 3;

inline constexpr uint8_t Checksum(uint8_t command, uint8_t p1, uint8_t p2, uint8_t p3) {
    return command ^ p1 ^ p2 ^ p3;
}

}  // namespace Protocol
