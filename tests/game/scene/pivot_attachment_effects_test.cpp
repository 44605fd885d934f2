// The pivot attachments: which entries keep which objects in which slots, the
// pivot transform of each pass, the class rules, the facing factor and the
// pulse.

#include "game/app_modes/app_mode_record.h"
#include "game/flow/game_state.h"
#include "game/effects/effect_calls.h"
#include "game/effects/linked_objects.h"
#include "game/object_pool/param_sets/param_set_lookup.h"
#include "game/views/view_table.h"
#include "game/scene/image_constants_model_update.h"
#include "game/scene/part_point_effects.h"
#include "game/scene/pivot_attachment_effects.h"
#include "tests/game/scene/model_feature_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace korvend::scene::test {
namespace {

using effects::EffectCall;
using effects::EffectCallKind;

constexpr int32_t kMode = 7;
constexpr int32_t kStage = 4;

class PivotAttachmentTest : public ModelFeatureFixture {
 protected:
  void SetUp() override {
    ModelFeatureFixture::SetUp();
    saved_views_ = *views::gViewTable;
    saved_app_mode_ = app_modes::gAppModeRecord->current_mode;
    saved_stage_ = flow::GetStageNumber();
    saved_class_ = SetPtr()->class_word;
    app_modes::gAppModeRecord->current_mode = kMode;
    flow::SetStageNumber(kStage);
    views::gViewTable->default_view = GuestPtrTo(&views::gViewTable->views[0]);
    StoreMatrix(views::gViewTable->views[0].view_matrix, kIdentity);
    SetCamera(0, 0, 0);
    Parts().pivot_attachments = Lists() + 0x100;
    Instance().parts = PartsPtr();
    Instance().pose[kPosePivot] = 90.0f;  // a quarter turn in angle units
    Instance().pulse = 0.5f;
    Instance().pulse_rate = 0.0f;
  }
  void TearDown() override {
    SetPtr()->class_word = saved_class_;
    app_modes::gAppModeRecord->current_mode = saved_app_mode_;
    flow::SetStageNumber(saved_stage_);
    *views::gViewTable = saved_views_;
    ModelFeatureFixture::TearDown();
  }

  GuestPtr<ModelInstanceParts> PartsPtr() const { return GuestPtr<ModelInstanceParts>(Lists()); }
  ModelInstanceParts& Parts() const { return *PartsPtr(); }
  PivotAttachmentEntry* Entries() const { return At<PivotAttachmentEntry>(Lists() + 0x100); }
  PartMount* Mounts() const { return At<PartMount>(Lists() + 0x40); }
  PivotAttachmentEntry& SetEntry(int k, int32_t side, int32_t variant, std::array<float, 3> position = {1, 0, 0}) {
    PivotAttachmentEntry& e = Entries()[k];
    e = {};
    e.side = side;
    e.variant = variant;
    StoreVec3(e.position, position[0], position[1], position[2]);
    return e;
  }
  // The class word of the set the mode and stage choose.
  static GuestPtr<globals::ParamSet> SetPtr() { return object_pool::LookupParamSetEntry(kMode, kStage); }
  static void SetClass(uint32_t cls) { SetPtr()->class_word = cls; }
  static void SetCamera(float x, float y, float z) { StoreVec3(views::gViewTable->views[0].position, x, y, z); }
  void Update() { UpdatePivotAttachmentEffects(InstancePtr(), PartsPtr(), OwnerPtr()); }

  views::ViewTable saved_views_{};
  be_i32 saved_app_mode_{};
  int32_t saved_stage_ = 0;
  uint32_t saved_class_ = 0;
};

TEST_F(PivotAttachmentTest, SkippedEntryKeepsItsPlaceAndTheEndMarkerStops) {
  SetClass(1);
  Instance().flags = kModelFeaturePivotsB;
  SetEntry(0, 0, 0).pulsed = kPivotPulsed;
  SetEntry(1, kPivotEntrySkipped, 0);
  SetEntry(2, 5, 2);
  SetEntry(3, kPivotListEnd, 0);
  SetEntry(4, 0, 0);  // after the end: never served
  Update();

  const auto created = CallsOf(EffectCallKind::kCreateEffectObject);
  ASSERT_EQ(created.size(), 4u);
  // Pass A by variant, then pass B from tables A and C at class 1.
  const uint32_t expected[] = {18, 20, (*kPivotEffectsA)[1], (*kPivotEffectsC)[1]};
  for (size_t i = 0; i < created.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(created[i].args[0], expected[i]);
    EXPECT_EQ(created[i].args[1], 0xFFFFFFFFu);
    EXPECT_EQ(created[i].source[5], 5u);  // not a primary owner, not creation kind 2
    EXPECT_EQ(created[i].source[1], 0u);
  }
  EXPECT_EQ(created[0].source[2], GuestPtrTo(&Instance().pulse).address());  // pass A: the pulse itself
  EXPECT_EQ(created[1].source[2], 0u);
  EXPECT_EQ(created[0].source[3], 0u);  // pass A places in eye space, without the owner's matrix
  EXPECT_NE(created[2].source[3], 0u);
  EXPECT_FLOAT_EQ(created[2].factor, 0.5f);  // one times the pulse

  EXPECT_EQ(Instance().pivot_first[0], created[0].result);
  EXPECT_EQ(Instance().pivot_first[1], 0u);
  EXPECT_EQ(Instance().pivot_first[2], created[1].result);
  EXPECT_EQ(Instance().pivot_second[0], created[2].result);
  EXPECT_EQ(Instance().pivot_second[1], 0u);
  EXPECT_EQ(Instance().pivot_second[2], created[3].result);
  EXPECT_EQ(Instance().pivot_first[4], 0u);
  EXPECT_EQ(Instance().model_space_class, 1);
}

TEST_F(PivotAttachmentTest, PassAPivotsBySideWordPassBByPlace) {
  SetClass(1);
  Instance().flags = kModelFeaturePivotsB;
  Parts().mounts = Lists() + 0x40;
  for (int k = 0; k < 4; ++k) {
    Mounts()[k].axes = kPartMountRotateZ;
    StoreVec3(Mounts()[k].offset, 0, 0, 10.0f * static_cast<float>(k + 1));
  }
  // Node 3 present without a turn, node 4 a half turn about Z.
  Instance().model = MakeModel(Lists() + 0x400, {Node(3, {0, 0, 0}, {0, 0, 0}), Node(4, {0, 0, 0}, {0, 0, 180})});
  SetEntry(0, 5, 0);  // neither side: pass A leaves it, pass B turns it by node 3 the negative way
  SetEntry(1, 0, 0);  // side 0: node 3 in pass A, node 4 in pass B (place 1)
  SetEntry(2, kPivotEntrySkipped, 0);
  SetEntry(3, 1, 0);  // side 1: node 4 turned the negative way in pass A; place 3 gets none in pass B
  SetEntry(4, kPivotListEnd, 0);
  Update();

  const auto created = CallsOf(EffectCallKind::kCreateEffectObject);
  ASSERT_EQ(created.size(), 6u);
  const std::array<float, 3> expected[] = {
      {1, 0, 0}, {0, 1, 20}, {0, 1, 40},    // pass A: k = 0, 1, 3
      {0, -1, 10}, {0, -1, 20}, {1, 0, 0},  // pass B
  };
  for (size_t i = 0; i < created.size(); ++i) {
    SCOPED_TRACE(i);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(created[i].position[c], expected[i][c], 1e-4f);
  }
}

TEST_F(PivotAttachmentTest, ViewObjectsGoWithTheFlagWhileModelObjectsStay) {
  SetClass(1);
  Instance().flags = kModelFeaturePivotsB;
  SetEntry(0, 0, 0);
  SetEntry(1, kPivotListEnd, 0);
  Update();
  const uint32_t view_object = Instance().pivot_first[0];
  const uint32_t model_object = Instance().pivot_second[0];
  ASSERT_NE(view_object, 0u);
  ASSERT_NE(model_object, 0u);

  Instance().flags = kModelFeaturePivotsA;
  effects::ClearEffectCalls();
  effects::ClearLinkedObjectCalls();
  Update();
  EXPECT_EQ(Instance().pivot_first[0], 0u);
  EXPECT_EQ(Instance().pivot_second[0], model_object);
  EXPECT_EQ(effects::GetLinkedObjectCalls(),
            (std::vector<effects::LinkedObjectCall>{{effects::LinkedObjectCall::Kind::kMarkUsed, view_object, 1, 0}}));
  EXPECT_TRUE(CallsOf(EffectCallKind::kCreateEffectObject).empty());
  EXPECT_EQ(CallsOf(EffectCallKind::kApplyObjectTransform).size(), 1u);
}

TEST_F(PivotAttachmentTest, ClassChangeRemakesModelObjectsWithTheNewClassEffects) {
  SetClass(0);
  SetEntry(0, 0, 0);
  SetEntry(1, 0, 4);
  SetEntry(2, kPivotListEnd, 0);
  Update();
  const uint32_t first[2] = {Instance().pivot_second[0], Instance().pivot_second[1]};
  EXPECT_EQ(Instance().pivot_first[0], 0u);  // class 0: no view objects even with the flag
  Update();  // same class: refreshed in place
  EXPECT_EQ(Instance().pivot_second[0], first[0]);
  EXPECT_EQ(CallsOf(EffectCallKind::kApplyObjectTransform).size(), 2u);

  SetClass(3);
  effects::ClearEffectCalls();
  effects::ClearLinkedObjectCalls();
  Update();
  const auto created = CallsOf(EffectCallKind::kCreateEffectObject);
  ASSERT_EQ(created.size(), 2u);
  EXPECT_EQ(created[0].args[0], (*kPivotEffectsA)[3]);
  EXPECT_EQ(created[1].args[0], (*kPivotEffectsB)[3]);
  const auto released = effects::GetLinkedObjectCalls();
  ASSERT_EQ(released.size(), 4u);  // the two view slots, then each old model object
  EXPECT_EQ(released[2], (effects::LinkedObjectCall{effects::LinkedObjectCall::Kind::kMarkUsed, first[0], 1, 0}));
  EXPECT_EQ(released[3], (effects::LinkedObjectCall{effects::LinkedObjectCall::Kind::kMarkUsed, first[1], 1, 0}));
  EXPECT_EQ(Instance().model_space_class, 3);
}

struct FacingCase {
  const char* name;
  std::array<float, 3> direction;
  float owner_z;  // the owner's translation along Z
  float expected;
};

TEST_F(PivotAttachmentTest, FacingFactorIsLargestTowardTheCameraAndAtMostOne) {
  SetCamera(0, 0, 100);
  const float cos_eighth = 0.125f;  // times the facing scale 4 gives one half
  const FacingCase cases[] = {
      {"toward the camera", {0, 0, 1}, 0, 1.0f},
      {"away from it", {0, 0, -1}, 0, 0.0f},
      {"sideways", {1, 0, 0}, 0, 0.0f},
      {"slightly toward", {std::sqrt(1.0f - cos_eighth * cos_eighth), 0, cos_eighth}, 0, 0.5f},
      {"owner past the camera", {0, 0, 1}, 200, 0.0f},
      {"zero-length direction", {0, 0, 0}, 0, 1.0f},
      {"point at the camera", {0, 0, -1}, 100, 1.0f},
  };
  for (const FacingCase& c : cases) {
    SCOPED_TRACE(c.name);
    effects::ClearEffectCalls();
    Owner().matrix[11] = c.owner_z;
    PivotAttachmentEntry& e = SetEntry(0, 0, 0, {0, 0, 0});
    e.facing = 1;
    StoreVec3(e.direction, c.direction[0], c.direction[1], c.direction[2]);
    SetEntry(1, kPivotListEnd, 0);
    Update();
    const auto calls = effects::GetEffectCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0].factor, c.expected, 1e-5f);
    EXPECT_LE(calls[0].factor, 1.0f);
  }
}

TEST_F(PivotAttachmentTest, PulseBouncesBetweenZeroAndOne) {
  SetEntry(0, kPivotListEnd, 0);
  Instance().pulse = 0.9f;
  Instance().pulse_rate = 0.3f;
  bool reached_one = false;
  bool reached_zero = false;
  for (int i = 0; i < 12; ++i) {
    Update();
    const float pulse = Instance().pulse;
    ASSERT_GE(pulse, 0.0f);
    ASSERT_LE(pulse, 1.0f);
    reached_one = reached_one || pulse == 1.0f;
    reached_zero = reached_zero || pulse == 0.0f;
  }
  EXPECT_TRUE(reached_one);
  EXPECT_TRUE(reached_zero);
  EXPECT_NEAR(std::fabs(float{Instance().pulse_rate}), 0.3f, 1e-6f);  // the bounce keeps the speed
}

}  // namespace
}  // namespace korvend::scene::test
