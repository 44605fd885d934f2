// The layer effects on the effect manager's pool: the 39 objects and their
// placement, the countdown shared across the field objects' pre-steps, the
// variant by the parameter set, the release and the second creation, the
// per-frame placement, and the timed effect's frames.

#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/stage/scene_layer/scene_layer_task.h"
#include "game/scene/layer_effects.h"

#include "game/flow/game_state.h"
#include "game/effects/effect_calls.h"
#include "game/effects/model_effect_records.h"
#include "game/effects/linked_objects.h"
#include "game/object_pool/param_sets/param_set_lookup.h"
#include "game/scene/image_constants_scene_layer.h"
#include "tests/game/scene/scene_layer_fixture.h"
#include "tests/support/log_recorder.h"

#include <limits>
#include <set>

namespace korvend::scene::test {
namespace {

using effects::EffectCall;
using effects::EffectCallKind;

class LayerEffectsTest : public SceneLayerFixture {
 protected:
  void SetUp() override {
    SceneLayerFixture::SetUp();
    effect_pool_.Reset();
    std::memset(static_cast<void*>(gLayerEffectBlock.get()), 0, sizeof(LayerEffectBlock));
    effects::ClearEffectCalls();
    saved_class_ = ScenePoolSet()->class_word;
    ScenePoolSet()->class_word = 0;  // the first variant unless a test asks for the second
    flow::ConstructGameStateGlobal();
  }
  void TearDown() override {
    *kPlacedObjectPeriod = kPlacedObjectPeriod.value();
    *kLayerTimedEffect = kLayerTimedEffect.value();
    std::memset(static_cast<void*>(gLayerEffectBlock.get()), 0, sizeof(LayerEffectBlock));
    effects::ClearEffectCalls();
    ScenePoolSet()->class_word = saved_class_;
    SceneLayerFixture::TearDown();
  }
  static LayerEffectBlock& Block() { return *gLayerEffectBlock; }
  // The set that (7, the pool's scene key 0) chooses.
  static GuestPtr<globals::ParamSet> ScenePoolSet() { return object_pool::LookupParamSetEntry(7, 0); }
  uint32_t saved_class_ = 0;
  static const effects::PlacedEffectObject& Object(uint32_t address) {
    return *GuestRecord<effects::PlacedEffectObject>(address);
  }
  int LinkedObjects() const {
    return static_cast<int>(effect_pool_.LiveCount());
  }
  static std::vector<EffectCall> CallsOf(EffectCallKind kind) {
    std::vector<EffectCall> calls;
    for (const EffectCall& call : effects::GetEffectCalls()) {
      if (call.kind == kind) calls.push_back(call);
    }
    return calls;
  }
  static bool SameVec3(const be_f32* a, const be_f32* b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }
  effects::EffectCallWatch call_watch_;  // the checks read the effect call log
};

TEST_F(LayerEffectsTest, CreationHoldsThirtyNineObjectsPlacedOnTheLayerTransform) {
  CreateLayerEffects();
  const LayerEffectLayout& layout = *kLayerEffectLayout;
  std::set<uint32_t> objects{Block().handled};
  for (int i = 0; i < kLayerFieldObjectCount; ++i) {
    const effects::PlacedEffectObject& o = Object(Block().field[i]);
    EXPECT_TRUE(SameVec3(o.position, layout.field_positions[i])) << "field " << i;
    EXPECT_TRUE(SameVec3(o.direction, Block().field_second)) << "field " << i;
    // T = identity x T(placement) x rotations: its translation column is the
    // placement.
    EXPECT_EQ(float{o.matrix[3]}, float{layout.placement[0]});
    EXPECT_EQ(float{o.matrix[7]}, float{layout.placement[1]});
    EXPECT_EQ(float{o.matrix[11]}, float{layout.placement[2]});
    objects.insert(Block().field[i]);
  }
  for (int j = 0; j < kLayerRingObjectCount; ++j) {
    const effects::PlacedEffectObject& o = Object(Block().ring[j]);
    EXPECT_TRUE(SameVec3(o.position, layout.rings[j].position)) << "ring " << j;
    EXPECT_TRUE(SameVec3(o.direction, layout.rings[j].second)) << "ring " << j;
    objects.insert(Block().ring[j]);
  }
  objects.erase(0u);
  EXPECT_EQ(objects.size(), 39u);
  EXPECT_EQ(LinkedObjects(), 39);

  // Every object was stepped once for each pre-step; the last ring object
  // took a transform after every step.
  objects.erase(Block().handled);
  for (uint32_t object : objects) EXPECT_EQ(uint32_t{Object(object).age}, uint32_t{kLayerEffectPreSteps}) << object;
  const std::vector<EffectCall> tail = effects::GetEffectCalls();
  ASSERT_EQ(tail.size(), 256u);
  for (size_t k = tail.size() - kLayerEffectPreSteps; k < tail.size(); ++k) {
    EXPECT_EQ(tail[k].kind, EffectCallKind::kApplyObjectTransform) << k;
    EXPECT_EQ(tail[k].args[0], Block().ring[4]) << k;
  }
}

// 33 x 240 = 7,920 field pre-steps share one countdown: with reload p the
// transform runs on every (p + 1)-th step counted across objects, so what is
// left at the end tells a shared countdown (7,920 mod (p + 1) steps since the
// last transform) from one restarted for each object (240 mod (p + 1)).
TEST_F(LayerEffectsTest, TheCountdownCarriesOverFromOneFieldObjectToTheNext) {
  struct Case {
    int32_t reload;
    int32_t left;
  };
  for (const Case c : {Case{0, 0}, Case{5, 5}, Case{6, 3}, Case{240, 32}}) {
    *kPlacedObjectPeriod = c.reload;
    std::memset(static_cast<void*>(gLayerEffectBlock.get()), 0, sizeof(LayerEffectBlock));
    CreateLayerEffects();
    EXPECT_EQ(int32_t{Block().countdown}, c.left) << "reload " << c.reload;
    ReleaseLayerEffects();
  }
}

TEST_F(LayerEffectsTest, TheParameterSetsClassTwoSelectsTheSecondVariant) {
  struct Case {
    uint32_t word;
    LayerEffectKinds kinds;
  };
  // Layer 0 of kind 0 gives the pool's key 0.
  Pool().layers[0].layoutKind = 0;
  for (const Case c : {Case{0, {53, 55, 0x2110000}}, Case{1, {53, 55, 0x2110000}}, Case{2, {54, 56, 0x22C0000}},
                       Case{3, {53, 55, 0x2110000}}, Case{6, {54, 56, 0x22C0000}}}) {
    ScenePoolSet()->class_word = c.word;
    const LayerEffectKinds kinds = SelectLayerEffectKinds();
    EXPECT_EQ(kinds.field_id, c.kinds.field_id) << c.word;
    EXPECT_EQ(kinds.ring_id, c.kinds.ring_id) << c.word;
    EXPECT_EQ(kinds.handled_kind, c.kinds.handled_kind) << c.word;
  }
  // The class is the one of the set task 11's parameter key chooses: key 0
  // has a set of class 2, key 5 none (the default set, class 0).
  ScenePoolSet()->class_word = 2;
  EXPECT_EQ(SelectLayerEffectKinds().field_id, 54u);
  Pool().layers[0].layoutKind = 5;
  EXPECT_EQ(SelectLayerEffectKinds().field_id, 53u);
}

TEST_F(LayerEffectsTest, ReleaseLetsEveryObjectGoAndASecondReleaseChangesNothing) {
  CreateLayerEffects();
  ReleaseLayerEffects();
  EXPECT_EQ(LinkedObjects(), 0);
  EXPECT_EQ(Block().handled, 0u);
  for (const be_u32& handle : Block().field) EXPECT_EQ(handle, 0u);
  for (const be_u32& handle : Block().ring) EXPECT_EQ(handle, 0u);
  ReleaseLayerEffects();
  EXPECT_EQ(LinkedObjects(), 0);
}

TEST_F(LayerEffectsTest, ASecondCreationReleasesWhatTheFirstLeftAndLogs) {
  CreateLayerEffects();
  const uint32_t first_field = Block().field[0];
  korvend::test::LogRecorder log;
  CreateLayerEffects();
  EXPECT_EQ(LinkedObjects(), 39);
  EXPECT_NE(Block().field[0], first_field);
  EXPECT_EQ(log.Texts("scene", spdlog::level::warn).size(), 1u);
}

TEST_F(LayerEffectsTest, RefusedObjectsLeaveEmptyHandles) {
  {
    const effects::test::HeldEffectPool full(36);  // the last three ring objects find the pool full
    CreateLayerEffects();
  }
  EXPECT_NE(Block().ring[1], 0u);
  EXPECT_EQ(Block().ring[2], 0u);
  EXPECT_EQ(Block().ring[4], 0u);
  EXPECT_EQ(LinkedObjects(), 36);
  ReleaseLayerEffects();
  EXPECT_EQ(LinkedObjects(), 0);
}

// The countdown starts at 0: with period p the field objects are placed on
// frames 1, p + 2, 2p + 3; the ring objects every frame.
TEST_F(LayerEffectsTest, PlacementFollowsTheCountdownPeriod) {
  constexpr int32_t kPeriod = 2;
  *kPlacedObjectPeriod = kPeriod;
  std::vector<int> placed_frames;
  for (int frame = 1; frame <= 8; ++frame) {
    effects::ClearEffectCalls();
    UpdatePlacedObjects();
    const size_t applied = CallsOf(EffectCallKind::kApplyObjectTransform).size();
    ASSERT_TRUE(applied == 5u || applied == 38u) << frame;
    if (applied == 38u) placed_frames.push_back(frame);
  }
  EXPECT_EQ(placed_frames, (std::vector<int>{1, kPeriod + 2, 2 * kPeriod + 3}));

  GuestStackScratch point(12);
  flow::GetGamePointA(GuestPtr<be_f32>(point.address()));
  EXPECT_EQ(float{point.as<be_f32>()[0]}, float{*kPlacedGamePointX});
  EXPECT_EQ(float{point.as<be_f32>()[1]}, 0.0f);
}

TEST_F(LayerEffectsTest, UpdateHandlersPlaceTheEffectsAndHideFigures19And24) {
  GuestStackScratch figures(12);
  be_u32* figure = figures.as<be_u32>();
  for (int n = 0; n < 3; ++n) figure[n] = 0xFFFFFFFFu;
  for (int k : {19, 24, 25}) Entry(k).kind = stage::kElementFigure;
  Item(19).object = figures.address();
  Item(24).object = figures.address() + 4u;
  Item(25).object = figures.address() + 8u;
  UpdateLayerObjectAndEffects(work_);  // no buffer: the effects and the figures only
  EXPECT_EQ(figure[0], ~stage::kSceneFigureShown);
  EXPECT_EQ(figure[1], ~stage::kSceneFigureShown);
  EXPECT_EQ(figure[2], 0xFFFFFFFFu);
  EXPECT_EQ(CallsOf(EffectCallKind::kApplyObjectTransform).size(), 38u);
}

class LayerTimedEffectTest : public LayerEffectsTest {
 protected:
  void SetUp() override {
    LayerEffectsTest::SetUp();
    ASSERT_NE(stage::AttachSceneLayerBuffer(work_, 4), 0u);
  }
  // The fixture's tear-down takes the buffer for a scene-object handle.
  void TearDown() override {
    effects::DetachLinkedObject(work_->buffer);
    LayerEffectsTest::TearDown();
  }
  be_u32& Slot() const { return *GuestRecord<be_u32>(work_->buffer); }
  void Step(int32_t frame) {
    SetFrame(static_cast<float>(frame));
    UpdateLayerTimedEffect(work_);
  }
  static const TimedEffectRecord& Record() { return *kLayerTimedEffect; }
};

TEST_F(LayerTimedEffectTest, TheObjectLivesFromTheExactStartFrameToTheReleaseFrame) {
  const TimedEffectRecord& r = Record();
  Step(r.start - 1);
  EXPECT_EQ(Slot(), 0u);
  Step(r.start);
  const uint32_t object = Slot();
  ASSERT_NE(object, 0u);
  const std::vector<EffectCall> created = CallsOf(EffectCallKind::kCreateHandledEffectObject);
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].args[0], uint32_t{r.kind});
  EXPECT_EQ(created[0].block[0], 32u);
  // identity x T x R x scale: the translation column is the position and the
  // scale stretches the rotated columns.
  EXPECT_EQ(created[0].matrix[3], float{r.position[0]});
  EXPECT_EQ(created[0].matrix[7], float{r.position[1]});
  EXPECT_EQ(created[0].matrix[11], float{r.position[2]});
  EXPECT_FLOAT_EQ(created[0].matrix[5], float{r.scale[1]});

  Step(r.start);  // a second start frame with the object held creates nothing
  EXPECT_EQ(Slot(), object);
  const auto& handled = *GuestRecord<effects::HandledModelEffect>(object);
  EXPECT_EQ(uint32_t{handled.options}, 32u);
  Step(r.signal);
  EXPECT_EQ(uint32_t{handled.options}, 0u) << "the signal's word";
  Step(r.release - 1);
  EXPECT_EQ(Slot(), object);
  Step(r.release);
  EXPECT_EQ(Slot(), 0u);
  Step(r.release + 1);  // past the release frame: nothing is made again
  EXPECT_EQ(Slot(), 0u);
  EXPECT_EQ(CallsOf(EffectCallKind::kCreateHandledEffectObject).size(), 1u);
}

TEST_F(LayerTimedEffectTest, ATimeSteppingOverTheStartCreatesNothingAndGoingBackReleases) {
  const TimedEffectRecord& r = Record();
  Step(r.start - 1);
  Step(r.start + 1);
  EXPECT_EQ(Slot(), 0u);
  Step(r.start);
  ASSERT_NE(Slot(), 0u);
  Step(r.start - 5);
  EXPECT_EQ(Slot(), 0u);
  EXPECT_EQ(LinkedObjects(), 0);
}

TEST_F(LayerTimedEffectTest, StartEqualToSignalCreatesAndSignalsInOneCall) {
  kLayerTimedEffect->signal = int32_t{kLayerTimedEffect->start};
  Step(Record().start);
  ASSERT_NE(Slot(), 0u);
  ASSERT_EQ(CallsOf(EffectCallKind::kCreateHandledEffectObject).size(), 1u);
  EXPECT_EQ(CallsOf(EffectCallKind::kCreateHandledEffectObject)[0].block[0], 32u);
  EXPECT_EQ(uint32_t{GuestRecord<effects::HandledModelEffect>(Slot())->options}, 0u) << "signalled at once";
}

TEST_F(LayerTimedEffectTest, ANanTimeIsBeforeEveryStart) {
  Step(Record().start);
  ASSERT_NE(Slot(), 0u);
  SetFrame(std::numeric_limits<float>::quiet_NaN());
  UpdateLayerTimedEffect(work_);
  EXPECT_EQ(Slot(), 0u);
}

}  // namespace
}  // namespace korvend::scene::test
