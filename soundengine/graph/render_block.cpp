/*
 * Supplies what the node classes share: setting up and silencing blocks, pulling an input, adding
 * samples, and allocating or deleting a node. A consumer hands its block to PullFirstInput, which
 * goes through RenderNode to the source, and the source renders into that same block. Blocks and
 * nodes are passed as guest addresses, and 0 marks an absent plane, link or source.
 */
#include "soundengine/graph/render_block.h"

#include "generated/default/guest_class.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/dsp/dsp_constants.h"
#include "soundengine/graph/node_render.h"

#include <algorithm>

namespace korvend::soundengine {

void InitPrivateRenderBlock(RenderBlock& block, uint32_t buffers) {
  // The reset leaves planes 8 to 15 at 0; of the others, plane 2 starts at buffers + 1032.
  block = RenderBlock{};
  for (uint32_t j = 0; j < kPrivateBlockChannels; ++j) block.planes[j] = buffers + j * kPrivateChannelBytes;
  block.capacity = kPrivateBlockChannels;
  block.frames = kPrivateBlockFrames;
  block.rate = kMaxSampleRate;
}

void PullFirstInput(uint32_t node, uint32_t block) {
  const uint32_t link = GuestRecord<EngineNode>(node)->inputs;
  if (link == 0u) return;
  const uint32_t source = GuestRecord<EngineLink>(link)->source;
  if (source != 0u) RenderNode(source, block);
}

void SilenceRenderBlock(uint32_t block) {
  RenderBlock& b = *GuestRecord<RenderBlock>(block);
  const uint32_t used = std::min<uint32_t>(b.capacity, kRenderSlotCount);
  const uint32_t frames = b.frames;
  for (uint32_t j = 0; j < used; ++j) {
    b.active[j] = 0;
    // The zero-frame check matters because sample 0 is written apart from the fill, which starts
    // at sample 1.
    if (b.planes[j] == 0u || frames == 0u) continue;
    be_f32* plane = GuestRecord<be_f32>(b.planes[j]);
    plane[0] = kFirstSampleSilence;
    std::fill(plane + 1, plane + frames, be_f32{kZeroFloat});
  }
}

void AddSamples(uint32_t destination, uint32_t source, uint32_t count) {
  be_f32* to = GuestRecord<be_f32>(destination);
  const be_f32* from = GuestRecord<be_f32>(source);
  // A count of 100 gives 12 + 1 groups and so 104 samples, which both buffers must be able to
  // hold.
  const uint32_t groups = count / 8u + (count % 8u != 0u ? 1u : 0u);
  for (uint32_t k = 0; k < groups * 8u; ++k) to[k] = float(to[k]) + float(from[k]);
}

uint32_t AllocEngineNode(uint32_t size, uint32_t allocator, uint32_t tag, uint32_t alignment, uint32_t noMemoryText,
                         uint32_t table, uint32_t name) {
  const uint32_t node = AllocZeroedFromAllocator(size, allocator, tag, alignment);
  if (node == 0u) {
    ReportEngineErrorByCode(kReportError, noMemoryText, kEngineErrorMemory);
    return 0;
  }
  // Fields beyond these three stay zero for the class's own setup.
  EngineNode& header = *GuestRecord<EngineNode>(node);
  header.table = table;
  header.name = name;
  header.allocator = allocator;
  return node;
}

uint32_t DeleteEngineNode(uint32_t node, uint32_t flags) {
  ConstructEngineObjectBase(node);
  // Bit 0 asks for the memory to be freed; the returned address must then not be used.
  if ((flags & 1u) != 0u) FreeTaggedBlock(node, sizeof(EngineNode));
  return node;
}

std::span<const GuestFunctionDef> RenderBlockGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(PullFirstInput),
      GUEST_FUNCTION(SilenceRenderBlock),
      GUEST_FUNCTION(AddSamples),
      GUEST_FUNCTION(DeleteEngineNode),
  };
  return functions;
}

}  // namespace korvend::soundengine
