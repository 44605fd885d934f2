// The per-player presence of roster play. The current player has id 0, so
// index 0 is the local player and index 1 the remote one; the roster's local
// entry is 0, so its tests look at entry 1.

#include "game_sequence_fixture.h"

namespace korvend::flow::test {
namespace {

// The same bit is looked at in two places, an entry's flags and the roster record's own flags.
constexpr uint32_t kPresent = 0x4000;
constexpr uint32_t kReady = 0x800;

// Each row gives the state before one call and the state expected after it. The arrays cover only
// the two players, and count always equals the sum of after.
struct PresenceCase {
  const char* name;
  bool roster;
  bool final_phase;
  uint32_t other_entry_flags;
  uint32_t roster_flags;
  uint32_t game_flags;  // besides roster play
  uint8_t before[2];
  uint8_t after[2];
  int32_t count;
  uint32_t roster_flags_after;
  uint32_t game_flags_after;
};

// Rows three and four both start with the local presence flag set and entry 1 empty. Starting from
// roster flags 0 the call sets kPresent and keeps the game flag; starting from kPresent it clears
// both.
const PresenceCase kPresenceCases[] = {
    {"without a roster a remote presence ends", false, false, 0, 0, kGameFlagLocalPresence, {1, 1}, {1, 0}, 1, 0, 0},
    {"both present in the final phase", true, true, kPresent, 0, 0, {1, 0}, {1, 1}, 2, kPresent, 0},
    {"the started stage announces the local player", true, true, 0, 0, kGameFlagLocalPresence, {1, 0}, {1, 0}, 1,
     kPresent, kGameFlagLocalPresence},
    {"the remote leaves when its entry drops the flag", true, true, 0, kPresent, kGameFlagLocalPresence, {1, 1}, {1, 0},
     1, 0, 0},
    {"the remote stays while shown present", true, true, kPresent, kPresent, 0, {1, 1}, {1, 1}, 2, kPresent, 0},
    {"outside the final phase the remote leaves", true, false, kPresent, kPresent, 0, {1, 1}, {1, 0}, 1, 0, 0},
    {"every other entry ready", true, true, kReady, 0, 0, {0, 0}, {0, 0}, 0, 0, kGameFlagRosterReady},
};

TEST_F(GameSequenceTest, RosterPresenceTable) {
  for (const PresenceCase& c : kPresenceCases) {
    SCOPED_TRACE(c.name);
    // The framework sets the fixture up once per test, not per row, so each row rebuilds it by
    // hand. The calls stay paired with the framework's own first SetUp and last TearDown.
    TearDown();
    SetUp();
    roster::RosterRecord* roster = nullptr;
    if (c.roster) {
      roster = &MakeRoster();
      SetRosterPhase(*roster, c.final_phase);
      roster->entries[1].flags = c.other_entry_flags;
      roster->flags = c.roster_flags;
    }
    GameState& gs = State();
    gs.flags = kGameFlagRosterPlay | c.game_flags;
    gs.presence[0] = c.before[0];
    gs.presence[1] = c.before[1];
    // The 7 and 9 are neither 0 nor 1, so a write past the two players would show. The 5 is a
    // stale count that no row expects, so the call must replace it.
    gs.presence[2] = 7;
    gs.presence[3] = 9;
    gs.present_count = 5;
    UpdateRosterPresence(GuestPtrTo(&gs));
    EXPECT_EQ(gs.presence[0], c.after[0]);
    EXPECT_EQ(gs.presence[1], c.after[1]);
    EXPECT_EQ(gs.presence[2], 7);
    EXPECT_EQ(gs.presence[3], 9);
    EXPECT_EQ(gs.present_count, c.count);
    // The mark needs two present players; one or none leaves it 0.
    EXPECT_EQ(settings::gRunStats->mark_a, c.count >= 2 ? 1 : 0);
    if (roster) {
      EXPECT_EQ(roster->flags, c.roster_flags_after);
    }
    EXPECT_EQ(gs.flags, kGameFlagRosterPlay | c.game_flags_after);
  }
}

// Everything but the roster play flag invites a change here: final phase, a remote entry present
// and ready, a stale count of 5.
TEST_F(GameSequenceTest, OutsideRosterPlayPresenceIsLeftAlone) {
  roster::RosterRecord& roster = MakeRoster();
  SetRosterPhase(roster, /*final=*/true);
  roster.entries[1].flags = kPresent | kReady;
  GameState& gs = State();
  gs.flags = kGameFlagLocalPresence;
  gs.presence[1] = 1;
  gs.present_count = 5;
  UpdateRosterPresence(GuestPtrTo(&gs));
  EXPECT_EQ(gs.presence[0], 0);
  EXPECT_EQ(gs.presence[1], 1);
  EXPECT_EQ(gs.present_count, 5);
  EXPECT_EQ(roster.flags, 0u);
  EXPECT_EQ(gs.flags, kGameFlagLocalPresence);
  EXPECT_EQ(settings::gRunStats->mark_a, 0);
}

// Presence is the update's last act: it sees what the step's call did.
TEST_F(GameSequenceTest, TheUpdateKeepsPresenceAfterTheStepCall) {
  roster::RosterRecord& roster = MakeRoster();
  SetStep(0, StepHandlerAddress<'A'>());
  StartSequence();
  SetRosterPhase(roster, /*final=*/true);
  roster.entries[1].flags = kPresent;
  // Roster play is switched on only inside the step's enter call. A presence update that ran
  // earlier in the same frame would find the flag clear and leave entry 1 and the count untouched.
  gStepActions[{'A', kStepPhaseEnter}] = [](GameState& gs) { gs.flags = gs.flags | kGameFlagRosterPlay; };
  Frame();
  EXPECT_EQ(State().presence[1], 1);
  EXPECT_EQ(State().present_count, 2);
  EXPECT_EQ(settings::gRunStats->mark_a, 1);
}

}  // namespace
}  // namespace korvend::flow::test
