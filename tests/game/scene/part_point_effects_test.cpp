// The part-point pair: where each object sits and points, the word and
// length it gets, which slots are served, and the idle rule.

#include "game/effects/effect_calls.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/stage/scene_layer/scene_layer_task.h"
#include "tests/support/active_scene_layer.h"
#include "game/render/clear_word.h"
#include "game/scene/part_point_effects.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "tests/game/scene/model_feature_fixture.h"

#include <gtest/gtest.h>

namespace korvend::scene::test {
namespace {

using effects::EffectCallKind;

// Turns local Z into world X; its translation must not reach the points.
constexpr Matrix kOwner = {0, 0, 1, 100, 0, 1, 0, 200, -1, 0, 0, 300, 0, 0, 0, 1};
using Vec3 = std::array<float, 3>;

class PartPointEffectsTest : public ModelFeatureFixture {
 protected:
  void SetUp() override {
    ModelFeatureFixture::SetUp();
    // Starts with no scene-layer task, so the default length applies unless a test adds one
    // through SetSceneLayerFlag.
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    StoreMatrix(Owner().matrix, kOwner);
    StoreVec3(Owner().angles, 1.0f, 0.0f, 0.0f);  // moving
    // A zero handle marks an empty slot; the first Update of a moving owner then creates an object
    // for it.
    Instance().part_point_handles[0] = 0;
    Instance().part_point_handles[1] = 0;
    ModelInstanceParts& parts = *PartsPtr();
    // The parts record sits at the start of Lists(), so the point list goes behind it at 0x20.
    // Tests that add more lists must keep clear of both.
    parts.points = Lists() + 0x20;
    PartPoint* points = At<PartPoint>(parts.points);
    points[0] = {0, {0.5f, 0.0f, 0.0f}};
    points[1] = {0, {0.0f, 0.0f, 2.0f}};
    // A marker of -1 ends the list, which leaves two points for the two slots.
    points[2].marker = -1;
  }
  void TearDown() override {
    // The tasks made for a test go before the fixture is taken down.
    tasks::DestroyAllTasks();
    ModelFeatureFixture::TearDown();
  }
  GuestPtr<ModelInstanceParts> PartsPtr() const { return GuestPtr<ModelInstanceParts>(Lists()); }
  void Update() { UpdatePartPointEffects(InstancePtr(), PartsPtr(), OwnerPtr()); }
  void SetSceneLayerFlag(uint32_t word) {
    ASSERT_TRUE(korvend::test::MakeActiveSceneLayer(word, 1, 5));
  }
  // The guest address of a slot, in the form in which the linked-object call records it.
  uint32_t SlotAddress(int k) const { return GuestPtrTo(&Instance().part_point_handles[k]).address(); }
};

TEST_F(PartPointEffectsTest, CreatesOneObjectPerPointWithItsPlaceDirectionAndMatrix) {
  // Scale 2 and translation 1 differ from the identity in every row, so a skipped template or a
  // wrong multiplication order shows up in the result.
  Matrix scaled = {2, 0, 0, 1, 0, 2, 0, 1, 0, 0, 2, 1, 0, 0, 0, 1};
  StoreMatrix(kPartPointTemplate->data(), scaled);
  StoreVec3(Owner().position, 1.0f, 2.0f, 3.0f);
  Update();

  const auto created = CallsOf(EffectCallKind::kCreateEffectObject);
  ASSERT_EQ(created.size(), 2u);
  const float length = *kPartPointLength;
  // The owner's position goes through the template: 2 x 1 + 1 = 3, 2 x 2 + 1 = 5, 2 x 3 + 1 = 7.
  // The translation of kOwner (100, 200, 300) takes no part.
  const Matrix object_matrix = {2, 0, 0, 3, 0, 2, 0, 5, 0, 0, 2, 7, 0, 0, 0, 1};
  // kOwner maps (x, y, z) to (z, y, -x), so point (0.5, 0, 0) lands at (0, 0, -0.5) and point (0,
  // 0, 2) at (2, 0, 0).
  const Vec3 places[] = {{0.0f, 0.0f, -0.5f}, {2.0f, 0.0f, 0.0f}};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(created[k].args[0], kPartPointEffectId);
    EXPECT_EQ(created[k].args[1], 0xFFFFFFFFu);
    EXPECT_EQ(created[k].position, places[k]);
    // The direction is local Z turned by the owner, which is world X here, scaled to the length.
    EXPECT_EQ(created[k].second, (Vec3{length, 0.0f, 0.0f}));
    EXPECT_EQ(created[k].matrix, object_matrix);
    EXPECT_EQ(created[k].source[5], kPartPointWord);
    EXPECT_EQ(Instance().part_point_handles[k], created[k].result);
  }
  // Each new object names its slot for ClearWord.
  const auto pairs = effects::GetLinkedObjectCalls();
  ASSERT_EQ(pairs.size(), 2u);
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(pairs[k], (effects::LinkedObjectCall{effects::LinkedObjectCall::Kind::kSetPair, created[k].result,
                                                GuestAddressOf<&render::ClearWord>(), SlotAddress(k)}));
  }

  // Full slots are refreshed, not made again.
  effects::ClearEffectCalls();
  Update();
  EXPECT_TRUE(CallsOf(EffectCallKind::kCreateEffectObject).empty());
  EXPECT_EQ(CallsOf(EffectCallKind::kApplyObjectTransform).size(), 2u);
}

TEST_F(PartPointEffectsTest, WordByThePrimaryFlagAndLengthByTheSceneLayerFlag) {
  struct Case {
    const char* name;
    uint32_t owner_flags;
    int layer;  // -1: no scene-layer task, else its first work word
    uint32_t word;
    float length;
  };
  // The layer words 2 and 1 are both nonzero, so these cases show that the length hangs on the low
  // bit and not on the word being set at all.
  const Case cases[] = {
      {"plain owner, no layer task", 0, -1, kPartPointWord, *kPartPointLength},
      {"primary owner, layer flag clear", kParamsPrimary, 2, kPartPointPrimaryWord, *kPartPointLength},
      {"plain owner, layer flag set", 0, 1, kPartPointWord, *kPartPointLayerLength},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    effects::ClearEffectCalls();
    effect_pool_.Reset();
    // A handle left from the previous case would make Update refresh that object, and no create
    // call would be recorded to check.
    Instance().part_point_handles[0] = 0;
    Instance().part_point_handles[1] = 0;
    // Drops the layer task of the previous case, so that a case with layer -1 really runs without
    // one.
    tasks::DestroyAllTasks();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    if (c.layer >= 0) SetSceneLayerFlag(static_cast<uint32_t>(c.layer));
    Owner().flags = c.owner_flags;
    Update();
    const auto created = CallsOf(EffectCallKind::kCreateEffectObject);
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[0].source[5], c.word);
    EXPECT_EQ(created[0].second, (Vec3{c.length, 0.0f, 0.0f}));
  }
}

TEST_F(PartPointEffectsTest, IdleOwnerMakesNothingAndLetsGoWhatItHas) {
  struct Case {
    const char* name;
    float motion_112;
    float motion_120;
    bool slot_full;
    size_t creates, applies, releases;
  };
  // Half the idle threshold, used with both signs: a small negative motion has to count as idle
  // just like a small positive one.
  const float below = float{*kPartPointIdle} * 0.5f;
  // An idle owner with full slots still gets its objects transformed in the same update that
  // releases them, hence 2 applies and 2 releases. Motion on either axis alone is enough to count
  // as moving.
  const Case cases[] = {
      {"idle, empty slots", below, -below, false, 0, 0, 0},
      {"idle, full slots", -below, below, true, 0, 2, 2},
      {"moving by +120 alone (negative)", 0.0f, -1.0f, false, 2, 0, 0},
      {"moving by +112 alone", 1.0f, 0.0f, true, 0, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    effects::ClearEffectCalls();
    effects::ClearLinkedObjectCalls();
    effect_pool_.Reset();
    const uint32_t held = c.slot_full ? effects::test::HandedOutEffectObject(0) : 0u;
    Instance().part_point_handles[0] = held;
    // Both slots hold the same object, so one address is enough to count the releases of both.
    Instance().part_point_handles[1] = held;
    // Cleared again because handing out the object may itself record effect calls, which must not
    // count towards this case.
    effects::ClearEffectCalls();
    StoreVec3(Owner().angles, c.motion_112, 0.0f, c.motion_120);
    Update();
    EXPECT_EQ(CallsOf(EffectCallKind::kCreateEffectObject).size(), c.creates);
    EXPECT_EQ(CallsOf(EffectCallKind::kApplyObjectTransform).size(), c.applies);
    size_t releases = 0;
    for (const effects::LinkedObjectCall& call : effects::GetLinkedObjectCalls()) {
      // Counts the kMarkUsed calls whose argument is 0. With empty slots `held` is 0, so a release
      // sent to a null handle would be counted too and break the expected 0.
      if (call.kind == effects::LinkedObjectCall::Kind::kMarkUsed && call.address == held && call.a == 0) ++releases;
    }
    EXPECT_EQ(releases, c.releases);
    if (c.slot_full) {
      EXPECT_EQ(Instance().part_point_handles[0], held);  // the slot word is not cleared here
    }
  }
}

TEST_F(PartPointEffectsTest, ListLengthDecidesTheSlotsServed) {
  PartPoint* points = At<PartPoint>(PartsPtr()->points);
  // Ends the list after one point; slot 1 must then stay empty although the instance has room for
  // it.
  points[1].marker = -1;
  Update();
  EXPECT_EQ(CallsOf(EffectCallKind::kCreateEffectObject).size(), 1u);
  EXPECT_NE(Instance().part_point_handles[0], 0u);
  EXPECT_EQ(Instance().part_point_handles[1], 0u);

  effects::ClearEffectCalls();
  points[0].marker = -1;
  // Emptied so that a create for the now empty list would be visible. With no points, Update must
  // record no effect call of any kind.
  Instance().part_point_handles[0] = 0;
  Update();
  EXPECT_TRUE(effects::GetEffectCalls().empty());
  EXPECT_EQ(Instance().part_point_handles[0], 0u);
}

TEST_F(PartPointEffectsTest, MountTurnsEachPointByItsSignAndTaggedNode) {
  // With an identity owner the recorded positions show the turn and offset of the mount alone.
  StoreMatrix(Owner().matrix, kIdentity);
  ModelInstanceParts& parts = *PartsPtr();
  parts.mounts = Lists() + 0x80;
  parts.pivot_attachments = Lists() + 0xC0;
  PartMount* mounts = At<PartMount>(parts.mounts);
  mounts[0] = {kPartMountRotateZ, {0.0f, 0.0f, 0.0f}};
  mounts[1] = {kPartMountRotateZ, {0.0f, 0.0f, 5.0f}};
  *At<be_u32>(parts.pivot_attachments) = 0;
  *At<be_u32>(parts.pivot_attachments + kPartPointSignStride) = 1;
  // Sign word 0 turns a point the positive way and 1 the negative way. With the pivot at 90, point
  // 0 goes from (1, 0, 0) to (0, 1, 0), and point 1 goes to (0, -1, 0) and then by its mount
  // offset to (0, -1, 5).
  PartPoint* points = At<PartPoint>(parts.points);
  points[0] = {0, {1.0f, 0.0f, 0.0f}};
  points[1] = {0, {1.0f, 0.0f, 0.0f}};
  Instance().pose[kPosePivot] = 90.0f;

  struct Case {
    const char* name;
    bool tagged_node;
    Vec3 point0, point1;
  };
  // The 90 degrees of node 3 add to the pivot's 90 for point 0, a half turn in all, which gives
  // (-1, 0, 0). Point 1 does not follow node 3 and keeps its place.
  const Case cases[] = {
      {"no tagged node", false, {0, 1, 0}, {0, -1, 5}},
      {"node 3 turns point 0 further", true, {-1, 0, 0}, {0, -1, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    effects::ClearEffectCalls();
    effect_pool_.Reset();
    Instance().part_point_handles[0] = 0;
    Instance().part_point_handles[1] = 0;
    // The node's position (9, 9, 9) must not reach the points; only its turn does. The model is
    // placed at 0x200, past the mounts and the sign words.
    Instance().model = MakeModel(Lists() + 0x200, c.tagged_node ? std::vector{Node(3, {9, 9, 9}, {0, 0, 90})}
                                                                 : std::vector<SpriteModelNode>{});
    Update();
    const auto created = CallsOf(EffectCallKind::kCreateEffectObject);
    ASSERT_EQ(created.size(), 2u);
    for (int i = 0; i < 3; ++i) {
      // Compared with a tolerance, since the sine and cosine of a quarter turn are not exact in
      // floating point.
      EXPECT_NEAR(created[0].position[i], c.point0[i], 1e-5f);
      EXPECT_NEAR(created[1].position[i], c.point1[i], 1e-5f);
    }
  }
}

}  // namespace
}  // namespace korvend::scene::test
