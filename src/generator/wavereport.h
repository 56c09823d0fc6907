#pragma once

#include <QString>
#include <cstdint>

// The kinds of 0x60 report the board sends, by sub-code.
enum TWaveReportKind {
    wrStatus,     // 0: channel and output state
    wrFunction,   // 1: waveform index
    wrFrequency,  // 2
    wrAmplitude,  // 3
    wrOffset,     // 4
    wrOn,         // 5: output is on
    wrOff,        // 6: output is off
    wrChannel,    // 7: selected channel
    wrInvert,     // 8
    wrIgnored     // any other sub-code
};

// What one report asks the panel to show.
struct TWaveReport {
    TWaveReportKind Kind = wrIgnored;
    int Index = 0;       // channel (status, channel) or waveform index (function)
    bool Known = false;  // Index names an item of its list (channel or waveform)
    bool Flag = false;   // status: the output is on; invert: inverted
    double Value = 0.0;  // frequency in Hz, amplitude or offset in V
    QString Text;        // entry text (one decimal) or the waveform's name
    QString Unit;        // " Hz" or " V", appended to the entry text in the Settings box
};

// Reads a 0x60 report from its three parameters; the 16-bit code is p2 + 256 x p3, signed.
TWaveReport InterpretWaveReport(uint8_t p1, uint8_t p2, uint8_t p3);
