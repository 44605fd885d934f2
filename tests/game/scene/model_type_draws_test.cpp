// The type-specific draws: the type-27 beam and the spinning type 33.

#include "game/math/image_constants_math.h"
#include "game/effects/beam_quads.h"
#include "game/views/view_table.h"
#include "game/scene/image_constants_model_types.h"
#include "game/scene/model_instance_beam.h"
#include "game/scene/model_update_params.h"
#include "game/scene/spinning_model.h"
#include "game/effects/effect_manager_task.h"
#include "game/effects/sprite_batch_reserve.h"
#include "game/effects/sprite_batch_resources.h"
#include "game/effects/sprite_batch_task.h"
#include "platform/xapi/physical_memory.h"
#include "tests/game/effects/effect_pool_support.h"
#include "tests/game/scene/model_draw_fixture.h"

#include <cstring>

namespace korvend::scene::test {
namespace {

using effects::BeamSegmentCall;

void SetIdentity(be_f32* m) {
  for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

class ModelBeamTest : public ModelDrawFixture {
 protected:
  void SetUp() override {
    ModelDrawFixture::SetUp();
    effects::ClearBeamSegmentCalls();
  }
  void TearDown() override {
    effects::ClearBeamSegmentCalls();
    ModelDrawFixture::TearDown();
  }
  // A beam from (1, 0, 0) to `end`, opacities 0.5 / 0.25, widths 2 / 3.
  ModelInstance& Beam(uint32_t control, const std::array<float, 3>& end) {
    ModelInstance& instance = NewInstance();
    ModelType27Area& area = TypeArea<ModelType27Area>(instance);
    area.capture_flags = control;
    SetIdentity(area.matrix);
    area.matrix[3] = 1.0f;
    for (int i = 0; i < 3; ++i) area.vector[i] = end[i];
    area.beam[0] = 0.5f;
    area.beam[1] = 0.25f;
    area.beam[2] = 2.0f;
    area.beam[3] = 3.0f;
    return instance;
  }
};

TEST_F(ModelBeamTest, StripsPerPassAndTheirEnds) {
  MakeView(1.0f, {0, 0, 0});
  const int32_t depth = StackDepth();
  DrawModelInstanceBeam(Beam(kCaptureSecond, {1, 0, 5}));
  EXPECT_TRUE(effects::GetBeamSegmentCalls().empty()) << "bit 31 clear";
  EXPECT_EQ(StackDepth(), depth);

  DrawModelInstanceBeam(Beam(kCaptureEnabled, {1, 0, 5}));
  ASSERT_EQ(effects::GetBeamSegmentCalls().size(), 2u);
  effects::ClearBeamSegmentCalls();
  DrawModelInstanceBeam(Beam(kCaptureEnabled | kCaptureSecond, {1, 0, 5}));
  const std::vector<BeamSegmentCall>& calls = effects::GetBeamSegmentCalls();
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(StackDepth(), depth);

  const float u = *kBeamOverhang;
  const float flicker = calls[0].colour[3] / 0.5f;
  EXPECT_TRUE(flicker == float{*kBeamFlicker} || flicker == 1.0f) << flicker;
  for (size_t n = 0; n < calls.size(); ++n) {
    const BeamSegmentCall& c = calls[n];
    const int32_t strip = static_cast<int32_t>(n % 2);
    EXPECT_EQ(c.kind, strip);
    EXPECT_EQ(c.count, 16);
    EXPECT_EQ(c.width, strip == 0 ? 2.0f : 3.0f);
    EXPECT_EQ(c.colour[0], 1.0f);
    EXPECT_EQ(c.colour[3], flicker * (strip == 0 ? 0.5f : 0.25f)) << "one flicker for the whole draw";
    const float over = strip == 0 ? 0.0f : u;
    EXPECT_EQ(c.from, (std::array<float, 3>{1, 0, -over})) << n;
    EXPECT_EQ(c.to, (std::array<float, 3>{1, 0, 5 + over})) << n;
  }
}

TEST_F(ModelBeamTest, CoincidentEndsHaveNoOverhang) {
  MakeView(1.0f, {0, 0, 0});
  DrawModelInstanceBeam(Beam(kCaptureEnabled, {1, 0, 0}));
  const std::vector<BeamSegmentCall>& calls = effects::GetBeamSegmentCalls();
  ASSERT_EQ(calls.size(), 2u);
  for (const BeamSegmentCall& c : calls) {
    EXPECT_EQ(c.from, (std::array<float, 3>{1, 0, 0}));
    EXPECT_EQ(c.to, (std::array<float, 3>{1, 0, 0}));
  }
}

// The strips on a live sprite batch and an effect manager whose built-in
// entries 0 and 1 name textured materials: each strip's sixteen pieces are
// queued as textured quads of its entry.
class ModelBeamQuadsTest : public ModelBeamTest {
 protected:
  void SetUp() override {
    ModelBeamTest::SetUp();
    effects::SpriteBatchStatics& statics = *effects::gSpriteBatchStatics;
    std::memset(static_cast<void*>(&statics), 0, sizeof(statics));
    for (uint32_t set = 0; set < effects::kSpriteBatchSetCount; ++set) {
      for (uint32_t k = 0; k < effects::kStreamsPerSet; ++k) {
        effects::StreamSlot slot = effects::StreamSlotAt(statics.streams, set, k);
        slot.word = Physical(slot.stride * effects::kSpriteBatchCapacity);
      }
    }
    record_ = Physical(sizeof(effects::SpriteBatchRecord));
    effects::SpriteBatchInit(record_);
    ASSERT_EQ(uint32_t{statics.live_record}, record_);
    effects::EffectManagerWork& work = *GuestRecord<effects::EffectManagerWork>(pool_.work());
    for (int32_t k = 0; k < 2; ++k) {
      materials_[k] = Physical(sizeof(effects::EffectEntryValue));
      auto& value = *GuestRecord<effects::EffectEntryValue>(materials_[k]);
      value.flags = 0x02000000;
      value.texture_slots[0] = Physical(28);  // a pack texture
      work.entry_refs[k] = materials_[k];
      const uint32_t area = pool_.work() + offsetof(effects::EffectManagerWork, uv_areas) + 64 * k;
      work.uv_slots[k][0] = area;
      work.uv_slots[k][1] = area + 32;
      work.uv_areas[k].set[0][2] = 1.0f;  // corner 1 at u = 1
    }
  }
  void TearDown() override {
    effects::SpriteBatchExit(record_);
    std::memset(static_cast<void*>(effects::gSpriteBatchStatics.get()), 0, sizeof(effects::SpriteBatchStatics));
    for (uint32_t block : blocks_) xapi::XPhysicalFree(block);
    ModelBeamTest::TearDown();
  }
  uint32_t Physical(uint32_t size) {
    const uint32_t block = xapi::XPhysicalAlloc(size, 0, 0, 0x20000404);
    std::memset(GuestRecord<uint8_t>(block), 0, size);
    blocks_.push_back(block);
    return block;
  }

  effects::test::TestEffectPool pool_;
  uint32_t record_ = 0;
  uint32_t materials_[2] = {};
  std::vector<uint32_t> blocks_;
};

TEST_F(ModelBeamQuadsTest, AType27InstanceDrawsItsTwoStripsAsTexturedQuads) {
  MakeView(1.0f, {0, 0, 0});
  DrawModelInstanceBeam(Beam(kCaptureEnabled, {1, 0, 5}));
  const sprites::SpriteQueueState& queue = *sprites::gSpriteQueueState;
  ASSERT_EQ(queue.records_used, 32);
  for (int32_t n = 0; n < queue.records_used; ++n) {
    const sprites::SpriteRecord& r = queue.records[n];
    SCOPED_TRACE(n);
    EXPECT_EQ(r.kind, sprites::kSpriteKindVertexBatch);
    EXPECT_EQ(r.bucket, effects::kBeamSegmentLayer);
    EXPECT_EQ(r.payload.words[0], materials_[n / 16]) << "strip 0, then strip 1";
    EXPECT_NE(GuestRecord<effects::EffectEntryValue>(r.payload.words[0])->texture_slots[0], 0u);
    EXPECT_EQ(r.payload.batch.first_vertex, 4u * static_cast<uint32_t>(n));
    EXPECT_EQ(r.payload.batch.vertex_count, 4);
  }
  const effects::SpriteBatchRecord& batch = *GuestRecord<effects::SpriteBatchRecord>(record_);
  EXPECT_EQ(batch.vertex_count, 128);
  const be_f32* coords = GuestRecord<be_f32>(batch.streams.texcoord[batch.set][0]);
  EXPECT_EQ(coords[2], 1.0f) << "the entry's coordinates on every piece";
  EXPECT_EQ(coords[8 * 17 + 2], 1.0f);
}

class SpinningModelTest : public ModelDrawFixture {
 protected:
  void SetUp() override {
    ModelDrawFixture::SetUp();
    params_ = GuestRecord<ModelUpdateParams>(Guest(std::vector<uint8_t>(sizeof(ModelUpdateParams))));
    SetIdentity(params_->matrix);
    (*gSpinningModelOffset) = SpinningModelOffset{};
  }
  void Update(ModelInstance& instance) { UpdateSpinningModel(GuestPtrTo(&instance), GuestPtrTo(params_)); }

  ModelUpdateParams* params_ = nullptr;
};

TEST_F(SpinningModelTest, AngleAdvancesAndWrapsToExactlyZero) {
  ModelInstance& instance = NewInstance();
  ModelType33Area& area = TypeArea<ModelType33Area>(instance);
  Update(instance);
  EXPECT_EQ(area.spin_angle, float{*kSpinSpeed});
  EXPECT_EQ(uint32_t{gSpinningModelOffset->guard} & 1u, 1u);
  EXPECT_EQ(gSpinningModelOffset->offset[1], float{*kSpinOffsetY});
  EXPECT_NEAR(area.body_matrix[7], float{*kSpinOffsetY}, 1e-6f) << "the body sits at the offset";

  area.spin_angle = static_cast<float>(double{*kSpinLimit}) - float{*kSpinSpeed} / 2;
  Update(instance);
  EXPECT_EQ(area.spin_angle, 0.0f);
}

TEST_F(SpinningModelTest, VisibilityGatesTheDrawButNotTheUpdate) {
  ModelInstance& instance = NewInstance();
  ModelType33Area& area = TypeArea<ModelType33Area>(instance);
  params_->flags = 0;
  Update(instance);
  EXPECT_EQ(area.visibility, 0.0f);
  EXPECT_EQ(area.body_matrix[0], std::cos(float{area.spin_angle})) << "matrices still updated";
  DrawSpinningModel(GuestPtrTo(&instance));
  EXPECT_TRUE(Drawn().empty());

  params_->flags = kParamsVisible;
  Update(instance);
  const int32_t depth = StackDepth();
  DrawSpinningModel(GuestPtrTo(&instance));
  EXPECT_EQ(StackDepth(), depth);
  const std::vector<DrawnSprite> drawn = Drawn();
  ASSERT_EQ(drawn.size(), 5u);
  const uint32_t order[] = {0x29, 0x29, 0x28, 0x2A, 0x2B};
  for (size_t n = 0; n < drawn.size(); ++n) {
    EXPECT_EQ(drawn[n].element, order[n]) << n;
    EXPECT_EQ(drawn[n].alpha, float{*math::kOne}) << n;
  }
}

TEST_F(SpinningModelTest, SingularBodyAndBalancedViewCalls) {
  const int8_t saved = views::gViewTable->stack_count;
  const int32_t current_id = views::gViewTable->current_id;
  ModelInstance& instance = NewInstance();
  ModelType33Area& area = TypeArea<ModelType33Area>(instance);
  for (be_f32& e : params_->matrix) e = 0.0f;  // every matrix of the body is singular
  params_->flags = kParamsVisible;
  Update(instance);
  EXPECT_EQ(views::gViewTable->stack_count, saved);
  EXPECT_EQ(views::gViewTable->current_id, current_id);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(area.body_matrix[i], 0.0f) << i;
    EXPECT_EQ(area.facing_matrix[i], 0.0f) << i;
    // The tilt starts from the cleared rotation; P and V coincide: no turn.
    EXPECT_EQ(area.tilt_matrix[i], (i % 5 == 0) ? 1.0f : 0.0f) << i;
  }
}

}  // namespace
}  // namespace korvend::scene::test
