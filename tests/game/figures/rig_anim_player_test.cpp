// The animation players' requests, starts, times and start commands: one
// table of time cases (looping, clamping, untimed and the loops that cannot
// wrap), the start's clamp, rebuild and times, an empty animation file, the
// commands' defaults and values, the demo's start-command table.

#include "rig_player_fixture.h"

#include "game/figures/image_constants_figure_data.h"
#include "game/figures/rig_players/rig_anim_commands.h"
#include "game/figures/rig_players/rig_anim_player.h"
#include "game/figures/rig_players/rig_pose_access.h"

#include <limits>

namespace korvend::figures::test {
namespace {

using RigAnimPlayerTest = RigPlayerFixture;

// These tests call the animation player's parts one at a time, without the step that joins them in
// play. A request only marks a player; the start then binds the animation to the rig and sets the
// times; the time setter loops or clamps; and the start commands fill in parameters from a list of
// words. The parts meet in the player record, above all in its flags, so the tests set the flags
// by hand before a call and compare them after it.
constexpr uint32_t kEndAndWrap = kRigPlayerEndReached | kRigPlayerWrapped;

TEST_F(RigAnimPlayerTest, RequestingTheCurrentAnimationChangesNothingAndAnotherClearsLoopAndSpeed) {
  const int32_t entry = AllocRigPoseEntry();
  RigAnimPlayer& a = RigAnimPlayerAt(RigPoseEntryAt(entry).player_a);
  RigAnimPlayer& b = RigAnimPlayerAt(RigPoseEntryAt(entry).player_b);
  a.current_anim = kWalk;
  a.speed = 3.0f;
  // EndReached is set by hand so that there is something to lose: a request for the current
  // animation must leave it, a request for another must clear it.
  a.flags = a.flags | kRigPlayerEndReached;
  const uint32_t flags = a.flags;
  RequestRigAnimA(entry, kWalk);
  EXPECT_EQ(a.flags, flags);
  EXPECT_EQ(a.speed, 3.0f);

  // The pose request reaches both players of the entry, while the A and B requests reach one.
  // Comparing the flags for equality, not by mask, shows that nothing but the two expected bits is
  // left.
  RequestRigPoseAnim(entry, kWave);
  for (const RigAnimPlayer* p : {&a, &b}) {
    EXPECT_EQ(p->requested_anim, kWave);
    EXPECT_EQ(p->flags, kRigPlayerInUse | kRigPlayerAnimRequested) << "Loop and EndReached cleared";
    EXPECT_EQ(p->speed, 1.0f);
  }
  RequestRigAnimB(entry, kIdle);
  EXPECT_EQ(b.requested_anim, kIdle);
  EXPECT_EQ(a.requested_anim, kWave);
}

TEST_F(RigAnimPlayerTest, TheTimeLoopsOrIsClamped) {
  const float inf = std::numeric_limits<float>::infinity();
  // A looping time wraps only once it is past an end: with end 10, 23 comes down to 3, -25 comes
  // up to 5, and exactly 10 stays 10. Without the loop, 12 is held at 10 and -3 at 0. Floats near
  // 1e12 lie 65536 apart, so taking 10 away does not change them, and no number of such steps
  // would bring that time into range.
  const struct {
    bool loop;
    bool timed;
    float end;
    float t;
    float time;      // after
    uint32_t flags;  // EndReached and Wrapped after
  } cases[] = {
      {true, true, 10.0f, 23.0f, 3.0f, kEndAndWrap},
      {true, true, 10.0f, 7.0f, 7.0f, 0},
      {true, true, 10.0f, 10.0f, 10.0f, 0},
      {true, true, 10.0f, -4.0f, 6.0f, kEndAndWrap},
      {true, true, 10.0f, -25.0f, 5.0f, kEndAndWrap},
      {false, true, 10.0f, 12.0f, 10.0f, kRigPlayerEndReached},
      {false, true, 10.0f, -3.0f, 0.0f, kRigPlayerEndReached},
      {false, true, 10.0f, 4.0f, 4.0f, 0},
      {true, false, 10.0f, 23.0f, 99.0f, kRigPlayerWrapped},  // not timed: unchanged
      // Loops that cannot wrap stand on the floor.
      {true, true, 0.0f, 5.0f, 0.0f, kEndAndWrap},
      {true, true, -2.0f, -1.0f, 0.0f, kEndAndWrap},
      {true, true, 10.0f, inf, 0.0f, kEndAndWrap},
      {true, true, 10.0f, 1e12f, 0.0f, kEndAndWrap},
      {true, true, 0.0f, 0.0f, 0.0f, 0},
  };
  RigAnimPlayer& p = NewPlayer();
  for (const auto& c : cases) {
    // The flags are rebuilt for each case, keeping only LoopEndLogged from the cases before.
    // Wrapped is set beforehand, so a case expecting 0 also shows that the setter clears it, and
    // the untimed case shows that it is then left alone.
    p.flags = (p.flags & kRigPlayerLoopEndLogged) | kRigPlayerInUse | kRigPlayerWrapped |
              (c.loop ? kRigPlayerLoop : 0u) | (c.timed ? kRigPlayerTimed : 0u);
    p.end_time = c.end;
    // None of the timed cases ends at 99, so finding 99 afterwards means that the time was not
    // written.
    p.time = 99.0f;
    SetRigAnimTime(p, c.t);
    EXPECT_EQ(p.time, c.time) << c.t << " to " << c.end;
    EXPECT_EQ(p.flags & kEndAndWrap, c.flags) << c.t << " to " << c.end;
  }
  EXPECT_NE(p.flags & kRigPlayerLoopEndLogged, 0u) << "a stuck loop is logged once for the player";
}

TEST_F(RigAnimPlayerTest, AStartBindsTheRequestCutToTheLastAnimationAndTakesItsTimes) {
  RigAnimPlayer& p = NewPlayer();
  const uint32_t rig = p.rig.address();
  // Only the low 16 bits name the animation, so the 7 in the high half must vanish from
  // current_anim.
  p.requested_anim = 0x00070000 | kWave;
  p.flags = p.flags | kRigPlayerAnimRequested | kRigPlayerEndReached;
  // A mark left from an earlier animation; the start must put it back to -1, which means no mark.
  p.stop_mark = 12.0f;
  StartRigAnimPlayer(p);
  EXPECT_EQ(p.previous_anim, kRigAnimNone);
  EXPECT_EQ(p.current_anim, kWave) << "the high half cleared";
  EXPECT_EQ(p.flags & 0x0F000000u, 0x0A000000u);
  EXPECT_EQ(p.rig.address(), rig) << "selector 0 keeps the rig";
  EXPECT_EQ(p.rig->frame_count, 50u) << "rig_wave bound";
  EXPECT_EQ(p.base_time, 0.0f);
  EXPECT_EQ(p.time, 0.0f);
  EXPECT_EQ(p.frame_count, 50.0f);
  EXPECT_EQ(p.end_time, 50.0f);
  EXPECT_EQ(p.length, 50.0f);
  EXPECT_EQ(p.stop_mark, -1.0f);

  // The demo file ends with kWave, so request 9 is cut to it. The nonzero selector makes the start
  // rebuild the rig, after which the selector is back at 0 and the old solver flags are replaced,
  // not added to.
  p.requested_anim = 9;
  p.skeleton_selector = 2;
  p.solver_flags = 0x40;
  StartRigAnimPlayer(p);
  EXPECT_EQ(p.previous_anim, kWave);
  EXPECT_EQ(p.current_anim, kWave) << "cut to the last animation";
  EXPECT_EQ(p.skeleton_selector, 0);
  EXPECT_EQ(p.solver_flags, 1u) << "the rig rebuilt";
  ASSERT_TRUE(p.rig);
  EXPECT_EQ(p.rig->frame_count, 50u);

  p.requested_anim = kWalk;
  StartRigAnimPlayer(p);
  EXPECT_EQ(p.rig->frame_count, 40u);
  EXPECT_EQ(p.end_time, 40.0f);
}

TEST_F(RigAnimPlayerTest, WithNoAnimationInTheFileTheStartBindsNothing) {
  RigAnimPlayer& p = NewPlayer();
  // An empty file has no last animation to cut the request to, so current_anim keeps the 3. The
  // start still sets its flags, but the times come out as 0.
  RigShared().anim_file = AnimFile({});
  p.requested_anim = 3;
  StartRigAnimPlayer(p);
  EXPECT_EQ(p.current_anim, 3u);
  EXPECT_EQ(p.rig->wide_list, 0u) << "nothing bound";
  EXPECT_EQ(p.flags & 0x0F000000u, 0x0A000000u);
  EXPECT_EQ(p.end_time, 0.0f);
  EXPECT_EQ(p.length, 0.0f);
}

TEST_F(RigAnimPlayerTest, CommandsSetTheStartParametersFromTheirDefaults) {
  RigAnimPlayer& p = NewPlayer();
  const float a = RigAnimScaleA->get(), b = RigAnimScaleB->get();
  // Puts the player back to its defaults and then reads one list over them, so that a value in one
  // list cannot leak into the next check. The list's address is returned for checking where the
  // events start.
  const auto Read = [&](const std::vector<uint32_t>& words) {
    p.flags = kRigPlayerInUse;
    p.stop_mark = -1.0f;
    p.current_anim = 77;  // no list in the table: the defaults
    ApplyRigAnimCommands(p);
    EXPECT_EQ(p.command_list, 0u);
    const uint32_t list = Words32(words);
    ReadRigAnimCommands(p, list);
    return list;
  };
  // Code 5 ends the reading and leaves the rest of the list to the events: here 4, 10 is an event
  // with opcode 4 at frame 10.
  const uint32_t events = Read({5, 4, 10});
  EXPECT_EQ(p.event_position, events + 4) << "the events start at command 5's value word";
  EXPECT_EQ(p.event_flags, 0u);
  EXPECT_EQ(p.command1_value, 0.0f);
  EXPECT_EQ(p.command2_value, -1);
  EXPECT_EQ(p.command3_value, 0.0f);
  EXPECT_EQ(p.command4_value, -1);
  EXPECT_EQ(p.stop_mark, -1.0f);
  EXPECT_EQ(p.flags & kRigPlayerStopPending, 0u);

  // The list is made of code and value pairs up to 0xFFFFFFFF. Values are signed, so 0xFFFFFFF9 is
  // -7 and 0xFFFFFFFE is -2. Codes 1 and 3 are multiplied by their scales, code 2 is stored as it
  // is, and code 4 sets both the stop mark and its pending flag.
  Read({0, 0x21, 1, 30, 2, 0xFFFFFFF9, 3, 0xFFFFFFFE, 4, 30, 0xFFFFFFFF});
  EXPECT_EQ(p.event_flags, 0x21u);
  EXPECT_EQ(p.command1_value, 30.0f * a);
  EXPECT_EQ(p.command2_value, -7);
  EXPECT_EQ(p.command3_value, -2.0f * b);
  EXPECT_EQ(p.event_position, 0u);
  EXPECT_EQ(p.stop_mark, 30.0f);
  EXPECT_NE(p.flags & kRigPlayerStopPending, 0u);

  Read({4, 0xFFFFFFFF, 0xFFFFFFFF});
  EXPECT_EQ(p.stop_mark, -1.0f) << "command 4 with -1";
  EXPECT_EQ(p.flags & kRigPlayerStopPending, 0u);

  // The pair 0, 9 stands after the unknown code, so event_flags staying 0 shows that it was not
  // read.
  Read({2, 5, 6, 1, 0, 9, 0xFFFFFFFF});
  EXPECT_EQ(p.command2_value, 5);
  EXPECT_EQ(p.event_flags, 0u) << "code 6 ends the list";
}

TEST_F(RigAnimPlayerTest, TheStartCommandTableHoldsTheDemoAnimationsLists) {
  const std::vector<tools::RigAnimSpec> animations = tools::DemoRigAnimations();
  for (int32_t key = 0; key < static_cast<int32_t>(animations.size()); ++key) {
    const std::vector<uint32_t> words = tools::BuildRigCommandList(animations[static_cast<size_t>(key)]);
    const uint32_t list = FindRigAnimCommands(key);
    ASSERT_NE(list, 0u) << key;
    // The words are compared through big-endian guest reads, so a list stored in the wrong byte
    // order fails here.
    for (size_t i = 0; i < words.size(); ++i) EXPECT_EQ(GuestRecord<be_u32>(list)[i], words[i]) << key << " " << i;
  }
  // Key 3 is one past the demo's last animation; it and a negative key answer 0 and not a
  // neighbouring list.
  EXPECT_EQ(FindRigAnimCommands(3), 0u);
  EXPECT_EQ(FindRigAnimCommands(-1), 0u);

  RigAnimPlayer& p = NewPlayer();
  p.current_anim = kWave;
  ApplyRigAnimCommands(p);
  EXPECT_EQ(p.command_list, FindRigAnimCommands(2));
  EXPECT_EQ(p.stop_mark, 45.0f);
  // 20 bytes are five words: two code and value pairs, then code 5 itself, with the events right
  // after it.
  EXPECT_EQ(p.event_position, p.command_list + 20);
}

}  // namespace
}  // namespace korvend::figures::test
