#pragma once
// The render call of one node on another: slot 0 of the callee's class with
// the block. A slot holding one of the engine's own render functions runs
// that function directly (the same function with the same arguments, without
// the guest thread's registers); any other slot is called through the guest
// call as before.

#include <cstdint>

namespace korvend::soundengine {

void RenderNode(uint32_t node, uint32_t block);

}  // namespace korvend::soundengine
