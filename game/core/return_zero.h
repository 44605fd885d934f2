#pragma once
// The shared callback that does nothing and answers 0, for hook words that
// nothing has attached to.

#include <cstdint>

namespace korvend::core {

uint32_t ReturnZero(uint32_t unused);

}  // namespace korvend::core
