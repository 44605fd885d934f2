#pragma once
// The effect graph's output node: renders its input into a private block
// and writes each output slot from one input slot, scaled by the slot's
// gain. The map in force follows the mode: a layout by the number of
// channels the input delivered, everything from slot 0, or the custom map.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"
#include "soundengine/graph/render_block.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint32_t kChannelMapByLayout = 1;
inline constexpr uint32_t kChannelMapFromFirst = 2;
// An activeMap entry naming no input slot.
inline constexpr uint32_t kChannelMapSilent = 8;

struct ChannelMapNode {
  EngineNode header;
  be_u32 mapMode;
  be_u32 sourceChannels;  // the input's channel count of the latest render
  be_u32 customMap[kPrivateBlockChannels];
  be_u32 activeMap[kPrivateBlockChannels];
  be_f32 gains[kPrivateBlockChannels];
};
KORVEND_RECORD_SIZE(ChannelMapNode, 132);
KORVEND_FIELD_AT(ChannelMapNode, activeMap, 68);

uint32_t ConstructChannelMapNode(uint32_t node, uint32_t allocator, uint32_t name, uint32_t mapMode);
// The node with identity maps and unit gains, or 0 reported with code -3.
uint32_t CreateChannelMapNode(uint32_t allocator, uint32_t name, uint32_t mapMode);
void UpdateChannelMapRouting(uint32_t node);
void RenderChannelMapNode(uint32_t node, uint32_t block);
uint32_t DeleteChannelMapNode(uint32_t node, uint32_t flags);

std::span<const GuestFunctionDef> ChannelMapNodeGuestFunctions();
std::span<GuestGlobalBase* const> ChannelMapNodeGuestGlobals();

}  // namespace korvend::soundengine
