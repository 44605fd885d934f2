/*
 * Ignores its argument and gives 0 whatever value is passed.
 */
#include "game/core/return_zero.h"

namespace korvend::core {

uint32_t ReturnZero(uint32_t) { return 0; }

}  // namespace korvend::core
