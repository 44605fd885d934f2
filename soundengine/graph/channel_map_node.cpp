/*
 * Renders the graph's final block by routing input slots to output slots with a gain each. A
 * render pulls the input first, because the routing may depend on how many channels arrive, then
 * refreshes the active map and writes the slots one by one. The custom map is only a source for
 * the active map, which is the one the slot writer reads.
 */
#include "soundengine/graph/channel_map_node.h"

#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "soundengine/core/allocator.h"
#include "soundengine/dsp/dsp_constants.h"
#include "soundengine/mix/mix_constants.h"

#include <algorithm>
#include <array>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kChannelMapAlignment = 4;
constexpr uint32_t S = kChannelMapSilent;
using Map = std::array<uint32_t, kPrivateBlockChannels>;

// Layouts by delivered channel count 1..8: for 7 and 8 channels output 6
// takes input 7.
constexpr std::array<Map, 8> kLayoutMaps = {{
    {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 1, 0, 1, S, S, 0, 1},
    {0, 1, S, S, S, 2, S, S},
    {0, 1, 2, 3, S, S, S, S},
    {0, 1, 2, 3, S, 4, S, S},
    {0, 1, 2, 3, 4, 5, S, S},
    {0, 1, 2, 3, 4, 5, 7, S},
    {0, 1, 2, 3, 4, 5, 7, S},
}};

GuestClassTable<2> kChannelMapNodeTable{"kChannelMapNodeTable",
                                        {GuestSlot<&RenderChannelMapNode>(), GuestSlot<&DeleteChannelMapNode>()}};

ChannelMapNode& Node(uint32_t node) { return *GuestRecord<ChannelMapNode>(node); }

// One output slot of `frames` floats (0 when the slot has no buffer).
void WriteSlot(const ChannelMapNode& n, const RenderBlock& in, RenderBlock& out, uint32_t i) {
  const uint32_t frames = out.planes[i] != 0u ? uint32_t{out.frames} : 0u;
  be_f32* to = GuestRecord<be_f32>(out.planes[i]);
  const uint32_t j = n.activeMap[i];
  const float gain = n.gains[i];
  // The range test comes first, so an entry outside the input slots never indexes the active
  // flags. A gain of zero or below makes the slot silent as well.
  const bool live = j < kRenderSlotCount && in.active[j] != 0u && gain > kZeroFloat;
  uint32_t m = 0;
  // A live slot whose input has no buffer keeps m at 0: it is filled with zeros but still marked
  // active.
  if (live && j < in.capacity && in.planes[j] != 0u) {
    m = std::min<uint32_t>({frames, in.frames, kPrivateBlockFrames});
    const be_f32* from = GuestRecord<be_f32>(in.planes[j]);
    for (uint32_t k = 0; k < m; ++k) to[k] = float(from[k]) * gain;
  }
  // Zeros whatever the input did not cover. With 256 output frames and 128 input frames, at least
  // the last 128 samples become zero, so no old data stays in the buffer.
  std::fill(to + m, to + frames, be_f32{kZeroFloat});
  out.active[i] = live ? 1 : 0;
}

}  // namespace

// Clears the whole header first, so the table, name and allocator have to be set after that.
uint32_t ConstructChannelMapNode(uint32_t node, uint32_t allocator, uint32_t name, uint32_t mapMode) {
  ChannelMapNode& n = Node(node);
  n.header = EngineNode{};
  n.header.table = kChannelMapNodeTable.address();
  n.header.name = name;
  n.header.allocator = allocator;
  n.mapMode = mapMode;
  n.sourceChannels = 0u;
  for (uint32_t i = 0; i < kPrivateBlockChannels; ++i) {
    n.customMap[i] = i;
    n.activeMap[i] = i;
    n.gains[i] = kUnitFloat;
  }
  return node;
}

uint32_t CreateChannelMapNode(uint32_t allocator, uint32_t name, uint32_t mapMode) {
  const uint32_t node = AllocEngineNode(sizeof(ChannelMapNode), allocator, kTagChannelMapNode.address(),
                                        kChannelMapAlignment, kTextChannelMapNoMemory.address(),
                                        kChannelMapNodeTable.address(), name);
  return node != 0u ? ConstructChannelMapNode(node, allocator, name, mapMode) : 0u;
}

// Rebuilds the active map from the mode; a mode that is neither of the two named ones uses the
// custom map.
void UpdateChannelMapRouting(uint32_t node) {
  ChannelMapNode& n = Node(node);
  if (n.mapMode == kChannelMapFromFirst) {
    for (be_u32& entry : n.activeMap) entry = 0u;
  } else if (n.mapMode == kChannelMapByLayout) {
    const uint32_t count = n.sourceChannels;
    // With no channels or more than 8 there is no layout row, and the map of the previous render
    // stays in force.
    if (count == 0u || count > kLayoutMaps.size()) return;
    // Row count - 1 belongs to count channels. For 2 channels, outputs 2 and 3 repeat inputs 0 and
    // 1, outputs 4 and 5 are silent, and 6 and 7 repeat 0 and 1 again.
    for (uint32_t i = 0; i < kPrivateBlockChannels; ++i) n.activeMap[i] = kLayoutMaps[count - 1u][i];
  } else {
    for (uint32_t i = 0; i < kPrivateBlockChannels; ++i) n.activeMap[i] = uint32_t{n.customMap[i]};
  }
}

void RenderChannelMapNode(uint32_t node, uint32_t block) {
  // The private block lives on the guest stack of the render pass.
  GuestStackScratch scratch(sizeof(RenderBlock) + kPrivateBlockChannels * kPrivateChannelBytes);
  const uint32_t in = scratch.address();
  // The sample planes lie directly behind the block header in the same scratch memory, which is
  // why the scratch size is the sum of both.
  InitPrivateRenderBlock(*GuestRecord<RenderBlock>(in), in + sizeof(RenderBlock));
  PullFirstInput(node, in);
  ChannelMapNode& n = Node(node);
  const RenderBlock& input = *GuestRecord<RenderBlock>(in);
  // Must be stored before the routing update, which picks the layout row from it.
  n.sourceChannels = uint32_t{input.channels};
  UpdateChannelMapRouting(node);
  RenderBlock& out = *GuestRecord<RenderBlock>(block);
  const uint32_t slots = std::min<uint32_t>(out.capacity, kPrivateBlockChannels);
  for (uint32_t i = 0; i < slots; ++i) WriteSlot(n, input, out, i);
  // Gives the full capacity, not the number of live slots; the active flags tell which ones carry
  // sound.
  out.channels = uint32_t{out.capacity};
}

// Bit 0 of flags frees the memory too. The address is returned either way, but after a free it
// must not be used.
uint32_t DeleteChannelMapNode(uint32_t node, uint32_t flags) {
  ConstructEngineObjectBase(node);
  if ((flags & 1u) != 0u) FreeTaggedBlock(node, sizeof(ChannelMapNode));
  return node;
}

std::span<const GuestFunctionDef> ChannelMapNodeGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(ConstructChannelMapNode), GUEST_FUNCTION(CreateChannelMapNode),
      GUEST_FUNCTION(UpdateChannelMapRouting), GUEST_FUNCTION(RenderChannelMapNode),
      GUEST_FUNCTION(DeleteChannelMapNode),
  };
  return functions;
}

std::span<GuestGlobalBase* const> ChannelMapNodeGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kChannelMapNodeTable};
  return globals;
}

}  // namespace korvend::soundengine
