/*
 * Writes quads along a beam from A to B, queues them as sprite batch commands, and writes the
 * vertex pairs of trails. DrawBeamSegment cuts a line into pieces; QueueEffectBeam finds the
 * material and texture coordinates for each, and QueueBeamQuad reserves vertices, fills them and
 * queues the command. Points, streams, command and vectors pass between the steps as guest
 * addresses in gEffectQuadScratch, so the next call overwrites them.
 */
#include "game/effects/beam_quads.h"

#include "game/effects/batch_vertex_streams.h"
#include "game/effects/effect_manager_task.h"
#include "game/effects/effect_quad_scratch.h"
#include "game/effects/ribbon_pair_writer.h"
#include "game/effects/sprite_batch_reserve.h"
#include "game/math/fma_clones.h"
#include "game/sprites/sprite_requests.h"
#include "platform/runtime/logging.h"

#include <algorithm>

namespace korvend::effects {
namespace {

// The transform is a guest address of three rows of four floats, the fourth being the translation;
// 0 leaves the point as it is.
[[gnu::always_inline]] inline Vec3 Through(uint32_t transform, Vec3 p) {
  if (transform == 0u) return p;
  const be_f32* m = GuestRecord<be_f32>(transform);
  return {m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
          m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]};
}

Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// BuildRibbonPair is given trail_vector's address, and WriteTrailVertexPairLit reads its normal
// from there afterwards.
void WriteTrail(uint32_t streams, uint32_t a, uint32_t b, uint32_t c, uint32_t colour, uint32_t transform,
                float half_width) {
  BuildRibbonPair(streams, a, b, c, colour, ScratchAddress(gEffectQuadScratch->trail_vector), transform, 0,
                  half_width);
}

}  // namespace

GuestGlobal<EffectQuadScratch> gEffectQuadScratch{"EffectQuadScratch"};

KORVEND_FMA_CLONES void WriteBeamQuad(uint32_t streams, uint32_t a, uint32_t b, uint32_t colour, uint32_t,
                                      uint32_t transform, uint32_t view, float half_width) {
  const Vec3 pa = LoadVec3(GuestRecord<be_f32>(a));
  const Vec3 pb = LoadVec3(GuestRecord<be_f32>(b));
  const Vec3 ta = Through(transform, pa);
  const Vec3 tb = Through(transform, pb);
  // The direction from the origin to the transformed A, so the eye counts as standing at the
  // origin of that space.
  const Vec3 v = Normalise(ta);  // the output held A' first; only V is left in it
  StoreVec3(GuestRecord<be_f32>(view), v);
  // At right angles to both beam and view, which turns the strip's flat side to the eye. Without a
  // transform, A (0, 0, 5) and B (10, 0, 5) give beam +x and view +z, so across is -y; a half
  // width of 2 puts vertex 0 at (0, -2, 5) and vertex 1 at (0, 2, 5).
  const Vec3 across = Normalise(Cross(Normalise(pb - pa), v));
  const Vec3 offset = half_width * across;
  const VertexStreams out = StreamsAt(streams);
  // Two corners at A, then two at B with the signs swapped, so the order runs round the quad
  // instead of crossing it.
  StoreVec3(out.position + 0, ta + offset);
  StoreVec3(out.position + 3, ta - offset);
  StoreVec3(out.position + 6, tb - offset);
  StoreVec3(out.position + 9, tb + offset);
  FillColour(out, colour, 4);
}

void QueueBeamQuad(uint32_t material, uint32_t pair, uint32_t a, uint32_t b, uint32_t colour, uint32_t,
                   uint32_t layer, float half_width) {
  EffectQuadScratch& scratch = *gEffectQuadScratch;
  const uint32_t command = ScratchAddress(scratch.command);
  const uint32_t streams = ScratchAddress(scratch.streams);
  if (SetBatchCommandMaterial(command, material) == 0u) return;  // no batch, or no material to draw with
  const int32_t first = ReserveBatchVertices(streams, 4);
  scratch.command.first = first;
  // A negative index is a failed reservation: nothing is written or queued, though command.first
  // already holds it.
  if (first < 0) return;
  // The transform is 0, so A and B are used as given and must already be relative to the eye.
  WriteBeamQuad(streams, a, b, colour, 0, 0, ScratchAddress(scratch.view), half_width);
  CopyQuadTexCoords(scratch.streams, pair);
  const float za = GuestRecord<be_f32>(a)[2];
  const float zb = GuestRecord<be_f32>(b)[2];
  // The smaller z of the two ends sorts the whole quad: ends at 3 and 7 give 3.
  scratch.command.depth_key = za < zb ? za : zb;
  scratch.command.indices = 0;
  scratch.command.count = 4;
  sprites::QueueSpriteBatchRecord(command, layer);
}

void QueueEffectBeam(int32_t k, uint32_t a, uint32_t b, uint32_t colour, uint32_t, uint32_t layer,
                     float half_width) {
  const uint32_t work = *gActiveEffectManager;
  // The range test guards the indexing of entry_refs and the uv slots below; without an active
  // manager nothing is drawn.
  if (work == 0u || k < 0 || k >= kBuiltinEffectCount) return;
  const EffectManagerWork& w = *GuestRecord<EffectManagerWork>(work);
  // The guest address of slot k, 8 bytes apiece: k = 3 lies 24 bytes into uv_slots.
  const uint32_t pair = work + offsetof(EffectManagerWork, uv_slots) + 8 * static_cast<uint32_t>(k);
  QueueBeamQuad(w.entry_refs[k], pair, a, b, colour, 0, layer, half_width);
}

void WriteTrailVertexPair(uint32_t streams, uint32_t a, uint32_t b, uint32_t c, uint32_t colour, uint32_t,
                          uint32_t transform, float half_width) {
  WriteTrail(streams, a, b, c, colour, transform, half_width);
}

void WriteTrailVertexPairPlain(uint32_t streams, uint32_t a, uint32_t b, uint32_t c, uint32_t colour,
                               uint32_t unused_6, uint32_t transform, float half_width) {
  WriteTrailVertexPair(streams, a, b, c, colour, unused_6, transform, half_width);
}

void WriteTrailVertexPairLit(uint32_t streams, uint32_t a, uint32_t b, uint32_t c, uint32_t colour,
                             uint32_t unused_6, uint32_t transform, float half_width) {
  WriteTrailVertexPair(streams, a, b, c, colour, unused_6, transform, half_width);
  // Must follow the pair: both its positions and trail_vector are read back here.
  FillLitStreams(StreamsAt(streams), LoadVec3(gEffectQuadScratch->trail_vector), 2);
}

void DrawBeamSegment(int32_t kind, GuestPtr<be_f32> from, GuestPtr<be_f32> to, GuestPtr<be_f32> colour,
                     int32_t count, float width) {
  if (kind < 0 || kind >= kBuiltinEffectCount) {
    VELA_LOG("effects", spdlog::level::warn, "DrawBeamSegment: kind {} is outside 0..{}; nothing drawn", kind,
             kBuiltinEffectCount - 1);
    return;
  }
  const Vec3 start = LoadVec3(from.get());
  // A count of 0 or less draws one piece and avoids a division by zero.
  const Vec3 step = (1.0f / static_cast<float>(std::max(count, 1))) * (LoadVec3(to.get()) - start);
  EffectQuadScratch& scratch = *gEffectQuadScratch;
  // Both addresses serve every piece; QueueBeamQuad has turned the points into vertices before the
  // next turn replaces them.
  const uint32_t a = ScratchAddress(scratch.piece[0]);
  const uint32_t b = ScratchAddress(scratch.piece[1]);
  const int32_t pieces = std::max(count, 1);
  for (int32_t i = 0; i < pieces; ++i) {
    // Computed from start each time, not added up, so rounding does not build up and neighbouring
    // pieces share the same joint. From 0 to 10 in 4 pieces the joints are 2.5, 5 and 7.5.
    StoreVec3(scratch.piece[0], start + static_cast<float>(i) * step);
    // The last piece ends on the given point itself, which start plus all the steps could miss by
    // rounding.
    StoreVec3(scratch.piece[1], i + 1 == pieces ? LoadVec3(to.get()) : start + static_cast<float>(i + 1) * step);
    QueueEffectBeam(kind, a, b, colour.address(), 0, kBeamSegmentLayer, 0.5f * width);
  }
}

}  // namespace korvend::effects
