#pragma once
// The mix sources of the output mixer: each source on the list renders
// into one scratch set on the render pass's stack, its post stage runs on
// that set, and each channel it flagged is copied into the target (first
// writer) or added to it (later writers).

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/record_layout.h"
#include "soundengine/graph/engine_list.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// A source renders through this slot and answers non-zero when it produced
// sound; slot 0 disposes of it.
inline constexpr uint32_t kMixSourceSlotRender = 7;
inline constexpr uint32_t kMixSourceSlotDispose = 0;
// The source's list node, and the word naming the object whose member at
// +300 is its post stage.
inline constexpr uint32_t kMixSourceNodeOffset = 4;
inline constexpr uint32_t kMixSourceStageOwnerOffset = 28;
inline constexpr uint32_t kSourceStageMemberOffset = 300;
// The bytes of the render pass's stack that one mixdown takes.
inline constexpr uint32_t kMixdownScratchBytes = 4400;
// The bytes before the scratch set that a source is handed with it.
inline constexpr uint32_t kMixdownSourceArea = 16;

struct MixSourceList {
  be_u32 allocator;
  EngineList sources;  // list nodes at source + 4
};
KORVEND_RECORD_SIZE(MixSourceList, 16);

void RenderMixSources(uint32_t list, uint32_t target);
// dst[k] += src[k] for any count: multiples of 32 through AddSamples, the
// rest one by one.
void AccumulateSamples(uint32_t dst, uint32_t src, uint32_t count);
// Slot 0 of the post-stage member of the source's word +28 object.
void RunSourcePostStage(uint32_t source, uint32_t set);
// Appends the source (its node at +4) to the list.
void AddMixSource(uint32_t list, uint32_t source);

std::span<const GuestFunctionDef> SourceMixdownGuestFunctions();

}  // namespace korvend::soundengine
