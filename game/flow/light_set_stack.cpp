#include "game/flow/light_set_stack.h"

namespace korvend::flow {

namespace {
DrawContextCalls gDrawContextCalls;
}  // namespace

uint32_t ContextStackGet() { return 0; }

void ApplyLightSet(uint32_t context) {
  ++gDrawContextCalls.count;
  gDrawContextCalls.last_context = context;
}

const DrawContextCalls& GetDrawContextCalls() { return gDrawContextCalls; }

void ClearDrawContextCalls() { gDrawContextCalls = {}; }

}  // namespace korvend::flow
