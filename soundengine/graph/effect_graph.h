#pragma once
// The engine core's effect graph: seven nodes wired once. Send column 0
// runs straight to the reverb, column 1 through the delay line first (the
// second router hands input slot 1 on as slot 0); the junction where both
// meet feeds the reverb, whose four outputs A, B, -B, -A the channel map
// puts on front left, front right, surround left and surround right. Links
// made to the graph land on its input node, links from it on its output
// node.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"
#include "soundengine/graph/render_block.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

struct EffectGraph {
  EngineNode header;  // inputsRedirect = inputNode, outputsRedirect = outputNode once published
  be_u32 inputNode;
  be_u32 inputToFirstRouter;
  be_u32 firstRouter;
  be_u32 firstRouterToMixJunction;
  be_u32 firstRouterToSecondRouter;
  be_u32 secondRouter;
  be_u32 secondRouterToDelay;
  be_u32 reverb;
  be_u32 reverbToOutput;
  be_u32 delay;
  be_u32 delayToMixJunction;
  be_u32 mixJunction;
  be_u32 mixJunctionToReverb;
  be_u32 outputNode;
};
KORVEND_RECORD_SIZE(EffectGraph, 84);

// The wired graph, or 0 with nothing left allocated (the failing step
// has reported).
uint32_t CreateEffectGraph(uint32_t allocator, uint32_t name);
// Unlinks from the output end, releases the nodes from the output end,
// then the graph; any subset of nodes and links may be present.
void DestroyEffectGraph(uint32_t graph);
uint32_t DeleteEffectGraph(uint32_t graph, uint32_t flags);
void SetGraphInput(uint32_t graph, uint32_t node);
void SetGraphOutput(uint32_t graph, uint32_t node);

std::span<const GuestFunctionDef> EffectGraphGuestFunctions();
std::span<GuestGlobalBase* const> EffectGraphGuestGlobals();

}  // namespace korvend::soundengine
