// Task 49's set-up and update, scripted frame by frame with pad records.

#include "name_entry_fixture.h"

#include "game/name_entry/name_entry_wheel.h"
#include "tests/support/music_slots.h"
#include "tests/support/cue_requests.h"

namespace korvend::name_entry::test {
namespace {

// Cue ids as SoundCount looks them up among the recorded requests; SetUp resets that record, so
// counts start from zero in each test and after each Restart.
constexpr uint32_t kWheelSound = 0x10089;
constexpr uint32_t kAppendSound = 0x1008B;
constexpr uint32_t kDeleteSound = 0x1008A;
constexpr uint32_t kAcceptedSound = 0x1008C;
constexpr uint32_t kReplacedSound = 0x10011;
constexpr uint32_t kBeepSound = 0x1000F;

// No real load runs here: the asset slot's loading byte and the bank slot's state byte are written
// directly. Either one being nonzero must hold the set-up, hence the cases with one set and with
// both set.
TEST_F(NameEntryTest, SetUpWaitsUntilBothLoadsReportDone) {
  struct Case {
    uint8_t asset_loading;
    uint8_t bank_state;
  };
  // The three cases share one task without a Restart, which works because a held set-up leaves
  // set_up at 0 and creates nothing.
  for (const Case c : {Case{1, 0}, Case{0, 1}, Case{1, 1}}) {
    draw::AssetSlotAt(kNameEntryAssetSlot).loading = c.asset_loading;
    scene::gSceneBankModule->slots[kNameEntrySceneBank].state = c.bank_state;
    Frames(3);
    EXPECT_EQ(Work().set_up, 0) << int(c.asset_loading) << int(c.bank_state);
    EXPECT_FALSE(SlotHeld(0));
    EXPECT_TRUE(korvend::test::PlayedCues().empty());
  }
  draw::AssetSlotAt(kNameEntryAssetSlot).loading = 0;
  scene::gSceneBankModule->slots[kNameEntrySceneBank].state = 0;
  Frame();
  EXPECT_EQ(Work().set_up, 1);
  // The set-up frame runs nothing of the update.
  EXPECT_EQ(Work().frame, 0);
  // The frame counter starts on the pass after set-up, so after set-up and n further passes it
  // reads n. The frame numbers in the intro test rely on this.
  Frame();
  EXPECT_EQ(Work().frame, 1);
}

// The block is filled before the first frame because set-up copies it into the work area. The
// values differ from one another, so a number taken from the wrong field shows up.
TEST_F(NameEntryTest, SetUpFillsTheAreaFromThePlayerBlockAndCreatesItsObjects) {
  player::PlayerScoreBlock& block = player::PlayerRecordAt(0)->score_block;
  block.total_score = 5555;  // not the ranked score
  block.result_score = 1234;
  block.result_mode = 7;
  block.place = 2;
  block.result_tally = 99;
  const uint8_t bytes[8] = {0, 1, 0xFF, 3, 4, 5, 6, 7};
  std::memcpy(block.titles, bytes, sizeof(bytes));
  // Read back as a signed byte: 0xFE becomes -2 in block_byte.
  block.title_count = 0xFE;
  Frame();
  const NameEntryTask& w = Work();
  EXPECT_EQ(w.state, kIntro);
  // The timer loses one per entry frame, so 1800 stands for 30 seconds at 60 frames per second.
  EXPECT_EQ(w.timer, 30 * 60);
  EXPECT_EQ(w.wheel_position, WheelIndex('A'));
  EXPECT_EQ(w.wheel_target, WheelIndex('A'));
  EXPECT_EQ(w.wheel_speed, *WheelStartSpeed);
  EXPECT_EQ(w.node_choice, 1u);
  EXPECT_EQ(w.node_index, 2u);
  // Comes from result_score with its last digit turned to zero: 1234 gives 1230.
  EXPECT_EQ(w.first_number, 1230);
  EXPECT_EQ(w.second_number, 99);
  EXPECT_EQ(w.block_byte, -2);
  EXPECT_EQ(std::memcmp(w.slot_values, bytes, sizeof(bytes)), 0);
  // Only these four slots exist right after set-up; slots 1, 3, 5, 6, 11 and 12 are created later,
  // as the frame counter advances.
  for (int32_t i = 0; i < kNameEntrySlotCount; ++i) {
    const bool created = i == 0 || i == 2 || i == 9 || i == 10;
    EXPECT_EQ(SlotHeld(i), created) << "slot " << i;
  }
  EXPECT_EQ(korvend::test::SelectedSceneNodeName(Slot(2)), "pl2");
  EXPECT_EQ(korvend::test::SelectedSceneNodeName(Slot(9)), "whl");
  EXPECT_TRUE(korvend::test::PlayedCues().empty());
  EXPECT_EQ(korvend::test::LastStartedStream(), 0x55014351) << "the name entry's music code";
  EXPECT_EQ(korvend::test::SoundSlotsInUse(), 1u);
  // The draw pass reaches the draw handler, which draws the scene objects
  // (each draw rewrites the mirror product).
  (*Slot(0))->mirror = 0.0f;
  tasks::RunTaskDrawPass();
  EXPECT_EQ(float((*Slot(0))->mirror), 1.0f);
}

// The counter is 0 after the set-up frame, so the steps land on 89, 90 (slot 6 appears), 99, 100
// (slot 5 appears), 120 and 121 (entry begins). Each slot is checked one frame early as well,
// which pins the exact frame.
TEST_F(NameEntryTest, IntroEndsAtFrame121AndTheTimedSlotsAppearOnTheirFrames) {
  player::PlayerRecordAt(0)->score_block.place = 1000;  // past the node table: entry 0
  Frame();
  Frames(89);
  EXPECT_EQ(Work().frame, 89);
  EXPECT_FALSE(SlotHeld(6));
  for (int32_t i : {1, 3, 11, 12}) EXPECT_TRUE(SlotHeld(i)) << "slot " << i;
  Frame();
  EXPECT_TRUE(SlotHeld(6));
  Frames(9);
  EXPECT_FALSE(SlotHeld(5));
  Frame();
  ASSERT_TRUE(SlotHeld(5));
  EXPECT_EQ(korvend::test::SelectedSceneNodeName(Slot(5)), "rk0");
  EXPECT_EQ(Work().slots[5].handle->model_id, 0x60001u);
  EXPECT_EQ(Work().slots[5].handle->position[0], *kRankPlaceX);
  Frames(20);
  EXPECT_EQ(Work().frame, 120);
  EXPECT_EQ(Work().state, kIntro);
  Frame();
  EXPECT_EQ(Work().state, kEntry);
  // The wheel does not move before the entry.
  EXPECT_EQ(SoundCount(kWheelSound), 0u);
}

// Direction has the opposite sign to the index change: down lowers the index and gives +1, up
// raises it and gives -1. At the ends the sign stays the same while the index wraps, so 0 goes
// down to kWheelSize - 1 and back up to 0.
TEST_F(NameEntryTest, MovesWrapBetweenTheWheelsEndsInTargetAndPosition) {
  ReachEntry();
  PutWheelAt(0);
  // Moves are read from the held word, selections from the pressed word. The pad is held for one
  // frame only and Settle runs with no input, so the wheel makes a single step and a single sound.
  Frame(kPadDown);
  EXPECT_EQ(Work().wheel_target, kWheelSize - 1);
  EXPECT_EQ(Work().wheel_direction, +1);
  Settle();
  EXPECT_EQ(Work().wheel_position, kWheelSize - 1);
  EXPECT_EQ(SoundCount(kWheelSound), 1u);
  Frame(kPadUp);
  EXPECT_EQ(Work().wheel_target, 0);
  EXPECT_EQ(Work().wheel_direction, -1);
  Settle();
  EXPECT_EQ(Work().wheel_position, 0);
  EXPECT_EQ(SoundCount(kWheelSound), 2u);
}

// The speed is sampled right after the frame that starts a move. Settle stops as soon as position
// equals target, so no idle frame comes between two moves; an extra Frame() there would reset the
// speed and the later samples would not grow.
TEST_F(NameEntryTest, HoldingOneWayAcceleratesAndATurnBackStartsSlow) {
  ReachEntry();
  const float start = *WheelStartSpeed;
  const float step = *WheelAcceleration;
  std::vector<float> speeds;
  for (int move = 0; move < 3; ++move) {
    Frame(kPadUp);
    speeds.push_back(Work().wheel_speed);
    Settle();
  }
  EXPECT_FLOAT_EQ(speeds[0], start + step);
  EXPECT_GT(speeds[1], speeds[0]);
  EXPECT_GT(speeds[2], speeds[1]);
  // A move the other way drops the built-up speed: it begins at start + step, exactly like the
  // first move.
  Frame(kPadDown);
  EXPECT_FLOAT_EQ(Work().wheel_speed, start + step);
  Settle();
  // At rest with no move the speed goes back to the start speed.
  Frame();
  EXPECT_EQ(Work().wheel_speed, start);
}

TEST_F(NameEntryTest, DeleteOnAnEmptyNameIsSilentAndDeleteDropsTheLastCharacter) {
  ReachEntry();
  // PutWheelAt sets position and target together, so the wheel counts as resting and the selection
  // in the next frame acts on that character.
  PutWheelAt(WheelIndex(kDeleteMark));
  Frame(0, kPadSelect);
  EXPECT_EQ(Work().length, 0);
  EXPECT_EQ(SoundCount(kDeleteSound), 0u);
  PutWheelAt(WheelIndex('K'));
  Frame(0, kPadSelect);
  EXPECT_EQ(std::string(Work().name), "K");
  EXPECT_EQ(SoundCount(kAppendSound), 1u);
  PutWheelAt(WheelIndex(kDeleteMark));
  Frame(0, kPadSelect);
  EXPECT_EQ(Work().length, 0);
  EXPECT_EQ(Work().name[0], 0);
  EXPECT_EQ(SoundCount(kDeleteSound), 1u);
}

TEST_F(NameEntryTest, TheThirdCharacterTurnsToTheEndMarkIgnoringSelectionsOnTheWay) {
  ReachEntry();
  PutWheelAt(WheelIndex('Z'));
  // The wheel stays on Z between selections; only the third one, which fills the name, starts the
  // automatic turn.
  for (int i = 0; i < 3; ++i) Frame(0, kPadSelect);
  EXPECT_EQ(std::string(Work().name), "ZZZ");
  EXPECT_EQ(Work().auto_move, 1);
  EXPECT_EQ(Work().wheel_target, WheelIndex(kEndMark));
  EXPECT_EQ(Work().wheel_direction, ShorterWayTo(WheelIndex(kEndMark), WheelIndex('Z')));
  // Select is pressed on every frame of the turn, yet the length must stay 3. On the frame that
  // clears auto_move the speed is already back at the start speed, hence the conditional
  // expectation.
  while (Work().auto_move != 0) {
    Frame(0, kPadSelect);
    ASSERT_EQ(Work().length, 3);
    ASSERT_EQ(Work().wheel_speed, Work().auto_move != 0 ? *WheelAutoSpeed : *WheelStartSpeed);
  }
  EXPECT_EQ(Work().wheel_position, WheelIndex(kEndMark));
  EXPECT_EQ(SoundCount(kAppendSound), 3u);
  // Arriving on the end mark does not finish the name by itself; that takes another selection.
  EXPECT_EQ(Work().state, kEntry);
  // With three characters a move jumps to the delete or the end mark.
  Frame(kPadDown);
  EXPECT_EQ(Work().wheel_target, WheelIndex(kDeleteMark));
  EXPECT_EQ(Work().wheel_direction, +1);
  Settle();
  Frame(kPadUp);
  EXPECT_EQ(Work().wheel_target, WheelIndex(kEndMark));
  EXPECT_EQ(Work().wheel_direction, -1);
}

// Worked cases: end 10 from 40 gives -30 + 56 = 26, and 26 < 30, so up. End 10 from 20 gives 46,
// and 46 < 10 fails, so down. An even split, 28 from 0, goes down (+1), while 27 still goes up,
// and a distance of 0 counts as up.
TEST(NameEntryWheel, TheShorterWayToTheEndMark) {
  struct Case {
    int32_t end, position, direction;
  };
  // f = end - position, or that plus 56 below zero; up (-1) when f < 56 - f.
  for (const Case c : {Case{56, 0, +1}, Case{56, 50, -1}, Case{10, 20, +1}, Case{10, 40, -1}, Case{0, 0, -1},
                       Case{28, 0, +1}, Case{27, 0, -1}}) {
    EXPECT_EQ(ShorterWayTo(c.end, c.position), c.direction) << c.end << " " << c.position;
  }
}

TEST_F(NameEntryTest, TheEndMarkOrTheFinishBitEndsTheEntryAndStoresTheName) {
  // Each way of finishing needs its own Restart, because the first pass leaves the task in the
  // outro with the name already stored.
  for (const bool by_end_mark : {true, false}) {
    Restart();
    ReachEntry();
    PutWheelAt(WheelIndex('Q'));
    Frame(0, kPadSelect);
    if (by_end_mark) {
      PutWheelAt(WheelIndex(kEndMark));
      Frame(0, kPadSelect);
    } else {
      // The finish bit works with the wheel still on Q, and it does not append a second Q.
      Frame(0, kPadFinish);
    }
    EXPECT_EQ(Work().state, kOutro) << by_end_mark;
    // From here on length holds the finished marker instead of a character count, so the name's
    // length must be taken from the string itself.
    EXPECT_EQ(Work().length, kNameFinished);
    EXPECT_EQ(Work().timer, 0);
    EXPECT_EQ(Work().end_frame, Work().frame);
    EXPECT_EQ(StoredName(), "Q");
    EXPECT_EQ(SoundCount(kAcceptedSound), 1u);
  }
}

TEST_F(NameEntryTest, ATimeOutWithNoNameStoresTheDefaultName) {
  ReachEntry();
  // The first frame leaves 1 and the entry goes on; the second reaches 0 and ends it.
  Work().timer = 2;
  Frame();
  EXPECT_EQ(Work().state, kEntry);
  Frame();
  EXPECT_EQ(Work().state, kOutro);
  EXPECT_EQ(std::string(Work().name), "AAA");
  EXPECT_EQ(StoredName(), "AAA");
}

// Spaces and underscores are dropped for the comparison only: "S_S", "S S" and "SS_" all reduce to
// the same reserved text. The whole reduced name must match, so "SSS" passes, and a name that
// passes is stored with its underscore, as "DI_" shows.
TEST_F(NameEntryTest, AReservedNameWithoutSpacesAndUnderscoresIsReplaced) {
  struct Case {
    const char* name;
    const char* stored;
  };
  for (const Case c : {Case{"S_S", "***"}, Case{"S S", "***"}, Case{"SS_", "***"}, Case{"DIK", "***"},
                       Case{"DI_", "DI_"}, Case{"SSS", "SSS"}}) {
    Restart();
    ReachEntry();
    // Name and length are written directly, which skips the wheel and the automatic turn; both
    // must be set, as they would be after three selections.
    std::strcpy(Work().name, c.name);
    Work().length = 3;
    Frame(0, kPadFinish);
    EXPECT_EQ(StoredName(), c.stored) << c.name;
    const bool replaced = std::string(c.stored) != c.name;
    // The two sounds exclude each other: a replaced name plays only the replacement cue.
    EXPECT_EQ(SoundCount(kReplacedSound), replaced ? 1u : 0u) << c.name;
    EXPECT_EQ(SoundCount(kAcceptedSound), replaced ? 0u : 1u) << c.name;
  }
}

// Starting at 182, the frames give 181, 180 and 179. The beep comes when the count of whole
// seconds drops, so at 179 and not at 180, then at 119 and 59. Reaching 0 adds no beep, since the
// loop would have recorded it.
TEST_F(NameEntryTest, BeepsMarkEachWholeSecondBelowThree) {
  ReachEntry();
  Work().timer = 3 * 60 + 2;
  std::vector<int32_t> beeps;  // timer values after a beep
  while (Work().state == kEntry) {
    const size_t before = SoundCount(kBeepSound);
    Frame();
    if (SoundCount(kBeepSound) != before) beeps.push_back(Work().timer);
  }
  EXPECT_EQ(beeps, (std::vector<int32_t>{179, 119, 59}));
}

TEST_F(NameEntryTest, TheOutroWaitsForSlot11ThenSlot12ThenReportsStep14AndEnds) {
  // As the init would have left them.
  draw::AssetSlotAt(kNameEntryAssetSlot).references = 1;
  scene::gSceneBankModule->slots[kNameEntrySceneBank].references = 1;
  ReachEntry();
  // Slot 11 still animating when the entry ends.
  scene::SetSceneObjectAnimation(Slot(11), kIntroStart.address(), kLoopEnd.address());
  Frame();
  ASSERT_EQ(scene::IsSceneObjectAnimationDone(Slot(11)), 0);
  Frame(0, kPadFinish);
  ASSERT_EQ(Work().state, kOutro);
  // Slot 11 goes to stage 2 in the very frame that ends the entry, although its animation was not
  // done, while slot 12 stays behind at stage 1.
  EXPECT_EQ(Work().slots[11].stage, 2);
  EXPECT_EQ(Work().slots[12].stage, 1);
  // Slot 12 starts its outro only once slot 11's has finished.
  int frames = 0;
  // The frame counter is shared with the loop below and bounds both, so an outro that never ends
  // fails the test instead of hanging it.
  while (Work().slots[12].stage != 2) {
    ASSERT_LT(++frames, 100);
    ASSERT_EQ(Work().outro_done, 0);
    Frame();
  }
  EXPECT_EQ(Work().outro_done, 1);
  EXPECT_NE(scene::IsSceneObjectAnimationDone(Slot(11)), 0);
  while (Work().state == kOutro) {
    ASSERT_LT(++frames, 200);
    Frame();
  }
  EXPECT_EQ(Work().state, kLeaving);
  // Entering the leaving state reports nothing yet; the next frame raises done_count and ends the
  // task.
  EXPECT_EQ(flow::gGameState->done_count, 0);
  Frame();
  EXPECT_EQ(flow::gGameState->done_count, 1);
  EXPECT_FALSE(TaskAlive());
  tasks::RunTaskPass();
  EXPECT_FALSE(tasks::FindLiveTask(kNameEntryTaskId));
}

TEST_F(NameEntryTest, ExitDestroysEverySlotAndDropsBothReferences) {
  draw::AssetSlotAt(kNameEntryAssetSlot).references = 1;
  scene::gSceneBankModule->slots[kNameEntrySceneBank].references = 1;
  ReachEntry();
  // Fills the slots that are still empty, so that the check after the exit covers every index.
  for (int32_t i = 0; i < kNameEntrySlotCount; ++i) {
    if (!SlotHeld(i)) scene::CreateSceneObject(Slot(i));
  }
  // Called directly, so the task itself lives on. TearDown swaps in null handlers before
  // destroying it, which keeps the exit from running a second time.
  Task49Exit(WorkPtr());
  for (int32_t i = 0; i < kNameEntrySlotCount; ++i) EXPECT_FALSE(SlotHeld(i)) << "slot " << i;
  EXPECT_EQ(draw::AssetSlotAt(kNameEntryAssetSlot).references, 0);
  EXPECT_EQ(scene::gSceneBankModule->slots[kNameEntrySceneBank].references, 0);
}

}  // namespace
}  // namespace korvend::name_entry::test
