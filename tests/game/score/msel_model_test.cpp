// The selection scene's model, update by update: the wait of 68, the entry
// and the switch of eight each, the idle motion, the confirm and the
// instance rebuilt on a change of selection or variant.

#include "game/math/matrix_stack.h"
#include "game/scene/model_instance.h"
#include "game/scene/model_instance_life.h"
#include "game/score/image_constants_scene_tasks.h"
#include "game/score/msel_model.h"
#include "game/score/msel_work.h"
#include "tests/game/scene/model_instance_fixture.h"

#include <array>

namespace korvend::score {
namespace {

using Vec3 = std::array<float, 3>;

// Steps UpdateMselModel on a zeroed guest work block, raising the counter after each update. Tests
// set the phase and counter, or let the wait run out, then compare the position with an
// interpolation between the points of the shown type's table entry. The type table is global:
// SetUp saves it and swaps in model types the instance fixture can build, and TearDown restores
// it.
class MselModelTest : public scene::test::ModelInstanceFixture {
 protected:
  void SetUp() override {
    ModelInstanceFixture::SetUp();
    saved_types_ = *MselTypeTable;
    // The instance fixture's types with a default model only.
    (*MselTypeTable)[0].model_type = kPlainType;
    (*MselTypeTable)[1].model_type = 3;
    (*MselTypeTable)[2].model_type = 42;
    // The update takes a guest address, so the work comes from the guest heap instead of being a
    // plain member, and is cleared by hand.
    work_ = core::OperatorNew(sizeof(MselWork));
    std::memset(GuestRecord<uint8_t>(work_), 0, sizeof(MselWork));
    W().selection = 1;
  }
  void TearDown() override {
    // The instance goes first, because its address is held in the work block deleted next.
    if (W().model_instance != 0u) scene::DestroyModelInstance(GuestPtr<scene::ModelInstance>(W().model_instance));
    core::OperatorDelete(work_);
    *MselTypeTable = saved_types_;
    ModelInstanceFixture::TearDown();
  }
  MselWork& W() const { return *GuestRecord<MselWork>(work_); }
  // One update as the task runs it: the model, then the counter.
  void Step() const {
    UpdateMselModel(work_);
    // An update sees the counter before this increment. One that restarts it at 0 therefore leaves
    // 1 after the step.
    W().counter = W().counter + 1;
  }
  void Steps(int n) const {
    for (int i = 0; i < n; ++i) Step();
  }
  Vec3 Position() const { return {W().model_position[0], W().model_position[1], W().model_position[2]}; }
  static Vec3 Lerp(const be_f32* a, const be_f32* b, float t) {
    Vec3 v;
    // Positions are compared for exact equality, so the rounding matters. That is why the end
    // point too is computed here with t = 1 instead of being read from the table.
    for (int i = 0; i < 3; ++i) v[i] = (b[i].get() - a[i].get()) * t + a[i].get();
    return v;
  }
  scene::ModelInstance* Model() const { return GuestRecord<scene::ModelInstance>(W().model_instance); }

  std::array<MselTypeEntry, 3> saved_types_{};
  uint32_t work_ = 0;
};

TEST_F(MselModelTest, TheModelWaits68EntersOver8AndThenIdles) {
  // These updates see counters 0 to 67, so the wait is still on; the next one sees 68 and ends it.
  Steps(kMselWaitUpdates);
  EXPECT_EQ(W().model_phase, kMselModelWait);
  EXPECT_EQ(W().model_instance, 0u) << "nothing while waiting";
  Step();  // counter 68
  EXPECT_EQ(W().model_phase, kMselModelEnter);
  EXPECT_EQ(W().counter, 1);
  Step();  // counter 1: the selection is shown
  EXPECT_EQ(W().shown_type, 1);
  ASSERT_NE(W().model_instance, 0u);
  EXPECT_EQ(Model()->type, 3);
  EXPECT_EQ(W().flags & (kMselSelectionChanged | kMselVariantChanged), 0u);
  const MselTypeEntry& e = (*MselTypeTable)[1];
  EXPECT_EQ(Position(), Lerp(e.start, e.rest, 0.125f));
  EXPECT_FLOAT_EQ(W().model_angles[1], e.angles[1].get() * *kMselAngleUnit);
  EXPECT_EQ(W().model_matrix[3].get(), Position()[0]) << "the matrix stands at the position";
  // Counters 2 to 7 keep the model entering. Counter 8 gives 8 * 0.125 = 1, which is the rest
  // point, and changes the phase.
  Steps(6);
  EXPECT_EQ(W().model_phase, kMselModelEnter);
  Step();  // counter 8
  EXPECT_EQ(W().model_phase, kMselModelIdle);
  EXPECT_EQ(Position(), Lerp(e.start, e.rest, 1.0f));
  Step();
  const Vec3 rest = Lerp(e.start, e.rest, 1.0f);
  EXPECT_NE(Position(), rest) << "the idle motion moves it";
  // The idle offset is bounded by each channel's amplitude, on x and y only; z must stay exactly
  // at rest.
  EXPECT_NEAR(Position()[0], rest[0], (*MselIdleChannels)[0].amplitude.get());
  EXPECT_NEAR(Position()[1], rest[1], (*MselIdleChannels)[1].amplitude.get());
  EXPECT_EQ(Position()[2], rest[2]);
  EXPECT_GT(W().motion_phases[0].get(), 0.0f);
}

TEST_F(MselModelTest, ASelectionChangeSwitchesTheModelOutAndTheNewTypeIn) {
  // Starting in the enter phase at counter 1 skips the wait, and eight updates then bring the
  // model to idle.
  W().model_phase = kMselModelEnter;
  W().counter = 1;
  Steps(kMselMoveUpdates);
  ASSERT_EQ(W().model_phase, kMselModelIdle);
  const uint32_t first = W().model_instance;
  // The main figure turns: the counter restarts at 1 and the model leaves.
  W().selection = 2;
  W().model_phase = kMselModelSwitchOut;
  W().counter = 1;
  Step();
  const MselTypeEntry& old = (*MselTypeTable)[1];
  EXPECT_EQ(Position(), Lerp(old.rest, old.away, 0.125f));
  // Seven more updates finish the way out. The last one restarts the counter for the entry but
  // does not yet touch the instance.
  Steps(kMselMoveUpdates - 1);
  EXPECT_EQ(W().model_phase, kMselModelEnter);
  EXPECT_EQ(W().counter, 1);
  EXPECT_EQ(W().model_instance, first) << "the old model until the new type enters";
  Step();
  EXPECT_EQ(W().shown_type, 2);
  EXPECT_EQ(Model()->type, 42);
  const MselTypeEntry& e = (*MselTypeTable)[2];
  EXPECT_EQ(Position(), Lerp(e.start, e.rest, 0.125f));
  Steps(kMselMoveUpdates - 1);
  EXPECT_EQ(W().model_phase, kMselModelIdle);
}

TEST_F(MselModelTest, AVariantChangeRebuildsTheModelAndTheConfirmMovesItForward) {
  W().model_phase = kMselModelIdle;
  // With the shown type already equal to the selection, the variant flag alone has to cause the
  // build.
  W().shown_type = 1;
  W().variant = 3;
  W().flags = kMselVariantChanged;
  Step();
  ASSERT_NE(W().model_instance, 0u);
  EXPECT_EQ(Model()->variant, 3);
  EXPECT_EQ(W().flags & kMselVariantChanged, 0u);
  W().model_phase = kMselModelConfirmed;
  W().counter = 1;
  Steps(20);
  EXPECT_EQ(W().model_phase, kMselModelConfirmed) << "it stays";
  const MselTypeEntry& e = (*MselTypeTable)[1];
  // The twentieth update sees counter 20, so the factor is 2.5: the motion is not clamped at the
  // confirm point but runs on past it.
  EXPECT_EQ(Position(), Lerp(e.rest, e.confirm, 20 * 0.125f));
}

}  // namespace
}  // namespace korvend::score
