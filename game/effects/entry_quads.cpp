#include "game/effects/entry_quads.h"

#include "game/effects/effect_manager_task.h"
#include "game/effects/effect_quad_scratch.h"
#include "game/effects/sprite_batch_reserve.h"
#include "game/math/fma_clones.h"
#include "game/sprites/sprite_requests.h"

namespace korvend::effects {
namespace {

KORVEND_FMA_CLONES void QueueQuad(EntryQuadRun& run, uint32_t material, uint32_t pair, Vec3 centre,
                                  const be_f32* colour, uint32_t size, uint32_t layer, float roll) {
  EffectQuadScratch& scratch = *gEffectQuadScratch;
  const uint32_t command = ScratchAddress(scratch.command);
  const uint32_t streams = ScratchAddress(scratch.streams);
  if (SetBatchCommandMaterial(command, material) == 0u) return;
  const int32_t first = ReserveBatchVertices(streams, 4);
  scratch.command.first = first;
  if (first < 0) return;
  const be_f32* extent = GuestRecord<be_f32>(size);
  const VertexStreams out = StreamsAt(streams);
  if (!run.wrote) run.shared = ReadFacingQuadShared();
  QueueFacingQuad(run.batch, out.position, centre, extent[0], extent[1], roll, run.shared);
  FillQuadColour(out.colour, colour);
  run.wrote = true;
  run.last_centre = centre;
  CopyQuadTexCoords(scratch.streams, pair);
  scratch.command.depth_key = centre.z;
  scratch.command.indices = 0;
  scratch.command.count = 4;
  sprites::QueueSpriteBatchRecord(command, layer);
}

}  // namespace

EntryQuadRun StartEntryQuads() { return {}; }

void QueueEntryQuad(EntryQuadRun& run, int32_t k, const float* centre, const be_f32* colour, uint32_t size,
                    uint32_t layer, float roll) {
  const uint32_t work = *gActiveEffectManager;
  if (work == 0u || k < 0 || k >= kBuiltinEffectCount) return;
  const EffectManagerWork& w = *GuestRecord<EffectManagerWork>(work);
  const uint32_t pair = work + offsetof(EffectManagerWork, uv_slots) + 8 * static_cast<uint32_t>(k);
  QueueQuad(run, w.entry_refs[k], pair, {centre[0], centre[1], centre[2]}, colour, size, layer, roll);
}

KORVEND_FMA_CLONES void FinishEntryQuads(EntryQuadRun& run) {
  WriteFacingQuadBatch(run.batch, run.shared);
  if (run.wrote) StoreVec3(gEffectQuadScratch->view, Normalise(run.last_centre, run.shared.addend));
}

void DrawEffectEntryQuad(uint32_t material, uint32_t pair, uint32_t centre, uint32_t colour, uint32_t size,
                         uint32_t, uint32_t layer, float roll) {
  EntryQuadRun run = StartEntryQuads();
  QueueQuad(run, material, pair, LoadVec3(GuestRecord<be_f32>(centre)), GuestRecord<be_f32>(colour), size, layer,
            roll);
  FinishEntryQuads(run);
}

void QueueEffectVertexPair(int32_t k, uint32_t centre, uint32_t colour, uint32_t size, uint32_t, uint32_t layer,
                           float roll) {
  const Vec3 c = LoadVec3(GuestRecord<be_f32>(centre));
  const float at[3] = {c.x, c.y, c.z};
  EntryQuadRun run = StartEntryQuads();
  QueueEntryQuad(run, k, at, GuestRecord<be_f32>(colour), size, layer, roll);
  FinishEntryQuads(run);
}

}  // namespace korvend::effects
