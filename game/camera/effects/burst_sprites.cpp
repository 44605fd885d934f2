/*
 * Draws bursts through the sprite batch and cluster sparks through the matrix stack. For a burst,
 * SetUpViewMatrix prepares one matrix in guest scratch memory; each particle is then transformed,
 * tested, given four vertices, written as a quad and queued. All particles share the one global
 * request, whose fields are refilled before each queueing. The tests run before the vertices are
 * reserved, so a culled particle takes up no batch space.
 */
#include "game/camera/effects/burst_sprites.h"

#include "game/camera/effects/burst_records.h"
#include "game/camera/effects/image_constants_bursts.h"
#include "game/effects/effect_object_access.h"
#include "game/effects/facing_quad_writers.h"
#include "game/effects/sprite_batch_reserve.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_stack.h"
#include "game/render/gl/matrix_multiply.h"
#include "game/sprites/sprite_draw_entries.h"
#include "game/sprites/sprite_requests.h"
#include "game/views/view_position.h"
#include "game/views/view_sphere_test.h"
#include "game/views/view_table.h"
#include "game/views/view_values.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <cmath>
#include <cstring>
#include <set>

namespace korvend::camera {
namespace {

inline constexpr uint32_t kBurstSpriteList = 16;
inline constexpr int32_t kDesignatedView = 8;

// The draw's locals in guest memory.
struct ParticleLocals {
  be_f32 matrix[16];
  be_f32 product[16];
  be_f32 angles[3];
  be_f32 centre[3];
  be_f32 colour[4];
  be_f32 direction[3];
  // ReserveBatchVertices fills these addresses; the quad writer and CopyFrameTexCoords then write
  // through them.
  effects::BatchStreams streams;
};

template <typename T>
GuestPtr<be_f32> Floats(T& field) {
  return GuestPtr<be_f32>(GuestPtrTo(&field[0]).address());
}

void LogFrameOutside(int32_t kind, int32_t frame, int32_t count) {
  static std::set<int32_t> logged;
  if (logged.insert(kind).second) {
    VELA_LOG("camera", spdlog::level::warn, "burst kind {}: particle frame {} outside its {} entries: skipped",
             kind, frame, count);
  }
}

// Combines the designated view's matrix, the record's transform and, for a valid kind_param, the
// kind's matrix. Each product goes to a separate matrix and is copied back, so no multiply writes
// over its own input.
void SetUpViewMatrix(ParticleLocals& l, const BurstRecord& r) {
  for (be_f32& f : l.matrix) f = 0.0f;
  for (be_f32& f : l.angles) f = *math::kZero;
  views::PushView(kDesignatedView);
  views::CopyViewMatrix(Floats(l.matrix));
  views::PopView();
  // Read after the pop, so the angles come from the view that was current before the designated
  // one was pushed.
  views::GetViewAngles(Floats(l.angles));
  render::MultiplyMatrix4x4(l.product, l.matrix, r.transform);
  std::memcpy(l.matrix, l.product, sizeof(l.matrix));
  if (r.kind_param < 0 || r.kind_param >= effects::kEffectKindCount) return;
  const uint32_t entry = effects::GetEffectKindEntry(r.kind_param);
  if (entry == 0u) return;
  render::MultiplyMatrix4x4(l.product, l.matrix, GuestRecord<effects::EffectKindEntry>(entry)->matrix);
  std::memcpy(l.matrix, l.product, sizeof(l.matrix));
}

// An entry is 64 bytes: each half holds four vertices of (u, v) at 4 bytes a float, one half for
// each texture coordinate stream.
void CopyFrameTexCoords(const effects::BatchStreams& streams, uint32_t record) {
  std::memcpy(GuestRecord<uint8_t>(streams.texcoord0), GuestRecord<uint8_t>(record), 32);
  std::memcpy(GuestRecord<uint8_t>(streams.texcoord1), GuestRecord<uint8_t>(record + 32), 32);
}

}  // namespace

GuestGlobal<effects::SpriteBatchCommand> gSpriteDrawRequest{"SpriteDrawRequest"};

uint32_t DrawBurstParticleSprites(int32_t index) {
  const BurstRecord* r = BurstRecordAt(index);
  if (r == nullptr) return 0;
  const BurstKindConfig* c = BurstConfigOf(r->burst_kind);
  if (c == nullptr) return 0;
  GuestStackScratch scratch(sizeof(ParticleLocals));
  ParticleLocals& l = *scratch.as<ParticleLocals>();
  SetUpViewMatrix(l, *r);
  const float fade_distance = c->fade_distance;
  const float k = *math::kOne / fade_distance;
  const uint32_t streams = GuestPtrTo(&l.streams).address();
  // Asks for no vertices, just to learn whether the batch can be used. A refusal ends the draw but
  // still counts as done.
  if (effects::ReserveBatchVertices(streams, 0) < 0) return 1;
  effects::SpriteBatchCommand& request = *gSpriteDrawRequest;
  const float zero = *math::kZero;
  // The second limit keeps the loop inside the array whatever the stored count says.
  for (int32_t i = 0; i < r->particle_count && i < kBurstParticleCapacity; ++i) {
    const BurstParticle& q = r->particles[i];
    for (int row = 0; row < 3; ++row) {
      const be_f32* m = l.matrix + 4 * row;
      l.centre[row] = m[0] * q.position[0] + m[1] * q.position[1] + m[2] * q.position[2] + m[3];
    }
    const float size = r->scale * q.size_factor;
    const float z = l.centre[2];
    // Points ahead of the eye have negative z. Written as negated comparisons, the test also drops
    // a NaN size or depth.
    if (!(size > zero) || !(z < zero)) continue;
    // The bounding sphere comes from the quad's diagonal, so it covers any rotation: 3 by 4 gives
    // 5, times the centring factor.
    const float radius = std::sqrt(q.width * q.width + q.height * q.height) * *math::kCentringFactor;
    if (views::IsSphereInViewScaled(GuestPtr<const be_f32>(GuestPtrTo(&l.centre[0]).address()), radius) == 0u) {
      continue;
    }
    const int32_t frame = q.frame;
    // Checked before the frame indexes the coordinate and material lists, which have
    // resource_count entries.
    if (frame < 0 || frame >= c->resource_count) {
      LogFrameOutside(r->burst_kind, frame, c->resource_count);
      continue;
    }
    const int32_t first = effects::ReserveBatchVertices(streams, 4);
    request.first = first;
    // A failed reservation drops this particle alone; the loop goes on with the next.
    if (first < 0) continue;
    const float depth = -z;
    // A ramp from the eye up to the fade distance: at a distance of 10, depth 4 gives 0.4 and
    // depth 25 gives 1.
    const float fade = depth > fade_distance ? float{*math::kOne} : depth * k;
    // The quad writer's four floats are the vertices' colour: zero, with
    // the particle's intensity as alpha.
    for (int a = 0; a < 3; ++a) l.colour[a] = zero;
    // The record's scale acts here, on the alpha, and in the size test above; the quad keeps the
    // particle's own width and height.
    l.colour[3] = size * fade * *SpriteIntensityScale;
    effects::WriteFacingQuadPlain(streams, GuestPtrTo(&l.centre[0]).address(), GuestPtrTo(&l.colour[0]).address(),
                                  0, 0, 0, 0, GuestPtrTo(&l.direction[0]).address(), q.width, q.height,
                                  q.angle + l.angles[2]);
    const uint32_t f = static_cast<uint32_t>(frame);
    CopyFrameTexCoords(l.streams, c->frame_tex_coords + 64 * f);
    request.depth_key = z;
    request.indices = 0;
    request.count = 4;
    // Without a material the request is not queued, although its four vertices are already
    // reserved and written.
    if (effects::SetBatchCommandMaterial(gSpriteDrawRequest.address(),
                                         *GuestRecord<be_u32>(c->frame_materials + 4 * f)) == 0u) {
      continue;
    }
    sprites::QueueSpriteBatchRecord(gSpriteDrawRequest.address(), kBurstSpriteList);
  }
  return 1;
}

void DrawModelClusterSparks(uint32_t object) {
  const uint32_t type = *GuestRecord<be_u32>(object + 4);
  if (type == 2u || type == 3u) return;
  for (uint32_t k = 0; k < 3; ++k) {
    // The slots start at bytes 172, 224 and 276 of the object, each with its position at +4 and
    // its angles at +40.
    const uint32_t slot = object + 172 + 52 * k;
    // Each slot has its own push and pop so that its translation and rotation do not carry into
    // the next. The matrix must be submitted before the sprite is drawn.
    math::MatrixPush();
    math::MatrixTranslateVec(math::Vec3Ptr(slot + 4));
    math::MatrixRotateZYXVec(math::Vec3Ptr(slot + 40));
    math::MatrixSubmitTop();
    sprites::DrawSpriteById((*SparkSpriteIds)[k]);
    math::MatrixPop();
  }
}

void DrawModelClusterSparksEntry(uint32_t object) { DrawModelClusterSparks(object); }

}  // namespace korvend::camera
