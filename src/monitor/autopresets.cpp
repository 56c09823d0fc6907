/*
 * Holds the prepared commands as a table built at compile time, so it is ready before any other
 * initialisation runs. One helper makes locked special commands and derives their check letter and
 * end byte; the other makes free commands with zero parameters. Callers read the whole table or
 * look up one command byte by index.
 */
#include "monitor/autopresets.h"

#include <cstddef>

#include "link/protocol.h"

namespace {

// For 'v' the parameters become 'v', 'R' and 0x0A. A letter without a check letter would get 0 as
// its second parameter.
constexpr TAutoPreset Special(const char* text, uint8_t letter) {
    return {text,
            Protocol::CmdSpecial,
            true,
            letter,
            Protocol::SpecialCheckLetter(letter),
            Protocol::SpecialEnd};
}

constexpr TAutoPreset Free(const char* text, uint8_t command) {
    return {text, command, false, 0, 0, 0};
}

// The position is the index callers use, so the order must match the list shown. Change
// AutoPresetCount with the rows: too many do not compile, and too few leave entries with a null
// Text.
constexpr std::array<TAutoPreset, AutoPresetCount> Presets = {{
    {"0x04  Special - Startup", Protocol::CmdStartup, true, 0, 0, 0},
    Free("0x07  EEPROM - Program byte", Protocol::CmdEepromProgram),
    Free("0x08  EEPROM - Get byte", Protocol::CmdEepromGet),
    Special("0x09  Special - Get values", Protocol::SpecialGetValues),
    Special("0x09  Special - Start bootloader", Protocol::SpecialStartBootloader),
    Special("0x09  Special - Toggle debug mode", Protocol::SpecialToggleDebugMode),
    Special("0x09  Special - Get intervals", Protocol::SpecialGetIntervals),
    Special("0x09  Special - Get starts", Protocol::SpecialGetStarts),
    Special("0x09  Special - Get version", Protocol::SpecialVersion),
    Special("0x09  Special - Get serial number", Protocol::SpecialSerialNumber),
    Free("0x60 Wave", Protocol::CmdWave),
    Free("0x61 Arb Wave", Protocol::CmdArbWave),
}};

}  // namespace

const std::array<TAutoPreset, AutoPresetCount>& AutoPresets() { return Presets; }

// at() throws for an index outside the table; a negative one becomes a huge unsigned value and
// throws too.
uint8_t AutoCommandCode(int index) { return Presets.at(static_cast<std::size_t>(index)).Command; }
