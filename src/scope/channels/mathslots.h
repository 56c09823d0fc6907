#pragma once

#include "base/mathdefinition.h"
#include "scope/channels/channeldefaults.h"

inline constexpr int NbMathChannels = 2;
// The scope's channels: the six of the board, then the math channels "M1" and "M2".
inline constexpr int NbScopeChannels = NbAnalogChannels + NbMathChannels;
inline bool IsMathChannel(int index) {
    return index >= NbAnalogChannels && index < NbScopeChannels;
}
static_assert(TMathDefinition::SourceCount == NbAnalogChannels);

// The built-in display settings of M1 and M2: off, 2 per division, on the bottom dual graph and
// the fourth quad graph.
const TAnalogChannelDefaults& MathChannelDefaults(int m);
