// Kind 0's blink-point groups: the three blocks made and seeded, the bounce,
// pulse and steady levels, and the elements queued on the recorder's batch
// under the view and the tile matrix (nothing before creation or after the
// tile's release).

#include "game/effects/effect_manager_task.h"
#include "game/math/matrix_stack.h"
#include "game/memory/memory_api.h"
#include "game/object_pool/ground/blink_point_groups.h"
#include "game/object_pool/ground/pool_records.h"
#include "game/object_pool/ground/pool_tile_effects.h"
#include "game/sprites/sprite_queue.h"
#include "game/sprites/sprite_queue_reset.h"
#include "game/views/view_table.h"
#include "tests/game/effects/sprite_batch_fixture.h"
#include "tests/support/hand_made_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace korvend::object_pool::test {
namespace {

// What creation returns for a blink group, which has no object of its own, and what the updates
// and the tile's handle are given in its place.
constexpr uint32_t kNoObject = 0xFFFFFFFFu;

class BlinkPointsTest : public effects::test::SpriteBatchFixture {
 protected:
  void SetUp() override {
    SpriteBatchFixture::SetUp();
    math::ConstructMatrixStack();
    sprites::SpriteQueueConstruct(GuestPtrTo(sprites::gSpriteQueueState.get()));
    sprites::SpriteResetQueue();
    const uint32_t work_block = Physical(sizeof(effects::EffectManagerWork));
    effects::EffectManagerWork& work = *GuestRecord<effects::EffectManagerWork>(work_block);
    // Gives each built-in effect an entry and two UV slots inside the work record's own area, 64
    // bytes per effect and 32 per slot. Effect 2, for example, has its slots at 128 and 160 bytes
    // into the area.
    for (int32_t k = 0; k < effects::kBuiltinEffectCount; ++k) {
      work.entry_refs[k] = Physical(sizeof(effects::EffectEntryValue));
      const uint32_t area = work_block + offsetof(effects::EffectManagerWork, uv_areas) + 64 * static_cast<uint32_t>(k);
      work.uv_slots[k][0] = area;
      work.uv_slots[k][1] = area + 32;
    }
    *effects::gActiveEffectManager = work_block;
    views::ViewRecord& view = korvend::test::MakeCurrentView();
    for (int i = 0; i < 16; ++i) view.view_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
    // Element 11 moves z by -5 and the tile's element 3 below moves x by 3. A point at z = -10
    // therefore ends at depth -15, and the tile's shift leaves the depth alone.
    view.view_matrix[11] = -5.0f;
    tile_ = GuestRecord<PoolTile>(Physical(sizeof(PoolTile)));
    for (int i = 0; i < 16; ++i) tile_->matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
    tile_->matrix[3] = 3.0f;
    points_ = GuestRecord<BlinkPoint>(Physical(4 * sizeof(BlinkPoint)));
    for (int i = 0; i < 4; ++i) {
      BlinkPoint& p = points_[i];
      p.index = i;
      p.mode = kBlinkBounce;
      p.position[0] = 1.0f;
      p.position[1] = 2.0f;
      p.position[2] = -10.0f - static_cast<float>(i);
      p.drawParams[0] = 2.0f;
      p.drawParams[1] = 2.0f;
      p.phase = 0.0f;
    }
  }
  void TearDown() override {
    *effects::gActiveEffectManager = 0;
    SpriteBatchFixture::TearDown();
  }

  uint32_t Points() const { return GuestPtrTo(points_).address(); }
  uint32_t KindData() const { return GuestPtrTo(&tile_->kindData[0]).address(); }
  uint32_t Matrix() const { return GuestPtrTo(&tile_->matrix[0]).address(); }
  uint32_t Create(uint32_t n) { return CreateBlinkPointGroup(n, Points(), Matrix(), KindData(), 0, 1.0f); }
  void Update(uint32_t n, float time = 0.0f) {
    UpdateBlinkPointGroup(kNoObject, n, Points(), Matrix(), KindData(), 0, 1.0f, time);
  }
  void Draw(uint32_t n, float a) { DrawBlinkPointGroup(n, Points(), Matrix(), KindData(), 0, a, 0.0f); }
  // The tile's three words hold the guest addresses of one float array each, with a value per
  // point: levels, steps, then phases. These accessors need a created group, as the words are 0
  // once the blocks are freed.
  float Level(int i) const { return GuestRecord<be_f32>(tile_->kindData[0])[i]; }
  be_f32& Step(int i) const { return GuestRecord<be_f32>(tile_->kindData[1])[i]; }
  float Phase(int i) const { return GuestRecord<be_f32>(tile_->kindData[2])[i]; }
  void SetLevel(int i, float v) const { GuestRecord<be_f32>(tile_->kindData[0])[i] = v; }
  // Deletes the three blocks and zeroes their words, so a draw afterwards sees a group that isn't
  // made. A test that creates a group must end here or with the tile's release, and must free
  // before creating again.
  void Free() {
    for (be_u32& w : tile_->kindData) {
      core::OperatorDelete(w);
      w = 0;
    }
  }
  static sprites::SpriteQueueState& Queue() { return *sprites::gSpriteQueueState; }
  // Reads component i of a vertex in the batch's stream 3. Each point takes four vertices, so
  // vertex 4 is the first one of the second point.
  float Colour(uint32_t vertex, uint32_t i) const {
    return GuestRecord<be_f32>(StreamWord(Batch().set, 3) + effects::kColourStride * vertex)[i];
  }

  PoolTile* tile_ = nullptr;
  BlinkPoint* points_ = nullptr;
};

TEST_F(BlinkPointsTest, CreationSeedsLevelsPhasesAndStepsAndMakesNoObject) {
  points_[1].phase = 7.5f;
  EXPECT_EQ(Create(2), kNoObject);
  for (const be_u32& w : tile_->kindData) EXPECT_NE(w, 0u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Level(i), 0.0f);
    EXPECT_EQ(float{Step(i)}, float{*kBlinkStep});
  }
  EXPECT_EQ(Phase(1), 7.5f);
  Free();

  // Zero points still allocate: the three words are set and must be freed, while update and draw
  // run over the empty group and queue nothing.
  EXPECT_EQ(Create(0), kNoObject) << "no points: three empty blocks";
  for (const be_u32& w : tile_->kindData) EXPECT_NE(w, 0u);
  Update(0);
  Draw(0, 1.0f);
  EXPECT_EQ(Queue().records_used, 0);
  Free();
}

TEST_F(BlinkPointsTest, ABounceWaitsOutItsPhaseThenTurnsAtEitherBound) {
  points_[0].phase = 2.5f;
  Create(2);
  // The phase runs 2.5, 1.5, 0.5, -0.5. The third update still starts above zero, so it counts
  // down and leaves the level at 0; the fourth is the first to start with the wait over.
  for (int u = 0; u < 3; ++u) {
    Update(2);
    EXPECT_EQ(Level(0), 0.0f) << "update " << u << " counts the phase down";
  }
  EXPECT_EQ(Phase(0), -0.5f);
  EXPECT_EQ(Level(1), 3.0f * *kBlinkStep) << "a point without a phase climbs at once";
  Update(2);
  EXPECT_EQ(Level(0), float{*kBlinkStep}) << "the fourth update adds the step";

  // Halves are exact in floating point, so the bounds are met exactly: 0.5 + 0.5 reaches 1, the
  // step turns negative, and two more updates bring the level to 0.5 and then 0, where the step
  // turns positive again.
  SetLevel(1, 0.5f);
  Step(1) = 0.5f;
  Update(2);
  EXPECT_EQ(Level(1), 1.0f) << "exactly U counts as the top";
  EXPECT_EQ(float{Step(1)}, 0.5f * *kBlinkBounceFactor);
  Update(2);
  EXPECT_EQ(Level(1), 0.5f) << "and turns back";
  Update(2);
  EXPECT_EQ(Level(1), 0.0f) << "down to R";
  EXPECT_EQ(float{Step(1)}, 0.5f) << "turned again";
  Free();
}

TEST_F(BlinkPointsTest, APulseFlashesEverySixtyUnitsAndOtherModesHoldSteady) {
  // Only point 0's mode is changed, and point 1 keeps the bounce mode from SetUp yet pulses as
  // well: the first point's mode decides for the whole group.
  points_[0].mode = kBlinkPulse;
  points_[1].phase = 1.0f;
  Create(2);
  const float q = (*kBlinkPulseLength - 30.0f) * *kBlinkStep;
  // The phase shifts a point's place in the 60-unit period and the fraction is dropped: 29.75
  // gives 29 for point 0, and 29.75 + 1 gives 30 for point 1. The level is the fourth power of the
  // pulse length less d, times the step.
  Update(2, 29.75f);  // point 0 at d = 29, point 1 at d = 30
  EXPECT_EQ(Level(1), (q * q) * (q * q));
  Update(2, 90.5f);  // d = 30 and 31
  EXPECT_EQ(Level(0), (q * q) * (q * q));
  EXPECT_EQ(Level(1), 0.0f) << "dark from 31 on";
  // Time steps back from 90.5 to 60 without harm, because a pulse level comes from the time given
  // and not from the level before it. Here d is 0, so the flash is at its fullest.
  Update(2, 60.0f);
  const float full = *kBlinkPulseLength * *kBlinkStep;
  EXPECT_EQ(Level(0), (full * full) * (full * full)) << "lit again at the period";
  for (const int32_t mode : {0, 3}) {
    points_[0].mode = mode;
    // A value other than 1 is put in first, to show that the steady modes overwrite the level
    // instead of leaving it as it was.
    SetLevel(0, 0.25f);
    Update(2, 12.0f);
    EXPECT_EQ(Level(0), 1.0f) << "mode " << mode;
    EXPECT_EQ(Level(1), 1.0f) << "mode " << mode;
  }
  Free();
}

TEST_F(BlinkPointsTest, TheDrawQueuesOnePointAtItsPlaceWithTheLevelTimesTheRowValue) {
  Draw(2, 1.0f);
  EXPECT_EQ(Queue().records_used, 0) << "not made yet";
  Create(2);
  SetLevel(0, 0.5f);
  SetLevel(1, 1.0f);
  Draw(2, 0.5f);
  ASSERT_EQ(Queue().records_used, 2);
  EXPECT_EQ(float{Queue().records[0].depth}, -15.0f) << "view x tile x point";
  EXPECT_EQ(float{Queue().records[1].depth}, -16.0f);
  EXPECT_EQ(Queue().records[0].bucket, kBlinkDrawLayer);
  // The fourth colour component carries the level times the draw's value: 0.5 x 0.5 = 0.25 for the
  // first point and 1.0 x 0.5 = 0.5 for the second.
  EXPECT_EQ(Colour(0, 3), 0.25f);
  EXPECT_EQ(Colour(4, 3), 0.5f);

  // The tile's release frees the blocks; a later draw queues nothing.
  GuestStackScratch scratch(sizeof(TileEffectList) + sizeof(TileEffectEntry));
  auto* list = scratch.as<TileEffectList>();
  // The single entry lies directly behind the list header in the same scratch block, which is
  // sized for both. It names the blink group's kind, its two points and their address.
  auto* entry = reinterpret_cast<TileEffectEntry*>(list + 1);
  *entry = {be_i32{kTileEffectBlinkGroupKind}, be_u32{2}, be_u32{Points()}};
  *list = {be_i32{1}, GuestPtrTo(entry)};
  tile_->objectTable = GuestPtrTo(list).address();
  // The group made no object, so the handle must say so before the release reads the tile.
  tile_->effectHandles[0] = kNoObject;
  ReleasePoolTile(*tile_);
  for (const be_u32& w : tile_->kindData) EXPECT_EQ(w, 0u);
  // The two records of the first draw would otherwise still be counted and hide whether the last
  // draw added any.
  sprites::SpriteResetQueue();
  Draw(2, 1.0f);
  EXPECT_EQ(Queue().records_used, 0);
}

}  // namespace
}  // namespace korvend::object_pool::test
