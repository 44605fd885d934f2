// Advancing and posing entries: skip-once, loops, the group-end policy, the
// start time, paused poses, rotations, frame sequences, the track kinds, the
// limit restart and the highlight counters.

#include "game/models/image_constants_models.h"
#include "game/models/model_animation.h"
#include "game/models/model_node_draw.h"
#include "game/models/model_pose.h"
#include "tests/game/models/models_fixture.h"

#include <cmath>
#include <limits>

namespace korvend::models::test {
namespace {

using AnimationTest = ModelsTest;

// One key at time 0. A track is sampled forward only up to one step past its last key, so the
// tests that use this stay at times 0 and 1.
tools::StageTrackSpec Constant(uint32_t kind, float value) { return {kind, {{0.0f, value}}}; }

TEST_F(AnimationTest, SkipOnceNeitherAdvancesNorPoses) {
  ASSERT_EQ(stage().LoadBank(1, {Simple()}), 1u);
  ModelEntry& entry = Entry(Create(0x01000000));
  // Skip-once outranks both playing and dirty for one call. That call clears only its own bit, so
  // the second call finds the other two still set and does the work.
  entry.root.flags = kPartPlaying | kPartDirty | kPartSkipOnce;
  entry.time = 2.0f;
  // A marker value: any pose would overwrite it with the placement's x, which is 0.
  entry.root.world[3] = 99.0f;
  AdvanceModelAnimation(AddressOf(entry), 1.0f);
  EXPECT_EQ(entry.time, 2.0f);
  EXPECT_EQ(entry.root.world[3], 99.0f) << "not posed";
  EXPECT_EQ(entry.root.flags, kPartPlaying | kPartDirty);
  AdvanceModelAnimation(AddressOf(entry), 1.0f);
  EXPECT_EQ(entry.time, 3.0f);
  EXPECT_EQ(entry.root.world[3], 0.0f) << "posed at its placement";
}

TEST_F(AnimationTest, ALoopRestartsWithoutCarryAndBackwardAtItsEnd) {
  StageModelSpec model = Simple(0, 10.0f);
  model.groups[0].roots[0].flags = kNodeLoop;
  ASSERT_EQ(stage().LoadBank(1, {model}), 1u);
  ModelEntry& entry = Entry(Create(0x01000000));
  EXPECT_NE(entry.root.flags & kPartPlaying, 0u) << "a looping group starts at creation";
  // 9.5 + 1 = 10.5 passes the end at 10. Carrying the overshoot would give 0.5; the loop gives the
  // start 0 plus the whole step, 1.
  entry.time = 9.5f;
  AdvanceModelAnimation(AddressOf(entry), 1.0f);
  EXPECT_EQ(entry.time, 1.0f) << "S + step, the overshoot dropped";
  entry.speed = -1.0f;
  // 0.5 - 2 = -1.5 passes the start, and the entry lands on the end itself, 10, with no step taken
  // off.
  entry.time = 0.5f;
  AdvanceModelAnimation(AddressOf(entry), 2.0f);
  EXPECT_EQ(entry.time, 10.0f);
  EXPECT_NE(entry.root.flags & kPartPlaying, 0u);
}

TEST_F(AnimationTest, TheGroupEndTable) {
  // One row is a group running out in one direction: then is the group selected afterwards, and
  // restarted_cleared tells whether kPartRestarted was dropped.
  struct Case {
    uint32_t group;
    float speed;
    uint32_t root_flags;  // of group 0's root node
    uint32_t then;
    bool restarted_cleared;
  };
  // A flag on group 0's root sends the entry to the named group, whichever the direction for
  // kNodeToGroup1, and clears kPartRestarted. Without a flag, group 0 goes on to 2, group 1 goes
  // to 0 forward and stays backward, and group 2 stays forward and goes to 0 backward.
  const Case cases[] = {
      {0, 1.0f, kNodeToGroup1, 1, true},  {0, -1.0f, kNodeToGroup1, 1, true}, {0, 1.0f, kNodeToGroup2, 2, true},
      {0, 1.0f, 0, 2, false},             {1, 1.0f, 0, 0, false},             {1, -1.0f, 0, 1, false},
      {2, 1.0f, 0, 2, false},             {2, -1.0f, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "group " << c.group << " speed " << c.speed << " flags " << c.root_flags);
    StageModelSpec model = Simple(0, 10.0f);
    model.groups[0].roots[0].flags = c.root_flags;
    model.groups[1] = {0.0f, 10.0f, {StageNodeSpec{}}};
    model.groups[2] = {0.0f, 10.0f, {StageNodeSpec{}}};
    ASSERT_EQ(stage().LoadBank(1, {model}), 1u);
    ModelEntry& entry = Entry(Create(0x01000000));
    const uint32_t address = AddressOf(entry);
    SelectModelAnimation(address, c.group);
    // Both bits are set after the group is selected, so their state at the end comes from the
    // advance alone.
    entry.root.flags = entry.root.flags | kPartPlaying | kPartRestarted;
    entry.speed = c.speed;
    // One step crosses the edge either way: 9.5 + 1 = 10.5 is past 10, and -0.5 - 1 = -1.5 is
    // below 0.
    entry.time = c.speed > 0 ? 9.5f : -0.5f;
    AdvanceModelAnimation(address, 1.0f);
    EXPECT_EQ(entry.root.flags & kPartPlaying, 0u);
    EXPECT_EQ(entry.group_index, c.then);
    // The index and the root's child link must move together, since the link decides which parts
    // hang under the entry.
    EXPECT_EQ(entry.root.child, entry.group_first[c.then]);
    EXPECT_EQ((entry.root.flags & kPartRestarted) == 0, c.restarted_cleared);
    // Each row loads its own model into bank 1, so the fixture is rebuilt between rows.
    TearDown();
    SetUp();
  }
}

TEST_F(AnimationTest, TheStartTimeTable) {
  StageModelSpec model = Simple();
  model.groups[0].start_time = 2.0f;
  model.groups[0].end_time = 8.0f;
  ASSERT_EQ(stage().LoadBank(1, {model}), 1u);
  const uint32_t key = Create(0x01000000);
  ModelEntry& entry = Entry(key);
  struct Case {
    float start;
    float rate;
    float time;
  };
  const float s1 = FlipFloat->get();
  const float s2 = kModelStartAtEnd->get();
  // s1 asks for the natural beginning: the group's start 2 at a positive rate, its end 8 at rate 0
  // or below. It is matched with a tolerance, as s1 + 0.0005 shows. s2 asks for the end even when
  // running forward. Other values are taken as they are, even 42 and -5, which lie outside 2 to 8.
  const Case cases[] = {{s1, 1.0f, 2.0f}, {s1 + 0.0005f, 1.0f, 2.0f}, {s1, 0.0f, 8.0f}, {s1, -1.0f, 8.0f},
                        {s2, 1.0f, 8.0f}, {42.0f, 1.0f, 42.0f},      {-5.0f, 1.0f, -5.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " at rate " << c.rate);
    // Cleared for each row, so the playing bit checked below must come from this restart.
    entry.root.flags = 0;
    EXPECT_EQ(RestartModelEntry(AddressOf(entry), c.start, c.rate), 1u);
    EXPECT_EQ(entry.time, c.time);
    EXPECT_EQ(entry.speed, c.rate);
    EXPECT_NE(entry.root.flags & kPartPlaying, 0u);
  }
  entry.root.flags = kPartRestarted;
  // Rate 0 clears kPartRestarted and, with s1, starts at the end 8; the explicit rate 2 below sets
  // the bit again. The low bits in key | 7 still find the entry, while a key without an entry
  // answers 0.
  EXPECT_EQ(StartModelAnimation(key, s1, 0.0f), 1u);
  EXPECT_EQ(entry.root.flags & kPartRestarted, 0u) << "a rate at the default";
  EXPECT_EQ(entry.time, 8.0f);
  EXPECT_EQ(StartModelAnimation(key | 7, 3.0f, 2.0f), 1u);
  EXPECT_NE(entry.root.flags & kPartRestarted, 0u);
  EXPECT_EQ(StartModelAnimation(0x01000100, 3.0f, 2.0f), 0u);
}

TEST_F(AnimationTest, RestartKeepsPinnedSlotsOnly) {
  StageModelSpec model = Simple(1);
  // The attachment on part 1 is the pinned one and keeps its slot through the restart. The one on
  // part 2 loses its slot, and the part's slot field goes back to 0.
  model.attachments = {{4, 1, 0x41, 1}, {4, 0, 0x42, 2}};
  ASSERT_EQ(stage().LoadBank(1, {model}), 1u);
  ModelEntry& entry = Entry(Create(0x01000000));
  ASSERT_EQ(collision::TransformSlotCount(), 2);
  RestartModelEntry(AddressOf(entry), 0.0f, 1.0f);
  EXPECT_EQ(collision::TransformSlotCount(), 1);
  EXPECT_NE(ResolveModelPart(entry, 1)->slot, 0u);
  EXPECT_EQ(ResolveModelPart(entry, 2)->slot, 0u);
}

TEST_F(AnimationTest, APausedDirtyEntryIsPosedWithoutTracksAndMovesItsSlot) {
  StageModelSpec model = Simple();
  model.groups[0].roots[0].tracks = {Constant(0, 5.0f)};
  model.groups[0].roots[0].position = {1.0f, 0.0f, 0.0f};
  model.attachments = {{4, 1, 0x41, 1}};
  ASSERT_EQ(stage().LoadBank(1, {model}), 1u);
  ModelEntry& entry = Entry(Create(0x01000000));
  ModelPart& part = *ResolveModelPart(entry, 1);
  // Paused stops the clock and the tracks, but dirty still asks for a pose, so a moved root must
  // reach the parts and their collision slots.
  entry.root.flags = kPartPlaying | kPartPaused | kPartDirty;
  entry.root.position[2] = 3.0f;
  AdvanceModelAnimation(AddressOf(entry), 1.0f);
  EXPECT_EQ(entry.time, 0.0f);
  EXPECT_EQ(part.position[0], 1.0f) << "no track applied";
  EXPECT_EQ(part.world[11], 3.0f);
  // Motion is the change in world position since the previous pose: z went from 0 to 3 here, and x
  // goes from 1 to 5 below, giving 4.
  EXPECT_EQ(part.motion[2], 3.0f);
  EXPECT_EQ(collision::SlotAt(0).matrix[11], 3.0f);
  // The plain assignment drops the paused and dirty bits; playing alone is enough to advance,
  // sample the track and pose.
  entry.root.flags = kPartPlaying;
  AdvanceModelAnimation(AddressOf(entry), 1.0f);
  EXPECT_EQ(part.position[0], 5.0f) << "the track, once playing";
  EXPECT_EQ(part.world[3], 5.0f);
  EXPECT_EQ(part.motion[0], 4.0f);
  EXPECT_EQ(collision::SlotAt(0).matrix[3], 5.0f);
}

TEST_F(AnimationTest, ZeroAnglesCostNothingAndNaNIsApplied) {
  ASSERT_EQ(stage().LoadBank(1, {Simple()}), 1u);
  ModelEntry& entry = Entry(Create(0x01000000));
  entry.root.flags = kPartDirty;
  // The angle is compared by value, and -0.0 == 0.0 holds. The sign bit of an off-diagonal element
  // is checked because an ordinary comparison could not tell -0 from 0.
  entry.root.rotation[0] = -0.0f;
  AdvanceModelAnimation(AddressOf(entry), 1.0f);
  EXPECT_EQ(entry.root.world[0], 1.0f);
  EXPECT_FALSE(std::signbit(entry.root.world[6].get())) << "-0 equals the zero angle: no rotation taken";
  // NaN is unequal to everything, zero included, so the rotation is not skipped and the NaN
  // reaches the matrix.
  entry.root.rotation[1] = std::numeric_limits<float>::quiet_NaN();
  entry.root.flags = kPartDirty;
  AdvanceModelAnimation(AddressOf(entry), 1.0f);
  EXPECT_TRUE(std::isnan(entry.root.world[0].get()));
}

TEST_F(AnimationTest, AWorldSetFromOutsideGivesTheLocalTransform) {
  ASSERT_EQ(stage().LoadBank(1, {Simple(1)}), 1u);
  ModelEntry& entry = Entry(Create(0x01000000));
  ModelPart& child = *ResolveModelPart(entry, 2);
  entry.root.position[0] = 2.0f;
  // Indices 0, 5, 10 and 15 are the diagonal, so this writes an identity matrix; element 3 then
  // puts the child at x = 7.
  for (int i = 0; i < 16; ++i) child.world[i] = i % 5 == 0 ? 1.0f : 0.0f;
  child.world[3] = 7.0f;
  child.flags = child.flags | kPartWorldSet;
  entry.root.flags = kPartDirty;
  AdvanceModelAnimation(AddressOf(entry), 1.0f);
  EXPECT_EQ(child.position[0], 5.0f) << "7 in the world under a parent at 2";
  EXPECT_EQ(child.world[3], 7.0f);
  EXPECT_EQ(child.scale[1], 1.0f);
  // The request is used up: the local transform has been worked back from the world matrix, here 7
  // - 2 = 5.
  EXPECT_EQ(child.flags & kPartWorldSet, 0u);
}

TEST_F(AnimationTest, FrameSequencesSaturateAndDivideUnsigned) {
  struct Case {
    float time;
    uint32_t divisor;
    int32_t shown;  // -1: none
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The rows fit this rule: take 1 from the time, cut it to a signed 32-bit integer, divide
  // unsigned, then take the signed remainder by 3. Time 7 with divisor 2 gives 6 / 2 = 3, frame 0.
  // 1e20 saturates to 2147483647, frame 1. NaN becomes 0x80000000: halved unsigned it is
  // 0x40000000, frame 1, but undivided it is negative, the remainder is -2 and no frame matches.
  const Case cases[] = {{1.0f, 1, 0}, {4.5f, 1, 0}, {3.5f, 1, 2}, {7.0f, 2, 0},
                        {1e20f, 1, 1}, {nan, 2, 1},  {nan, 1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "time " << c.time << " divisor " << c.divisor);
    StageModelSpec model = Simple(3);
    // The divisor sits in the node flags from bit 24 up.
    model.groups[0].roots[0].flags = c.divisor << 24;
    model.groups[0].roots[0].frame_count = 3;
    ASSERT_EQ(stage().LoadBank(1, {model}), 1u);
    ModelEntry& entry = Entry(Create(0x01000000));
    entry.root.flags = kPartDirty;
    entry.time = c.time;
    AdvanceModelAnimation(AddressOf(entry), 1.0f);
    for (uint32_t i = 0; i < 3; ++i) {
      // The three frames are parts 2 to 4, the children of part 1. With shown at -1 no index
      // matches, so all of them must be hidden.
      const bool hidden = (ResolveModelPart(entry, 2 + i)->flags & kPartHidden) != 0;
      EXPECT_EQ(hidden, static_cast<int32_t>(i) != c.shown) << "frame " << i;
    }
    TearDown();
    SetUp();
  }
}

TEST_F(AnimationTest, TheTrackKinds) {
  StageNodeSpec node;
  // Kind k sits at index k with the value k + 0.5, so a wrong value in a field tells which track
  // wrote it. The lines below replace the kinds that need a particular value.
  for (uint32_t kind = 0; kind < 31; ++kind) node.tracks.push_back(Constant(kind, 0.5f + kind));
  node.tracks[9] = Constant(9, 0.0f);
  node.tracks[26] = Constant(26, 3.7f);
  node.tracks[27] = Constant(27, 9.0f);
  node.tracks[28] = Constant(28, 2.0f);
  node.tracks[29] = Constant(29, 4.0f);
  node.tracks[23] = Constant(23, 0.5f);
  node.tracks[24] = Constant(24, 2.0f);
  node.tracks[25] = Constant(25, -1.0f);
  node.tracks.push_back({5, {}});  // no keys: writes nothing
  StageModelSpec model;
  model.groups[0] = {0.0f, 10.0f, {node}};
  ASSERT_EQ(stage().LoadBank(1, {model}), 1u);
  ModelEntry& entry = Entry(Create(0x01000000));
  ModelPart& part = *ResolveModelPart(entry, 1);
  entry.root.flags = entry.root.flags | kPartScalePositions;
  // Doubles y only: kind 1 holds 1.5, so position[1] becomes 3, while x keeps its 0.5.
  entry.position_scale[1] = 2.0f;
  EvaluateNodeTracks(AddressOf(entry), GuestPtrTo(&part).address(), GuestRecord<ModelSourceNode>(part.node)->tracks,
                     0.0f);
  EXPECT_EQ(part.position[0], 0.5f);
  EXPECT_EQ(part.position[1], 3.0f) << "scaled by the entry's position scale";
  EXPECT_EQ(part.rotation[2], 5.5f);
  EXPECT_EQ(part.scale[0], 6.5f);
  EXPECT_NE(part.flags & kPartSuppressed, 0u) << "visibility below E";
  // Kind 10 is stored as one minus its value, hence 1 - 10.5.
  EXPECT_EQ(part.draw_factor, 1.0f - 10.5f);
  EXPECT_NE(part.flags & kPartFaded, 0u);
  EXPECT_EQ(part.shader_parameters[0], 11.5f);
  EXPECT_EQ(part.shader_parameters[11], 22.5f);
  EXPECT_EQ(part.colour, 0x007FFE01u) << "127, then 510 and -255 by their low bytes";
  // Track frames count from 1 and the stored frame from 0, so 3.7 becomes 2.
  EXPECT_EQ(part.frame, 2);
  EXPECT_NE(part.flags & kPartSpriteParam, 0u);
  EXPECT_EQ(part.frame_phase, 4.0f) << "9 clamped into [2, 4]";
  EXPECT_NE(part.flags & kPartSpriteList, 0u);
  EXPECT_EQ(part.draw, GuestAddressOf<&DrawModelNodeSpriteList>()) << "the frame routine, then a sprite list";
}

TEST_F(AnimationTest, TracksSampleOnlyWhileActiveInTheirDirection) {
  StageModelSpec model = Simple();
  model.groups[0].roots[0].tracks = {{0, {{2.0f, 1.0f}, {4.0f, 3.0f}}}};
  ASSERT_EQ(stage().LoadBank(1, {model}), 1u);
  ModelEntry& entry = Entry(Create(0x01000000));
  // The curve begins four bytes into the track record.
  const uint32_t curve = GuestRecord<ModelSourceNode>(ResolveModelPart(entry, 1)->node)->tracks + 4;
  // A marker that must survive a refused sample: the call answers 0 and leaves the output alone.
  float out = -7.0f;
  EXPECT_EQ(SampleModelTrack(AddressOf(entry), curve, &out, 5.0f), 1u) << "within one step past the last key";
  EXPECT_EQ(out, 3.0f);
  out = -7.0f;
  EXPECT_EQ(SampleModelTrack(AddressOf(entry), curve, &out, 5.5f), 0u);
  EXPECT_EQ(out, -7.0f);
  // Running backward, the early side is tested: 1.5 lies before the first key at 2 and is refused,
  // while 3 lies between the keys.
  entry.speed = -1.0f;
  EXPECT_EQ(SampleModelTrack(AddressOf(entry), curve, &out, 1.5f), 0u) << "backward: before the first key less a step";
  EXPECT_EQ(SampleModelTrack(AddressOf(entry), curve, &out, 3.0f), 1u);
}

TEST_F(AnimationTest, TheLimitRestartsAnArmedEntryFromGroupZero) {
  // Key 0x011F0000 names model 0x1F of bank 1, so the bank must hold 0x20 models for that index to
  // exist.
  ASSERT_EQ(stage().LoadBank(1, std::vector<StageModelSpec>(0x20, Simple())), 0x20u);
  ModelEntry& limited = Entry(Create(0x011F0000));
  ModelEntry& free = Entry(Create(0x01000000));
  for (ModelEntry* entry : {&limited, &free}) {
    entry->root.flags = kPartAutoRestart;
    entry->root.limit_value = 500.0f;
  }
  ModelRegistryUpdate(stage().work());
  EXPECT_NE(limited.root.flags & kPartPlaying, 0u);
  EXPECT_NE(limited.root.flags & kPartRestarted, 0u);
  EXPECT_NE(limited.root.flags & kPartLimitReached, 0u);
  EXPECT_EQ(limited.root.flags & (kPartRestart | kPartAutoRestart), 0u) << "the request taken, the arming dropped";
  EXPECT_EQ(limited.root.slot_value, 0.0f);
  EXPECT_EQ(limited.group_index, 0u);
  EXPECT_EQ(limited.speed, 1.0f);
  EXPECT_EQ(free.root.flags, kPartAutoRestart) << "frame limit -1: never restarted";
  // Overwrites the whole word, so the playing bit left by the first restart is gone and only a new
  // restart could set it. The limit lies above 100 and is met at 500.
  limited.root.flags = kPartAutoRestart;
  limited.root.limit_value = 100.0f;
  ModelRegistryUpdate(stage().work());
  EXPECT_EQ(limited.root.flags & kPartPlaying, 0u) << "below the limit";
}

TEST_F(AnimationTest, AFlashHoldsThreeUpdatesAndThePulseWraps) {
  ASSERT_EQ(stage().LoadBank(1, {Simple()}), 1u);
  ModelEntry& entry = Entry(Create(0x01000000));
  const uint32_t address = AddressOf(entry);
  entry.root.flags = kPartAutoRestart | kPartFlashRequest;
  UpdateModelBlink(address);
  // The request is withdrawn after one update, so the flash must last by its own count. The loop's
  // first turn checks the update already made above; the next two make their own.
  entry.root.flags = entry.root.flags & ~kPartFlashRequest;
  for (int update = 0; update < 3; ++update) {
    if (update > 0) UpdateModelBlink(address);
    EXPECT_EQ(entry.root.colour, 0xFFFFFFFFu) << update;
    EXPECT_NE(entry.root.flags & kPartFlash, 0u);
  }
  UpdateModelBlink(address);
  EXPECT_EQ(entry.root.colour, 0u);
  EXPECT_EQ(entry.root.flags & kPartFlash, 0u);
  entry.root.flags = kPartPulse;
  // The counter steps to 15, half of the 30-step cycle, where the sine peaks and fills the
  // second-lowest colour byte. From 29 it wraps to 0, where the sine and the colour are 0.
  entry.pulse_counter = 14;
  UpdateModelBlink(address);
  EXPECT_EQ(entry.root.colour, 0xFF00u & (static_cast<uint32_t>(255.0f * std::sin(3.14159265f * 0.5f)) << 8));
  entry.pulse_counter = 29;
  UpdateModelBlink(address);
  EXPECT_EQ(entry.pulse_counter, 0);
  EXPECT_EQ(entry.root.colour, 0u);
}

}  // namespace
}  // namespace korvend::models::test
