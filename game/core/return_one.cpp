/*
 * Gives a fixed 1 without reading or changing any state.
 */
#include "game/core/return_one.h"

namespace korvend::core {

uint32_t ReturnOne() { return 1; }

}  // namespace korvend::core
