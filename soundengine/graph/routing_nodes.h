#pragma once
// The effect graph's routing nodes. A mix node renders each of its inputs
// into its scratch block and sums the flagged slots into its output; the
// junction node is the mix node that carries that scratch block itself. A
// router node renders its one input once per engine block and serves each
// of its consumers a copy whose slots are picked through its source map;
// after as many pulls as it has outputs it renders afresh.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"
#include "soundengine/graph/render_block.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// Slot 2 of the junction classes: the deleting destructor with flag 1.
inline constexpr uint32_t kJunctionSlotDestroy = 2;

struct MixNode {
  EngineNode header;
  be_u32 scratch;  // the RenderBlock each input renders into
};
KORVEND_RECORD_SIZE(MixNode, 32);

struct JunctionNode {
  MixNode mix;
  RenderBlock ownBlock;
  uint8_t buffers[kPrivateBlockChannels][kPrivateChannelBytes];
};
KORVEND_RECORD_SIZE(JunctionNode, 4256);
KORVEND_FIELD_AT(JunctionNode, ownBlock, 32);

struct RouterNode {
  EngineNode header;
  be_u32 cachedBlock;  // 0, or ownBlock while a render serves this engine block
  be_u32 pullCount;
  be_u32 sourceMap[kPrivateBlockChannels];  // output slot j copies held slot sourceMap[j]
  RenderBlock ownBlock;
  uint8_t buffers[kPrivateBlockChannels][kPrivateChannelBytes];
};
KORVEND_RECORD_SIZE(RouterNode, 4292);
KORVEND_FIELD_AT(RouterNode, sourceMap, 36);
KORVEND_FIELD_AT(RouterNode, ownBlock, 68);

uint32_t ConstructJunctionNode(uint32_t node, uint32_t allocator, uint32_t name);
uint32_t ConstructRouterNode(uint32_t node, uint32_t allocator, uint32_t name);
// The node, or 0 reported with code -3.
uint32_t CreateJunctionNode(uint32_t allocator, uint32_t name);
// A router with nothing held and the identity map.
uint32_t CreateRouterNode(uint32_t allocator, uint32_t name);

void RenderMixNode(uint32_t node, uint32_t block);
void RenderRouterNode(uint32_t node, uint32_t block);
uint32_t DeleteMixNode(uint32_t node, uint32_t flags);
uint32_t DeleteJunctionNode(uint32_t node, uint32_t flags);
uint32_t DeleteRouterNode(uint32_t node, uint32_t flags);
// Slot 2 of the mix and junction classes.
void DestroyJunctionClassNode(uint32_t node);

std::span<const GuestFunctionDef> RoutingNodeGuestFunctions();
std::span<GuestGlobalBase* const> RoutingNodeGuestGlobals();

}  // namespace korvend::soundengine
