#pragma once

#include <cstdint>

// The three layouts of the scope screen; also the grid style of a graph.
enum TGraphKind : int32_t { gkSingle = 0, gkDual = 1, gkQuad = 2 };
