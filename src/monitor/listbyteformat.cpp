/*
 * Looks up the text of a byte in a table that is filled on first use with all 256 bytes in each
 * format. The 8-bit view points straight into that table, and the QString form is made from the
 * view. Replacing undrawable characters is a separate pass over finished text, so the table keeps
 * the raw characters.
 */
#include "monitor/listbyteformat.h"

#include <array>
#include <cstdio>

namespace {

// Length is stored because the text itself may contain a zero byte. The longest text, such as "
// 0xFF 255 'x'", takes 13 characters and the terminator, which fits in 16.
struct TByteText {
    char Text[16];
    int Length;
};

using FormatTable = std::array<std::array<TByteText, 256>, DisplayFormatCount>;

TByteText Make(int b, TDisplayFormat format) {
    TByteText t{};
    const char c = static_cast<char>(b);
    switch (format) {
        case dfAll:
            // Bytes below 32 get the hexadecimal part only: 10 gives " 0x0A", while 65 gives "
            // 0x41 65 'A'".
            t.Length = b >= 32 ? std::snprintf(t.Text, sizeof t.Text, " 0x%02X %d '%c'", b, b, c)
                               : std::snprintf(t.Text, sizeof t.Text, " 0x%02X", b);
            break;
        case dfHex:
            t.Length = std::snprintf(t.Text, sizeof t.Text, " 0x%02X", b);
            break;
        case dfDecimal:
            t.Length = std::snprintf(t.Text, sizeof t.Text, "%d", b);
            break;
        case dfAscii:
            // Written by hand: %c of a zero byte would end the text early for the reader.
            t.Text[0] = ' ';
            t.Text[1] = '\'';
            t.Text[2] = c;
            t.Text[3] = '\'';
            t.Length = 4;
            break;
    }
    return t;
}

const FormatTable& Table() {
    // Initialised once, even with several threads, and never changed afterwards, so views into it
    // stay valid.
    static const FormatTable table = [] {
        FormatTable t{};
        for (int f = 0; f < DisplayFormatCount; ++f)
            for (int b = 0; b < 256; ++b) t[f][b] = Make(b, static_cast<TDisplayFormat>(f));
        return t;
    }();
    return table;
}

}  // namespace

QByteArrayView ListByteLatin1(uint8_t b, TDisplayFormat format) {
    // The index is not checked, so format must be one of the four enumerators.
    const TByteText& t = Table()[format][b];
    return QByteArrayView(t.Text, t.Length);
}

QString FormatListByte(uint8_t b, TDisplayFormat format) {
    return QString::fromLatin1(ListByteLatin1(b, format));
}

QString VisibleCharacters(QString text, bool controlPictures) {
    const QChar replacement(QChar::ReplacementCharacter);
    // Each character is replaced by exactly one other, so lengths and column positions stay the
    // same. A line feed, 0x0A, becomes U+240A; DEL needs its own case because its picture does not
    // follow that offset.
    for (QChar& ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x20)
            ch = controlPictures ? QChar(char16_t(0x2400 + u)) : replacement;
        else if (u == 0x7F)
            ch = controlPictures ? QChar(char16_t(0x2421)) : replacement;
        else if ((u >= 0x80 && u < 0xA0) || u == 0xAD)
            ch = replacement;
    }
    return text;
}
