// The scene layer's effect schedule and view-follow effect on the stand-in
// layer: objects made only on their exact start frame, updated on their
// update frame, detached before the start and at the stop, the link motion of
// a record with its own rate, game point A, and the follow effect's life.

#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/stage/scene_layer/scene_layer_task.h"
#include "game/scene/layer_effect_schedule.h"

#include "game/flow/game_state.h"
#include "game/flow/image_constants_brightness.h"
#include "game/effects/effect_calls.h"
#include "game/effects/linked_objects.h"
#include "game/effects/model_effect_records.h"
#include "game/views/view_table.h"
#include "game/scene/image_constants_scene_layer.h"
#include "tests/game/scene/scene_layer_fixture.h"

#include <cmath>

namespace korvend::scene::test {
namespace {

using effects::EffectCall;
using effects::EffectCallKind;

// Drives the two update functions frame by frame and checks what they leave in the work buffer,
// the effect call log and the objects themselves. The buffer is an array of four-byte slots, each
// holding an object's address or zero when empty. The schedule uses slot k for record k, and the
// follow effect uses slot 0. Step sets the frame and runs one schedule update, so frames between
// two steps are not seen by the schedule. Tests that leave the buffer unattached check what still
// happens without slots.
class LayerEffectScheduleTest : public SceneLayerFixture {
 protected:
  void SetUp() override {
    SceneLayerFixture::SetUp();
    effect_pool_.Reset();
    effects::ClearEffectCalls();
    flow::ConstructGameStateGlobal();
  }
  void TearDown() override {
    effects::ClearEffectCalls();
    SceneLayerFixture::TearDown();
  }
  static std::vector<EffectCall> CallsOf(EffectCallKind kind) {
    std::vector<EffectCall> calls;
    for (const EffectCall& call : effects::GetEffectCalls()) {
      if (call.kind == kind) calls.push_back(call);
    }
    return calls;
  }
  be_u32& Slot(int k) const { return GuestRecord<be_u32>(work_->buffer)[k]; }
  void Step(float frame) {
    SetFrame(frame);
    UpdateTimedEffectSchedule(work_);
  }
  static const EffectScheduleRecord& Record(int k) { return (*EffectSchedule)[k]; }
  // Reads the live bit through the object's own address, so it still answers after the slot is
  // cleared. A test must therefore keep the address before the step that detaches the object.
  static bool Linked(uint32_t object) {
    return (*GuestRecord<be_u32>(object) & effects::kEffectLive) != 0u;
  }
  effects::EffectCallWatch call_watch_;  // the checks read the effect call log
};

TEST_F(LayerEffectScheduleTest, AnObjectLivesFromItsExactStartFrameToItsStop) {
  // 52 bytes give room for 13 slots of four bytes.
  ASSERT_NE(stage::AttachSceneLayerBuffer(work_, 52), 0u);
  const EffectScheduleRecord& r = Record(0);
  // The check on speed further down only holds for a record whose rate is 1, so the test stops
  // here if the schedule's data says otherwise.
  ASSERT_EQ(float{r.rate}, 1.0f);

  Step(static_cast<float>(r.start - 1));
  EXPECT_EQ(Slot(0), 0u);
  Step(static_cast<float>(r.start + 1));
  EXPECT_EQ(Slot(0), 0u) << "made only on the exact start frame";
  // The half frame shows that the fraction is dropped before the comparison: start + 0.5 still
  // counts as the start frame, while start + 1 did not.
  Step(static_cast<float>(r.start) + 0.5f);
  ASSERT_NE(Slot(0), 0u);
  const uint32_t object = Slot(0);
  const auto made = CallsOf(EffectCallKind::kCreateHandledEffectObject);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].args[0], uint32_t{r.kind});
  EXPECT_EQ(made[0].block[0], kScheduleCreateWord);
  EXPECT_EQ(made[0].matrix[3], float{r.position[0]});
  EXPECT_EQ(made[0].matrix[7], float{r.position[1]});
  EXPECT_EQ(made[0].matrix[11], float{r.position[2]});
  const auto& handled = *GuestRecord<effects::HandledModelEffect>(object);
  EXPECT_EQ(float{handled.speed}, 1.0f) << "a unit rate starts no motion";
  // Must be non-zero here, or the zero expected on the update frame would prove nothing.
  EXPECT_NE(float{handled.alpha}, 0.0f);

  // Time goes back to the start frame with the slot in use; the same address must remain, as a
  // second object would replace the handle to the first.
  Step(static_cast<float>(r.start));
  EXPECT_EQ(Slot(0), object) << "a full slot is kept";
  Step(static_cast<float>(r.update));
  EXPECT_EQ(float{handled.alpha}, 0.0f) << "the update frame's parameter";

  Step(static_cast<float>(r.stop));
  EXPECT_EQ(Slot(0), 0u);
  EXPECT_FALSE(Linked(object));
  Step(static_cast<float>(r.stop + 1));
  EXPECT_EQ(Slot(0), 0u) << "past the stop nothing is made again";
}

TEST_F(LayerEffectScheduleTest, ATimeJumpBeforeTheStartDetachesTheObject) {
  ASSERT_NE(stage::AttachSceneLayerBuffer(work_, 52), 0u);
  Step(static_cast<float>(Record(0).start));
  const uint32_t object = Slot(0);
  ASSERT_NE(object, 0u);
  // Going back before the start must both empty the slot and unlink the object, so both are
  // checked.
  Step(static_cast<float>(Record(0).start - 30));
  EXPECT_EQ(Slot(0), 0u);
  EXPECT_FALSE(Linked(object));
}

TEST_F(LayerEffectScheduleTest, ARecordWithItsOwnRateStartsItsMotion) {
  ASSERT_NE(stage::AttachSceneLayerBuffer(work_, 52), 0u);
  // Picks the first record whose rate is not 1, so the test follows the schedule's data instead of
  // a fixed index. The count of one creation below also relies on no other record starting on that
  // frame.
  int k = 0;
  while (k < static_cast<int>(kEffectScheduleCount) && float{Record(k).rate} == 1.0f) ++k;
  ASSERT_LT(k, static_cast<int>(kEffectScheduleCount)) << "the schedule needs a record with another rate";
  Step(static_cast<float>(Record(k).start));
  ASSERT_NE(Slot(k), 0u);
  const auto& moved = *GuestRecord<effects::HandledModelEffect>(Slot(k));
  EXPECT_EQ(float{moved.speed}, float{Record(k).rate});
  const auto made = CallsOf(EffectCallKind::kCreateHandledEffectObject);
  ASSERT_EQ(made.size(), 1u);
  // The motion changes the speed but must leave the matrix exactly as it was at creation.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(float{moved.matrix[i]}, made[0].matrix[i]) << "no matrix given: " << i;
}

// Turning (x, 0, 0) about Y by the angle gives (x cos, 0, -x sin); a quarter turn, for instance,
// would give (0, 0, -x). The height is not part of the turn and comes from its own constant. The
// point must be set even though no buffer is attached.
TEST_F(LayerEffectScheduleTest, GamePointATurnsTheImagePointAboutY) {
  Step(0.0f);  // no buffer: only the point
  EXPECT_TRUE(effects::GetEffectCalls().empty());
  GuestStackScratch out(16);
  flow::GetGamePointA(GuestPtr<be_f32>(out.address()));
  const be_f32* point = out.as<be_f32>();
  const float angle = *kScheduleGamePointAngle;
  const float x = *kScheduleGamePointX;
  EXPECT_NEAR(point[0], x * std::cos(angle), 1e-3f);
  EXPECT_NEAR(point[1], float{*flow::kAdaptThreshold}, 1e-6f);
  EXPECT_NEAR(point[2], -x * std::sin(angle), 1e-3f);
}

TEST_F(LayerEffectScheduleTest, FollowEffectIsMadeOnceAtTheViewAndDetachedOnExit) {
  UpdateViewFollowEffect(work_);  // no buffer: nothing
  EXPECT_TRUE(effects::GetEffectCalls().empty());

  views::ViewRecord& view = views::gViewTable->views[0];
  view.position[0] = 1.0f;
  view.position[1] = 2.0f;
  view.position[2] = 3.0f;
  views::gViewTable->default_view = GuestPtrTo(&view);
  ASSERT_NE(stage::AttachSceneLayerBuffer(work_, 4), 0u);
  UpdateViewFollowEffect(work_);
  ASSERT_NE(Slot(0), 0u);
  // The reference is taken after the first update and read after the second, so the new position
  // shows up only if the same object is moved in place.
  const auto& follow = *GuestRecord<effects::HandledPointModelEffect>(Slot(0));
  // Only x and z change, so y must stay at 2 in the final check.
  view.position[0] = 4.0f;
  view.position[2] = 6.0f;
  UpdateViewFollowEffect(work_);
  views::gViewTable->default_view = GuestPtr<views::ViewRecord>();

  const auto made = CallsOf(EffectCallKind::kCreateHandledEffectObjectC);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].args[0], kViewFollowEffectKind);
  EXPECT_EQ(made[0].block[0], kViewFollowEffectWord) << "the option word, by address";
  // The log keeps the view's position at the time of creation, while the object itself has since
  // moved on to (4, 2, 6).
  EXPECT_EQ(made[0].position, (std::array<float, 3>{1.0f, 2.0f, 3.0f}));
  // Kept because the exit clears the slot, and the live bit is read through this address
  // afterwards.
  const uint32_t object = Slot(0);
  ASSERT_EQ(object, made[0].result);

  EXPECT_EQ(float{follow.position[0]}, 4.0f) << "the later frames follow the view";
  EXPECT_EQ(float{follow.position[1]}, 2.0f);
  EXPECT_EQ(float{follow.position[2]}, 6.0f);
  EXPECT_EQ(float{follow.alpha}, float{(*kViewFollowScale)[0]}) << "the first word of the scale";
  EXPECT_EQ(float{follow.speed}, float{*kViewFollowFactor});

  object_pool::PushPoolLayout(23);
  ExitViewFollowEffect(work_);
  EXPECT_EQ(Slot(0), 0u);
  EXPECT_FALSE(Linked(object));
  EXPECT_FALSE(Task11ObjectSet());
}

}  // namespace
}  // namespace korvend::scene::test
