// The player step: an idle player untouched, a requested animation started
// and posed, the time advanced by speed, clock rate and rate, the marks in
// their order, the blend, the target slots round the solve, the events of a
// step and their end, a wrap rerunning the start commands, and the demo wave
// played to its stop.

#include "rig_player_fixture.h"

#include "game/figures/rig_players/rig_anim_commands.h"
#include "game/figures/rig_players/rig_anim_player.h"
#include "game/figures/rig_players/rig_anim_step.h"
#include "game/figures/rig_players/rig_pose_access.h"

namespace korvend::figures::test {
namespace {

// These tests run the whole player step: a pending request is started, the time moves on, marks,
// blend and target slots are applied round the solve, and the events that have come due are run. A
// player is normally brought to time 0 by a first step, which consumes the request, so a test's
// own step is the second one. State is then set directly in the player record, one step is taken,
// and the record and the rig's nodes are compared. The order inside a step decides many of the
// expected values, above all for the marks and events.
class RigAnimStepTest : public RigPlayerFixture {
 protected:
  // A player playing `animation` from a first step.
  RigAnimPlayer& Playing(uint32_t animation) {
    // A new entry is taken for each call, so players made in a loop do not share state. Only
    // player A is requested and stepped. Entries are given out from 0, which is why the ready
    // check after a single call asks for entry 0.
    const int32_t entry = AllocRigPoseEntry();
    RequestRigAnimA(entry, animation);
    RigAnimPlayer& p = RigAnimPlayerAt(RigPoseEntryAt(entry).player_a);
    StepRigAnimPlayer(p);
    return p;
  }
  // Copies a record's raw bytes, so that two states can be compared whole, including fields a test
  // does not name.
  static std::vector<uint8_t> Snapshot(const void* record, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(record);
    return {bytes, bytes + size};
  }
};

TEST_F(RigAnimStepTest, AnIdlePlayerIsLeftUntouched) {
  RigAnimPlayer& p = NewPlayer();
  // A step that ran would use up this mark and put it back to -1, so its survival is part of the
  // check.
  p.start_mark = 3.0f;
  // With the solver state filled with 0x11, a write of zeros would be noticed too.
  std::memset(static_cast<void*>(gPoseSolverState.get()), 0x11, sizeof(PoseSolverState));
  const std::vector<uint8_t> player = Snapshot(&p, sizeof(p));
  const std::vector<uint8_t> solver = Snapshot(gPoseSolverState.get(), sizeof(PoseSolverState));
  StepRigAnimPlayer(p);
  EXPECT_EQ(Snapshot(&p, sizeof(p)), player) << "no marks, events or flags";
  EXPECT_EQ(Snapshot(gPoseSolverState.get(), sizeof(PoseSolverState)), solver) << "no solve";
}

TEST_F(RigAnimStepTest, ARequestedAnimationStartsPosedWithItsCommands) {
  RigAnimPlayer& p = Playing(kWalk);
  EXPECT_EQ(p.current_anim, kWalk);
  EXPECT_EQ(p.time, 0.0f);
  // AnimRequested is in the mask but not in the expected value, so this also checks that the start
  // consumed the request.
  EXPECT_EQ(p.flags & (kRigPlayerAnimStarted | kRigPlayerTimed | kRigPlayerPoseReady | kRigPlayerAnimRequested),
            kRigPlayerAnimStarted | kRigPlayerTimed | kRigPlayerPoseReady);
  EXPECT_EQ(p.command2_value, 7) << "rig_walk's commands";
  EXPECT_EQ(p.event_flags, 0x1u) << "its footfall at frame 0";
  EXPECT_EQ(p.solver_flags, 0u) << "the one-step flags cleared after the solve";
  EXPECT_EQ(p.rig->nodes[0].pose_matrix[15], 1.0f) << "solved";
  EXPECT_EQ(IsRigPoseReady(0), 1u);
}

TEST_F(RigAnimStepTest, TheTimeAdvancesBySpeedClockRateAndRate) {
  RigAnimPlayer& p = Playing(kWalk);
  p.flags = p.flags | kRigPlayerLoop;
  p.speed = 2.0f;
  p.rate = 0.75f;
  tasks::gGameClock->rate = 1.5f;
  StepRigAnimPlayer(p);
  // 2.0 * 1.5 * 0.75 is 2.25, which a float holds exactly, so the comparison needs no tolerance.
  EXPECT_EQ(p.time, 2.25f);
  EXPECT_EQ(p.base_time, 2.25f);
  EXPECT_EQ(p.flags & kRigPlayerAnimStarted, 0u);
  EXPECT_EQ(p.event_flags, 0u) << "no event due";
  const float root_z = p.rig->nodes[0].translation[2];
  EXPECT_GT(root_z, 0.0f) << "rig_walk's root moved forward";
}

TEST_F(RigAnimStepTest, TheMarksCutAndMoveTheTimeInTheirOrder) {
  const struct {
    float time;
    float start_mark;
    float end_mark;
    float after;
    float end_time;
  } cases[] = {
      {5.0f, 30.0f, 20.0f, 20.0f, 20.0f},   // a seek above the limit lands on it
      {5.0f, -1.0f, 100.0f, 5.0f, 40.0f},   // a limit above the length is cut to it
      {30.0f, -1.0f, 10.0f, 10.0f, 10.0f},  // a limit below the time pulls it back
      {5.0f, 12.0f, -1.0f, 12.0f, 40.0f},   // a seek alone
  };
  for (const auto& c : cases) {
    RigAnimPlayer& p = Playing(kWalk);
    // The step adds 1 at normal speed and rates, so starting one lower makes the time equal c.time
    // when the marks are applied.
    p.base_time = c.time - 1.0f;
    p.start_mark = c.start_mark;
    p.end_mark = c.end_mark;
    StepRigAnimPlayer(p);
    EXPECT_EQ(p.time, c.after) << c.start_mark << " " << c.end_mark;
    EXPECT_EQ(p.base_time, c.after);
    // The seek comes before the limit: in the first case the time goes to 30 and is then pulled
    // back to 20. Without a limit the end stays at rig_walk's 40 frames. Both marks are used up by
    // the one step.
    EXPECT_EQ(p.end_time, c.end_time) << c.start_mark << " " << c.end_mark;
    EXPECT_EQ(p.start_mark, -1.0f);
    EXPECT_EQ(p.end_mark, -1.0f);
  }
}

TEST_F(RigAnimStepTest, AStopCommandBecomesTheEndOnTheNextStep) {
  RigAnimPlayer& p = Playing(kWave);
  EXPECT_EQ(p.stop_mark, 45.0f);
  EXPECT_NE(p.flags & kRigPlayerStopPending, 0u);
  EXPECT_EQ(p.end_time, 50.0f);
  // The first step only reads the command, so the full length of 50 still stands after it; the
  // second step turns the pending mark into the end.
  StepRigAnimPlayer(p);
  EXPECT_EQ(p.end_time, 45.0f);
  EXPECT_EQ(p.flags & kRigPlayerStopPending, 0u);
}

TEST_F(RigAnimStepTest, ABlendLengthOfZeroEndsTheBlendAfterOneStep) {
  RigAnimPlayer& p = Playing(kWalk);
  p.solver_flags = kPoseFlagBlend;
  p.blend_factor = 0.25f;
  p.blend_length = 4.0f;
  StepRigAnimPlayer(p);
  // A step adds one part in blend_length: 0.25 + 1/4 is 0.5. With a length of 0 the blend ends at
  // once, its flag and factor both cleared.
  EXPECT_EQ(p.blend_factor, 0.5f);
  EXPECT_EQ(p.solver_flags, kPoseFlagBlend);
  p.blend_length = 0.0f;
  StepRigAnimPlayer(p);
  EXPECT_EQ(p.solver_flags, 0u);
  EXPECT_EQ(p.blend_factor, 0.0f);
}

TEST_F(RigAnimStepTest, TheSlotsRoundTheSolveWithTheirModeCleared) {
  RigAnimPlayer& p = Playing(kWalk);
  PoseTargetSlot& foot = p.slots[0];
  foot.mode = kPoseSlotReplace;
  foot.node_index = 16;  // the left leg's end node
  for (uint32_t i = 0; i < 3; ++i) foot.value[i] = 0.25f;
  PoseTargetSlot& other = p.slots[3];
  other.mode = kPoseSlotAdd;
  // The rig has no node 99, so this slot is read by none. Its mode is cleared all the same, while
  // its index and value must survive the step.
  other.node_index = 99;
  other.value[1] = 7.0f;
  StepRigAnimPlayer(p);
  EXPECT_EQ(foot.mode, 0u);
  // The exchange goes both ways: the node takes the slot's value as its target, and the slot's
  // reported field receives the target the animation had given.
  EXPECT_EQ(ReadVec(p.rig->nodes[16].last_target), (Vec{0.25f, 0.25f, 0.25f})) << "the slot replaced the target";
  EXPECT_EQ(foot.reported[0], -0.1f) << "the animated target reported back";
  EXPECT_EQ(foot.reported[1], -0.9f);
  EXPECT_EQ(other.mode, 0u);
  EXPECT_EQ(other.node_index, 99u);
  EXPECT_EQ(other.value[1], 7.0f) << "the rest of a slot no node read comes back as it was";
}

TEST_F(RigAnimStepTest, TheDueEventsRunInOrderAndOpcode13StopsForGood) {
  RigAnimPlayer& p = Playing(kIdle);
  // A record is an opcode, its frame and, for opcodes 8 and 9, a value: 2 at 5; 9 at 5 with 0x6; 8
  // at 6 with 0x1234; 4 at 7; 13 at 8; 11 at 9. An event that runs sets the flag bit numbered by
  // its opcode, so opcodes 2 and 9 give 0x4 and 0x200.
  const uint32_t list = Words32({2, 5, 9, 5, 0x6, 8, 6, 0x1234, 4, 7, 13, 8, 11, 9});
  p.event_position = list;
  p.event_bits = 0x1;
  p.time = 4.0f;
  RunRigAnimEvents(p);
  EXPECT_EQ(p.event_position, list) << "nothing due yet";
  EXPECT_EQ(p.event_flags, 0u);
  EXPECT_EQ(p.event_value, -1);
  p.time = 5.0f;
  RunRigAnimEvents(p);
  EXPECT_EQ(p.event_flags, 0x4u | 0x200u) << "both events of frame 5";
  // Opcode 9 adds its bits to those already there: 0x1 | 0x6 is 0x7.
  EXPECT_EQ(p.event_bits, 0x7u);
  EXPECT_EQ(p.event_position, list + 20);
  p.time = 100.0f;
  RunRigAnimEvents(p);
  EXPECT_EQ(p.event_flags, 0x100u | 0x10u);
  EXPECT_EQ(p.event_value, 0x1234);
  EXPECT_EQ(p.mark_bits, kRigEventMarkBit);
  // Opcode 11 at frame 9 is due as well at time 100, but the position does not move past the
  // opcode 13 record, so it is not reached. 40 bytes are the ten words before that record.
  EXPECT_EQ(p.event_position, list + 40) << "on the opcode 13 record";
  RunRigAnimEvents(p);
  EXPECT_EQ(p.event_position, list + 40) << "for good";
  // The flags tell of one call only: they are cleared at its start, even when no event follows.
  EXPECT_EQ(p.event_flags, 0u);
  p.event_position = 0;
  p.event_flags = 0x55;
  RunRigAnimEvents(p);
  EXPECT_EQ(p.event_flags, 0x55u) << "no events: nothing changes";
}

TEST_F(RigAnimStepTest, AWrapRerunsTheStartCommandsAndTheEvents) {
  RigAnimPlayer& p = Playing(kWalk);
  p.flags = p.flags | kRigPlayerLoop;
  // The step brings the time to 21.5, past the event at frame 20, which is still waiting because
  // only frame 0 has been run.
  p.base_time = 20.5f;
  StepRigAnimPlayer(p);
  EXPECT_EQ(p.event_flags, 0x2u) << "the footfall at 20";
  p.base_time = 39.5f;

  StepRigAnimPlayer(p);
  // 39.5 + 1 is 40.5, and the loop takes off the 40 frames.
  EXPECT_EQ(p.time, 0.5f);
  EXPECT_NE(p.flags & kRigPlayerAnimStarted, 0u);
  EXPECT_EQ(p.event_flags, 0x1u) << "the events rewound: the footfall at 0 again";
}

// "rig_wave" as the running program will play it: its mark raised at 10, its
// value at 20, its bit from 25 to 35, the mark lowered at 40, and the stop at
// 45, where the time stays.
TEST_F(RigAnimStepTest, TheDemoWavePlaysItsEventsToItsStop) {
  RigAnimPlayer& p = Playing(kWave);
  std::vector<std::pair<int, uint32_t>> flags_by_step;
  for (int step = 1; step <= 60; ++step) {
    // Playing has already taken the step at time 0, so step n plays frame n until the stop. The
    // flags have to be collected inside the loop because the next step clears them.
    StepRigAnimPlayer(p);
    if (p.event_flags != 0u) flags_by_step.emplace_back(step, p.event_flags.get());
    if (step == 10) {
      EXPECT_EQ(p.mark_bits, kRigEventMarkBit);
    }
    if (step == 20) {
      EXPECT_EQ(p.event_value, 3);
    }
    if (step == 30) {
      EXPECT_EQ(p.event_bits, 0x10u);
    }
  }
  const std::vector<std::pair<int, uint32_t>> expected = {{10, 0x10}, {20, 0x100}, {25, 0x200}, {35, 0x400}, {40, 0x20}};
  EXPECT_EQ(flags_by_step, expected);
  EXPECT_EQ(p.mark_bits, 0u);
  EXPECT_EQ(p.event_bits, 0u);
  // Fifteen of the sixty steps fall after the stop at 45, so the time is shown to stay there and
  // not merely to arrive.
  EXPECT_EQ(p.time, 45.0f);
  EXPECT_NE(p.flags & kRigPlayerEndReached, 0u);
}

}  // namespace
}  // namespace korvend::figures::test
