// The attachment points: which entries keep which objects in which slots,
// what a refresh carries, the model effects of creation kind 2 and the
// others, and the attachment level stepped once per served entry.

#include "game/effects/effect_calls.h"
#include "game/effects/model_effect_records.h"
#include "game/effects/linked_objects.h"
#include "game/scene/attachment_effects.h"
#include "game/sprites/image_constants_sprite_meshes.h"
#include "game/text/image_constants_text.h"
#include "tests/game/scene/model_feature_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace korvend::scene::test {
namespace {

using effects::EffectCall;
using effects::EffectCallKind;

// Runs the two attachment updates on a model instance and reads back the recorded effect calls,
// the instance's slots and the objects made. Entry flag 0x2 asks for an object in pair_first, 0x4
// for one in pair_second and 0x1 for a model effect in link_slots; flags of -1 end the list. An
// empty slot leads to a creation, while a filled one has its object refreshed. Slots outlive an
// update, so tests clear the recorded calls to look at one update alone.
constexpr Matrix kOwner = {0, 0, 1, 100, 0, 1, 0, 200, -1, 0, 0, 300, 0, 0, 0, 1};

class AttachmentEffectsTest : public ModelFeatureFixture {
 protected:
  void SetUp() override {
    ModelFeatureFixture::SetUp();
    // One test overwrites these two image constants, which are the rise and fall steps of the
    // level. They live outside the fixture, so they are saved here and put back in TearDown to
    // keep later tests from seeing the changed steps.
    saved_rise_ = *sprites::kSpriteGridTwo;
    saved_fall_ = *text::kTabAdvanceScale;
    StoreMatrix(Owner().matrix, kOwner);
    // The entries share the block that holds the parts record, starting 0x40 bytes in.
    PartsPtr()->attachments = Lists() + 0x40;
    Instance().parts = PartsPtr();
  }
  void TearDown() override {
    *sprites::kSpriteGridTwo = saved_rise_;
    *text::kTabAdvanceScale = saved_fall_;
    ModelFeatureFixture::TearDown();
  }
  GuestPtr<ModelInstanceParts> PartsPtr() const { return GuestPtr<ModelInstanceParts>(Lists()); }
  AttachmentEntry* Entries() const { return At<AttachmentEntry>(PartsPtr()->attachments); }
  // Entry k with its flags and a position of (k, 10k, 100k).
  void SetEntry(int k, int32_t flags) const {
    AttachmentEntry& e = Entries()[k];
    e.flags = flags;
    StoreVec3(e.position, static_cast<float>(k), 10.0f * k, 100.0f * k);
    // The parameters carry the entry's number: entry 2 gets 0x200, 0x201 and 0x202, so a recorded
    // value tells which entry it came from.
    for (int i = 0; i < 3; ++i) e.params[i] = 0x100u * static_cast<uint32_t>(k) + static_cast<uint32_t>(i);
  }
  // The parts are handed over directly here, whereas the model update finds them through the
  // instance.
  void UpdatePairs() { UpdateAttachmentEffects(InstancePtr(), PartsPtr(), OwnerPtr()); }
  void UpdateModels() { UpdateAttachmentModelEffects(InstancePtr(), OwnerPtr()); }

  be_f32 saved_rise_{};
  be_f32 saved_fall_{};
};

TEST_F(AttachmentEffectsTest, EntriesKeepTheirPairUpToTheEndMarker) {
  SetEntry(0, 0x6);
  SetEntry(1, 0x2);
  // Minus one has all the flag bits set, so it must be recognised as the end before its bits are
  // tested.
  SetEntry(2, -1);
  SetEntry(3, 0x6);  // after the end: never served
  UpdatePairs();

  const auto created = CallsOf(EffectCallKind::kCreateEffectObject);
  ASSERT_EQ(created.size(), 3u);
  const uint32_t expected_ids[] = {10, 52, 10};
  // A position's x equals its entry's number: entry 0 makes two objects and entry 1 makes one.
  const float expected_x[] = {0, 0, 1};
  for (size_t i = 0; i < created.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(created[i].args[0], expected_ids[i]);
    EXPECT_EQ(created[i].args[1], 0xFFFFFFFFu);
    EXPECT_EQ(created[i].position[0], expected_x[i]);
    EXPECT_EQ(created[i].second, (std::array<float, 3>{0, 0, 1}));
    EXPECT_EQ(created[i].matrix, kOwner);
    EXPECT_EQ(created[i].source[5], 1u);  // not a primary owner
    EXPECT_EQ(created[i].source[2], 0u);
  }
  EXPECT_EQ(Instance().pair_first[0], created[0].result);
  EXPECT_EQ(Instance().pair_second[0], created[1].result);
  EXPECT_EQ(Instance().pair_first[1], created[2].result);
  EXPECT_EQ(Instance().pair_second[1], 0u);
  EXPECT_EQ(Instance().pair_first[3], 0u);
  EXPECT_EQ(Instance().pair_second[3], 0u);
}

TEST_F(AttachmentEffectsTest, ARefreshCarriesThePositionOnlyAfterACreationOfTheSameCall) {
  SetEntry(0, 0x6);
  SetEntry(1, 0x2);
  SetEntry(2, -1);
  UpdatePairs();
  // Only the records are cleared. The slots stay filled, so the next update refreshes three
  // objects and creates none.
  effects::ClearEffectCalls();
  Owner().flags = kParamsPrimary;
  UpdatePairs();
  const auto refreshed = CallsOf(EffectCallKind::kApplyObjectTransform);
  ASSERT_EQ(refreshed.size(), 3u);
  for (const EffectCall& call : refreshed) {
    EXPECT_EQ(call.source[0], 0u);
    EXPECT_EQ(call.source[1], 0u);
    EXPECT_EQ(call.source[5], 0u);  // primary owner
    EXPECT_EQ(call.matrix, kOwner);
  }

  // The first object is gone: its re-creation points the source at the
  // position, so the two refreshes after it carry entries 0 and 1.
  Instance().pair_first[0] = 0;
  effects::ClearEffectCalls();
  UpdatePairs();
  const std::vector<EffectCall> calls = effects::GetEffectCalls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].kind, EffectCallKind::kCreateEffectObject);
  EXPECT_EQ(calls[1].kind, EffectCallKind::kApplyObjectTransform);
  // Entry 0 lies at z 0, which looks the same as no position, so the source pointer is checked as
  // well. The last refresh is plainer: entry 1 has z 100.
  EXPECT_NE(calls[1].source[0], 0u);
  EXPECT_EQ(calls[1].position[2], 0.0f);
  EXPECT_EQ(calls[2].position[2], 100.0f);
  EXPECT_EQ(calls[2].second[2], 1.0f);
}

TEST_F(AttachmentEffectsTest, AFailedCreationLeavesTheSlotEmptyForTheNextFrame) {
  // The two bits give each of the updates one object to create.
  SetEntry(0, 0x1 | 0x2);
  SetEntry(1, -1);
  effect_models_.Withhold(true);
  {
    // The block limits this to the failing updates, so that it is gone before the second attempt.
    const effects::test::HeldEffectPool full;
    UpdatePairs();
    UpdateModels();
  }
  effect_models_.Withhold(false);
  EXPECT_EQ(Instance().pair_first[0], 0u);
  EXPECT_EQ(Instance().link_slots[0], 0u);
  // No reset is needed between attempts: the slot is still 0, and that alone makes the update try
  // again.
  UpdatePairs();
  UpdateModels();
  EXPECT_NE(Instance().pair_first[0], 0u);
  EXPECT_NE(Instance().link_slots[0], 0u);
}

TEST_F(AttachmentEffectsTest, CreationKindTwoMakesTypeEightObjectsAndKeepsTheLevel) {
  Instance().flags = kModelKindB;
  Instance().link_value = 0.5f;
  // The rise flag is set on purpose: with kModelKindB the level must stay at 0.5 even so.
  Owner().flags = kParamsAttachmentRise;
  SetEntry(0, 0x1);
  SetEntry(1, 0x6);  // no model effect
  SetEntry(2, 0x1);
  SetEntry(3, -1);
  UpdateModels();
  // The second update must find the slots filled and create nothing, which leaves two creations in
  // all.
  UpdateModels();

  EXPECT_EQ(float{Instance().link_value}, 0.5f);
  const auto created = CallsOf(EffectCallKind::kCreateTypeEightEffectObject);
  ASSERT_EQ(created.size(), 2u);
  EXPECT_EQ(created[1].position[2], 200.0f);
  EXPECT_EQ(created[1].block[1], 0x201u);
  EXPECT_EQ(created[1].matrix, kOwner);
  EXPECT_EQ(Instance().link_slots[0], created[0].result);
  // Slots follow the entry's number and are not packed, so entry 1 leaves a gap.
  EXPECT_EQ(Instance().link_slots[1], 0u);
  EXPECT_EQ(Instance().link_slots[2], created[1].result);
  for (const EffectCall& call : created) {
    EXPECT_EQ(MatrixAt(EffectAt<effects::ScaledModelEffect>(call.result).matrix), kOwner);
  }
  // Every update places the objects it keeps at the owner's matrix.
  constexpr Matrix kMoved = {1, 0, 0, 7, 0, 1, 0, 8, 0, 0, 1, 9, 0, 0, 0, 1};
  StoreMatrix(Owner().matrix, kMoved);
  UpdateModels();
  EXPECT_EQ(CallsOf(EffectCallKind::kCreateTypeEightEffectObject).size(), 2u) << "no new object";
  for (const EffectCall& call : created) {
    EXPECT_EQ(MatrixAt(EffectAt<effects::ScaledModelEffect>(call.result).matrix), kMoved);
  }
}

TEST_F(AttachmentEffectsTest, EveryServedEntryStepsTheLevelOnce) {
  *sprites::kSpriteGridTwo = 0.125f;
  *text::kTabAdvanceScale = 0.25f;
  // All the entries are in use and there is no end marker, so the walk has to stop at
  // kAttachmentCount.
  for (int k = 0; k < kAttachmentCount; ++k) SetEntry(k, 0x1);
  Owner().flags = kParamsAttachmentRise | kParamsPrimary;
  Owner().speed = 3.0f;
  UpdateModels();
  // Six served entries at 0.125 each raise the level from 0 to 0.75 in one update.
  EXPECT_EQ(float{Instance().link_value}, 0.75f);
  EXPECT_EQ(CallsOf(EffectCallKind::kCreateTypeFiveEffectObject).size(), 6u);

  const float w = *kAttachmentSpeedWeight;
  for (int k = 0; k < kAttachmentCount; ++k) {
    SCOPED_TRACE(k);
    // The step comes before the object is written, so entry 0 already sees 0.125 and entry 5 sees
    // 0.75.
    const float level = 0.125f * static_cast<float>(k + 1);
    const auto& o = EffectAt<effects::CompositeModelEffect>(Instance().link_slots[k]);
    EXPECT_EQ(o.show_parts, 1u);  // primary owner
    EXPECT_EQ(float{o.spread}, 3.0f);
    EXPECT_EQ(float{o.size}, 1.0f);
    // The level is blended with the speed by weight w. std::fma rounds once, and the exact
    // comparison relies on the same rounding.
    EXPECT_EQ(float{o.level}, std::fma(w, 3.0f, (1.0f - w) * level));
    EXPECT_EQ(MatrixAt(o.frame_matrix), kOwner);
  }

  // Falling, floored at zero, and capped on the way up.
  Owner().flags = 0;
  // Six falls of 0.25 would take 0.75 to -0.75, so the level stops at 0.
  UpdateModels();
  EXPECT_EQ(float{Instance().link_value}, 0.0f);
  Owner().flags = kParamsAttachmentRise;
  UpdateModels();
  // The first rise brings the level back to 0.75. In the second, two entries reach 1.0 and the
  // other four must not push it further.
  UpdateModels();
  EXPECT_EQ(float{Instance().link_value}, 1.0f);
}

TEST_F(AttachmentEffectsTest, TheSecondAndThirdValuesFollowTheSpeedMode) {
  struct Case {
    const char* name;
    uint32_t instance_flags;
    float speed;
    float second_speed;
    float b1;
    float b2;
  };
  // With kModelSpeedPair the size is taken from pose_scale and the level from the speed, so 7 and
  // 2 come through as they are. Without it the size is 1, and a speed of -2 reaches the level
  // unblended, unlike the 3.0 of the test before.
  const Case cases[] = {
      {"speed pair", kModelSpeedPair, 2.0f, 7.0f, 7.0f, 2.0f},
      {"no speed", 0, 0.0f, 7.0f, 1.0f, 0.0f},
      {"negative speed", 0, -2.0f, 7.0f, 1.0f, -2.0f},
  };
  SetEntry(0, 0x1);
  SetEntry(1, -1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The slot is not cleared, so the later cases start with the first case's object still in
    // place.
    effects::ClearEffectCalls();
    Instance().flags = c.instance_flags;
    Owner().speed = c.speed;
    Owner().pose_scale = c.second_speed;
    UpdateModels();
    ASSERT_NE(Instance().link_slots[0], 0u);
    const auto& o = EffectAt<effects::CompositeModelEffect>(Instance().link_slots[0]);
    EXPECT_EQ(o.show_parts, 0u);
    EXPECT_EQ(float{o.spread}, c.speed);
    EXPECT_EQ(float{o.size}, c.b1);
    EXPECT_EQ(float{o.level}, c.b2);
  }
}

TEST_F(AttachmentEffectsTest, MissingListsDoNothing) {
  // Flags 0x7 ask for all three objects, so following the list by mistake would record calls.
  SetEntry(0, 0x7);
  SetEntry(1, -1);
  UpdateAttachmentEffects(InstancePtr(), GuestPtr<ModelInstanceParts>(), OwnerPtr());
  Instance().parts = GuestPtr<ModelInstanceParts>();
  UpdateModels();
  // Puts the parts back so that the next two updates meet a zero attachment list and nothing else
  // missing.
  Instance().parts = PartsPtr();
  PartsPtr()->attachments = 0;
  UpdatePairs();
  UpdateModels();
  UpdateAttachmentModelEffects(GuestPtr<ModelInstance>(), OwnerPtr());
  EXPECT_TRUE(effects::GetEffectCalls().empty());
}

}  // namespace
}  // namespace korvend::scene::test
