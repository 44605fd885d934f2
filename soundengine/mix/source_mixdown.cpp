/*
 * Walks a list of sources, renders each into one shared scratch set and merges the result into the
 * target. A source that answers zero skips both its post stage and the merge. The target's active
 * flags decide between copying and adding, so they must be right on entry: a channel not flagged
 * there has its old samples replaced.
 */
#include "soundengine/mix/source_mixdown.h"

#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "soundengine/graph/render_block.h"

#include <algorithm>
#include <cstring>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kScratchChannels = kPrivateBlockChannels;
constexpr uint32_t kAccumulateBlock = 32;
// With eight channels of 129 floats and a 96-byte RenderBlock this is 16 + 96 + 4128 = 4240 bytes,
// within the 4400 reserved.
static_assert(kMixdownSourceArea + sizeof(RenderBlock) + kScratchChannels * kPrivateChannelBytes <=
              kMixdownScratchBytes);

RenderBlock& Set(uint32_t set) { return *GuestRecord<RenderBlock>(set); }

// The scratch set's flagged channels into the target: copied by the first
// writer, added by later ones.
void MergeIntoTarget(const RenderBlock& scratch, RenderBlock& target) {
  // The scratch buffers hold 129 floats.
  const uint32_t frames = std::min<uint32_t>(target.frames, kPrivateBlockFrames);
  for (uint32_t i = 0; i < kScratchChannels; ++i) {
    if (i >= scratch.capacity || i >= target.capacity || scratch.active[i] == 0u) continue;
    if (scratch.planes[i] == 0u || target.planes[i] == 0u) continue;
    be_f32* to = GuestRecord<be_f32>(target.planes[i]);
    const be_f32* from = GuestRecord<be_f32>(scratch.planes[i]);
    // If two sources both flag channel 0 of an unflagged target, the first is copied and sets the
    // flag, and the second is added.
    if (target.active[i] == 0u) {
      std::memcpy(to, from, frames * 4u);
    } else {
      for (uint32_t k = 0; k < frames; ++k) to[k] = float(to[k]) + float(from[k]);
    }
    target.active[i] = 1;
  }
}

}  // namespace

void RenderMixSources(uint32_t list, uint32_t target) {
  GuestStackScratch scratch(kMixdownScratchBytes);
  const uint32_t area = scratch.address();
  const uint32_t set = area + kMixdownSourceArea;
  InitPrivateRenderBlock(Set(set), set + sizeof(RenderBlock));
  const MixSourceList& l = *GuestRecord<MixSourceList>(list);
  for (uint32_t node = l.sources.head; node != 0u;) {
    // Read before the source is called, so the walk goes on even if the source unlinks itself
    // while rendering.
    const uint32_t next = GuestRecord<EngineListNode>(node)->next;
    const uint32_t source = node - kMixSourceNodeOffset;
    if (CallVirtual<uint32_t>(source, kMixSourceSlotRender, area) != 0u) {
      RunSourcePostStage(source, set);
      MergeIntoTarget(Set(set), Set(target));
    }
    node = next;
  }
  // Set even when the list is empty or no source produced sound.
  Set(target).channels = kScratchChannels;
  RenderBlock& s = Set(set);
  for (uint32_t i = 0; i < std::min<uint32_t>(s.capacity, kRenderSlotCount); ++i) s.planes[i] = 0u;
}

void AccumulateSamples(uint32_t dst, uint32_t src, uint32_t count) {
  // For 70 samples, 64 go through AddSamples and the last 6 through the loop, so nothing past
  // count is written.
  const uint32_t blocks = count / kAccumulateBlock * kAccumulateBlock;
  AddSamples(dst, src, blocks);
  be_f32* to = GuestRecord<be_f32>(dst);
  const be_f32* from = GuestRecord<be_f32>(src);
  for (uint32_t k = blocks; k < count; ++k) to[k] = float(to[k]) + float(from[k]);
}

void RunSourcePostStage(uint32_t source, uint32_t set) {
  const uint32_t owner = *GuestRecord<be_u32>(source + kMixSourceStageOwnerOffset);
  CallVirtual<void>(owner + kSourceStageMemberOffset, 0, set);
}

// The node lies inside the source, so nothing is allocated, and a source can be on only one list
// at a time.
void AddMixSource(uint32_t list, uint32_t source) {
  PushListBack(list + offsetof(MixSourceList, sources), source + kMixSourceNodeOffset);
}

std::span<const GuestFunctionDef> SourceMixdownGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(RenderMixSources),
      GUEST_FUNCTION(AccumulateSamples),
      GUEST_FUNCTION(RunSourcePostStage),
      GUEST_FUNCTION(AddMixSource),
  };
  return functions;
}

}  // namespace korvend::soundengine
