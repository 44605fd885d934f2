#pragma once
// Render blocks and the node header: every node renders by filling a
// RenderBlock its consumer hands it (never a slot at or above 16 or the
// block's capacity, exactly `frames` floats per slot it touches, with its
// `active` flags and `channels` count set as its class defines), and pulls
// its own input through the first link of its input list.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/record_layout.h"
#include "soundengine/objects/engine_object.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// The engine's sample rate, in every block the engine builds.
inline constexpr float kMaxSampleRate = 48000.0f;
inline constexpr uint32_t kRenderSlotCount = 16;
inline constexpr uint32_t kPrivateBlockChannels = 8;
inline constexpr uint32_t kPrivateBlockFrames = 128;
inline constexpr uint32_t kPrivateChannelBytes = 516;  // 128 floats and 4 spare bytes
inline constexpr uint32_t kNodeSlotRender = 0;
inline constexpr uint32_t kNodeSlotDelete = 1;

struct RenderBlock {
  be_u32 planes[kRenderSlotCount];  // float channel buffers, 0 when unused
  be_u32 capacity;                  // usable entries of planes
  be_u32 channels;                  // slots the last Render accounted for
  be_u32 frames;
  be_f32 rate;
  uint8_t active[kRenderSlotCount];  // 1: the slot holds signal of the last Render
};
KORVEND_RECORD_SIZE(RenderBlock, 96);
KORVEND_FIELD_AT(RenderBlock, capacity, 64);
KORVEND_FIELD_AT(RenderBlock, active, 80);

// Every node class starts with the engine object's header.
using EngineNode = EngineObject;

// A private block with its 8 buffers of 516 bytes one after another at
// `buffers`: capacity 8, 128 frames, the engine's rate, nothing active.
void InitPrivateRenderBlock(RenderBlock& block, uint32_t buffers);
// Renders the source of the node's first input link into the block; no
// link, or a link without a source, leaves the block as it was.
void PullFirstInput(uint32_t node, uint32_t block);
// Clears the used slots (below 16 and the capacity) and their flags;
// `channels` stays.
void SilenceRenderBlock(uint32_t block);
// destination[k] += source[k] in groups of eight: the count is rounded up to
// a multiple of eight.
void AddSamples(uint32_t destination, uint32_t source, uint32_t count);
// A zeroed node of `size` bytes with its table, name and allocator, or 0
// reported with code -3 and the class's text.
uint32_t AllocEngineNode(uint32_t size, uint32_t allocator, uint32_t tag, uint32_t alignment, uint32_t noMemoryText,
                         uint32_t table, uint32_t name);
// The 28-byte node's deleting destructor.
uint32_t DeleteEngineNode(uint32_t node, uint32_t flags);

std::span<const GuestFunctionDef> RenderBlockGuestFunctions();

}  // namespace korvend::soundengine
