// The linked effect slots: slot A of ordinary types and of the state-word
// types 37/38, slots B and C at reference point 0, and where each places its
// point.

#include "game/figures/brmv_points.h"
#include "game/object_pool/param_sets/current_param_set.h"
#include "game/effects/effect_calls.h"
#include "game/effects/model_effect_records.h"
#include "game/effects/linked_objects.h"
#include "game/scene/attachment_effects.h"
#include "game/scene/image_constants_model_update.h"
#include "game/scene/linked_effect_slots.h"
#include "tests/support/unmarked_stage_zero.h"
#include "tests/game/scene/model_feature_fixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <vector>

namespace korvend::scene::test {
namespace {

using effects::EffectCall;
using effects::EffectCallKind;
using effects::LinkedObjectCall;

// A pure translation by (10, 20, 30).
constexpr Matrix kOwner = {1, 0, 0, 10, 0, 1, 0, 20, 0, 0, 1, 30, 0, 0, 0, 1};

// One instance, one attachment at (1, 2, 3) with scale 2, and an owner moved by (10, 20, 30). The
// numbers tell the two ways of placing apart: a scaled offset ends at (12, 24, 36), an unscaled
// one at (11, 22, 33).
class LinkedEffectSlotsTest : public ModelFeatureFixture {
 protected:
  // Reference points are read from group 0, an unmarked stage's.
  korvend::test::UnmarkedStageZero unmarked_stage_;

 protected:
  void SetUp() override {
    ModelFeatureFixture::SetUp();
    // The point table and the current parameter set are shared globals; both values changed below
    // are kept here and put back in TearDown.
    saved_points_ = *figures::gBrmvPointTable;
    saved_value_ = object_pool::gCurrentParamSet->body.scene_effect_value;
    // 0.75 differs from the owner's fade of 0.25 and the instance's level of 0.5, so an alpha
    // found on an object tells which of the three it came from.
    object_pool::gCurrentParamSet->body.scene_effect_value = 0.75f;
    StoreVec3((*figures::gBrmvPointTable)[0].position, 7, 8, 9);
    StoreMatrix(Owner().matrix, kOwner);
    Owner().fade = 0.25f;
    // The parts record sits at the start of Lists(), and its attachment list follows 0x40 bytes
    // in.
    Parts().attachments = Lists() + 0x40;
    AttachmentEntry& entry = *At<AttachmentEntry>(Parts().attachments);
    StoreVec3(entry.position, 1, 2, 3);
    for (be_u32& word : entry.params) word = std::bit_cast<uint32_t>(2.0f);  // the scale (2, 2, 2)
    Instance().parts = GuestPtr<ModelInstanceParts>(Lists());
    Instance().type = kPlainType;
    Instance().level = 0.5f;
  }
  void TearDown() override {
    *figures::gBrmvPointTable = saved_points_;
    object_pool::gCurrentParamSet->body.scene_effect_value = saved_value_;
    ModelFeatureFixture::TearDown();
  }
  ModelInstanceParts& Parts() const { return *At<ModelInstanceParts>(Lists()); }
  // Where the first attachment's scale starts. The creation call is expected to receive this
  // address, not the three values.
  uint32_t ScaleAddress() const { return Parts().attachments + 16; }
  void Update() { UpdateLinkedEffectSlots(InstancePtr(), OwnerPtr()); }
  // The update's closing step: the state word seen last.
  void SetState(uint32_t state, uint32_t previous) const {
    // Different words make the next Update() see a change of state; equal words stand for a steady
    // state.
    Instance().state_word = state;
    Instance().previous_state_word = previous;
  }
  static void ExpectVec(const std::array<float, 3>& got, std::array<float, 3> want) {
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(got[i], want[i]) << "component " << i;
  }

  std::array<figures::BrmvPoint, figures::kBrmvPointCount> saved_points_{};
  be_f32 saved_value_{};
};

TEST_F(LinkedEffectSlotsTest, OrdinaryTypeFollowsTheScaledOffset) {
  Update();
  const auto made = CallsOf(EffectCallKind::kCreateHandledEffectObjectD);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].args[0], kLinkedModelKeyA);
  EXPECT_EQ(made[0].args[1], kLinkedModelKeyB);
  ExpectVec(made[0].position, {0, 0, 0});  // the point before it is placed
  // Angles and scale are handed over as guest addresses, into the owner and the attachment entry.
  EXPECT_EQ(made[0].args[3], GuestPtrTo(&Owner().angles[0]).address());
  EXPECT_EQ(made[0].args[4], ScaleAddress());
  EXPECT_FLOAT_EQ(made[0].factor, 0.75f);
  EXPECT_EQ(Instance().linked_slots[kLinkedSlotA], made[0].result);

  // The call log keeps what was passed at creation, while this reads the object once the update
  // has finished, so the placed transform shows up here.
  const auto& linked = EffectAt<effects::TransformModelEffect>(made[0].result);
  ExpectVec(VecAt(linked.position), {12, 24, 36});  // owner x S(2) x (1, 2, 3)
  ExpectVec(VecAt(linked.rotation), VecAt(Owner().angles));
  ExpectVec(VecAt(linked.scale), {2, 2, 2});
  // The alpha is the parameter set's scene_effect_value, not the instance's level of 0.5.
  EXPECT_FLOAT_EQ(linked.alpha, 0.75f);

  const auto slot_b = CallsOf(EffectCallKind::kCreateEffectObject);
  ASSERT_EQ(slot_b.size(), 1u);
  EXPECT_EQ(slot_b[0].args[0], kLinkedEffectOrdinary);
  // Slot B is created at the point slot A was placed at, then moved to reference point 0 by the
  // separate call checked below.
  ExpectVec(slot_b[0].position, {12, 24, 36});
  ExpectVec(slot_b[0].second, {0, 0, 1});
  EXPECT_EQ(slot_b[0].source[2], 0u);  // no factor for ordinary types
  const auto placed = CallsOf(EffectCallKind::kSetInstancePosition);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].args[0], slot_b[0].result);
  ExpectVec(placed[0].position, {7, 8, 9});
  // Ordinary types leave slot C empty; the state types fill it.
  EXPECT_EQ(Instance().linked_slots[kLinkedSlotC], 0u);
}

TEST_F(LinkedEffectSlotsTest, OrdinaryFailedCreationStillServesSlotBAtTheZeroPoint) {
  // Without its model the slot A object cannot be made, so no placed point exists and slot B falls
  // back to the origin.
  effect_models_.Drop(kLinkedModelKeyA);
  Update();
  EXPECT_EQ(Instance().linked_slots[kLinkedSlotA], 0u);
  const auto slot_b = CallsOf(EffectCallKind::kCreateEffectObject);
  ASSERT_EQ(slot_b.size(), 1u);
  ExpectVec(slot_b[0].position, {0, 0, 0});
  EXPECT_NE(Instance().linked_slots[kLinkedSlotB], 0u);
}

TEST_F(LinkedEffectSlotsTest, StateTypePlacesTheOffsetUnscaledAndScalesItsMatrix) {
  Instance().type = kLinkedStateTypeA;
  Update();
  const auto made = CallsOf(EffectCallKind::kCreateHandledEffectObjectB);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].args[0], kLinkedStateKeys[0]);
  EXPECT_EQ(made[0].args[2], 0u);
  EXPECT_EQ(made[0].args[3], static_cast<uint32_t>(kLinkedHandledCount));
  // The offset is added before the scale is applied: 10 + 1 = 11, 20 + 2 = 22 and 30 + 3 = 33 stay
  // unscaled, and the 2s land on the diagonal.
  EXPECT_EQ(made[0].matrix, (Matrix{2, 0, 0, 11, 0, 2, 0, 22, 0, 0, 2, 33, 0, 0, 0, 1}));
  const auto& linked = EffectAt<effects::HandledModelEffect>(made[0].result);
  EXPECT_EQ(float{linked.alpha}, 0.5f) << "the instance's level";
  EXPECT_EQ(MatrixAt(linked.matrix), made[0].matrix) << "the link moves nothing else";

  const auto objects = CallsOf(EffectCallKind::kCreateEffectObject);
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0].args[0], kLinkedEffectOtherState);
  ExpectVec(objects[0].position, {11, 22, 33});
  ExpectVec(objects[0].second, {0, 0, *kLinkedOtherStateHeight});
  // The owner's fade splits the level between the two effects: slot B gets 0.5 * 0.25 = 0.125 and
  // slot C 0.75 * 0.5 = 0.375, which together make the level of 0.5.
  EXPECT_FLOAT_EQ(objects[0].factor, 0.5f * 0.25f);
  EXPECT_EQ(objects[1].args[0], kLinkedEffectSlotC);
  EXPECT_FLOAT_EQ(objects[1].factor, (1.0f - 0.25f) * 0.5f);
  // One placing call for slot B and one for slot C.
  EXPECT_EQ(CallsOf(EffectCallKind::kSetInstancePosition).size(), 2u);
}

TEST_F(LinkedEffectSlotsTest, StateTwoLowersThePointAndUsesItsOwnEffect) {
  Instance().type = kLinkedStateTypeB;
  // Both words are 2, so slot A is made because it is empty, not because the state changed.
  SetState(2, 2);
  Update();
  EXPECT_EQ(CallsOf(EffectCallKind::kCreateHandledEffectObjectB)[0].args[0], kLinkedStateKeys[2]);
  const auto objects = CallsOf(EffectCallKind::kCreateEffectObject);
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0].args[0], kLinkedEffectState2);
  // State 2 takes the height offset off z alone; x and y stay at the unscaled point.
  ExpectVec(objects[0].position, {11, 22, 33 - float{*kLinkedHeightOffset}});
  ExpectVec(objects[0].second, {0, 0, *kLinkedState2Height});
}

TEST_F(LinkedEffectSlotsTest, StateZeroToOneRemakesSlotAAndLetsSlotsBAndCGo) {
  Instance().type = kLinkedStateTypeA;
  // The first update runs in state 0 and fills all three slots, which gives the change below
  // something to let go.
  Update();
  const uint32_t old_a = Instance().linked_slots[kLinkedSlotA];
  const uint32_t old_b = Instance().linked_slots[kLinkedSlotB];
  const uint32_t old_c = Instance().linked_slots[kLinkedSlotC];
  ASSERT_NE(old_b, 0u);
  ASSERT_NE(old_c, 0u);

  SetState(1, 0);
  // Both logs are emptied so that the counts below cover the second update alone.
  effects::ClearEffectCalls();
  effects::ClearLinkedObjectCalls();
  Update();
  const auto made = CallsOf(EffectCallKind::kCreateHandledEffectObjectB);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].args[0], kLinkedStateKeys[1]);
  EXPECT_EQ(Instance().linked_slots[kLinkedSlotA], made[0].result);
  const uint32_t slots = GuestPtrTo(&Instance().linked_slots[0]).address();
  // Slot words are four bytes apart, and a detach names the slot's address as well as the object
  // it held. The comparison also fixes the order: A, then B, then C.
  EXPECT_EQ(effects::GetLinkedObjectCalls(), (std::vector<LinkedObjectCall>{
                                              {LinkedObjectCall::Kind::kDetach, slots, old_a, 0},
                                              {LinkedObjectCall::Kind::kDetach, slots + 4, old_b, 0},
                                              {LinkedObjectCall::Kind::kDetach, slots + 8, old_c, 0},
                                          }));
  EXPECT_EQ(Instance().linked_slots[kLinkedSlotB], 0u);
  EXPECT_EQ(Instance().linked_slots[kLinkedSlotC], 0u);
  // State 1 has no slot B or C effect, so the emptied slots are not refilled in the same update.
  EXPECT_TRUE(CallsOf(EffectCallKind::kCreateEffectObject).empty());
}

TEST_F(LinkedEffectSlotsTest, UnlistedStateDropsSlotAOnceAndKeepsItEmpty) {
  Instance().type = kLinkedStateTypeB;
  SetState(2, 2);
  Update();
  const uint32_t old_a = Instance().linked_slots[kLinkedSlotA];
  ASSERT_NE(old_a, 0u);

  // State 5 has no slot A key. The change from 2 lets the old object go, and the steady update
  // after it must find the slot empty and leave it so.
  SetState(5, 2);
  effects::ClearEffectCalls();
  effects::ClearLinkedObjectCalls();
  Update();
  SetState(5, 5);
  Update();
  EXPECT_EQ(Instance().linked_slots[kLinkedSlotA], 0u);
  // A single detach over two updates shows that an empty slot is not detached again.
  EXPECT_EQ(effects::GetLinkedObjectCalls(), (std::vector<LinkedObjectCall>{{LinkedObjectCall::Kind::kDetach,
                                              GuestPtrTo(&Instance().linked_slots[0]).address(), old_a, 0}}));
  EXPECT_TRUE(CallsOf(EffectCallKind::kCreateHandledEffectObjectB).empty());
  const auto refreshed = CallsOf(EffectCallKind::kApplyObjectTransform);
  ASSERT_EQ(refreshed.size(), 4u);  // slots B and C, twice
  ExpectVec(refreshed[0].second, {0, 0, *kLinkedOtherStateHeight});  // effect 5's height
}

TEST_F(LinkedEffectSlotsTest, NoAttachmentListTouchesNothing) {
  // A zero list address ends the update before any effect call, although the type and slots are
  // otherwise ready.
  Parts().attachments = 0;
  Update();
  EXPECT_TRUE(effects::GetEffectCalls().empty());
}

}  // namespace
}  // namespace korvend::scene::test
