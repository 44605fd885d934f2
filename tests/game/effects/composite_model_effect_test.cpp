// The composite model effect (layout 5): its four models made in order and
// released together, the sizes one pass derives from spread, size and
// level, the scene layer's mode on model 0, and the creator's failure path.

#include "game/effects/composite_model_effects.h"
#include "game/effects/effect_state_params.h"
#include "game/effects/image_constants_effects_models.h"
#include "game/effects/linked_objects.h"
#include "game/effects/model_effect_records.h"
#include "tests/support/active_scene_layer.h"
#include "tests/game/effects/model_effect_fixture.h"

#include <functional>
#include <string>

namespace korvend::effects::test {
namespace {

// Creates composite effects in guest memory, runs passes over them and reads the results back from
// their four models. An object's payload holds the models' keys, and each scalar, matrix or hidden
// state is looked up through such a key. Parameters have to be set before a pass, because the pass
// turns them into poses. Expected sizes are built from the same factor table as the effect's,
// numbered here from one, so C(1) is element 0 and C(0) would index far outside the table.
float C(int n) { return (*kCompositeFactors)[static_cast<size_t>(n - 1)].get(); }

class CompositeModelEffectTest : public ModelEffectFixture {
 protected:
  // A composite at the identity with unit frame scale, then posed once with
  // spread x, size y, level z and the show byte.
  uint32_t Posed(float x, float y, float z, uint32_t show) {
    const uint32_t object = CreateTypeFiveEffectObject(PutMatrix(0, kIdentity), 0, 0, Put(1, {1.0f, 1.0f, 1.0f}), x);
    EXPECT_NE(object, 0u);
    // Creation takes the spread but leaves size and level at zero, so both have to be set here
    // before the pass uses them.
    SetEffectStateParams(object, PutWord(2, show), Put(3, {x, y, z}), GuestPtr<be_f32>());
    Pass();
    return object;
  }
  static uint32_t ModelKey(uint32_t object, int n) { return GuestRecord<EffectObject>(object)->payload[n]; }
  static float Scalar(uint32_t object, int n) { return Entry(ModelKey(object, n))->alpha.get(); }
  static Matrix Pose(uint32_t object, int n) { return PartMatrix(ModelKey(object, n)); }
};

TEST_F(CompositeModelEffectTest, TheFourModelsAreMadeInOrderAndShown) {
  const uint32_t object = CreateTypeFiveEffectObject(PutMatrix(0, kIdentity), 0, 0, 0, 0.5f);
  ASSERT_NE(object, 0u);
  const CompositeModelEffect& o = *GuestRecord<CompositeModelEffect>(object);
  for (int n = 0; n < 4; ++n) {
    // The low 16 bits of a key differ from the model id, so they are masked off before the
    // comparison.
    EXPECT_EQ(ModelKey(object, n) & 0xFFFF0000u, kCompositeModelIds[n]) << n;
    EXPECT_FALSE(Hidden(ModelKey(object, n)));
    // Comparing two truth values tests both sides: models 0 to 2 must have 21, and model 3 must
    // not.
    EXPECT_EQ(Entry(ModelKey(object, n))->sprite_param.get() == 21u, n < 3) << "model 3 keeps its own: " << n;
  }
  EXPECT_EQ(o.show_parts, 1u);
  EXPECT_EQ(o.spread.get(), 0.5f);
  EXPECT_EQ(o.size.get(), 0.0f);
  EXPECT_EQ(o.level.get(), 0.0f);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(o.offset[i].get(), 0.0f) << "no point A";
    EXPECT_EQ(o.frame_scale[i].get(), 0.0f) << "no point B";
  }
}

TEST_F(CompositeModelEffectTest, TheSizesFollowSpreadSizeAndLevel) {
  struct Case {
    std::string what;
    float x, y, z;
    uint32_t show;
    std::function<void(uint32_t)> check;
  };
  const float d1 = kCompositeLift->get();
  const Case cases[] = {
      {"level below zero", 0.5f, 2.0f, -0.5f, 1,
       [&](uint32_t o) {
         EXPECT_EQ(Scalar(o, 2), 0.0f) << "c1 is zero";
         EXPECT_FLOAT_EQ(Scalar(o, 1), 2.0f * C(9));
         // With level -0.5 the bracket is half of C(4), and size 2 doubles it back to C(4).
         EXPECT_FLOAT_EQ(Pose(o, 3)[10], (C(4) * -0.5f + C(4)) * 2.0f) << "slope C4";
       }},
      {"level above one", 0.5f, 2.0f, 2.0f, 1,
       [&](uint32_t o) {
         // Level 2 leaves the scalars at the size, 2, rather than raising them to 4.
         EXPECT_EQ(Scalar(o, 1), 2.0f);
         EXPECT_EQ(Scalar(o, 2), 2.0f);
         EXPECT_EQ(Scalar(o, 3), 2.0f);
         // The level enters this height unclamped, as C(3) * 2; the limit is C(5), applied before
         // the size multiplies it.
         EXPECT_FLOAT_EQ(Pose(o, 0)[10], std::min(C(3) * 2.0f + C(4), C(5)) * 2.0f);
       }},
      {"spread zero", 0.0f, 2.0f, 0.5f, 1,
       [&](uint32_t o) {
         EXPECT_EQ(Pose(o, 0)[0], C(2));
         // std::clamp needs its lower bound not above its upper one, so the table must keep C(8)
         // and C(3) no greater than C(7).
         EXPECT_FLOAT_EQ(Pose(o, 2)[0], 2.0f * std::clamp(C(6), C(8), C(7)));
         EXPECT_FLOAT_EQ(Pose(o, 2)[10], 2.0f * std::clamp(C(6), C(3), C(7)));
         EXPECT_EQ(Pose(o, 2)[11], d1);
       }},
      {"size zero", -1.0f, 0.0f, 0.5f, 1,
       [&](uint32_t o) {
         // Elements 0, 5 and 10 are the diagonal of the three-by-four matrix, so zeros there
         // shrink the model to a point. Element 11 is the z translation.
         for (int i : {0, 5, 10}) EXPECT_EQ(Pose(o, 2)[i], 0.0f) << "model 2 at a point";
         // Spread -1 gives the same width as spread 0, and size zero doesn't shrink it.
         EXPECT_EQ(Pose(o, 0)[0], C(2));
         EXPECT_EQ(Pose(o, 0)[10], 0.0f);
         EXPECT_EQ(Pose(o, 3)[10], 0.0f);
         EXPECT_EQ(Pose(o, 1), kIdentity) << "model 1 keeps the frame";
         for (int n = 1; n < 4; ++n) EXPECT_EQ(Scalar(o, n), 0.0f) << n;
         EXPECT_EQ(Scalar(o, 0), 1.0f);
       }},
      {"show byte zero", 0.5f, 1.0f, 0.5f, 0,
       [&](uint32_t o) {
         for (int n = 0; n < 4; ++n) EXPECT_TRUE(Hidden(ModelKey(o, n))) << n;
         // Hiding the models must not skip the posing: the world matrix is still marked as set and
         // the lift is still applied.
         EXPECT_NE(models::LookupModelEntry(ModelKey(o, 2))->root.flags & models::kPartWorldSet, 0u)
             << "still posed";
         EXPECT_EQ(Pose(o, 2)[11], d1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.check(Posed(c.x, c.y, c.z, c.show));
  }
}

TEST_F(CompositeModelEffectTest, ModelZerosLayerPartFollowsTheSceneLayer) {
  const uint32_t object = Posed(0.5f, 1.0f, 0.5f, 1);
  models::ModelPart& part = *models::ResolveModelPart(*Entry(ModelKey(object, 0)), 2);
  EXPECT_EQ(part.mode.get() >> 30, 0u);
  ASSERT_TRUE(korvend::test::MakeActiveSceneLayer(1u));
  // The part's mode is written during a pass, so the new scene layer shows in its top two bits
  // after another run.
  RunEffectObjects(work_);
  EXPECT_EQ(part.mode.get() >> 30, 3u);
}

TEST_F(CompositeModelEffectTest, AMissingThirdModelLeavesNeitherObjectNorModels) {
  // Models are made in order, so the creator already holds models 0 and 1 when the third fails.
  DropModel(kCompositeModelIds[2]);
  EXPECT_EQ(CreateTypeFiveEffectObject(PutMatrix(0, kIdentity), 0, 0, 0, 1.0f), 0u);
  EXPECT_EQ(EntryCount(), 0u) << "the first two models are destroyed";
  // The creator returned 0, yet the object's record still counts until the update purges it.
  EXPECT_EQ(Work().object_count.get(), 1u);
  Update();
  EXPECT_EQ(Work().object_count.get(), 0u) << "freed by the next purge";
}

TEST_F(CompositeModelEffectTest, ADetachedCompositeReleasesAllFourModels) {
  // The key is stored in a guest word because DetachLinkedObject takes the address of that word,
  // not the key.
  const uint32_t slot = PutWord(4, CreateTypeFiveEffectObject(PutMatrix(0, kIdentity), 0, Put(5, {1, 2, 3}), 0, 1.0f));
  EXPECT_EQ(GuestRecord<CompositeModelEffect>(*GuestRecord<be_u32>(slot))->offset[2].get(), 3.0f);
  const uint32_t other = CreateTypeFiveEffectObject(PutMatrix(0, kIdentity), 0, 0, 0, 1.0f);
  ASSERT_EQ(EntryCount(), 8u);
  DetachLinkedObject(slot);
  // The models go during this pass; the second composite shows that the release reaches just the
  // detached object's four.
  Pass();
  EXPECT_EQ(EntryCount(), 4u);
  for (int n = 0; n < 4; ++n) EXPECT_NE(Entry(ModelKey(other, n)), nullptr);
}

}  // namespace
}  // namespace korvend::effects::test
