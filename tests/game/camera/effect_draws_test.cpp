// The families' draws on the recorder: burst particles as batch quads
// (culling at the eye plane, the fade near the eye, the full-batch probe,
// the texture coordinates of the particle's frame, frames outside the
// kind's entries), cluster sparks, and an emitter's deferred capture sprite.

#include "game/camera/effects/burst_sprites.h"
#include "game/camera/effects/emitter_slot_motion.h"
#include "game/camera/effects/emitter_slots.h"
#include "game/camera/effects/image_constants_bursts.h"
#include "game/camera/effects/image_constants_emitters.h"
#include "game/camera/effects/captured_frame_sprite.h"
#include "game/camera/effects/spawn_objects.h"
#include "game/math/matrix_stack.h"
#include "game/sprites/sprite_draw_params.h"
#include "game/views/view_values.h"
#include "generated/default/function_table.h"
#include "tests/game/camera/effect_draw_fixture.h"

#include <gtest/gtest.h>

namespace korvend::camera::test {
namespace {

constexpr int32_t kRecord = 5;

// Fills one burst record by hand instead of spawning a burst, so each test controls exactly which
// particles the draw sees.
class EffectDrawsTest : public EffectDrawFixture {
 protected:
  void SetUp() override {
    EffectDrawFixture::SetUp();
    material_ = Physical(sizeof(effects::EffectEntryValue));
    for (int32_t j = 0; j < kBurstResourcesPerKind; ++j) {
      (*gBurstFrameMaterials)[j] = material_;
      // Each coordinate encodes its origin: entry j, set i / 8, component i % 8. The value 108,
      // for instance, is entry 1, second set, first component. All frames share one material, so
      // only these numbers show which frame a quad took.
      for (int i = 0; i < 16; ++i) (*gBurstFrameTexCoords)[j].set[i / 8][i % 8] = static_cast<float>(100 * j + i);
    }
    BurstRecord& r = Record();
    r.mode = 1;
    r.active = 1;
    r.burst_kind = 0;
    r.kind_param = -1;
    r.scale = 1.0f;
    // Elements 0, 5, 10 and 15 are 1, which makes the identity, so particle positions reach the
    // view unchanged.
    for (int i = 0; i < 16; ++i) r.transform[i] = i % 5 == 0 ? 1.0f : 0.0f;
  }
  void TearDown() override {
    *gBurstFrameMaterials = {};
    *gBurstFrameTexCoords = {};
    EffectDrawFixture::TearDown();
  }
  static BurstRecord& Record() { return *BurstRecordAt(kRecord); }
  // Appends at particle_count without checking the capacity; the tests here add four particles at
  // most. With x and y at 0, z alone decides the distance from the eye.
  static void AddParticle(float z, int32_t frame = 0) {
    BurstRecord& r = Record();
    BurstParticle& q = r.particles[r.particle_count];
    q.position[0] = 0.0f;
    q.position[1] = 0.0f;
    q.position[2] = z;
    q.width = 1.0f;
    q.height = 1.0f;
    q.size_factor = 1.0f;
    q.frame = frame;
    r.particle_count = r.particle_count + 1;
  }
  float Alpha(uint32_t first_vertex) const { return Stream(3, first_vertex, 3, effects::kColourStride); }

  uint32_t material_ = 0;
};

TEST_F(EffectDrawsTest, ParticlesAtTheEyePlaneAreSkippedAndNearOnesFade) {
  const float fade_distance = (*BurstKindConfigRecords)[0].fade_distance;
  float near_dist = 0.0f;
  {
    const uint32_t out = Physical(4);
    views::GetViewClipRange(GuestPtr<be_f32>(out), GuestPtr<be_f32>());
    near_dist = *GuestRecord<be_f32>(out);
  }
  AddParticle(0.0f);
  // The near distance comes from the view's own clip range, so this particle lies 0.01 past it
  // whatever the range is.
  AddParticle(-near_dist - 0.01f);  // just in front
  AddParticle(-2.0f * fade_distance);
  AddParticle(-0.5f * fade_distance);
  EXPECT_EQ(DrawBurstParticleSprites(kRecord), 1u);
  // The particle at z = 0 leaves no gap in the queue. Records 0, 1 and 2 are therefore the second,
  // third and fourth particles added.
  ASSERT_EQ(Queued(), 3);
  const float intensity = *SpriteIntensityScale;
  EXPECT_FLOAT_EQ(Alpha(QueuedRecord(1).payload.batch.first_vertex), intensity) << "past the fade distance";
  // Alpha grows with distance up to the fade distance and then stays at full intensity: twice the
  // distance gives a factor of 1, half of it gives 0.5.
  EXPECT_FLOAT_EQ(Alpha(QueuedRecord(2).payload.batch.first_vertex), 0.5f * intensity) << "at half of it";
  for (int32_t n = 0; n < 3; ++n) {
    EXPECT_EQ(QueuedRecord(n).payload.batch.key, material_);
    EXPECT_EQ(QueuedRecord(n).payload.batch.vertex_count, 4);
    EXPECT_EQ(QueuedRecord(n).bucket, 16u);
  }
  // Depth is the signed view z, negative in front of the eye.
  EXPECT_FLOAT_EQ(QueuedRecord(1).depth, -2.0f * fade_distance);
}

TEST_F(EffectDrawsTest, EachQuadTakesItsFramesCoordinatesIntoBothStreams) {
  AddParticle(-4.0f, 1);
  AddParticle(-4.0f, 2);   // past the kind's two entries
  AddParticle(-4.0f, -1);  // as a kind without entries gives
  DrawBurstParticleSprites(kRecord);
  // Of frames 1, 2 and -1 only the first has an entry, so one quad is queued and the other two
  // particles are dropped.
  ASSERT_EQ(Queued(), 1);
  const uint32_t first = QueuedRecord(0).payload.batch.first_vertex;
  for (uint32_t v = 0; v < 4; ++v) {
    // Each vertex takes one pair from each set. For vertex 3 the first set gives 106 as its first
    // component, and the second set gives 115 as its second.
    EXPECT_EQ(Stream(1, first + v, 0, effects::kTexCoordStride), 100.0f + 2 * v);
    EXPECT_EQ(Stream(2, first + v, 1, effects::kTexCoordStride), 100.0f + 8 + 2 * v + 1);
  }
  // Two particles had bad frames, yet only one warning may appear.
  EXPECT_EQ(log_.Texts("camera", spdlog::level::warn).size(), 1u) << "once per kind";
}

TEST_F(EffectDrawsTest, AFullBatchStopsTheDrawAndAFailedReservationSkipsOneParticle) {
  AddParticle(-4.0f);
  AddParticle(-4.0f);
  // A batch with no room left is not an error: the draw returns 1 and queues nothing.
  Batch().vertex_count = effects::kSpriteBatchCapacity;
  EXPECT_EQ(DrawBurstParticleSprites(kRecord), 1u);
  EXPECT_EQ(Queued(), 0);
  // Five free vertices hold one quad of four. The single vertex left over cannot take the second
  // particle, so just one record is queued.
  Batch().vertex_count = effects::kSpriteBatchCapacity - 5;  // room for one quad
  DrawBurstParticleSprites(kRecord);
  EXPECT_EQ(Queued(), 1);
  // An index outside the table returns 0, unlike the full batch above, which returns 1 with
  // nothing queued.
  EXPECT_EQ(DrawBurstParticleSprites(-1), 0u);
}

TEST_F(EffectDrawsTest, ClusterSparksDrawOnlyForTypesZeroAndOne) {
  math::ConstructMatrixStack();
  const uint32_t object = pool_->FakeObject(0);
  for (uint32_t type : {2u, 3u}) {
    *GuestRecord<be_u32>(object + 4) = type;
    // The hook serves as a witness. A draw clears it, so finding it still set proves that types 2
    // and 3 never reached one. It is set again for each type.
    sprites::SpriteSetBeforeDrawCallback(GuestAddressOf<&EmptyRoutineC>(), 1);
    DrawModelClusterSparks(object);
    EXPECT_NE(Queue().params.pre_draw_hook, 0u) << "nothing drawn: the hook stays";
  }
  *GuestRecord<be_u32>(object + 4) = 0;
  // Type 0 goes through the entry routine, with the hook still set from the last refused type.
  DrawModelClusterSparksEntry(object);
  EXPECT_EQ(Queue().params.pre_draw_hook, 0u) << "each draw clears the hooks";
}

TEST_F(EffectDrawsTest, AnEmitterQueuesItsCaptureSpriteUnlessFadedOrCulled) {
  math::ConstructMatrixStack();
  const uint32_t handle = Physical(4);
  const uint32_t descriptor = Physical(16);
  // The first descriptor word is the address of the position, ten units in front of the eye.
  GuestRecord<be_u32>(descriptor)[0] = Floats({0, 0, -10});
  const uint32_t object = SpawnEmitterIntoHandle(0, -1, descriptor, handle);
  ASSERT_NE(object, 0u);
  const int32_t i = ObjectAs<SpawnFrame>(object).record_index;
  EmitterSlot& s = *EmitterSlotAt(i);
  DrawEmitterObject(object);
  ASSERT_EQ(Queued(), 1);
  const sprites::SpriteRecord& r = QueuedRecord(0);
  EXPECT_EQ(r.payload.callback.function, GuestAddressOf<&DrawCapturedFrameEffect>());
  // The queued record holds the address of the slot's own capture data, so the slot must stay
  // valid until the queue is run.
  EXPECT_EQ(r.payload.callback.argument, GuestPtrTo(&s.capture).address());
  EXPECT_EQ(r.bucket, 31u);
  // Bucket 31 applies to this one record only; sprites queued later go to 16 again.
  EXPECT_EQ(Queue().params.bucket, 16u) << "the bucket goes back after the deferred record";
  EXPECT_FLOAT_EQ(r.depth, -10.0f);

  s.capture.fade = 0.0f;
  DrawEmitterObject(object);
  // The fade is restored first, so the second refusal can come only from the position behind the
  // eye. The queue must still hold just the one record from the first draw.
  s.capture.fade = 1.0f;
  s.position[2] = 10.0f;  // behind the eye
  DrawEmitterObject(object);
  EXPECT_EQ(Queued(), 1);
}

}  // namespace
}  // namespace korvend::camera::test
