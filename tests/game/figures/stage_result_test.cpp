// The stage result over bank 2's demo panel model: its lifetime and panels
// frame by frame, the panel machines of both board families, the two
// drawings on the draw layers, and the exit.

#include "game/app_modes/app_mode_record.h"
#include "game/audio/sound_calls.h"
#include "game/core/app_state.h"
#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_layers.h"
#include "game/figures/activities/activity_result_tally.h"
#include "game/figures/activities/image_constants_results.h"
#include "game/figures/activities/activity_marker_setup.h"
#include "game/figures/activities/activity_result_reveal.h"
#include "game/figures/activities/keyed_activity_task.h"
#include "game/figures/activities/panel_board_activity.h"
#include "game/figures/activities/result_panels.h"
#include "game/figures/activities/score_rank.h"
#include "game/figures/activities/score_rank_board.h"
#include "game/figures/activities/stage_result_activity.h"
#include "game/figures/activities/stage_result_boards.h"
#include "game/flow/game_state.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/player/player_records.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_object_animation.h"
#include "game/scene/scene_part_table.h"
#include "game/settings/save_image.h"
#include "game/settings/save_work_area.h"
#include "game/settings/settings_records.h"
#include "game/tasks/frame_timer.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/game_overlay.h"
#include "game/ui/image_constants_results.h"
#include "game/ui/ui_panel.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/active_scene_layer.h"
#include "tests/support/installed_scene_banks.h"
#include "tests/support/keyed_activities.h"
#include "tests/support/screen_task_modules.h"
#include "tests/support/cue_requests.h"
#include "tools/scene_package_writer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace korvend::figures {
namespace {

constexpr int32_t kStageResultKey = 0;
// The mask_word value under which the panels come up without cues and the draw queues nothing.
constexpr uint32_t kMuted = 3;

// SetUp starts key 0's entry, but most tests skip its init: they fill the body with Prepare and
// call one update or draw function on the body's address. That isolates a panel machine from the
// lifetime countdown, so lifetime and ending change when the test sets them.
class StageResultTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    core::InitHeapSet();
    test::ResetScreenTaskModules();
    banks_.Install(2, tools::DemoSceneBanks()[2].second);
    // The matrix stack is global and can still be there from an earlier test, so it is constructed
    // only when it has no capacity yet.
    if (math::gMatrixStack->capacity == 0) math::ConstructMatrixStack();
    korvend::test::ResetCueRequests();
    test::CreateKeyedActivitiesNow();
    ASSERT_EQ(StartTask47Entry(kStageResultKey), 1u);
    // The entry's address is kept for the whole test; the body's address is worked out from it at
    // each use.
    entry_ = FindTask47Entry(kStageResultKey);
  }
  void TearDown() override { ExitStageResultActivity(entry_); }

  uint32_t BodyAddress() const { return ActivityBodyOf(entry_); }
  ActivityBody& B() const { return *GuestRecord<ActivityBody>(BodyAddress()); }
  // A body as the init leaves it, with the mode, player and leader given.
  void Prepare(int32_t mode, int32_t player, int32_t leader) const {
    // This clears the slot states without releasing the objects the slots showed. A test that
    // prepares the body several times therefore exits the activity before each new case.
    std::memset(static_cast<void*>(&B()), 0, sizeof(ActivityBody));
    B().mode = mode;
    B().player = player;
    B().leader = leader;
  }
  scene::SceneHandlePtr Slot(int32_t slot) const { return ResultSlotHandle(BodyAddress(), slot); }
  int32_t State(int32_t slot) const { return static_cast<int32_t>(ResultSlotState(BodyAddress(), slot)); }
  std::string Node(int32_t slot) const { return test::SelectedSceneNodeName(Slot(slot)); }
  // Steps `update` until slot's state is `state`, at most `limit` times.
  template <typename Update>
  int32_t StepUntil(Update update, int32_t slot, int32_t state, int32_t limit = 200) const {
    // The state is tested before the first update, so a slot already there costs no step and
    // returns 0. Running into the limit returns the limit and does not fail, so a caller that
    // depends on the state must check it afterwards.
    int32_t steps = 0;
    while (State(slot) != state && steps < limit) {
      update(BodyAddress());
      ++steps;
    }
    return steps;
  }
  static std::vector<uint32_t> Cues() { return korvend::test::PlayedCues(); }
  // The items queued on `layer`: image and position.
  struct Queued {
    uint32_t image;
    float x, y;
  };
  static std::vector<Queued> Layer(float layer) {
    std::vector<Queued> items;
    // The layer is a ring closed by its head, which carries no item, so the walk ends on coming
    // back to it. The cap of 200 stops the walk if the ring is broken.
    const GuestPtr<draw::DrawLayerEntry> sentinel = draw::DrawLayerAt(static_cast<int32_t>(layer))->head;
    for (GuestPtr<draw::DrawLayerEntry> e = sentinel->next; e != sentinel && items.size() < 200; e = e->next) {
      items.push_back({e->item.image_id.get(), e->item.position[0].get(), e->item.position[1].get()});
    }
    return items;
  }

  // Declared before the banks, so the thread context is constructed first and destroyed after
  // them.
  GuestThreadContext thread_;
  test::InstalledSceneBanks banks_;
  uint32_t entry_ = 0;
};

TEST_F(StageResultTest, TheBoardWaitsItsDelayShowsThePanelAndEndsItselfAfterItsLifetime) {
  const uint32_t work = KeyedActivityWorkArea();
  const int32_t delay = tasks::ScaleByFrameFactorToInt(kStageResultDelayTime->get());
  // The lifetime includes the delay, and the two times are scaled separately before they are
  // added; scaling the sum could round to a different frame.
  const int32_t lifetime = tasks::ScaleByFrameFactorToInt(kStageResultDisplayTime->get()) + delay;
  int32_t passes = 0, first_shown = -1, looping = -1, ending = -1;
  while (IsTask47EntryDone(kStageResultKey) == 0u && passes < 1000) {
    UpdateKeyedActivityTask(work);
    ++passes;
    // The entry is done after this pass, so its body is no longer read.
    if (IsTask47EntryDone(kStageResultKey) != 0u) break;
    if (first_shown < 0 && State(kFirstPanelSlot) != 0) first_shown = passes;
    if (looping < 0 && State(kFirstPanelSlot) == 3) looping = passes;
    if (ending < 0 && B().ending.get() != 0) ending = passes;
  }
  // The first pass runs the init and the first update.
  EXPECT_EQ(passes, lifetime);
  EXPECT_EQ(first_shown, delay) << "the panel comes up once the delay ran out";
  EXPECT_GT(looping, first_shown);
  // The outro lead is taken as it is, without the frame factor. With a delay of 10, a display time
  // of 100 and a lead of 20, the panel appears in pass 10, the ending is set in pass 90 and the
  // entry is done after pass 110.
  EXPECT_EQ(ending, lifetime - static_cast<int32_t>(kStageResultOutroLead->get()));
  EXPECT_EQ(Cues(), (std::vector<uint32_t>{kCueStageResult})) << "one appearance cue";
  EXPECT_FALSE(*Slot(kFirstPanelSlot)) << "the exit left no panel";
}

TEST_F(StageResultTest, TheOwnPanelLoopsUntilTheEndingAndLeavesThroughItsOutro) {
  Prepare(0, 1, -1);
  UpdateStageResultPanel(BodyAddress());
  // The panel goes to the slot of its player: first panel slot plus player number. A first panel
  // is in state 1 during its intro, 3 in the loop, 4 in the outro and 5 once finished.
  EXPECT_EQ(State(kFirstPanelSlot + 1), 1);
  EXPECT_EQ(Node(kFirstPanelSlot + 1), "sr_pnl");
  EXPECT_FALSE(*Slot(kFirstPanelSlot)) << "only the player's own panel";
  B().ending = 1;  // set while the intro runs: waits for the loop
  // More than one step is needed, which shows that the early ending did not cut the intro short.
  EXPECT_GT(StepUntil(UpdateStageResultPanel, kFirstPanelSlot + 1, 3), 1);
  UpdateStageResultPanel(BodyAddress());
  EXPECT_EQ(State(kFirstPanelSlot + 1), 4) << "the outro starts on the step after the loop began";
  StepUntil(UpdateStageResultPanel, kFirstPanelSlot + 1, 5);
  // One more step in state 5 has the object released. The state stays 5, so the machine does not
  // begin again.
  UpdateStageResultPanel(BodyAddress());
  EXPECT_FALSE(*Slot(kFirstPanelSlot + 1));
  EXPECT_EQ(State(kFirstPanelSlot + 1), 5);
  EXPECT_EQ(Cues(), (std::vector<uint32_t>{kCueStageResult}));
}

TEST_F(StageResultTest, TheTwinMembersShowPanelsByModeLeaderAndPlayer) {
  // The arrays are indexed by player column. second_state tells an untouched second panel (0) from
  // one that has started (1) or is already finished without having been shown (4).
  struct Case {
    const char* what;
    void (*update)(uint32_t);
    int32_t mode, player, leader;
    bool flag30;
    std::string first[2], second[2];
    int32_t second_state[2];
    std::vector<uint32_t> cues;
  };
  // With player 1 leading, column 0 gets the lose panel and column 1 the win panel, and the body's
  // player 0 hears the lose cue before the board's own. In a tie column 0's second panel goes
  // straight to state 4 and column 1 carries the tie panel.
  const Case cases[] = {
      {"stage result, mode 1: no second panels, the other dimmed", UpdateStageResultTwinPanels, 1, 0, -1, false,
       {"sr_pnl1", "sr_dim2"}, {"", ""}, {0, 0}, {kCueStageResult}},
      {"stage result, mode 1 under flag 30: both plain", UpdateStageResultTwinPanels, 1, 0, -1, true,
       {"sr_pnl1", "sr_pnl2"}, {"", ""}, {0, 0}, {kCueStageResultFlag30}},
      {"stage result, mode 2, player 1 leads", UpdateStageResultTwinPanels, 2, 0, 1, false, {"sr_pnl1", "sr_pnl2"},
       {"sr_lose1", "sr_win2"}, {1, 1}, {kCueResultLose, kCueStageResult}},
      {"stage result, a tie: one panel in player 1's slot", UpdateStageResultTwinPanels, 2, 0, -1, false,
       {"sr_pnl1", "sr_pnl2"}, {"", "sr_tie"}, {4, 1}, {kCueResultDraw, kCueStageResult}},
      {"panel board, mode 2: the other's first panel never shows", UpdateTwinPanels, 2, 1, 1, false, {"", "pb_pnl"},
       {"pb_lose1", "pb_win2"}, {1, 1}, {kCueResultWin}},
      {"panel board, mode 1: the other's first panel from the pair", UpdateTwinPanels, 1, 1, -1, false,
       {"pb_pnl1", "pb_pnl"}, {"", ""}, {0, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The panels of the previous case are released before Prepare wipes the states that belong to
    // them.
    ExitStageResultActivity(entry_);
    korvend::test::ResetCueRequests();
    Prepare(c.mode, c.player, c.leader);
    // The flags are global, so they are written in every case; otherwise the flag from the second
    // case would carry over into the following ones.
    flow::gGameState->flags = c.flag30 ? flow::kGameFlagStageEnd : 0u;
    c.update(BodyAddress());
    for (int32_t g = 0; g < 2; ++g) {
      SCOPED_TRACE(g);
      EXPECT_EQ(Node(kFirstPanelSlot + g), c.first[g]);
      EXPECT_EQ(Node(kSecondPanelSlot + g), c.second[g]);
      EXPECT_EQ(State(kSecondPanelSlot + g), c.second_state[g]);
    }
    // The vectors compare in order, so this also fixes which cue is played first.
    EXPECT_EQ(Cues(), c.cues);
  }
}

TEST_F(StageResultTest, TheOwnPanelsMarkLoopsUntilTheEnding) {
  // Player 0 both owns the board and leads, so column 0 has the own panel, the mark and the winner
  // panel.
  Prepare(2, 0, 0);
  StepUntil(UpdateStageResultTwinPanels, kFirstPanelSlot, 3);
  EXPECT_EQ(Node(kExtraObjectSlot), "sr_you1") << "made when the own panel starts its loop";
  B().ending = 1;
  UpdateStageResultTwinPanels(BodyAddress());
  EXPECT_FALSE(*Slot(kExtraObjectSlot));
  // The second panels number their states differently: their outro is state 2, where a first
  // panel's is 4.
  EXPECT_EQ(State(kSecondPanelSlot), 2) << "the winner panel's outro";
}

TEST_F(StageResultTest, AMutedGameShowsThePanelsSilentlyAndDrawsNothing) {
  flow::gGameState->mask_word = kMuted;
  Prepare(2, 0, -1);
  StepUntil(UpdateStageResultTwinPanels, kFirstPanelSlot, 3);
  // The panel machine runs on when muted; leaving out the cues must not stop the panels
  // themselves.
  EXPECT_EQ(Node(kSecondPanelSlot + 1), "sr_tie");
  EXPECT_TRUE(Cues().empty());
  DrawStageResultActivity(entry_);
  for (int32_t n = 0; n < draw::kDrawLayerCount; ++n) EXPECT_TRUE(Layer(static_cast<float>(n)).empty()) << n;
}

TEST_F(StageResultTest, TheOnePlayerBoardPlacesItsNumbersOnThePanelsParts) {
  Prepare(0, 0, -1);
  // The numbers have different lengths, so the item count and the positions in the list show which
  // number is where: 4 digits, 1 digit, the slash, 2 digits, a sign, 2 digits, two signs.
  B().columns[0][kColumnScore] = 4560;
  B().columns[0][kColumnStatA] = 7;
  B().columns[0][kColumnReference] = 12;
  B().columns[0][kColumnRatio] = 58;
  const float layer = kStageBoardItemLayer->get();
  UpdateStageResultPanel(BodyAddress());
  DrawStageResultBoard(BodyAddress());
  // The draw depends on the panel's state, so this call before the loop leaves the layer empty and
  // the later count starts from zero.
  EXPECT_TRUE(Layer(layer).empty()) << "no numbers before the panel loops";
  StepUntil(UpdateStageResultPanel, kFirstPanelSlot, 3);
  DrawStageResultBoard(BodyAddress());
  const std::vector<Queued> items = Layer(layer);
  // 4 + 1 + 1 + 2 + 1 + 2 + 1 + 1 digits and signs.
  ASSERT_EQ(items.size(), 13u);
  const uint32_t large_4 = (*ui::kResultsLargeDigits)[4].get();
  const uint32_t large_0 = (*ui::kResultsLargeDigits)[0].get();
  // A number is queued from its last digit leftwards. For 4560 the items are 0, 6, 5, 4, so item 0
  // stands rightmost and item 3 is the leading 4.
  EXPECT_EQ(items[0].image, large_0) << "the score's last digit first, at the part";
  EXPECT_EQ(items[3].image, large_4);
  EXPECT_FLOAT_EQ(items[0].x - items[1].x, 45.0f) << "the wider advance on a part";
  EXPECT_EQ(items[5].image, (*kPanelESprites)[0].get());
  EXPECT_EQ(items[12].image, (*kPanelESprites)[3].get());
  // The first part name belongs to the score. The part's record starts with its x and y, which the
  // last digit takes over unchanged.
  const uint32_t part = scene::FindSceneObjectPart(Slot(kFirstPanelSlot), kStageBoardPartNames.address());
  ASSERT_NE(part, 0u);
  EXPECT_FLOAT_EQ(items[0].x, GuestRecord<be_f32>(part)[0].get());
  EXPECT_FLOAT_EQ(items[0].y, GuestRecord<be_f32>(part)[1].get());
}

// The stage playback's boards show behind the front end's screens that open
// over it: the board, its panel and its numbers draw under the screens'
// panel layer.
TEST_F(StageResultTest, TheBoardDrawsUnderTheFrontEndsScreens) {
  Prepare(0, 0, -1);
  B().columns[0][kColumnScore] = 4560;
  StepUntil(UpdateStageResultPanel, kFirstPanelSlot, 3);
  // The activity's whole draw is used here instead of the board's, so the panel itself is included
  // in the layers checked.
  DrawStageResultActivity(entry_);
  size_t under = 0;
  for (int32_t n = 0; n < draw::kDrawLayerCount; ++n) {
    const size_t queued = Layer(static_cast<float>(n)).size();
    if (n < ui::kPanelDefaultDepth) {
      under += queued;
    } else {
      EXPECT_EQ(queued, 0u) << "layer " << n << " is the front end's";
    }
  }
  // Without this a board that drew nothing at all would pass the layer check.
  EXPECT_GT(under, 0u) << "the board drew";
}

// On the demo panel the reference reads right after the slash, "0 / 23",
// and the HITS sign follows it: the reference's first digit stands at most
// one digit's advance clear of the slash.
TEST_F(StageResultTest, TheReferenceFollowsTheSlashAndTheHitsSignFollowsTheReference) {
  Prepare(0, 0, -1);
  B().columns[0][kColumnScore] = 720;
  // A statistic of 0 still takes one digit. The items are therefore 0 to 2 for the score, 3 for
  // the zero, 4 for the slash, 5 and 6 for the digits 3 and 2, and 7 for the sign.
  B().columns[0][kColumnStatA] = 0;
  B().columns[0][kColumnReference] = 23;
  StepUntil(UpdateStageResultPanel, kFirstPanelSlot, 3);
  DrawStageResultBoard(BodyAddress());
  const std::vector<Queued> items = Layer(kStageBoardItemLayer->get());
  // Score 3 digits, stat A 1, the slash, the reference 2 (last digit first), HITS.
  ASSERT_GE(items.size(), 8u);
  const Queued& slash = items[4];
  // The reference is queued last digit first, so its leading 2 is item 6 and the 3 is item 5.
  const Queued& first_digit = items[6];
  ASSERT_EQ(slash.image, (*kPanelESprites)[0].get());
  ASSERT_EQ(items[7].image, (*kPanelESprites)[1].get());
  constexpr float kAdvance = 27.0f;
  EXPECT_GT(first_digit.x, slash.x);
  // The distance is measured between the positions of the two items: one advance for the slash
  // itself and at most one more of space, 54 in all.
  EXPECT_LE(first_digit.x - slash.x, 2.0f * kAdvance) << "the reference stands apart from its slash";
  // Item 5 is the reference's rightmost digit, so a sign to the right of it is clear of the whole
  // number.
  EXPECT_GT(items[7].x, items[5].x) << "HITS after the reference";
}

TEST_F(StageResultTest, APanelWithoutPartsTakesTheFallbackPlacesAndNarrowAdvances) {
  // The panel board's pair panel of player 0 (shown while player 1's board
  // pairs them) has no item parts; the single board then draws on it.
  Prepare(1, 1, -1);
  // Two digits are the least that let the advance between them be measured.
  B().columns[0][kColumnScore] = 10;
  StepUntil(UpdateTwinPanels, kFirstPanelSlot, 3);
  ASSERT_EQ(Node(kFirstPanelSlot), "pb_pnl1");
  // The body is turned into a one-player board of player 0 while the panel already loops in that
  // player's slot. The draw finds the slot in state 3 and puts its numbers on a panel that lacks
  // the named parts.
  B().mode = 0;
  B().player = 0;
  DrawStageResultBoard(BodyAddress());
  const std::vector<Queued> items = Layer(kStageBoardItemLayer->get());
  ASSERT_GE(items.size(), 2u);
  EXPECT_FLOAT_EQ(items[0].x, (*kStageBoardFallbackXY)[0][0].get());
  EXPECT_FLOAT_EQ(items[0].y, (*kStageBoardFallbackXY)[0][1].get());
  // The fallback advance is 30, against 45 on a panel with parts.
  EXPECT_FLOAT_EQ(items[0].x - items[1].x, 30.0f);
}

TEST_F(StageResultTest, TheTwoPlayerBoardHidesTheOtherColumnInMode1OutsideFlag30) {
  struct Case {
    int32_t mode;
    bool flag30;
    size_t want_items;
  };
  // A column of 1-digit numbers: 4 numbers and 4 signs.
  for (const Case& c : {Case{1, false, 8}, Case{1, true, 16}, Case{2, false, 16}}) {
    // Mode and flag become one number for the failure message: 11 is mode 1 under the flag, 20 is
    // mode 2 without it.
    SCOPED_TRACE(c.mode * 10 + c.flag30);
    ExitStageResultActivity(entry_);
    // Queued items stay on the layers until they are reset. Without this the second case would
    // count 8 + 16 = 24 items.
    draw::ResetDrawLayers();
    Prepare(c.mode, 0, 0);
    flow::gGameState->flags = c.flag30 ? flow::kGameFlagStageEnd : 0u;
    // Both columns are brought to their loops before the draw, so a missing column comes from the
    // mode and not from a panel still in its intro.
    StepUntil(UpdateStageResultTwinPanels, kFirstPanelSlot, 3);
    StepUntil(UpdateStageResultTwinPanels, kFirstPanelSlot + 1, 3);
    DrawActivityPanelE(BodyAddress());
    const std::vector<Queued> items = Layer(kPanelBank->get());
    EXPECT_EQ(items.size(), c.want_items);
    if (!items.empty()) {
      EXPECT_FLOAT_EQ(items[0].x, (*kPanelEItemX)[0][0].get());
    }
  }
}

TEST_F(StageResultTest, TheExitReleasesBothPlayersPanelsAndTheMark) {
  // With player 0 owning the board and player 1 leading, all the kinds of object are up at once:
  // both first panels, the second panels and the mark.
  Prepare(2, 0, 1);
  StepUntil(UpdateStageResultTwinPanels, kFirstPanelSlot, 3);
  ASSERT_TRUE(*Slot(kFirstPanelSlot + 1));
  ASSERT_TRUE(*Slot(kSecondPanelSlot + 1));
  ASSERT_TRUE(*Slot(kExtraObjectSlot));
  ExitStageResultActivity(entry_);
  // The slots are numbered without gaps from the first panel to the mark, so one loop covers both
  // panel pairs and the mark.
  for (int32_t slot = kFirstPanelSlot; slot <= kExtraObjectSlot; ++slot) EXPECT_FALSE(*Slot(slot)) << slot;
}

TEST_F(StageResultTest, Mode3RunsItsLifetimeWithoutPanels) {
  Prepare(3, 0, -1);
  B().lifetime = 3;
  // Three updates use up a lifetime of 3, and the entry is then marked as ending even though no
  // panel ever ran.
  for (int i = 0; i < 3; ++i) UpdateStageResultActivity(entry_);
  for (int32_t slot = kFirstPanelSlot; slot <= kExtraObjectSlot; ++slot) EXPECT_FALSE(*Slot(slot)) << slot;
  EXPECT_NE(GuestRecord<Task47Entry>(entry_)->state.get() & kTask47Ending, 0u);
  DrawStageResultActivity(entry_);
  EXPECT_TRUE(Layer(kPanelBank->get()).empty());
  EXPECT_TRUE(Cues().empty());
}


// Key 1's panel board over a running scene layer.
class PanelBoardTest : public StageResultTest {
 protected:
  void SetUp() override {
    StageResultTest::SetUp();
    // The layer is made before the entry is started, because the board ends itself as soon as the
    // layer leaves its mode.
    layer_ = test::MakeActiveSceneLayer(stage::kLayerActive, 1);
    ASSERT_TRUE(layer_);
    ASSERT_EQ(StartTask47Entry(kPanelBoardKey), 1u);
    board_ = FindTask47Entry(kPanelBoardKey);
  }
  void TearDown() override {
    // The board is released before the base class exits its own entry, the reverse of the order in
    // SetUp.
    ExitPanelBoardActivity(board_);
    StageResultTest::TearDown();
  }
  ActivityBody& Board() const { return *GuestRecord<ActivityBody>(ActivityBodyOf(board_)); }
  // Slots are numbered from 1 and the array from 0, so slot 1 is side_slots[0].
  int32_t BoardState(int32_t slot) const { return Board().side_slots[slot - 1].state.get(); }

  static constexpr int32_t kPanelBoardKey = 1;
  GuestPtr<stage::SceneLayerWork> layer_;
  uint32_t board_ = 0;
};

TEST_F(PanelBoardTest, ThePanelRunsOnlyInsideTheLeadTimeAndTheBoardEndsItself) {
  const uint32_t work = KeyedActivityWorkArea();
  const int32_t lifetime = tasks::ScaleByFrameFactorToInt(kResultCountdownC->get());
  const int32_t lead = tasks::ScaleByFrameFactorToInt(kPanelBoardLeadTime->get());
  int32_t passes = 0, first_step = -1;
  // Key 0's entry from the base fixture runs in the same passes; the loop looks at key 1 alone.
  while (IsTask47EntryDone(kPanelBoardKey) == 0u && passes < 1000) {
    UpdateKeyedActivityTask(work);
    ++passes;
    if (IsTask47EntryDone(kPanelBoardKey) != 0u) break;
    if (first_step < 0 && BoardState(kFirstPanelSlot) != 0) first_step = passes;
    if (passes == 1) {
      EXPECT_TRUE(*MarkerHandle(ActivityBodyOf(board_), 0)) << "the markers are set up at the init";
    }
  }
  // With a lifetime of 100 and a lead of 30, the panel's machine takes its first step in pass 70.
  EXPECT_EQ(first_step, lifetime - lead) << "the first pass with the lifetime at the lead time";
  EXPECT_EQ(passes, lifetime);
}

TEST_F(PanelBoardTest, LeavingTheSceneLayerModeEndsTheBoardInThatPass) {
  const uint32_t work = KeyedActivityWorkArea();
  UpdateKeyedActivityTask(work);
  ASSERT_EQ(IsTask47EntryDone(kPanelBoardKey), 0u);
  // The first pass has already run the init, so this change meets a running board and tests its
  // update.
  layer_->mode_id = 0;
  UpdateKeyedActivityTask(work);
  EXPECT_EQ(FindTask47Entry(kPanelBoardKey), 0u) << "lifetime 0, ending and the end bit in one pass";
}

TEST_F(PanelBoardTest, OutsideRosterPlayTheInitCreatesOnlyThePlayersSideObject) {
  struct Case {
    int32_t player;
    bool want_slot[2];
  };
  for (const Case& c : {Case{1, {false, true}}, Case{0, {true, false}}}) {
    SCOPED_TRACE(c.player);
    // The init is called directly and repeatedly, so whatever an earlier init created is released
    // first.
    ExitPanelBoardActivity(board_);
    // Both the record's own index and the module's current record are set, so they name the same
    // player whichever of them the init reads.
    player::PlayerRecordAt(c.player)->index = c.player;
    player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(c.player));
    InitPanelBoardActivity(board_);
    EXPECT_EQ(Board().mode.get(), 0);
    EXPECT_EQ(Board().leader.get(), -1);
    for (int32_t g = 0; g < 2; ++g) EXPECT_EQ(static_cast<bool>(*ResultSlotHandle(ActivityBodyOf(board_), 1 + g)), c.want_slot[g]) << g;
  }
}

TEST_F(StageResultTest, ThePlayerBadgeHoldsUntilCountdownOneFallsBelow390ThenShowsTheRank) {
  for (int32_t rank : {2, -1}) {
    SCOPED_TRACE(rank);
    ExitStageResultActivity(entry_);
    // The rank object is destroyed separately from the exit, so a rank left from the previous
    // round cannot pass for a new one.
    scene::DestroySceneObject(Slot(kRankObjectSlot));
    korvend::test::ResetCueRequests();
    Prepare(1, 0, -1);
    B().rank_class = rank;
    B().lifetime = kRevealHoldFrames;
    StepUntil(UpdateResultReveal, kFirstPanelSlot, 3);
    ASSERT_EQ(State(kFirstPanelSlot), 3) << "in, then the loop";
    EXPECT_EQ(Node(kFirstPanelSlot), "rv_first");
    EXPECT_EQ(Node(kExtraObjectSlot), "rv_p1");
    // The reveal reads the lifetime but does not count it down; the test holds it at 390 and the
    // badge has to stay in its loop for as long as that lasts.
    for (int i = 0; i < 5; ++i) UpdateResultReveal(BodyAddress());
    EXPECT_EQ(State(kFirstPanelSlot), 3) << "held at a countdown of 390";
    // The condition is strictly below: 390 still holds and 389 lets the badge go on the next
    // update.
    B().lifetime = kRevealHoldFrames - 1;
    UpdateResultReveal(BodyAddress());
    EXPECT_EQ(State(kFirstPanelSlot), 4);
    EXPECT_FALSE(*Slot(kExtraObjectSlot)) << "the player mark goes with the loop";
    StepUntil(UpdateResultReveal, kFirstPanelSlot, 8);
    EXPECT_EQ(Node(kFirstPanelSlot), "rv_second");
    // A negative rank class means no rank: the second node still comes up, but with neither a rank
    // object nor a cue.
    EXPECT_EQ(Node(kRankObjectSlot), rank < 0 ? "" : "rv_rank2");
    EXPECT_EQ(Cues(), rank < 0 ? std::vector<uint32_t>{} : std::vector<uint32_t>{kCueRankBadge});
    B().ending = 1;
    StepUntil(UpdateResultReveal, kFirstPanelSlot, 10);
    // The machine reaches its last state first and has its objects released by the step after it.
    UpdateResultReveal(BodyAddress());
    EXPECT_FALSE(*Slot(kFirstPanelSlot));
    EXPECT_FALSE(*Slot(kRankObjectSlot));
  }
}

TEST_F(StageResultTest, TheColumnBadgesShowTheOutcomeAndCueItOnceForThePlayer) {
  struct Case {
    const char* what;
    int32_t leader, player;
    uint32_t mask;
    std::string badge[2];
    std::vector<uint32_t> cues;
  };
  const Case cases[] = {
      {"a tie: only column 1's badge", -1, 0, 0, {"", "rv_tie"}, {kCueResultDraw}},
      {"player 1 leads, heard by player 1", 1, 1, 0, {"rv_lost", "rv_won"}, {kCueResultWin}},
      {"player 1 leads, heard by player 0", 1, 0, 0, {"rv_lost", "rv_won"}, {kCueResultLose}},
      {"muted: badges without a cue", 0, 0, kMuted, {"rv_won", "rv_lost"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExitStageResultActivity(entry_);
    scene::DestroySceneObject(Slot(kRankObjectSlot));
    korvend::test::ResetCueRequests();
    flow::gGameState->mask_word = c.mask;
    Prepare(2, c.player, c.leader);
    // Without a rank the reveal plays no rank cue, so the list holds the outcome cue alone. The
    // lifetime of 1000 keeps the player badge from leaving its loop.
    B().rank_class = -1;
    B().lifetime = 1000;
    UpdateResultReveal(BodyAddress());
    for (int32_t k = 0; k < 2; ++k) EXPECT_EQ(Node(kSecondPanelSlot + k), c.badge[k]) << k;
    EXPECT_EQ(Cues(), c.cues);
  }
  // The badges leave once the player badge is out of its loop.
  B().lifetime = 0;
  StepUntil(UpdateResultReveal, kFirstPanelSlot + 0, 4);
  StepUntil(UpdateResultReveal, kSecondPanelSlot, 4);
  EXPECT_FALSE(*Slot(kSecondPanelSlot));
  EXPECT_FALSE(*Slot(kSecondPanelSlot + 1));
}

TEST_F(StageResultTest, TheScoreRanksPanelShowsTheRankObjectWithItsCueOnlyForARankedScore) {
  for (int32_t rank : {2, -1}) {
    SCOPED_TRACE(rank);
    ExitStageResultActivity(entry_);
    scene::DestroySceneObject(Slot(kRankObjectSlot));
    korvend::test::ResetCueRequests();
    Prepare(0, 0, -1);
    // The body belongs to key 0's entry; writing the key here makes the shared panel code treat it
    // as key 5's board.
    B().key = 5;
    B().rank_class = rank;
    B().lifetime = kScoreRankFrames;
    StepUntil(UpdateScoreRankPanels, kFirstPanelSlot, 3);
    ASSERT_EQ(State(kFirstPanelSlot), 3);
    EXPECT_EQ(Node(kFirstPanelSlot), "sk_pnl");
    EXPECT_EQ(Node(kRankObjectSlot), rank < 0 ? "" : "sk_rank2");
    EXPECT_EQ(Cues(), rank < 0 ? std::vector<uint32_t>{} : std::vector<uint32_t>{kCueRankBadge});
    B().lifetime = 0;  // outside front-end mode 1 the panel waits for the ending
    UpdateScoreRankPanels(BodyAddress());
    EXPECT_EQ(State(kFirstPanelSlot), 3);
    B().ending = 1;
    // The ending takes the panel from its loop through the outro to state 5, and the next step has
    // the panel and the rank object released together.
    StepUntil(UpdateScoreRankPanels, kFirstPanelSlot, 5);
    UpdateScoreRankPanels(BodyAddress());
    EXPECT_FALSE(*Slot(kFirstPanelSlot));
    EXPECT_FALSE(*Slot(kRankObjectSlot));
  }
}

TEST_F(StageResultTest, TheSecondLookShowsAtMostTenAwardIconsInTwoRowsOfFive) {
  Prepare(0, 0, -1);
  // The second look is set up by hand, object and state 11, instead of being stepped to. The
  // node's name is passed as the guest address of its field inside the node table.
  SetupResultObject(Slot(kFirstPanelSlot), kScoreRankNodes.address() + offsetof(ScoreRankNodes, second_look),
                    kScoreRankLayer->get(), false);
  B().side_slots[kFirstPanelSlot - 1].state = 11;
  settings::ResultRecord& record = *GuestRecord<settings::ResultRecord>(ui::GameOverlayGetRecord());
  record.item_mask = 0xFFFFFFFFu;  // 9 and 26 are no awards
  record.second_mask = 0xFFFFFFFFu;
  DrawScoreRankBoard(BodyAddress());
  const std::vector<Queued> icons = Layer(kPanelBank->get());
  // Bit 9 is skipped, so the tenth icon is award 10. The higher bits are set too, but the board
  // stops after ten icons.
  const int32_t shown[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10};
  ASSERT_EQ(icons.size(), 10u);
  for (size_t k = 0; k < icons.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(icons[k].image, static_cast<uint32_t>((*kAwardSprites)[static_cast<size_t>(shown[k])].get()));
    EXPECT_FLOAT_EQ(icons[k].x, icons[k % 5].x) << "a row of five";
    // Icon 7, for example, is the third of the second row: it shares its x with icon 2 and lies
    // one row step away from icon 0 in y.
    EXPECT_FLOAT_EQ(icons[k].y, icons[0].y + (k < 5 ? 0.0f : kAwardRowStep->get()));
  }
}

TEST_F(StageResultTest, ABestGradeGivesAwardBit10OnlyWhileTheFrontEndIsInactive) {
  struct Case {
    const char* what;
    bool inactive;
    uint32_t stat_b;
    bool awarded;
  };
  // Statistic C 0 and a time past every limit grade no better than 1; a
  // statistic B at the top of every row grades 0.
  const Case cases[] = {{"a best grade in play", true, 0xFFFFFFFFu, true},
                        {"no best grade", true, 0u, false},
                        {"a best grade in the front end", false, 0xFFFFFFFFu, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExitStageResultActivity(entry_);
    *core::gActivePadIndex = 0;
    settings::gSettingsState->owner_a = 0;
    settings::gSettingsState->a_loaded = 1;
    // The award bits last in the settings block, so they are cleared for each case; the bit earned
    // in the first would otherwise count as awarded in the second.
    settings::gSettingsBlockA->award_bits = 0u;
    app_modes::gAppModeRecord->current_mode = c.inactive ? 7 : 0;
    *ui::gFrontEndMode = 0;
    // This confirms that mode 7 does count as an inactive front end before the test draws
    // conclusions from it.
    ASSERT_EQ(ui::FrontEndIsInactive() != 0u, c.inactive);
    Prepare(0, 0, -1);
    B().key = 5;
    B().rank_class = -1;
    B().lifetime = kScoreRankFrames;
    B().columns[0][kColumnStatB] = c.stat_b;
    B().columns[0][kColumnTime] = 0x7FFFFFFFu;
    StepUntil(UpdateScoreRankPanels, kFirstPanelSlot, 3);
    ASSERT_EQ(State(kFirstPanelSlot), 3);
    EXPECT_EQ((settings::gSettingsBlockA->award_bits & (1u << kBestGradeAwardBit)) != 0u, c.awarded);
  }
  // The app mode record is global, so its mode is put back for the code that runs after this test.
  app_modes::gAppModeRecord->current_mode = 0;
}

// The second look in front-end mode 1: once under 390 frames the panel
// leaves, comes back on its second node with the highlight on the marker
// model; icons take the awards part's opacity, and the highlight goes under
// each new award's icon with that opacity.
TEST_F(StageResultTest, TheSecondLooksIconsTakeThePartsOpacityAndTheHighlightMarksTheNewOnes) {
  *ui::gFrontEndMode = 1;
  Prepare(0, 0, -1);
  B().key = 5;
  B().rank_class = -1;
  B().lifetime = kScoreRankFrames;
  StepUntil(UpdateScoreRankPanels, kFirstPanelSlot, 3);
  ASSERT_EQ(State(kFirstPanelSlot), 3);
  // One frame under the limit is enough to start the second look. The panel has to loop first,
  // since that is the state it leaves from.
  B().lifetime = kSecondLookFrames - 1;
  StepUntil(UpdateScoreRankPanels, kFirstPanelSlot, 11);
  ASSERT_EQ(State(kFirstPanelSlot), 11);
  EXPECT_EQ(Node(kFirstPanelSlot), "sk_look");
  const scene::SceneHandlePtr highlight = Slot(kExtraObjectSlot);
  ASSERT_TRUE(*highlight) << "the second look's highlight";
  EXPECT_EQ((*highlight)->model_id.get(), kSecondLookModelId);
  EXPECT_EQ(Node(kExtraObjectSlot), "sk_new") << "the marker model's node";
  scene::SetSceneObjectAlpha(Slot(kFirstPanelSlot), 0.5f);  // the awards part's opacity follows the panel's
  settings::ResultRecord& record = *GuestRecord<settings::ResultRecord>(ui::GameOverlayGetRecord());
  record.item_mask = 0x7Fu;      // awards 0..6 earned
  // An award counts as new when its bit is in item_mask but not in second_mask. Here the masks are
  // 0x7F and 0x5F, which differ in bit 5 alone.
  record.second_mask = 0x7Fu & ~(1u << 5);  // only award 5 is new
  DrawScoreRankBoard(BodyAddress());
  *ui::gFrontEndMode = 0;
  const uint32_t part = scene::FindSceneObjectPart(Slot(kFirstPanelSlot), kAwardsPartName.address());
  ASSERT_NE(part, 0u) << "the awards part";
  // The fifth float of the part's record is its opacity. Checking it first separates a panel that
  // did not pass its alpha on from icons that did not take it.
  ASSERT_FLOAT_EQ(GuestRecord<be_f32>(part)[4].get(), 0.5f);
  std::vector<uint32_t> colours;
  const GuestPtr<draw::DrawLayerEntry> sentinel = draw::DrawLayerAt(static_cast<int32_t>(kPanelBank->get()))->head;
  // The layer is walked again because the fixture's Layer keeps image and position but no colour.
  for (GuestPtr<draw::DrawLayerEntry> e = sentinel->next; e != sentinel && colours.size() < 20; e = e->next) {
    colours.push_back(e->item.colour.get());
  }
  const std::vector<Queued> icons = Layer(kPanelBank->get());
  ASSERT_EQ(icons.size(), 7u);
  // The top byte is the alpha: half of 255 is 127.5, cut to 127 or 0x7F.
  for (uint32_t colour : colours) EXPECT_EQ(colour, 0x7FFFFFFFu) << "half the alpha scale, white";
  // Awards 0 to 4 fill the first row, so item 5 is award 5 and starts the second.
  EXPECT_FLOAT_EQ((*highlight)->position[0].get(), icons[5].x) << "under award 5, the second row's first icon";
  EXPECT_FLOAT_EQ((*highlight)->position[1].get(), icons[5].y + kAwardHighlightOffset->get());
  EXPECT_FLOAT_EQ((*highlight)->position[2].get(), 0.0f);
  EXPECT_FLOAT_EQ((*highlight)->alpha.get(), 0.5f);
}

// Key 5 started and stepped through task 47's passes over a fresh save: the
// player's score ranks in the one-player table's defaults, and the panel's
// loop brings the place's rank object with its cue.
TEST_F(StageResultTest, TheScoreRankRanksTheScoreInAFreshSavesTableAndShowsItsPlace) {
  constexpr int32_t kScoreRankKey = 5;
  settings::InitSaveImage(GuestPtrTo(settings::gSaveWorkImage.get()));
  ASSERT_TRUE(test::MakeActiveSceneLayer(stage::kLayerActive, 1)) << "the closing sequence plays";
  // The ranked score drops the last 5, so 9605 is ranked as 9600.
  GuestRecord<player::PlayerScoreBlock>(player::PlayerGetBlock(0))->total_score = 9605u;  // between places 0 and 1
  ASSERT_EQ(StartTask47Entry(kScoreRankKey), 1u);
  const uint32_t entry = FindTask47Entry(kScoreRankKey);
  const uint32_t body = ActivityBodyOf(entry);
  // The handle is looked up once and watched through the passes; it becomes valid when the panel's
  // loop creates the rank object.
  const scene::SceneHandlePtr rank = ResultSlotHandle(body, kRankObjectSlot);
  int32_t passes = 0;
  while (!*rank && passes++ < 200) UpdateKeyedActivityTask(KeyedActivityWorkArea());
  const ActivityBody& b = *GuestRecord<ActivityBody>(body);
  EXPECT_EQ(b.ranked_score.get(), 9600);
  // The rank class counts from 0, so 1 is second place, and the same number ends the node's name.
  EXPECT_EQ(b.rank_class.get(), 1) << "second place";
  ASSERT_TRUE(*rank) << "no rank object after " << passes << " passes";
  EXPECT_EQ(test::SelectedSceneNodeName(rank), "sk_rank1");
  EXPECT_EQ(Cues(), std::vector<uint32_t>{kCueRankBadge});
  MarkTask47Entry(kScoreRankKey);
  UpdateKeyedActivityTask(KeyedActivityWorkArea());
  EXPECT_FALSE(GetTask47EntryFlags(kScoreRankKey).has_value()) << "marked, it ends in the next pass";
}

}  // namespace
}  // namespace korvend::figures
