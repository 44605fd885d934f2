// Model groups over the test pool and the fixture's registry: the handled
// model effect's arguments, the two children and the emitter at the
// position, and a scale of zero.

#include "game/camera/effects/image_constants_effect_groups.h"
#include "game/camera/effects/model_groups.h"
#include "game/effects/model_effect_records.h"
#include "tests/game/camera/group_fixture.h"

#include <bit>

namespace korvend::camera::test {
namespace {

constexpr int32_t kModelKind = kModelGroupParamKind;

// The test writes a new scale into the image's own parameter record, so the record is saved before
// and restored after, or later tests would read the changed scale.
class ModelGroupsTest : public GroupFixture {
 protected:
  void SetUp() override {
    GroupFixture::SetUp();
    saved_ = *ModelGroupParamRecord;
  }
  void TearDown() override {
    *ModelGroupParamRecord = saved_;
    GroupFixture::TearDown();
  }
  static TrailBurstObject& Group(uint32_t object) { return ObjectAs<TrailBurstObject>(object); }

  ModelGroupParams saved_{};
};

TEST_F(ModelGroupsTest, TheStartPlacesTheModelUnderTheScaledTransformAndTheRestAtThePosition) {
  struct Case {
    float scale;
    int32_t group;
  };
  // Scale 2 comes with group 3, so a start that always passed -1 would fail. Scale 0 must still
  // make every part.
  for (const Case& c : {Case{1.0f, -1}, Case{2.0f, 3}, Case{0.0f, -1}}) {
    SCOPED_TRACE(c.scale);
    ModelGroupParamRecord->scale = c.scale;
    const ModelGroupParams& p = *ModelGroupParamRecord;
    effects::ClearEffectCalls();
    const uint32_t object = GroupObjectOf(kModelKind, {1, 2, 3}, c.group);
    ASSERT_EQ(InitModelGroup(object), 1u);
    const TrailBurstObject& o = Group(object);
    EXPECT_EQ(o.frame.type, kTrailBurstObjectType);
    EXPECT_NE(o.frame.flags & effects::kEffectAutoRemove, 0u);
    ASSERT_NE(o.parts[kTrailChild], 0u) << "every part made, even at scale 0";
    ASSERT_NE(o.parts[kScatterChild], 0u);
    ASSERT_NE(o.parts[kFrontChild], 0u);
    ASSERT_NE(o.parts[kPartEmitter], 0u);
    for (int32_t unused : {kSprayChild, kBackChild, kRingChild}) EXPECT_EQ(o.parts[unused], 0u);

    const effects::HandledModelEffect& model = *GuestRecord<effects::HandledModelEffect>(o.parts[kTrailChild]);
    EXPECT_EQ(model.point_group, c.group) << "the caller's group handed on";
    EXPECT_EQ(model.options, 64u);
    for (int r = 0; r < 3; ++r) {
      for (int col = 0; col < 3; ++col) {
        // The matrix holds rows of four: the scale stands on the diagonal and the position in the
        // last column. At scale 2 the diagonal doubles, but entry 7 stays at y = 2.
        const float expected = r == col ? c.scale * p.model_scale[r] : 0.0f;
        EXPECT_FLOAT_EQ(model.matrix[4 * r + col], expected) << r << col;
      }
      EXPECT_FLOAT_EQ(model.matrix[4 * r + 3], static_cast<float>(r + 1));
    }
    EXPECT_FLOAT_EQ(model.matrix[15], 1.0f);

    const auto made = CallsOf(effects::EffectCallKind::kCreateEffectObject);
    // Only the scatter and front children go through the logged creation; the model effect and the
    // emitter are checked through their own records.
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].args[0], 71u);
    EXPECT_EQ(made[1].args[0], 47u);
    for (const auto& m : made) EXPECT_EQ(m.position, (Vec3{1, 2, 3}));
    // The block carries floats as raw words, so the scaled parameter is compared by its bits.
    EXPECT_EQ(made[0].block[0], std::bit_cast<uint32_t>(c.scale * p.first_pair[0]));
    EXPECT_EQ(made[1].block[1], std::bit_cast<uint32_t>(c.scale * p.second_pair[1]));
    EXPECT_EQ(Read3(Frame(o.parts[kPartEmitter]).position), (Vec3{1, 2, 3}));
  }
}

}  // namespace
}  // namespace korvend::camera::test
