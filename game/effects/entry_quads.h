#pragma once
// Facing quads of the built-in draw entries: one textured quad around a
// centre, queued as a sprite batch command.

#include "game/effects/facing_quad.h"
#include "game/sprites/sprite_requests.h"

#include <cstdint>

namespace korvend::effects {

// A facing quad (width and height the two floats at `size`, turned by
// `roll`) around `centre` in `colour`, with the material and the two
// texture-coordinate blocks the pair addresses, queued in draw list `layer`
// at the centre's depth. Nothing for a zero material or a full sprite set.
void DrawEffectEntryQuad(uint32_t material, uint32_t pair, uint32_t centre, uint32_t colour, uint32_t size,
                         uint32_t unused_6, uint32_t layer, float roll);
// DrawEffectEntryQuad with built-in entry k (0..7) of the running manager;
// nothing without one or for another k.
void QueueEffectVertexPair(int32_t k, uint32_t centre, uint32_t colour, uint32_t size, uint32_t unused_5,
                           uint32_t layer, float roll);

// A run of entry quads, each queued as QueueEffectVertexPair queues it,
// whose positions are written up to four side by side: they are all written
// once the run finishes, and the direction output then holds the last one's.
// The live batch record is taken when the run starts; the command and the
// stream pointers are kept here and left in the quad scratch, as the last
// quad wrote them, once the run finishes.
struct EntryQuadRun {
  FacingQuadShared shared;  // read with the first quad written
  FacingQuadBatch batch;
  bool wrote;
  Vec3 last_centre;
  SpriteBatchRecord* live;
  SpriteBatchCommand command;
  BatchStreams streams;
  bool named;     // a material named in the command
  bool reserved;  // vertices reserved and the draw written in the command
  bool listed;    // `records` started for `records.list`
  sprites::SpriteBatchRecordRun records;
};

EntryQuadRun StartEntryQuads();
// QueueEffectVertexPair for a host centre (three floats) and colour.
void QueueEntryQuad(EntryQuadRun& run, int32_t k, const float* centre, const be_f32* colour, uint32_t size,
                    uint32_t layer, float roll);
void FinishEntryQuads(EntryQuadRun& run);

}  // namespace korvend::effects
