#pragma once
// The sprite batch's boot-time resources: its eight programs and its twelve
// vertex-stream blocks of the game heap, set up once at boot and released at
// shutdown, and the statics that hold them with the live record.

#include "game/effects/sprite_batch_records.h"
#include "generated/default/guest_global.h"

#include <cstdint>

namespace korvend::effects {

extern GuestGlobal<SpriteBatchStatics> gSpriteBatchStatics;

// Per pair k = 0..3: the vertex program, then the fragment program, each
// only when its text exists; an absent text leaves its id as it was.
void SetupSpriteBatchShaders();
// Visits the eight slots (vertex k, fragment k) and releases nothing: the
// programs live as long as the process.
void ReleaseSpriteBatchShaders();
// Takes each stream block not yet held from the game heap, set 0 then set 1,
// each in the order position, texture coordinates 0 and 1, colour, normal,
// attribute. A refused block stays 0 (logged with its stream and size).
void AllocSpriteBatchBuffers();
// Returns every held block in the same order and clears its word.
void FreeSpriteBatchBuffers();

// One stream word of a SpriteBatchStreams (memory or buffer name) with the
// stream's bytes per vertex and its name for messages.
struct StreamSlot {
  be_u32& word;
  uint32_t stride;
  const char* name;
};
// Stream k (0..5: position, texture coordinates 0 and 1, colour, normal,
// attribute) of set s: the order of allocation, buffer creation and upload.
StreamSlot StreamSlotAt(SpriteBatchStreams& streams, uint32_t set, uint32_t k);
inline constexpr uint32_t kStreamsPerSet = 6;

}  // namespace korvend::effects
