#pragma once
// The effect graph's delay line: a node that runs its delay buffer as a
// feedback comb on channel 0 of its input and outputs the delayed signal
// only (the graph mixes the direct path back in elsewhere).

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"
#include "soundengine/dsp/delay_buffer.h"
#include "soundengine/graph/render_block.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

struct DelayNode {
  EngineNode header;
  DelayBuffer delayLine;
  be_f32 rate;
  be_f32 delayTime;         // milliseconds
  be_f32 pendingParameter;  // the feedback gain the next resize installs
  be_u32 ready;             // 1 while the ring is sized for delayTime
};
KORVEND_RECORD_SIZE(DelayNode, 76);
KORVEND_FIELD_AT(DelayNode, delayLine, 28);
KORVEND_FIELD_AT(DelayNode, ready, 72);

// A ready node with delay 0, or 0 (no memory, or its first resize failed).
uint32_t CreateDelayNode(uint32_t allocator, uint32_t name);
// Installs pendingParameter and sizes the ring for delayTime; 1, or 0
// (reported, ready 0).
uint32_t ResizeDelayNode(uint32_t node);
void RenderDelayNode(uint32_t node, uint32_t block);
uint32_t DeleteDelayNode(uint32_t node, uint32_t flags);

std::span<const GuestFunctionDef> DelayNodeGuestFunctions();
std::span<GuestGlobalBase* const> DelayNodeGuestGlobals();

}  // namespace korvend::soundengine
