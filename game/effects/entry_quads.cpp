/*
 * Queues textured facing quads as sprite batch commands, collected in runs. StartEntryQuads opens
 * a run, QueueEntryQuad adds to it and FinishEntryQuads must close it, because positions may still
 * be waiting in the four-lane batch while colours, texture coordinates and the command record are
 * handled at once. The two single-quad functions are runs of one. Closing also copies the run's
 * command and streams to the shared quad scratch.
 */
#include "game/effects/entry_quads.h"

#include "game/effects/effect_manager_task.h"
#include "game/effects/effect_quad_scratch.h"
#include "game/effects/sprite_batch_reserve.h"
#include "game/effects/sprite_batch_task.h"
#include "game/math/fma_clones.h"
#include "game/sprites/sprite_requests.h"

namespace korvend::effects {
namespace {

KORVEND_FMA_CLONES void QueueQuad(EntryQuadRun& run, uint32_t material, uint32_t pair, Vec3 centre,
                                  const be_f32* colour, uint32_t size, uint32_t layer, float roll) {
  if (run.live == nullptr || material == 0u) return;
  SpriteBatchCommand& command = run.command;
  SetLiveBatchCommandMaterial(*run.live, command, material);
  const int32_t first = ReserveLiveBatchVertices(*run.live, &run.streams, 4);
  command.first = first;
  run.named = true;
  // `named` is already set, so even a refused reservation passes its material and negative `first`
  // on to the scratch.
  if (first < 0) return;
  const be_f32* extent = GuestRecord<be_f32>(size);
  const VertexStreams out = StreamsOf(run.streams);
  // Read before the first quad only. A second read would drop the cached roll and cost another
  // sincosf for quads that share an angle.
  if (!run.wrote) run.shared = ReadFacingQuadShared();
  QueueFacingQuad(run.batch, out.position, centre, extent[0], extent[1], roll, run.shared);
  FillQuadColour(out.colour, colour);
  run.wrote = true;
  run.last_centre = centre;
  CopyQuadTexCoords(run.streams, pair);
  command.depth_key = centre.z;
  command.indices = 0;
  command.count = 4;
  run.reserved = true;
  // Records continue while the layer stays the same: layers 3, 3, 5 start them twice.
  if (!run.listed || run.records.list != layer) run.records = sprites::StartSpriteBatchRecords(layer);
  run.listed = true;
  sprites::QueueRunSpriteBatchRecord(run.records, reinterpret_cast<const be_u32*>(&command));
}

// What the run's last quads wrote into the command and the stream pointers.
void LeaveInScratch(const EntryQuadRun& run) {
  SpriteBatchCommand& command = gEffectQuadScratch->command;
  if (run.named) {
    command.material = run.command.material;
    command.vertex_program = run.command.vertex_program;
    command.fragment_program = run.command.fragment_program;
    command.first = run.command.first;
  }
  if (run.reserved) {
    gEffectQuadScratch->streams = run.streams;
    command.depth_key = run.command.depth_key;
    command.indices = run.command.indices;
    command.count = run.command.count;
  }
}

}  // namespace

EntryQuadRun StartEntryQuads() {
  // The zeroed run matters: the batch count must begin at 0 and each flag at false.
  EntryQuadRun run{};
  run.live = LiveSpriteBatch();
  return run;
}

void QueueEntryQuad(EntryQuadRun& run, int32_t k, const float* centre, const be_f32* colour, uint32_t size,
                    uint32_t layer, float roll) {
  const uint32_t work = *gActiveEffectManager;
  if (work == 0u || k < 0 || k >= kBuiltinEffectCount) return;
  const EffectManagerWork& w = *GuestRecord<EffectManagerWork>(work);
  // Each pair takes 8 bytes, so k = 3 lies 24 bytes past the start of uv_slots.
  const uint32_t pair = work + offsetof(EffectManagerWork, uv_slots) + 8 * static_cast<uint32_t>(k);
  QueueQuad(run, w.entry_refs[k], pair, {centre[0], centre[1], centre[2]}, colour, size, layer, roll);
}

KORVEND_FMA_CLONES void FinishEntryQuads(EntryQuadRun& run) {
  // With five quads, the fourth queue call wrote four and this writes the fifth. If none was
  // queued, `shared` was not read, but the zero count returns before it is used.
  WriteFacingQuadBatch(run.batch, run.shared);
  LeaveInScratch(run);
  // The batch writer answers no direction, so the last centre is normalised again here.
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
