#pragma once
// The shared callback that does nothing and answers 1; the game's loop
// handler calls it before every update and drops its answer.

#include <cstdint>

namespace korvend::core {

uint32_t ReturnOne();

}  // namespace korvend::core
