// The scene layer's skip test (first update, button, the confirmation flow
// through a test-made roster and game state), the mode time windows, the
// event codes and the camera item's keys.

#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/stage/scene_layer/scene_layer_task.h"
#include "game/scene/layer_skip_keys.h"

#include "game/flow/game_state.h"
#include "game/math/matrix_stack.h"
#include "game/roster/roster.h"
#include "game/roster/roster_record.h"
#include "game/scene/image_constants_scene_layer.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/key_curve.h"
#include "game/tasks/pad_input.h"
#include "tests/game/scene/scene_layer_fixture.h"
#include "tests/support/final_roster.h"

#include <cmath>
#include <limits>

namespace korvend::scene::test {
namespace {

// Prepares the inputs of CheckSceneLayerSkip: the layer's flags and time, pad 0, the game mask
// word, the mode's option word and, where a test opens it, the roster. SetUp starts with the
// button up, no options and a clear mask, so a test sets only what it is about.
class LayerSkipTest : public SceneLayerFixture {
 protected:
  static constexpr int32_t kChoice = 3;

  void SetUp() override {
    SceneLayerFixture::SetUp();
    flow::ConstructGameStateGlobal();
    flow::gGameState->mask_word = 0u;
    // The whole timer is saved before its factors change, and TearDown writes it back so that
    // later tests see the old values.
    saved_timer_ = *tasks::gFrameTimer;
    tasks::gFrameTimer->step_factor = 1.0f;  // one frame step: layer times below 1 are the first update
    tasks::gFrameTimer->rate_factor = 1.0f;
    tasks::PadStateSlot(0)->pressed = 0u;
    // Four bytes are enough for the descriptor here, as the tests use only the big-endian 16-bit
    // option word at offset 2. The layer refers to it by guest address until TearDown frees it.
    descriptor_ = core::OperatorNew(4);
    *GuestRecord<be_u32>(descriptor_) = 0u;
    work_->requested_entry = descriptor_;
    work_->choice_number = kChoice;
  }
  void TearDown() override {
    tasks::PadStateSlot(0)->pressed = 0u;
    *tasks::gFrameTimer = saved_timer_;
    core::OperatorDelete(descriptor_);
    SceneLayerFixture::TearDown();
  }
  void SetOptions(uint16_t options) { *GuestRecord<be_u16>(descriptor_ + 2u) = options; }
  // Bit 0 of pad 0's pressed word is the skip button. SetUp and TearDown both clear the word, so a
  // press does not reach another test.
  void PressSkip() { tasks::PadStateSlot(0)->pressed = 0x1u; }
  // A roster whose flag gate is open and whose gate B (with the game state)
  // is open too: two entries in the final phase, both flags on the other.
  roster::RosterRecord& MakeOpenRoster() {
    roster::RosterRecord* created = korvend::test::StartFinalRoster();
    EXPECT_TRUE(created);
    roster::RosterRecord& r = *created;
    r.flags = 0x8;
    r.entries[1].flags = 0x9;
    flow::GameState& state = *flow::gGameState;
    state.flags = flow::kGameFlagActive | flow::kGameFlagRosterPlay;
    state.present_count = 2;
    // The two gates report in opposite ways: 1 means open for RosterFlagGate, 0 means open for
    // CheckRosterGateB. Checking them here makes a roster that did not open fail at its source,
    // not first in a skip result.
    EXPECT_EQ(roster::RosterFlagGate(), 1u);
    EXPECT_EQ(flow::CheckRosterGateB(), 0u);
    return r;
  }

  uint32_t descriptor_ = 0;
  tasks::FrameTimer saved_timer_{};
};

// The first update of a mode is the layer time below one frame step.
TEST_F(LayerSkipTest, TheButtonSkipsOutsideTheFirstUpdateOnly) {
  struct Case {
    const char* label;
    uint32_t flags;
    float time;
    bool pressed;
    uint32_t mask;
    uint32_t skip;
    bool first_update;
  };
  // Both bits are needed for a skip: the row with kLayerActive alone gets 0 even with the button
  // down.
  const uint32_t allowed = stage::kLayerActive | stage::kLayerAnimateObject;
  for (const Case& c : {
           Case{"running", allowed, 100.0f, true, 0, 1, false},
           Case{"not pressed", allowed, 100.0f, false, 0, 0, false},
           Case{"first update", allowed, 0.0f, true, 0, 0, true},
           Case{"first update suppressed", allowed | stage::kLayerChained, 0.0f, true, 0, 1, false},
           Case{"skip not allowed", stage::kLayerActive, 100.0f, true, 0, 0, false},
           Case{"button blocked", allowed | stage::kLayerOneUpdate, 100.0f, true, 0, 0, false},
           Case{"game mask word", allowed, 100.0f, true, 0x2, 0, false},
       }) {
    // The bit is set before each call to show which path ran. It remains only in the first update
    // and is cleared otherwise, even when the skip is refused. At time 0.0 it stays on, unless
    // kLayerChained suppresses the first update.
    work_->flags = c.flags | stage::kLayerObjectNotAnimated;
    // One frame step is 1.0, so time 0.0 counts as the first update and 100.0 does not.
    SetFrame(c.time);
    tasks::PadStateSlot(0)->pressed = c.pressed ? 1u : 0u;
    flow::gGameState->mask_word = c.mask;
    EXPECT_EQ(CheckSceneLayerSkip(work_), c.skip) << c.label;
    EXPECT_EQ((work_->flags & stage::kLayerObjectNotAnimated) != 0u, c.first_update) << c.label;
  }
}

TEST_F(LayerSkipTest, ANullDescriptorMeansNoOptions) {
  // Address 0 is taken as an option word without bits, so no confirmation is asked for and the
  // button alone skips.
  work_->requested_entry = 0u;
  work_->flags = stage::kLayerActive | stage::kLayerAnimateObject;
  SetFrame(100.0f);
  PressSkip();
  EXPECT_EQ(CheckSceneLayerSkip(work_), 1u);
}

// The first request marks the roster and enters the confirmed state; the
// skip follows once the counter gain has run out.
TEST_F(LayerSkipTest, TheConfirmationOptionSkipsOnlyAfterTheRosterCounterRunsOut) {
  SetOptions(kModeSkipNeedsConfirmation);
  roster::RosterRecord& r = MakeOpenRoster();
  work_->flags = stage::kLayerActive | stage::kLayerAnimateObject;
  SetFrame(100.0f);
  // Without the button there is no request; the option by itself starts nothing.
  EXPECT_EQ(CheckSceneLayerSkip(work_), 0u);
  PressSkip();
  EXPECT_EQ(CheckSceneLayerSkip(work_), 0u);
  EXPECT_EQ(work_->confirm_state, 1);
  EXPECT_EQ(r.extra_flags & 0x8000u, 0x8000u);
  // Needed for the next check to mean something, because the skip is held back only while the gain
  // is above 0.
  ASSERT_GT(roster::RosterGetCounterGain(), 0);
  EXPECT_EQ(CheckSceneLayerSkip(work_), 0u);

  // With counter equal to counter_base no gain is left, and the request that was already confirmed
  // goes through on the next call.
  r.counter = uint32_t{r.counter_base};
  EXPECT_EQ(CheckSceneLayerSkip(work_), 1u);
}

TEST_F(LayerSkipTest, AClosedRosterSkipsAtOnce) {
  // The option is set but MakeOpenRoster is not called, so the confirmation is passed over: the
  // first press skips and confirm_state stays 0.
  SetOptions(kModeSkipNeedsConfirmation);
  work_->flags = stage::kLayerActive | stage::kLayerAnimateObject;
  SetFrame(100.0f);
  PressSkip();
  EXPECT_EQ(CheckSceneLayerSkip(work_), 1u);
  EXPECT_EQ(work_->confirm_state, 0);
}

// The roster entry's choice matching the mode's is remembered; a different
// choice afterwards asks for the skip, which goes through the confirmation.
TEST_F(LayerSkipTest, AChoiceSeenAndThenChangedRequestsTheSkip) {
  SetOptions(kModeSkipNeedsConfirmation);
  roster::RosterRecord& r = MakeOpenRoster();
  SetFrame(100.0f);
  // The button stays up in this test, so the request comes from the entry's choice alone. Word 3
  // equals choice_number, which sets choice_seen and asks for nothing yet.
  r.entries[0].word = kChoice;
  EXPECT_EQ(CheckSceneLayerSkip(work_), 0u);
  EXPECT_EQ(work_->choice_seen, 1);
  EXPECT_EQ(work_->confirm_state, 0);

  // Choice 4 after 3 was seen counts as the request. The call still returns 0, as it only enters
  // the confirmed state while the counter gain runs.
  r.entries[0].word = kChoice + 1;
  EXPECT_EQ(CheckSceneLayerSkip(work_), 0u);
  EXPECT_EQ(work_->confirm_state, 1);

  // A confirmed choice (bit 0x8000) with no counter gain left skips.
  work_->confirm_state = 0;
  r.counter = uint32_t{r.counter_base};
  // The word becomes 0x8003, the mode's own choice plus the confirmed bit. Since confirm_state was
  // put back to 0, this single call both enters state 1 and returns the skip.
  r.entries[0].word = 0x8000u | kChoice;
  EXPECT_EQ(CheckSceneLayerSkip(work_), 1u);
  EXPECT_EQ(work_->confirm_state, 1);
}

using LayerWindowTest = SceneLayerFixture;

TEST_F(LayerWindowTest, WindowsMatchAtTheirEndsAndTheEarlierWins) {
  GuestStackScratch dest(20);
  const ModeTimeWindow* windows = ModeWindowTable->windows;
  struct Case {
    int32_t mode;
    float t;
    int window;  // -1: none
  };
  // Both ends belong to a window: mode 2 gives window 0 at 0.0 and at 120.0, window 1 at 120.5 and
  // 480.0, and nothing at 480.5. Window numbers index one table shared by the modes, which is why
  // mode 5 finds window 3. Modes outside the table, such as -1, find none.
  for (const Case c : {Case{2, 0.0f, 0}, Case{2, 119.5f, 0}, Case{2, 120.0f, 0}, Case{2, 120.5f, 1},
                       Case{2, 480.0f, 1}, Case{2, 480.5f, -1}, Case{2, -0.5f, -1}, Case{5, 300.0f, 3},
                       Case{1, 10.0f, -1}, Case{-1, 10.0f, -1}, Case{60, 10.0f, -1}}) {
    // The fill pattern shows whether the output was written: a miss must leave it at 0xA5, a hit
    // must replace all 20 bytes.
    std::memset(dest.as<uint8_t>(), 0xA5, 20);
    const uint32_t found = FindModeTimeWindow(c.mode, dest.address(), c.t);
    EXPECT_EQ(found, c.window >= 0 ? 1u : 0u) << c.mode << " at " << c.t;
    if (c.window >= 0) {
      EXPECT_EQ(std::memcmp(dest.as<uint8_t>(), &windows[c.window], 20), 0) << c.mode << " at " << c.t;
    } else {
      EXPECT_EQ(dest.as<uint8_t>()[0], 0xA5) << c.mode << " at " << c.t;
    }
  }
  // A null destination gives 0 although 10.0 lies inside window 0.
  EXPECT_EQ(FindModeTimeWindow(2, 0u, 10.0f), 0u);
}

TEST_F(LayerWindowTest, ANegativeStartEndsTheListBeforeTheCount) {
  ModeWindowEntry& mode2 = ModeWindowTable->modes[2];
  mode2.count = 3;  // the third window is the list's end marker
  GuestStackScratch dest(20);
  EXPECT_EQ(FindModeTimeWindow(2, dest.address(), 0.0f), 1u);
  // The search stops at the marker's negative start, so time -1.0 finds nothing even though the
  // raised count covers the marker.
  EXPECT_EQ(FindModeTimeWindow(2, dest.address(), -1.0f), 0u);
  mode2.count = 2;
}

// This test uses no fixture, so it loads the image itself before LayerEventCodes is read.
TEST(LayerEventCodeTest, IndicesClampToTheTable) {
  LoadTitleImage();
  const auto& codes = *LayerEventCodes;
  struct Case {
    int32_t n;
    size_t entry;
  };
  // The table's entries run from 0 to 11, so -5 goes to 0 and 1000 goes to 11. The smallest
  // int32_t checks the clamp at the very end of the range.
  for (const Case c : {Case{-5, 0}, Case{0, 0}, Case{10, 10}, Case{11, 11}, Case{1000, 11},
                       Case{std::numeric_limits<int32_t>::min(), 0}}) {
    EXPECT_EQ(LookupLayerEventCode(c.n), uint32_t{codes[c.entry]}) << c.n;
  }
}

class LayerCameraKeysTest : public SceneLayerFixture {
 protected:
  // One constant key per channel: channel k holds value[k].
  struct CameraData {
    // The item comes first, so the address of the block is also the item's address, which is what
    // current_camera receives.
    CameraItem item;
    tasks::KeyCurve channels[8];
    tasks::CurveKey keys[8];
  };

  void SetUp() override {
    SceneLayerFixture::SetUp();
    math::ConstructMatrixStack();
    // Item, curves and keys share one allocation and their guest pointers lead back into it, so a
    // single delete in TearDown frees them together.
    data_ = core::OperatorNew(sizeof(CameraData));
    CameraData& d = Data();
    std::memset(static_cast<void*>(&d), 0, sizeof(d));
    d.item.lens = 4.0f;
    d.item.kind = kCameraItemKind;
    d.item.channels = GuestPtrTo(&d.channels[0]).address();
    const float values[8] = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 0.75f, 1.0f};
    for (int k = 0; k < 8; ++k) {
      d.keys[k].value = values[k];
      // A header of 1 gives the curve its one key; the empty-channel test sets it to 0.
      d.channels[k].header = 1u;
      d.channels[k].keys = GuestPtrTo(&d.keys[k]);
    }
    // Indices 0, 5, 10 and 15 are the diagonal, so this writes the identity. Elements 3, 7 and 11
    // then add a translation of 10, 20 and 30.
    for (int n = 0; n < 16; ++n) work_->base_matrix[n] = n % 5 == 0 ? 1.0f : 0.0f;
    work_->base_matrix[3] = 10.0f;
    work_->base_matrix[7] = 20.0f;
    work_->base_matrix[11] = 30.0f;
    work_->current_camera = data_;
    // The keys do not produce -9, so an output that still holds it was not written.
    for (int n = 0; n < 8; ++n) Values()[n] = -9.0f;
  }
  void TearDown() override {
    core::OperatorDelete(data_);
    SceneLayerFixture::TearDown();
  }
  CameraData& Data() const { return *GuestRecord<CameraData>(data_); }
  be_f32* Values() const { return reinterpret_cast<be_f32*>(&work_->camera_state); }
  float Value(int n) const { return Values()[n]; }

  uint32_t data_ = 0;
};

TEST_F(LayerCameraKeysTest, PointsGoThroughTheLayerMatrixAndTheAngleFollowsTheLens) {
  const int32_t depth = math::gMatrixStack->depth;
  EvaluateLayerCameraKeys(work_);
  // Point (1, 2, 3) plus the translation gives (11, 22, 33). The last two outputs take their
  // channels crosswise: output 6 is 2 * atan(0.5 * 4 / 1), about 2.214 radians, from the lens and
  // channel 7, and output 7 is channel 6's 0.75.
  const float expected[8] = {11.0f, 22.0f, 33.0f, 14.0f, 25.0f, 36.0f,
                             2.0f * static_cast<float>(std::atan(static_cast<double>(0.5f * 4.0f / 1.0f))), 0.75f};
  for (int n = 0; n < 8; ++n) EXPECT_EQ(Value(n), expected[n]) << n;
  // The evaluation must leave the matrix stack as deep as it found it.
  EXPECT_EQ(int32_t{math::gMatrixStack->depth}, depth);
}

TEST_F(LayerCameraKeysTest, AnAbsentOrNonCameraItemLeavesTheOutputs) {
  Data().item.kind = 2;
  EvaluateLayerCameraKeys(work_);
  work_->current_camera = 0u;
  EvaluateLayerCameraKeys(work_);
  for (int n = 0; n < 8; ++n) EXPECT_EQ(Value(n), -9.0f) << n;
}

TEST_F(LayerCameraKeysTest, EmptyChannelsEvaluateToZero) {
  Data().channels[0].header = 0u;
  EvaluateLayerCameraKeys(work_);
  EXPECT_EQ(Value(0), 10.0f);  // zero through the matrix: its translation
  Data().item.channels = 0u;
  EvaluateLayerCameraKeys(work_);
  // Without a channel array the channels read as 0, so the second point's y is just the
  // translation, 20.
  EXPECT_EQ(Value(4), 20.0f);
  EXPECT_EQ(Value(7), 0.0f);
}

}  // namespace
}  // namespace korvend::scene::test
