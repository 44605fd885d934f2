// The main player's display slots: the meter's easing, the resident figure's
// and the pop-ups' machines, the badge and the emblem's start and restart.
// The slots' models are not installed: their objects run no animation to
// its end, so the machines wait wherever an animation has to finish, and
// their steps show in the state words.

#include "game/flow/game_state.h"
#include "game/player/player_scene_slots.h"
#include "tests/game/player/player_stage_fixture.h"

#include <vector>

namespace korvend::player {
namespace {

// Runs the main player's slot update a frame at a time and reads each slot's step number, while
// the test flips the flags that act as triggers. One update can carry a slot through several
// steps, so the expected numbers are where it comes to rest, not each step passed. Where a
// finished animation would move a slot on, the test writes the step itself. The emblem has its own
// update call and is tested on record 1, driven by changes of roster_mode.
class PlayerSceneSlotsTest : public PlayerStageFixture {
 protected:
  static void Frame() { UpdatePlayerSceneSlots(Guest(0)); }
  static int32_t State(int slot) { return Record(0).slots[slot].step; }
  static void Status(bool on) {
    Record(0).flags = on ? (Record(0).flags | kPlayerStatus) : (Record(0).flags & ~kPlayerStatus);
  }
};

TEST_F(PlayerSceneSlotsTest, TheMeterRisesByFiveAndFallsByThreeAFrame) {
  struct Case {
    int32_t shown, target;
    std::vector<int32_t> frames;
  };
  // Each change stops at the target: 10 goes to 15 and then to 17, not 20, and 17 goes to 14, 11
  // and then 10, not 8.
  const Case cases[] = {{10, 17, {15, 17, 17}}, {17, 10, {14, 11, 10, 10}}, {5, 5, {5}}};
  for (const Case& c : cases) {
    Record(0).meter_shown = c.shown;
    Record(0).meter_target = c.target;
    for (int32_t expected : c.frames) {
      Frame();
      EXPECT_EQ(int32_t{Record(0).meter_shown}, expected) << c.shown << " to " << c.target;
    }
  }
}

TEST_F(PlayerSceneSlotsTest, APopupTriggeredForOneFrameIsDestroyedWithoutClosing) {
  Status(true);
  Frame();
  EXPECT_EQ(State(3), 1) << "the trigger seen";
  EXPECT_EQ(State(7), 1);
  Status(false);
  // The trigger is already gone when the slot leaves step 1, yet the object is still created
  // first. This one update ends at 8, and the next destroys the object.
  Frame();
  EXPECT_EQ(State(3), 8) << "created, opened and dropped in state 3";
  Frame();
  EXPECT_EQ(State(3), 0) << "destroyed without the closing";
  EXPECT_FALSE(Record(0).slots[3].handle);
}

TEST_F(PlayerSceneSlotsTest, APopupTriggeredAgainWhileClosingOpensAgain) {
  Record(0).flags = Record(0).flags | kPlayerFadeIn;  // slot 2's trigger
  Frame();
  Frame();
  EXPECT_EQ(State(2), 3) << "opening";
  Record(0).slots[2].step = 5;  // as once the opening ended
  Frame();
  EXPECT_EQ(State(2), 5) << "looping while the trigger holds";
  Record(0).flags = Record(0).flags & ~kPlayerFadeIn;
  Frame();
  EXPECT_EQ(State(2), 6) << "to close";
  // The address is kept to tell a replay on the same object from a release and a new creation,
  // which the step number alone would not show.
  const uint32_t object = Record(0).slots[2].handle.address();
  Record(0).flags = Record(0).flags | kPlayerFadeIn;
  Frame();
  EXPECT_EQ(State(2), 2) << "the closing started, and the trigger replays the opening";
  EXPECT_EQ(Record(0).slots[2].handle.address(), object) << "on the same object";
  EXPECT_EQ(State(3), 0) << "slot 3 follows the status flag only";
}

TEST_F(PlayerSceneSlotsTest, TheResidentFigureGoesBackToActiveDuringItsClosing) {
  Frame();
  EXPECT_EQ(State(0), 2) << "created and idle in one frame";
  Status(true);
  Frame();
  Frame();
  EXPECT_EQ(State(0), 4) << "active";
  Status(false);
  Frame();
  EXPECT_EQ(State(0), 5);
  Status(true);
  Frame();
  EXPECT_EQ(State(0), 3) << "back to active without waiting for the closing";
  Status(false);
  // The slot enters this frame at step 3 and leaves it at 5, with no frame spent at 4.
  Frame();
  EXPECT_EQ(State(0), 5) << "the active start sees the flag clear at once";
}

TEST_F(PlayerSceneSlotsTest, TheBadgeStartsOnlyUnderFlag23AndStays) {
  Frame();
  EXPECT_EQ(State(11), 0);
  flow::gGameState->flags = flow::kGameFlagRosterPlay;
  Frame();
  EXPECT_EQ(State(11), 1);
  flow::gGameState->flags = 0u;
  Frame();
  EXPECT_EQ(State(11), 1) << "kept after the flag clears";
  EXPECT_EQ(State(12), 0) << "no marker outside front-end modes 1 and 3";
}

TEST_F(PlayerSceneSlotsTest, TheEmblemStartsOnAnyChangeToAModeOfZeroOrMoreAndRestartsOnlyAbove) {
  PlayerRecord& r = Record(1);
  auto step = [&r] {
    UpdateEmblemSlot(Guest(1));
    return int32_t{r.slots[13].step};
  };
  // The previous and the current mode differ, so it is the sign of the new mode, not a missing
  // change, that keeps the slot at 0.
  r.roster_mode_prev = -2;
  r.roster_mode = -1;
  EXPECT_EQ(step(), 0) << "a negative mode is ignored";
  r.roster_mode = 0;
  EXPECT_EQ(step(), 1);
  r.roster_mode = -2;  // gone negative before the set-up runs
  EXPECT_EQ(step(), 2) << "set up with no animation of its own";
  r.roster_mode = 0;
  EXPECT_EQ(step(), 2) << "a change to 0 does not restart";
  r.roster_mode = 1;
  EXPECT_EQ(step(), 1) << "a change to a positive mode does";
  r.slots[13].step = 0;
  r.roster_mode_prev = 1;
  EXPECT_EQ(step(), 0) << "no change, no start";
}

}  // namespace
}  // namespace korvend::player
