#pragma once
// Companions of texture upload that keep no state here: the renderer records
// no errors, and client rows are always read packed.

#include <cstdint>

namespace korvend::render {

// Always 0: no call records an error.
uint32_t glGetError();
// Ignored: uploads read rows packed whatever the alignment asked for.
void glPixelStorei(uint32_t pname, int32_t value);

}  // namespace korvend::render
