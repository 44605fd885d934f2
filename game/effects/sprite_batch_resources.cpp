/*
 * Fills the statics that SpriteBatchInit later copies into the work area: program ids and the
 * addresses of the stream blocks. Programs and blocks therefore have to be set up before the
 * task's init runs, and a block still 0 by then keeps the batch unpublished. The statics own the
 * blocks; the task record holds only copies of their addresses.
 */
#include "game/effects/sprite_batch_resources.h"

#include "game/effects/image_constants_effects_batch.h"
#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "game/screen_effects/render_target_build.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

namespace korvend::effects {

GuestGlobal<SpriteBatchStatics> gSpriteBatchStatics{"SpriteBatchStatics"};

namespace {

constexpr uint32_t kVertexProgramTarget = 0x8620;
constexpr uint32_t kFragmentProgramTarget = 0x8804;

// Slots 0 to 3 hold the vertex program texts and 4 to 7 the fragment program texts of the same
// pairs.
uint32_t ProgramText(uint32_t slot) { return (*kBatchProgramTexts)[slot]; }

}  // namespace

// The slot refers to the word inside the given streams, so assigning to it changes the record. The
// order differs from the memory layout, where colour follows position. The set must be 0 or 1.
StreamSlot StreamSlotAt(SpriteBatchStreams& streams, uint32_t set, uint32_t k) {
  switch (k) {
    case 0: return {streams.position[set], kPositionStride, "position"};
    case 1: return {streams.texcoord[set][0], kTexCoordStride, "texture coordinates 0"};
    case 2: return {streams.texcoord[set][1], kTexCoordStride, "texture coordinates 1"};
    case 3: return {streams.colour[set], kColourStride, "colour"};
    case 4: return {streams.normal[set], kNormalStride, "normal"};
    default: return {streams.attribute[set], kAttributeStride, "attribute"};
  }
}

void SetupSpriteBatchShaders() {
  SpriteBatchStatics& statics = *gSpriteBatchStatics;
  for (uint32_t k = 0; k < kSpriteBatchProgramPairs; ++k) {
    if (uint32_t text = ProgramText(k); text != 0u) {
      screen_effects::SetupRenderTargetShader(text, GuestPtrTo(&statics.vertex_programs[k]).address(), kVertexProgramTarget);
    }
    if (uint32_t text = ProgramText(kSpriteBatchProgramPairs + k); text != 0u) {
      screen_effects::SetupRenderTargetShader(text, GuestPtrTo(&statics.fragment_programs[k]).address(),
                                    kFragmentProgramTarget);
    }
  }
}

void ReleaseSpriteBatchShaders() {
  uint32_t kept = 0;
  for (uint32_t k = 0; k < kSpriteBatchProgramPairs; ++k) {
    if (ProgramText(k) != 0u) ++kept;
    if (ProgramText(kSpriteBatchProgramPairs + k) != 0u) ++kept;
  }
  VELA_LOG("effects", spdlog::level::debug, "ReleaseSpriteBatchShaders: {} programs stay alive", kept);
}

void AllocSpriteBatchBuffers() {
  SpriteBatchStreams& streams = gSpriteBatchStatics->streams;
  for (uint32_t set = 0; set < kSpriteBatchSetCount; ++set) {
    for (uint32_t k = 0; k < kStreamsPerSet; ++k) {
      StreamSlot slot = StreamSlotAt(streams, set, k);
      // Skipping held blocks means a repeated call retries only the refused ones and leaks
      // nothing.
      if (slot.word != 0u) continue;
      // A colour stream takes 16 x 128,000 = 2,048,000 bytes; one whole set takes 8,704,000.
      const uint32_t size = slot.stride * static_cast<uint32_t>(kSpriteBatchCapacity);
      slot.word = core::AllocFromHeap(core::kGameHeapSlot, size, kSpriteBatchAllocTag.address(), 0);
      if (slot.word == 0u) {
        VELA_LOG("effects", spdlog::level::err,
                 "AllocSpriteBatchBuffers: the game heap refused the {} stream of set {} ({} bytes)", slot.name, set,
                 size);
      }
    }
  }
}

void FreeSpriteBatchBuffers() {
  SpriteBatchStreams& streams = gSpriteBatchStatics->streams;
  for (uint32_t set = 0; set < kSpriteBatchSetCount; ++set) {
    for (uint32_t k = 0; k < kStreamsPerSet; ++k) {
      StreamSlot slot = StreamSlotAt(streams, set, k);
      if (slot.word != 0u) core::FreeToHeap(core::kGameHeapSlot, slot.word);
      // With the word cleared, a second call frees nothing and a later allocation takes a new
      // block.
      slot.word = 0u;
    }
  }
}

}  // namespace korvend::effects
