// The game-state record's construction, reset and accessors, over a record
// that starts full of a marker byte.

#include "game/flow/game_sequence_task.h"
#include "game/flow/image_constants_game_state.h"
#include "game/math/image_constants_math.h"
#include "game/stage_events/stage_event_table.h"
#include "tests/game/flow/game_state_fixture.h"

namespace korvend::flow {
namespace {

// Copies the whole record out of guest memory, reserved bytes included, so that a test can check
// bytes no accessor exposes.
std::array<uint8_t, sizeof(GameState)> Bytes() {
  std::array<uint8_t, sizeof(GameState)> bytes{};
  std::memcpy(bytes.data(), gGameState.get(), bytes.size());
  return bytes;
}

TEST_F(GameStateTest, ConstructionClearsOnlyThePointsAndTheMatrices) {
  ConstructGameStateGlobal();
  const auto bytes = Bytes();
  for (size_t offset = 0; offset < bytes.size(); ++offset) {
    // The range is half-open: bytes 96 to 307, 212 in all, become zero, while bytes 95 and 308
    // must still hold the marker 0xA5.
    const bool cleared = offset >= 96 && offset < 308;
    EXPECT_EQ(bytes[offset], cleared ? 0 : kDirty) << "offset " << offset;
  }
}

TEST_F(GameStateTest, ResetLeavesOnlyItsOwnValuesInADirtyRecord) {
  // A stage-event row whose stage differs from the zero the record starts with.
  stage_events::StageEventRow& row = (*stage_events::StageEventTable)[0];
  // A copy, not a reference. The title image is loaded once per suite and SetUp does not restore
  // this table, so the edited row would otherwise reach later tests.
  const stage_events::StageEventRow saved = row;
  row.stage = 7;
  // SetUp leaves no current player. With this one the reset must mark presence entry 1 and count
  // one player.
  player::PlayerRecordAt(1)->index = 1;
  player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(1));

  ResetGameState(GuestPtrTo(gGameState.get()));
  row = saved;

  GameState expected;
  // The comparison below covers every byte, so the whole object is zeroed before any field gets
  // its expected value.
  std::memset(static_cast<void*>(&expected), 0, sizeof(expected));
  expected.flags = kGameFlagActive;
  expected.step = -1;
  expected.presence[1] = 1;
  expected.present_count = 1;
  // The edited row 0 supplies this 7; a stage number left at zero would fail the comparison.
  expected.stage_number = 7;
  expected.next_stage_number = 7;
  expected.stage_row = 0;
  expected.matrix = *math::IdentityMatrix;
  expected.inverse_matrix = *math::IdentityMatrix;
  EXPECT_EQ(std::memcmp(&expected, gGameState.get(), sizeof(GameState)), 0);
  // These fields are already covered by the byte comparison, but checking them singly names the
  // field that differs.
  EXPECT_EQ(gGameState->requested_step, 0);
  EXPECT_EQ(gGameState->presence[0], 0);
  EXPECT_EQ(gGameState->matrices_stale, 0);
}

TEST_F(GameStateTest, StageTableFlagAnswersZeroOutsideTheTable) {
  // Every stage marked, so a read past either end would answer 1.
  std::array<uint8_t, 38>& table = *StageFlagTable;
  const auto saved = table;
  table.fill(1);
  table[5] = 0;
  struct Case {
    int32_t argument;
    int32_t current_stage;
    uint32_t expected;
  };
  // Valid indices are 0 to 37. An argument of -1 selects the record's current stage, which is
  // range-checked too: current 4 reads a marked entry and gives 1, current 5 reads the cleared one
  // and gives 0, and -3 or 38 gives 0. The argument -2 is no such selector, since stage 0 is
  // marked and the answer is still 0.
  const Case cases[] = {{38, 0, 0}, {-2, 0, 0}, {37, 0, 1}, {0, 0, 1}, {5, 0, 0},
                        {-1, -3, 0}, {-1, 38, 0}, {-1, 4, 1}, {-1, 5, 0}};
  for (const Case& c : cases) {
    gGameState->stage_number = c.current_stage;
    EXPECT_EQ(GetStageTableFlag(c.argument), c.expected) << "stage " << c.argument << ", current " << c.current_stage;
  }
  table = saved;
}

TEST_F(GameStateTest, LevelSettingIsClampedToZeroToSix) {
  const std::pair<int32_t, int32_t> cases[] = {{-5, 0}, {9, 6}, {6, 6}, {0, 0}, {3, 3}, {INT32_MIN, 0}};
  for (const auto& [level, stored] : cases) {
    SetGameLevelSetting(level);
    EXPECT_EQ(GetGameLevelSetting(), stored) << "level " << level;
  }
}

TEST_F(GameStateTest, RequestingTheCurrentStepKeepsAPendingRequest) {
  gGameState->step = 4;
  gGameState->requested_step = 6;
  // The current step is already 4, so this request must leave the pending 6 alone; the request for
  // 5 then replaces it.
  RequestGameStep(4);
  EXPECT_EQ(gGameState->requested_step, 6);
  RequestGameStep(5);
  EXPECT_EQ(gGameState->requested_step, 5);
}

TEST_F(GameStateTest, NullPointsChangeNothing) {
  // SetGamePointB raises this flag for a real point. Starting from 0 lets the comparison catch a
  // null call that raises it.
  gGameState->matrices_stale = 0;
  const auto before = Bytes();
  SetGamePointA(GuestPtr<be_f32>());
  SetGamePointB(GuestPtr<be_f32>());
  SetGamePointC(GuestPtr<be_f32>());
  GetGamePointA(GuestPtr<be_f32>());
  GetGamePointB(GuestPtr<be_f32>());
  GetGamePointD(GuestPtr<be_f32>());
  GetGamePointE(GuestPtr<be_f32>());
  EXPECT_EQ(Bytes(), before);
}

TEST_F(GameStateTest, PointsCopyInAndOut) {
  SetGamePointA(Vec(0, {1.0f, 2.0f, 3.0f}));
  GetGamePointA(Vec(1));
  EXPECT_EQ(Read3(Vec(1)), (Floats3{1.0f, 2.0f, 3.0f}));
  gGameState->matrices_stale = 0;
  SetGamePointB(Vec(0, {4.0f, 5.0f, 6.0f}));
  // Setting point B updates its copy at once, without ApplyGamePointCopies.
  EXPECT_EQ(Read3(gGameState->point_b_copy), (Floats3{4.0f, 5.0f, 6.0f}));
  EXPECT_EQ(gGameState->matrices_stale, 1);
  GetGamePointB(Vec(1));
  EXPECT_EQ(Read3(Vec(1)), (Floats3{4.0f, 5.0f, 6.0f}));
}

TEST_F(GameStateTest, PointCReachesPointDOnlyThroughTheCopies) {
  // The reset zeroes the points, so point D reads as zeros rather than marker bytes until the
  // copies are applied.
  ResetGameState(GuestPtrTo(gGameState.get()));
  SetGamePointC(Vec(0, {7.0f, 0.5f, -7.0f}));
  GetGamePointD(Vec(1));
  EXPECT_EQ(Read3(Vec(1)), (Floats3{0.0f, 0.0f, 0.0f}));
  ApplyGamePointCopies();
  GetGamePointD(Vec(1));
  EXPECT_EQ(Read3(Vec(1)), (Floats3{7.0f, 0.5f, -7.0f}));
}

TEST_F(GameStateTest, RosterGateBOpensWhenEitherFlagIsClear) {
  // With both flags and a roster, a count of 5 would close the gate; without
  // either flag it stays open.
  gGameState->present_count = 5;
  for (uint32_t flags : {0u, kGameFlagActive, kGameFlagRosterPlay}) {
    gGameState->flags = flags;
    EXPECT_EQ(CheckRosterGateB(), 1u) << std::hex << flags;
  }
}

TEST_F(GameStateTest, StageNumberAndStageEndAndByteH) {
  SetStageNumber(12);
  EXPECT_EQ(GetStageNumber(), 12);
  EXPECT_EQ(GetNextStageNumber(), 12);
  SetNextStageNumber(13);
  EXPECT_EQ(GetStageNumber(), 12);
  EXPECT_EQ(GetNextStageNumber(), 13);

  // Cleared so that the flag read below comes from RequestStageEnd and not from the marker
  // pattern.
  gGameState->flags = 0;
  RequestStageEnd(3);
  EXPECT_EQ(IsGameFlag30(), 1u);
  EXPECT_EQ(gGameState->stage_end_code, 3);

  // Only the low byte is kept: 0x1FE becomes 0xFE, and the neighbouring reserved byte must keep
  // its marker.
  SetGameByteH(0x1FE);
  EXPECT_EQ(GetGameByteH(), 0xFEu);
  EXPECT_EQ(gGameState->reserved73[0], kDirty);
}

TEST_F(GameStateTest, FlagReadersAnswerZeroOrOne) {
  gGameState->flags = kGameFlagResetUnderway | kGameFlagRosterPlay;
  EXPECT_EQ(IsGameResetUnderway(), 1u);
  EXPECT_EQ(IsGameFlag23(), 1u);
  EXPECT_EQ(IsGameFlag21(), 0u);
  SetGameResetFlag();
  EXPECT_EQ(gGameState->flags, kGameFlagResetUnderway | kGameFlagRosterPlay | kGameFlagResetRequested);
  gGameState->mask_word = 0x2;
  // Any shared bit is enough, and the answer is 1 rather than the masked value: 0x2 & 0x3 is 2,
  // while 0x2 & 0x1 is 0.
  EXPECT_EQ(TestGameMaskWord(0x3), 1u);
  EXPECT_EQ(TestGameMaskWord(0x1), 0u);
}

}  // namespace
}  // namespace korvend::flow
