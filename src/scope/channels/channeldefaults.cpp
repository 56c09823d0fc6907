/*
 * Supplies the starting settings of the board's channels and converts a record into the form in
 * which settings are stored.
 */
#include "scope/channels/channeldefaults.h"

TChannelSettings TAnalogChannelDefaults::ToSettings() const {
    TChannelSettings s;
    s.FName = Name;
    s.FDisplay = Display;
    s.FScale = Scale;
    s.FScaleIndex = ScaleIndex;
    s.FPosition = Position;
    s.FColor = Color;
    s.FDualIndex = DualIndex;
    s.FQuadIndex = QuadIndex;
    return s;
}

const std::array<TAnalogChannelDefaults, NbAnalogChannels>& ChannelDefaults() {
    // Scale index and scale are separate fields that must agree: item 9 of ScaleTable is 2 V.
    // Colours have red in the low byte, so 0xFF0000 is blue.
    static const std::array<TAnalogChannelDefaults, NbAnalogChannels> table = {{
        {QStringLiteral("In 1"), true, 9, 2.0, 0.0, 0x008000, 0, 0},
        {QStringLiteral("In 2"), false, 9, 2.0, 0.0, 0xFF0000, 0, 1},
        {QStringLiteral("In 3"), false, 9, 2.0, 0.0, 0xFF00FF, 0, 2},
        {QStringLiteral("In 4"), false, 9, 2.0, 0.0, 0x00FFFF, 0, 2},
        {QStringLiteral("Out 1"), true, 9, 2.0, 0.0, 0x0000FF, 1, 3},
        {QStringLiteral("Out 2"), false, 9, 2.0, 0.0, 0xFFFF00, 1, 3},
    }};
    return table;
}
