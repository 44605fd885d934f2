#pragma once
// The light-set stack: the light set that queued draws record and that the
// draw executors apply.

#include <cstdint>

namespace korvend::flow {

// The current light-set word. There is no light-set stack yet, so this is
// always 0.
uint32_t ContextStackGet();

// Loads the lighting entry that the context word selects into the vertex
// and fragment program parameters (the draw context of a sprite record).
// There are no lighting entries yet, so the call is only counted.
void ApplyLightSet(uint32_t context);

struct DrawContextCalls {
  uint32_t count = 0;
  uint32_t last_context = 0;
};
const DrawContextCalls& GetDrawContextCalls();
void ClearDrawContextCalls();

}  // namespace korvend::flow
