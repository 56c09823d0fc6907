#pragma once

#include <QByteArrayView>
#include <QString>
#include <cstdint>

// The number formats of PacketDisplayFormatComboBox, by item index.
enum TDisplayFormat : uint8_t { dfAll = 0, dfHex = 1, dfDecimal = 2, dfAscii = 3 };
inline constexpr int DisplayFormatCount = 4;

// The column text of one byte in the received list: " 0x41 65 'A'", " 0x41", "65", " 'A'".
// Characters are the byte taken as Latin-1, control characters included.
QString FormatListByte(uint8_t b, TDisplayFormat format);

// The same text as 8-bit characters, for the dump file. The view stays valid for the program's
// lifetime.
QByteArrayView ListByteLatin1(uint8_t b, TDisplayFormat format);

// Replaces characters that draw nothing by visible stand-ins, for the screen only: 0..31 and DEL by
// their control pictures (U+2400..U+241F, U+2421) when the font has them, otherwise, like the C1
// range 0x80..0x9F and the soft hyphen, by U+FFFD.
QString VisibleCharacters(QString text, bool controlPictures);
