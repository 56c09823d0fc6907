/*
 * Supplies the starting display settings of the math channels; an index outside the table gets the
 * first record.
 */
#include "scope/channels/mathslots.h"

#include <array>

const TAnalogChannelDefaults& MathChannelDefaults(int m) {
    static const std::array<TAnalogChannelDefaults, NbMathChannels> table = {{
        {QStringLiteral("M1"), false, 9, 2.0, 0.0, 0x0080FF, 1, 3},
        {QStringLiteral("M2"), false, 9, 2.0, 0.0, 0x800080, 1, 3},
    }};
    return table[m < 0 || m >= NbMathChannels ? 0 : m];
}
