#include "game/effects/entry_quads.h"

#include "game/effects/effect_manager_task.h"
#include "game/effects/effect_quad_scratch.h"
#include "game/effects/facing_quad_writers.h"
#include "game/effects/sprite_batch_reserve.h"
#include "game/sprites/sprite_requests.h"

namespace korvend::effects {

void DrawEffectEntryQuad(uint32_t material, uint32_t pair, uint32_t centre, uint32_t colour, uint32_t size,
                         uint32_t, uint32_t layer, float roll) {
  EffectQuadScratch& scratch = *gEffectQuadScratch;
  const uint32_t command = ScratchAddress(scratch.command);
  const uint32_t streams = ScratchAddress(scratch.streams);
  if (SetBatchCommandMaterial(command, material) == 0u) return;
  const int32_t first = ReserveBatchVertices(streams, 4);
  scratch.command.first = first;
  if (first < 0) return;
  const be_f32* extent = GuestRecord<be_f32>(size);
  WriteFacingQuad(streams, centre, colour, 0, 0, 0, 0, ScratchAddress(scratch.view), extent[0], extent[1], roll);
  CopyQuadTexCoords(scratch.streams, pair);
  scratch.command.depth_key = GuestRecord<be_f32>(centre)[2];
  scratch.command.indices = 0;
  scratch.command.count = 4;
  sprites::QueueSpriteBatchRecord(command, layer);
}

void QueueEffectVertexPair(int32_t k, uint32_t centre, uint32_t colour, uint32_t size, uint32_t, uint32_t layer,
                           float roll) {
  const uint32_t work = *gActiveEffectManager;
  if (work == 0u || k < 0 || k >= kBuiltinEffectCount) return;
  const EffectManagerWork& w = *GuestRecord<EffectManagerWork>(work);
  const uint32_t pair = work + offsetof(EffectManagerWork, uv_slots) + 8 * static_cast<uint32_t>(k);
  DrawEffectEntryQuad(w.entry_refs[k], pair, centre, colour, size, 0, layer, roll);
}

}  // namespace korvend::effects
