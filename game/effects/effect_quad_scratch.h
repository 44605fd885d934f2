#pragma once
// Guest memory the quad routines hand their callees in place of the locals
// of their own frames: a command, the stream pointers of a reservation,
// scratch vectors and a beam piece's two ends. Main thread only; each
// routine keeps to its own fields, so one may call another.

#include "game/effects/sprite_batch_records.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"

#include <cstring>

namespace korvend::effects {

struct EffectQuadScratch {
  SpriteBatchCommand command;
  BatchStreams streams;
  be_f32 view[3];           // the queued quads' direction output
  be_f32 writer_vector[3];  // the writer entry points' local vector
  be_f32 trail_vector[3];   // the trail pair's output
  be_f32 piece[2][3];       // a beam segment's piece ends
};

extern GuestGlobal<EffectQuadScratch> gEffectQuadScratch;

// The guest address of a field of the scratch block.
template <typename T>
uint32_t ScratchAddress(T& field) {
  return GuestPtrTo(&field).address();
}

// The two 32-byte texture-coordinate blocks the pair at `pair` addresses
// into streams 0 and 1 of four reserved vertices.
inline void CopyQuadTexCoords(const BatchStreams& streams, uint32_t pair) {
  const be_u32* blocks = GuestRecord<be_u32>(pair);
  std::memcpy(GuestRecord<uint8_t>(streams.texcoord0), GuestRecord<uint8_t>(blocks[0]), 4 * kTexCoordStride);
  std::memcpy(GuestRecord<uint8_t>(streams.texcoord1), GuestRecord<uint8_t>(blocks[1]), 4 * kTexCoordStride);
}

}  // namespace korvend::effects
