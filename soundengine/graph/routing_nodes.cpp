/*
 * Implements the nodes that join and split signal paths. Mix and junction nodes share
 * RenderMixNode, where each input renders into the scratch block and is added to the output before
 * the next input reuses that block. A router keeps one rendered block inside its own record and
 * counts the pulls it has served, letting go of the block when the count equals its target links.
 * Junction and router nodes hold their blocks and buffers in their own allocation, so one free
 * releases them all.
 */
#include "soundengine/graph/node_render.h"
#include "soundengine/graph/routing_nodes.h"

#include "generated/default/guest_class.h"
#include "soundengine/core/allocator.h"
#include "soundengine/mix/mix_constants.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kRoutingNodeAlignment = 8;

// The mix and junction tables differ only in slot 1, the deleting destructor; slot 2 reaches the
// right one by calling through slot 1.
GuestClassTable<3> kMixNodeTable{
    "kMixNodeTable",
    {GuestSlot<&RenderMixNode>(), GuestSlot<&DeleteMixNode>(), GuestSlot<&DestroyJunctionClassNode>()}};
GuestClassTable<3> kJunctionNodeTable{
    "kJunctionNodeTable",
    {GuestSlot<&RenderMixNode>(), GuestSlot<&DeleteJunctionNode>(), GuestSlot<&DestroyJunctionClassNode>()}};
GuestClassTable<2> kRouterNodeTable{"kRouterNodeTable",
                                    {GuestSlot<&RenderRouterNode>(), GuestSlot<&DeleteRouterNode>()}};

RenderBlock& Block(uint32_t block) { return *GuestRecord<RenderBlock>(block); }
EngineLink& Link(uint32_t link) { return *GuestRecord<EngineLink>(link); }

void InitHeader(EngineNode& header, uint32_t table, uint32_t allocator, uint32_t name) {
  // The whole header is reset, the input list included, so links may be attached only after
  // construction.
  header = EngineNode{};
  header.table = table;
  header.name = name;
  header.allocator = allocator;
}

// Clears the block's first `capacity` plane pointers (at most 16) and then
// its capacity: a destructor's release of its own block.
void ReleaseOwnBlock(RenderBlock& block) {
  const uint32_t used = std::min<uint32_t>(block.capacity, kRenderSlotCount);
  for (uint32_t j = 0; j < used; ++j) block.planes[j] = 0u;
  block.capacity = 0u;
}

// Frames a node copies or adds from 516-byte buffers.
uint32_t BoundedFrames(const RenderBlock& block) { return std::min<uint32_t>(block.frames, kPrivateBlockFrames); }

// Adds one scratch slot into the output, or merges its flag.
void MixSlot(RenderBlock& out, const RenderBlock& scratch, uint32_t j, uint32_t frames) {
  // Samples are added only when both planes exist and the scratch slot is active. Otherwise just
  // the flags are merged, so a slot marked by an earlier input stays marked when a later one is
  // silent.
  const bool source = j < scratch.capacity && scratch.planes[j] != 0u;
  const bool destination = j < out.capacity && out.planes[j] != 0u;
  if (source && destination && scratch.active[j] != 0u) {
    AddSamples(out.planes[j], scratch.planes[j], frames);
    out.active[j] = 1;
  } else {
    out.active[j] = out.active[j] | scratch.active[j];
  }
}

}  // namespace

uint32_t ConstructJunctionNode(uint32_t node, uint32_t allocator, uint32_t name) {
  JunctionNode& n = *GuestRecord<JunctionNode>(node);
  InitHeader(n.mix.header, kJunctionNodeTable.address(), allocator, name);
  // This is a guest address inside the same record, so the node must not be moved or copied once
  // constructed.
  n.mix.scratch = node + offsetof(JunctionNode, ownBlock);
  InitPrivateRenderBlock(n.ownBlock, node + offsetof(JunctionNode, buffers));
  return node;
}

uint32_t ConstructRouterNode(uint32_t node, uint32_t allocator, uint32_t name) {
  RouterNode& n = *GuestRecord<RouterNode>(node);
  InitHeader(n.header, kRouterNodeTable.address(), allocator, name);
  InitPrivateRenderBlock(n.ownBlock, node + offsetof(RouterNode, buffers));
  return node;
}

uint32_t CreateJunctionNode(uint32_t allocator, uint32_t name) {
  const uint32_t node = AllocEngineNode(sizeof(JunctionNode), allocator, kTagJunctionNode.address(),
                                        kRoutingNodeAlignment, kTextJunctionNoMemory.address(),
                                        kJunctionNodeTable.address(), name);
  return node != 0u ? ConstructJunctionNode(node, allocator, name) : 0u;
}

uint32_t CreateRouterNode(uint32_t allocator, uint32_t name) {
  const uint32_t node = AllocEngineNode(sizeof(RouterNode), allocator, kTagRouterNode.address(), kRoutingNodeAlignment,
                                        kTextRouterNoMemory.address(), kRouterNodeTable.address(), name);
  if (node == 0u) return 0;
  ConstructRouterNode(node, allocator, name);
  RouterNode& n = *GuestRecord<RouterNode>(node);
  // ConstructRouterNode does not set these fields. The first render relies on cachedBlock being 0,
  // and it clears pullCount itself.
  n.cachedBlock = 0u;
  for (uint32_t j = 0; j < kPrivateBlockChannels; ++j) n.sourceMap[j] = j;
  return node;
}

void RenderMixNode(uint32_t node, uint32_t block) {
  const MixNode& n = *GuestRecord<MixNode>(node);
  RenderBlock& out = Block(block);
  // The channel count never falls below the one the block came with. With 1 on entry, a capacity
  // of 4 and inputs reporting 2 and 6 channels, it ends at 4.
  uint32_t running = out.channels;
  SilenceRenderBlock(block);  // also clears the flags
  // A private buffer holds 128 frames, and since 128 is a multiple of eight, the rounding up in
  // AddSamples stays within it.
  const uint32_t frames = BoundedFrames(out);
  for (uint32_t link = n.header.inputs; link != 0u; link = Link(link).nextInput) {
    const uint32_t source = Link(link).source;
    if (source != 0u) RenderNode(source, n.scratch);
    const RenderBlock& scratch = Block(n.scratch);
    const uint32_t count = std::min<uint32_t>(scratch.channels, out.capacity);
    for (uint32_t j = 0; j < std::min(count, kRenderSlotCount); ++j) MixSlot(out, scratch, j, frames);
    running = std::max(running, count);
  }
  out.channels = running;
}

void RenderRouterNode(uint32_t node, uint32_t block) {
  RouterNode& n = *GuestRecord<RouterNode>(node);
  // With two target links, the first pull renders and counts 1, the second copies the same block
  // and counts 2, and the block is then let go, so a third pull renders anew. Each consumer has to
  // pull once per engine block for the count to stay in step.
  if (n.cachedBlock == 0u) {
    n.pullCount = 0u;
    n.cachedBlock = node + offsetof(RouterNode, ownBlock);
    PullFirstInput(node, n.cachedBlock);
  }
  const RenderBlock& held = Block(n.cachedBlock);
  RenderBlock& out = Block(block);
  const uint32_t bytes = BoundedFrames(out) * 4u;
  const uint32_t slots = std::min<uint32_t>({held.channels, out.capacity, kRenderSlotCount});
  for (uint32_t j = 0; j < slots; ++j) {
    // The map has eight entries. Later output slots get the value 8, which fails the range test
    // below, so they are silenced rather than read from beyond the map.
    const uint32_t o = j < kPrivateBlockChannels ? uint32_t{n.sourceMap[j]} : kPrivateBlockChannels;
    const bool present = o < kPrivateBlockChannels && o < held.capacity && held.planes[o] != 0u;
    // A slot without a plane keeps its old flag as well.
    if (out.planes[j] == 0u) continue;
    uint8_t* to = GuestRecord<uint8_t>(out.planes[j]);
    if (present) {
      std::memcpy(to, GuestRecord<uint8_t>(held.planes[o]), bytes);
      out.active[j] = held.active[o];
    } else {
      std::memset(to, 0, bytes);
      out.active[j] = 0;
    }
  }
  out.channels = held.channels;
  n.pullCount = n.pullCount + 1u;
  if (n.pullCount == CountTargetLinks(node)) {
    n.cachedBlock = 0u;
    n.pullCount = 0u;
  }
}

uint32_t DeleteMixNode(uint32_t node, uint32_t flags) {
  GuestRecord<MixNode>(node)->header.table = kMixNodeTable.address();
  ConstructEngineObjectBase(node);
  // Only the 32-byte record is freed; the block that scratch refers to is left alone.
  if ((flags & 1u) != 0u) FreeTaggedBlock(node, sizeof(MixNode));
  return node;
}

uint32_t DeleteJunctionNode(uint32_t node, uint32_t flags) {
  JunctionNode& n = *GuestRecord<JunctionNode>(node);
  n.mix.header.table = kJunctionNodeTable.address();
  // This clears the plane pointers and frees nothing, as the buffers are part of the node's
  // record.
  ReleaseOwnBlock(n.ownBlock);
  n.mix.header.table = kMixNodeTable.address();
  ConstructEngineObjectBase(node);
  if ((flags & 1u) != 0u) FreeTaggedBlock(node, sizeof(JunctionNode));
  return node;
}

uint32_t DeleteRouterNode(uint32_t node, uint32_t flags) {
  ReleaseOwnBlock(GuestRecord<RouterNode>(node)->ownBlock);
  ConstructEngineObjectBase(node);
  if ((flags & 1u) != 0u) FreeTaggedBlock(node, sizeof(RouterNode));
  return node;
}

// Dispatching through slot 1 runs the delete function of the node's own class. Flag 1 frees the
// memory, so the address is dead afterwards.
void DestroyJunctionClassNode(uint32_t node) { CallVirtual<uint32_t>(node, kNodeSlotDelete, 1u); }

std::span<const GuestFunctionDef> RoutingNodeGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(ConstructJunctionNode), GUEST_FUNCTION(ConstructRouterNode),
      GUEST_FUNCTION(CreateJunctionNode),    GUEST_FUNCTION(CreateRouterNode),
      GUEST_FUNCTION(RenderMixNode),         GUEST_FUNCTION(RenderRouterNode),
      GUEST_FUNCTION(DeleteMixNode),         GUEST_FUNCTION(DeleteJunctionNode),
      GUEST_FUNCTION(DeleteRouterNode),      GUEST_FUNCTION(DestroyJunctionClassNode),
  };
  return functions;
}

std::span<GuestGlobalBase* const> RoutingNodeGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kMixNodeTable, &kJunctionNodeTable, &kRouterNodeTable};
  return globals;
}

}  // namespace korvend::soundengine
