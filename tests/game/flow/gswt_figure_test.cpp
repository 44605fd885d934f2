// 'GSWT' figures: class, light entry and variant of the instance, travel,
// sway, the world matrix handed to the update, the hold input with its
// effects and object, and a figure without a path.

#include "tests/game/flow/gswt_fixture.h"

#include "game/camera/effects/captured_frame_sprite.h"
#include "game/math/image_constants_math.h"
#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "game/flow/light_set_stack.h"
#include "game/effects/effect_manager_records.h"
#include "game/effects/handled_effect_objects.h"
#include "game/effects/model_effect_records.h"
#include "game/models/model_entries.h"
#include "tests/support/test_slot_bank.h"
#include "game/scene/image_constants_model_types.h"
#include "game/scene/model_instance_access.h"
#include "game/sprites/sprite_queue.h"
#include "game/sprites/sprite_queue_reset.h"
#include "game/text/draw_state.h"
#include "tests/support/log_recorder.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace korvend::flow::test {
namespace {

// Clears two consecutive states and makes the first current, so a later non-zero field must come
// from a draw.
void ResetTextState() {
  std::memset(GuestRecord<uint8_t>(text::gFirstDrawState.address()), 0, 2 * sizeof(text::DrawState));
  *text::gCurrentDrawState = GuestPtrTo(text::gFirstDrawState.get());
}

TEST_F(GswtTest, TheFigureClassAndLightEntryFollowTypeRosterPlayAndPlayerId) {
  struct Case {
    int32_t type;
    bool roster;
    int32_t id;
    int32_t model_type;
    uint32_t light0;
    uint32_t light1;  // figure 1 (roster type 0: the default class)
  };
  // Model types follow the player's type alone: 0, 1, 2 give 1, 3, 2. Outside roster play figure
  // 0's light is 0x13 + type, whatever the id. In roster play it is 0x16 + 3 * id + type, so id 1
  // with type 2 gives 0x1B, and figure 1 takes type 0 of the other id: 0x19 for id 0, 0x16 for id
  // 1.
  const Case cases[] = {
      {0, false, 0, 1, 0x13, 0x13}, {1, false, 0, 3, 0x14, 0x13}, {2, false, 1, 2, 0x15, 0x13},
      {0, true, 0, 1, 0x16, 0x19},  {1, true, 0, 3, 0x17, 0x19},  {2, true, 0, 2, 0x18, 0x19},
      {0, true, 1, 1, 0x19, 0x16},  {1, true, 1, 3, 0x1A, 0x16},  {2, true, 1, 2, 0x1B, 0x16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.roster << " " << c.id);
    Restart();
    SetRosterPlay(c.roster);
    // The record has to be set before the frame, since the new task's first update makes the model
    // from it.
    SetPlayer(c.id, c.type, 0);
    Frame();
    ASSERT_TRUE(Figure(0).model);
    EXPECT_EQ(scene::GetModelInstanceType(Figure(0).model), c.model_type);
    EXPECT_EQ(Figure(0).light_entry, c.light0);
    Figure(1).shown = 1;
    Frame();
    ASSERT_TRUE(Figure(1).model);
    EXPECT_EQ(scene::GetModelInstanceType(Figure(1).model), 1);
    EXPECT_EQ(Figure(1).light_entry, c.light1);
  }
}

TEST_F(GswtTest, AVariantOfFiveOrMoreCreatesVariantZero) {
  // 3 is kept, while 5 and 7 become 0; -1 does too, so the limit holds at both ends.
  for (const auto& [variant, made] : {std::pair{3, 3}, std::pair{5, 0}, std::pair{7, 0}, std::pair{-1, 0}}) {
    SCOPED_TRACE(variant);
    Restart();
    SetPlayer(0, 0, variant);
    Frame();
    ASSERT_TRUE(Figure(0).model);
    EXPECT_EQ(Figure(0).model->variant, made);
  }
}

TEST_F(GswtTest, AFailedCreationIsTriedAgainNextFrame) {
  Frame();
  // Drops the instance but leaves the task set up, so that only the creation itself meets the full
  // heap.
  Figure(0).shown = 0;
  Frame();
  ASSERT_FALSE(Figure(0).model);
  // Fill the game heap so that no instance fits, for one frame.
  std::vector<uint32_t> blocks;
  // Sizes run from large to small: the 16 MB blocks use up the space quickly and the smaller ones
  // fill what is left, down to 256 bytes. A zero address ends each size, and the count caps the
  // whole fill.
  for (uint32_t size : {16u << 20, 1u << 20, 64u << 10, 4u << 10, 1u << 10, 256u}) {
    for (uint32_t block; blocks.size() < 100000 && (block = core::AllocFromHeap(core::kGameHeapSlot, size, 0, 0)) != 0;) {
      blocks.push_back(block);
    }
  }
  Figure(0).shown = 1;
  Frame();
  EXPECT_FALSE(Figure(0).model);
  for (uint32_t block : blocks) core::FreeToHeap(core::kGameHeapSlot, block);
  // Shown is still 1 and the model still null, which is enough for the update to try again.
  Frame();
  EXPECT_TRUE(Figure(0).model);
  EXPECT_TRUE(FigureUpdated(0)) << "animated in the frame it is made";
}

TEST_F(GswtTest, ClearingTheShownByteDestroysTheInstanceAndSettingItMakesANewOne) {
  Frame();
  ASSERT_TRUE(Figure(0).model);
  Figure(0).shown = 0;
  Frame();
  EXPECT_FALSE(Figure(0).model);
  Figure(0).shown = 1;
  Frame();
  EXPECT_TRUE(Figure(0).model);
}

TEST_F(GswtTest, TheFigureTravelsForHalfASecondThenSways) {
  Frame();  // progress 1/30
  const GswtPath& path = gGswtPathRecords->paths[0];
  // One frame has run, and this loop brings the count to 29, so progress is still short of the
  // unit.
  for (int frame = 2; frame < kTravelFrames; ++frame) Frame();
  EXPECT_LT(Figure(0).progress, 1.0f);
  for (int k = 0; k < kGswtSwayChannels; ++k) EXPECT_EQ(Figure(0).sway_phase[k], 0.0f) << "frozen while travelling";
  Frame();
  // Compared exactly: thirty rounded additions of 1/30 would not by themselves promise to land on
  // 1.
  ASSERT_EQ(Figure(0).progress, 1.0f) << "the unit after 30 frames";
  // The arrival frame already steps the sway: one step of 2 pi / (4 x period).
  const double full_turn = *scene::kSpinLimit;
  for (int k = 0; k < kGswtSwayChannels; ++k) {
    const float period = (*GswtSwayTable)[static_cast<size_t>(k)].period;
    EXPECT_FLOAT_EQ(Figure(0).sway_phase[k], static_cast<float>(full_turn / (4.0f * period))) << k;
  }
  // Translation: the path's end plus channels 0 and 1 (the rotations are
  // about the figure's own origin, so the sway moves it in its turned axes).
  const GswtFigure& f = Figure(0);
  const float s0 = static_cast<float>(0.04 * std::sin(double{f.sway_phase[0]}));
  const float s1 = static_cast<float>(0.03 * std::sin(double{f.sway_phase[1]}));
  // The matrix is stored by rows with the translation in 3, 7 and 11. Columns 0 and 1 are the
  // figure's turned axes, along which the two channels shift it.
  EXPECT_NEAR(f.matrix[3], path.end[0] + f.matrix[0] * s0 + f.matrix[1] * s1, 1e-5f);
  EXPECT_NEAR(f.matrix[7], path.end[1] + f.matrix[4] * s0 + f.matrix[5] * s1, 1e-5f);
  EXPECT_NEAR(f.matrix[11], path.end[2] + f.matrix[8] * s0 + f.matrix[9] * s1, 1e-5f);
  const collision::TransformSlot* slot = FigureSlot(0);
  ASSERT_NE(slot, nullptr);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(slot->matrix[i], f.matrix[i]) << i;
  for (int i = 0; i < 6; ++i) EXPECT_EQ(f.model->params[i], 0u) << "no position or angles given";
}

TEST_F(GswtTest, TheSecondHalfOfEachSwayCycleRunsAtDoubleSpeedAndThePhaseWraps) {
  Frame();
  // Skips the travel, since the sway stands still until progress reaches 1.
  Figure(0).progress = 1.0f;
  const double full_turn = *scene::kSpinLimit;
  const double step0 = full_turn / 120.0;  // channel 0: period 30
  struct Case {
    float start;
    float after;
  };
  // A step is 2 pi / 120, about 0.052. From 0.5 the cosine is positive: 0.552. From 2.0 it is
  // negative: two steps, 2.105, with each addition rounded to float in turn. The last row starts
  // half a step short of the full turn and ends about half a step past zero.
  const Case cases[] = {
      {0.5f, static_cast<float>(0.5f + step0)},                          // first half: one step
      {2.0f, static_cast<float>(static_cast<float>(2.0f + step0) + step0)},  // cosine below zero: two
      {static_cast<float>(full_turn - step0 / 2), 0.0f},                 // past the full turn: wrapped
  };
  for (const Case& c : cases) {
    Figure(0).sway_phase[0] = c.start;
    Frame();
    // 0 only marks the wrapped row: the phase must lie within the turn, not equal 0.
    if (c.after == 0.0f) {
      EXPECT_GT(Figure(0).sway_phase[0], 0.0f);
      EXPECT_LT(Figure(0).sway_phase[0], full_turn);
    } else {
      EXPECT_FLOAT_EQ(Figure(0).sway_phase[0], c.after) << c.start;
    }
  }
}

TEST_F(GswtTest, AOneFrameHoldKeepsItsEffectsForOneSecondThenPlaysTheOutro) {
  Frame();
  Frame(true);
  GswtFigure& f = Figure(0);
  ASSERT_NE(f.flags & kGswtHoldFlag, 0u);
  ASSERT_NE(f.effect_a, 0u);
  ASSERT_NE(f.effect_b, 0u);
  // Each shows its model of the demo model file.
  const uint32_t key_a = GuestRecord<effects::EffectObject>(f.effect_a)->payload[0];
  const uint32_t key_b = GuestRecord<effects::EffectObject>(f.effect_b)->payload[0];
  EXPECT_EQ(key_a & 0xFFFF0000u, 0x021F0000u) << "the model key";
  EXPECT_EQ(key_b & 0xFFFF0000u, 0x02200000u);
  EXPECT_NE(models::LookupModelEntry(key_a), nullptr);
  EXPECT_NE(models::LookupModelEntry(key_b), nullptr);
  EXPECT_EQ(f.hold_time, 1.0f);
  EXPECT_EQ(f.effect_ramp, 1.0f);
  EXPECT_EQ(Work().slots[kGswtHoldSlot].state, 1);
  // Kept aside because the figure's own field is zeroed when the hold ends, while the object is
  // still inspected afterwards.
  const uint32_t effect_a = f.effect_a;
  // The flag goes off in the first update that finds the hold time above
  // one unit in frames (60): the 62nd of the hold, which starts at 61.
  for (int frame = 2; frame <= 61; ++frame) Frame();
  EXPECT_EQ(f.hold_time, 61.0f);
  EXPECT_NE(f.flags & kGswtHoldFlag, 0u);
  EXPECT_EQ(f.effect_a, effect_a) << "kept, moved with the figure";
  EXPECT_EQ(GuestRecord<effects::EffectObject>(effect_a)->type, effects::kHandledEffectLayout);
  // The ramp starts at 1 like the hold time, yet after 60 more frames it stands at 30, not 61.
  EXPECT_EQ(f.effect_ramp, 30.0f) << "capped at the ramp limit";
  EXPECT_EQ(Work().slots[kGswtHoldSlot].state, 1);
  Frame();
  EXPECT_EQ(f.flags & kGswtHoldFlag, 0u);
  EXPECT_EQ(f.hold_time, 0.0f);
  EXPECT_EQ(f.effect_a, 0u);
  EXPECT_EQ(f.effect_b, 0u);
  EXPECT_EQ(f.effect_ramp, 0.0f);
  EXPECT_EQ(GuestRecord<effects::EffectObject>(effect_a)->flags & (effects::kEffectLive | effects::kEffectDetached),
            effects::kEffectDetached);
  EXPECT_EQ(Work().slots[kGswtHoldSlot].state, 2) << "the outro plays";
  // Marker ranges last ten advances, so 20 frames are enough; the bound keeps a stuck outro from
  // looping for ever.
  for (int frame = 0; frame < 20 && Work().slots[kGswtHoldSlot].state == 2; ++frame) Frame();
  EXPECT_EQ(Work().slots[kGswtHoldSlot].state, 0);
  EXPECT_FALSE(SlotHeld(kGswtHoldSlot)) << "destroyed after the outro";
}

TEST_F(GswtTest, FigureOneShownWithoutAPathIsMadeButNotAnimatedAndWarnedOnce) {
  korvend::test::LogRecorder log;
  Frame();
  Figure(1).shown = 1;
  // Three updates meet the missing path, yet the warning may appear only once.
  Frames(3);
  EXPECT_TRUE(Figure(1).model);
  EXPECT_EQ(Figure(1).progress, 0.0f);
  size_t warnings = 0;
  for (const auto& line : log.Lines()) {
    if (line.level == spdlog::level::warn && line.text.find("without a path") != std::string::npos) ++warnings;
  }
  EXPECT_EQ(warnings, 1u);
  EXPECT_TRUE(FigureUpdated(0));
  EXPECT_FALSE(FigureUpdated(1)) << "only figure 0 is updated";
}

TEST_F(GswtTest, TheDrawLeavesTheStacksBalancedAndQueuesTheHoldMarkerOverTheCapturedFrame) {
  ResetTextState();
  sprites::SpriteQueueConstruct(GuestPtrTo(sprites::gSpriteQueueState.get()));
  sprites::SpriteResetQueue();
  Frame();
  Frame(true);
  // Read after the updates and right before the draw, so a difference can only come from the draw.
  const uint32_t light_set = ContextStackGet();
  const int32_t depth = int32_t{math::gMatrixStack->depth};
  const korvend::test::TestSlotBank bank;
  GswtDraw(GuestPtrTo(&Work()));
  EXPECT_EQ(ContextStackGet(), light_set);
  EXPECT_EQ(int32_t{math::gMatrixStack->depth}, depth);
  EXPECT_EQ(bank->request_count, 0) << "each figure's request is popped";
  EXPECT_EQ(bank->mode, 255) << "the mode before the figures";
  EXPECT_EQ(bank->slots[0].active, 1) << "figure 0 asked for slot 0";
  const GswtFigure& f = Figure(0);
  EXPECT_EQ(f.marker_image, 0x26001500u);
  EXPECT_EQ(f.marker_scale, 1.0f);
  EXPECT_EQ(f.marker_ramp, f.effect_ramp);
  EXPECT_NE(f.marker_flags & 0x80000000u, 0u);
  // The marker is queued as a sprite drawn over the captured frame, with the
  // figure's marker fields as its capture record.
  const sprites::SpriteQueueState& queue = *sprites::gSpriteQueueState;
  int32_t markers = 0;
  for (int32_t n = 0; n < queue.records_used; ++n) {
    const sprites::SpriteRecord& record = queue.records[n];
    // Other sprites may be queued too, so the marker is known by its callback. Its argument is the
    // address of marker_image, which makes that field the start of the capture record: the marker
    // fields must keep their place behind it.
    if (record.payload.callback.function != GuestAddressOf<&camera::DrawCapturedFrameEffect>()) continue;
    EXPECT_EQ(record.payload.callback.argument, GuestPtrTo(&f.marker_image).address());
    ++markers;
  }
  EXPECT_EQ(markers, 1);
}

TEST_F(GswtTest, TheCaptionIsDrawnOnlyWhenSlotTensObjectHasItsPart) {
  Frame();
  // The order matters: the object destroyed in the second round is not made again, since no frame
  // runs in this loop.
  for (const bool with_part : {true, false}) {
    SCOPED_TRACE(with_part);
    ResetTextState();
    if (!with_part) scene::DestroySceneObject(Slot(kGswtMenuSlot));
    GswtDraw(GuestPtrTo(&Work()));  // the objects' draw fills their part tables
    // The first draw only serves to fill the part tables; the state is reset so that the check
    // sees the second draw alone.
    ResetTextState();
    GswtDraw(GuestPtrTo(&Work()));
    EXPECT_EQ(text::gFirstDrawState->font_index, with_part ? 5 : 0);
    EXPECT_EQ(text::gFirstDrawState->colour, with_part ? 0xFFFFFFFFu : 0u) << "alpha from the part's +16";
  }
}

}  // namespace
}  // namespace korvend::flow::test
