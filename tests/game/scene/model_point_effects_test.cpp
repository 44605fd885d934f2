// The view-facing point effects: which points are served, where the objects
// sit and how they are oriented, the facing test, and the release when the
// model turns away.

#include "game/effects/effect_calls.h"
#include "game/effects/instance_records.h"
#include "game/effects/linked_objects.h"
#include "game/scene/model_point_effects.h"
#include "game/scene/part_point_effects.h"
#include "tests/game/scene/model_feature_fixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace korvend::scene::test {
namespace {

using effects::EffectCall;
using effects::EffectCallKind;

// Local -Z points along world +Y: the owner faces along +Y.
constexpr Matrix kOwner = {1, 0, 0, 10, 0, 0, -1, 20, 0, 1, 0, 30, 0, 0, 0, 1};

class ModelPointEffectsTest : public ModelFeatureFixture {
 protected:
  void SetUp() override {
    ModelFeatureFixture::SetUp();
    StoreMatrix(Owner().matrix, kOwner);
    StoreVec3(Owner().facing, 0.0f, 1.0f, 0.0f);
    StoreVec3(Owner().view_offset, 1.0f, 2.0f, 3.0f);
    PartsPtr()->points = Lists() + 0x40;
  }
  GuestPtr<ModelInstanceParts> PartsPtr() const { return GuestPtr<ModelInstanceParts>(Lists()); }
  void SetPoints(int count, int end_at) const {
    PartPoint* points = At<PartPoint>(PartsPtr()->points);
    for (int k = 0; k < count; ++k) points[k] = {0, {static_cast<float>(k + 1), 0.0f, 1.0f}};
    points[end_at].marker = -1;
  }
  void Update() { UpdateModelPointEffects(InstancePtr(), PartsPtr(), OwnerPtr()); }
  uint32_t Handle(int k) const {
    return k < 2 ? uint32_t{Instance().part_point_handles[k]} : uint32_t{Instance().part_point_slot};
  }
};

TEST_F(ModelPointEffectsTest, FourPointsServeThreeObjectsPlacedInTheWorldLessTheOffset) {
  SetPoints(4, 4);
  Update();
  const auto created = CallsOf(EffectCallKind::kCreateEffectObject);
  ASSERT_EQ(created.size(), 3u);
  const Matrix orientation = {1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const EffectCall& call = created[k];
    EXPECT_EQ(call.args[0], kModelPointEffectId);
    EXPECT_EQ(call.args[1], 0xFFFFFFFFu);
    // (k + 1, 0, 1) carried by kOwner is (k + 11, 19, 30).
    EXPECT_EQ(call.position, (std::array<float, 3>{k + 10.0f, 17.0f, 27.0f}));
    EXPECT_EQ(call.matrix, orientation);
    EXPECT_EQ(call.source[1], 0u);
    EXPECT_EQ(call.source[5], 1u);
    EXPECT_EQ(Handle(k), call.result);
  }
  EXPECT_EQ(At<be_f32>(created[0].source[0])[3].get(), 1.0f);  // w of the four-wide position

  effects::ClearEffectCalls();
  Owner().flags = kParamsPrimary;
  Update();
  const auto refreshed = CallsOf(EffectCallKind::kApplyObjectTransform);
  ASSERT_EQ(refreshed.size(), 3u);
  EXPECT_EQ(refreshed[2].args[0], Handle(2));
  EXPECT_EQ(refreshed[2].source[5], 0u);
}

TEST_F(ModelPointEffectsTest, TheFacingTestIgnoresLengthsAndReleasesEveryPointWhenTurnedAway) {
  struct Case {
    const char* name;
    std::array<float, 3> facing;
    float z_scale;  // the model's Z axis length
    bool shown;
  };
  const Case cases[] = {
      {"along", {0, 1, 0}, 1.0f, true},
      {"long facing, short axis", {0, 500, 0}, 0.001f, true},
      {"45 degrees", {0, 3, 3}, 7.0f, true},
      {"cosine 0.447", {0, 1, 2}, 1.0f, false},
      {"opposite", {0, -1, 0}, 1.0f, false},
      // A zero vector normalises to not-a-number, which is not below the
      // threshold.
      {"zero facing", {0, 0, 0}, 1.0f, true},
  };
  SetPoints(2, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Matrix owner = kOwner;
    owner[6] *= c.z_scale;
    owner[10] *= c.z_scale;
    StoreMatrix(Owner().matrix, owner);
    StoreVec3(Owner().facing, c.facing[0], c.facing[1], c.facing[2]);
    Instance().part_point_handles[0] = 0;
    Instance().part_point_handles[1] = 0;
    effects::ClearEffectCalls();
    Update();
    EXPECT_EQ(Handle(0) != 0u, c.shown);
    EXPECT_EQ(Handle(1) != 0u, c.shown);
  }

  // Shown objects are handed back when the model turns away, without the
  // word a part-point object would clear when it ends.
  StoreMatrix(Owner().matrix, kOwner);
  StoreVec3(Owner().facing, 0.0f, 1.0f, 0.0f);
  Update();
  const uint32_t first = Handle(0);
  const uint32_t second = Handle(1);
  effects::ClearLinkedObjectCalls();
  StoreVec3(Owner().facing, 1.0f, 0.0f, 0.0f);
  Update();
  using Call = effects::LinkedObjectCall;
  EXPECT_EQ(effects::GetLinkedObjectCalls(),
            (std::vector<Call>{{Call::Kind::kSetPair, first, 0, 0},
                               {Call::Kind::kMarkUsed, first, 0, 0},
                               {Call::Kind::kSetPair, second, 0, 0},
                               {Call::Kind::kMarkUsed, second, 0, 0}}));
  EXPECT_EQ(Handle(0), 0u);
  EXPECT_EQ(Handle(1), 0u);
}

// Off the scene layer a kind-B instance's points go from the part-point path
// to this one, and a handle it lets go may be a part-point object that names
// the handle's word for ClearWord when it ends. Let go, it must name it no
// more: the instance may be destroyed before the object ends, and the word
// then lies in freed memory.
TEST_F(ModelPointEffectsTest, AHandleLetGoNoLongerNamesTheInstancesWord) {
  SetPoints(2, 2);
  StoreVec3(Owner().angles, 1.0f, 0.0f, 0.0f);  // moving: the part-point path is not idle
  UpdatePartPointEffects(InstancePtr(), PartsPtr(), OwnerPtr());
  const uint32_t first = Handle(0);
  const uint32_t second = Handle(1);
  ASSERT_NE(first, 0u);
  ASSERT_NE(effects::ObjectInstanceRecord(first), nullptr);
  ASSERT_NE(uint32_t{effects::ObjectInstanceRecord(first)->finish_argument}, 0u);
  StoreVec3(Owner().facing, 1.0f, 0.0f, 0.0f);
  Update();
  EXPECT_EQ(Handle(0), 0u);
  for (uint32_t object : {first, second}) {
    const effects::InstanceRecord& record = *effects::ObjectInstanceRecord(object);
    EXPECT_EQ(uint32_t{record.finish_callback}, 0u) << fmt::format("0x{:08X}", object);
    EXPECT_EQ(uint32_t{record.finish_argument}, 0u) << fmt::format("0x{:08X}", object);
  }
}

TEST_F(ModelPointEffectsTest, AnEmptyListTouchesNothingAndAFailedCreationIsRetried) {
  SetPoints(0, 0);
  Instance().part_point_handles[0] = 0x1234;
  StoreVec3(Owner().facing, 1.0f, 0.0f, 0.0f);  // turned away: still nothing released
  Update();
  EXPECT_TRUE(effects::GetEffectCalls().empty());
  EXPECT_TRUE(effects::GetLinkedObjectCalls().empty());
  EXPECT_EQ(Handle(0), 0x1234u);

  Instance().part_point_handles[0] = 0;
  SetPoints(1, 1);
  StoreVec3(Owner().facing, 0.0f, 1.0f, 0.0f);
  {
    const effects::test::HeldEffectPool full;
    Update();
  }
  EXPECT_EQ(Handle(0), 0u);
  Update();
  EXPECT_NE(Handle(0), 0u);
}

}  // namespace
}  // namespace korvend::scene::test
