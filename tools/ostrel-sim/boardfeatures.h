#pragma once

#include <memory>
#include <vector>

class BoardFeature;

// Every feature of the simulated board, in the order they see an opened port. To give the board
// a new behaviour, write a BoardFeature in its own file and add one line to boardfeatures.cpp.
std::vector<std::unique_ptr<BoardFeature>> MakeBoardFeatures();
