#pragma once

#include <cstdint>

namespace korvend::xapi {

// Writes the guest string at `text` to the debug output: the console's
// debug-print service trap, which lands in the "cpu" log category.
void OutputDebugStringA(uint32_t text);

}  // namespace korvend::xapi
