// The per-node update: the culled node's early end, the kind dispatch and
// the flag-driven steps, the pass-by cue on a depth crossing, the loop cue's
// branches and voice, the one-shot voice's release; and the cue and option
// gates.

#include "presentation_fixture.h"

#include "game/actors/image_constants_actor_kinds.h"
#include "game/app_modes/app_mode_record.h"
#include "game/audio/object_sounds.h"
#include "game/camera/state/option_forwards.h"
#include "game/core/system_state.h"
#include "game/flow/image_constants_game_state.h"
#include "game/math/view_projection.h"
#include "game/nodes/image_constants_node_presentation.h"
#include "game/nodes/node_cues.h"
#include "game/nodes/node_update.h"
#include "game/settings/settings_block.h"
#include "game/settings/settings_records.h"
#include "game/ui/front_end_mode.h"
#include "game/views/view_values.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace korvend::nodes::test {
namespace {

using R = KindRoutine;
// Doubles as the "active" switch in the dispatch test: without this bit only kind 34 still runs
// its routine.
constexpr uint32_t kScoring = kNodeScoring;
constexpr int32_t kPlainKind = 3;  // no kind flag 0x2
constexpr int32_t kMutedKind = 4;  // kind flag 0x2

std::vector<R> Routines() {
  // Keeps only the routine of each recorded call, in call order, so a test can compare the whole
  // sequence at once. The target a routine was given has to be read from KindRoutineCalls()
  // itself.
  std::vector<R> out;
  for (const KindRoutineCall& c : KindRoutineCalls()) out.push_back(c.routine);
  return out;
}
// The four levels a voice was panned to.
std::array<float, 4> Levels(uint32_t voice) {
  const audio::CueVoice& v = audio::VoiceAt(voice);
  return {v.levels[0], v.levels[1], v.levels[2], v.levels[3]};
}
// Covers the pending cues only. Voices that are started and held, such as the loop cue, show up in
// HeldCues() instead, so a test for silence checks both lists.
std::vector<int32_t> Cues() { return korvend::test::PendingCues(); }

class NodeUpdateTest : public PresentationTest {
 protected:
  // A node in front of the view (depth -50) that no kind flag mutes.
  Task7Node& Front(int32_t kind, uint32_t flags = 0, uint32_t descriptor_flags = 0) {
    // The stored screen depth is set to the same -50 as the position, so the update sees no change
    // of depth and no pass-by cue mixes with what the test looks at.
    Task7Node& n = Make(kind, flags, descriptor_flags);
    Set(n.position, 0.0f, 0.0f, -50.0f);
    n.screen_position[2] = -50.0f;
    return n;
  }
  // Returns the first stage whose table entry is nonzero, or -1 when none is. The caller asserts
  // on the result before using it as a stage number.
  static int32_t FlaggedStage() {
    for (int32_t s = 0; s < 38; ++s) {
      if ((*flow::StageFlagTable)[static_cast<size_t>(s)] != 0) return s;
    }
    return -1;
  }
};

// Every later step is given something to do: an active kind 9 would run its tracking routine, the
// depth going from -10 to 10 would cue, and voice 5 would be let go because no spawner flag holds
// it. Their absence proves the early end, while the new screen depth shows that the projection
// comes before the cull.
TEST_F(NodeUpdateTest, ACulledNodeEndsWith0BeforeItsKindRoutineAndItsSounds) {
  Task7Node& n = Make(9, kScoring);
  Set(n.position, 0.0f, 0.0f, 10.0f);  // behind the view
  n.screen_position[2] = -10.0f;       // a crossing, had it gone on
  n.one_shot_voice = 5u;
  EXPECT_EQ(UpdateNode(n), 0u);
  EXPECT_TRUE(KindRoutineCalls().empty());
  EXPECT_TRUE(Cues().empty());
  EXPECT_EQ(n.one_shot_voice, 5u) << "not released";
  EXPECT_EQ(n.screen_position[2], 10.0f) << "projected first";
}

// The flag-driven steps ran: the path spawner took its first point (no
// actor pool takes a launch, so its timer stays run out) and the fire timer
// was re-armed.
bool PathSpawnerRan(const Task7Node& n) { return n.path_index == 1; }
// The re-arm value is the same constant that serves as the crossing margin, so equality with it
// shows that the step ran in this frame.
bool FireTimerRan(const Task7Node& n) { return n.fire_timer == *kNodeCrossingMargin; }

// Runs each kind once inactive and once active and compares the recorded routine and the two
// flag-driven steps with the tables below. The tables are written out by hand so that a change in
// the dispatch cannot alter the expectation with it.
TEST_F(NodeUpdateTest, EveryKindRunsItsRoutineOnlyWhileItsKindRoutinesAreActive) {
  auto expected = [&](int32_t kind) -> std::vector<R> {
    if (kind == 9) return {R::kTracking};
    if (kind == 14 || kind == 15 || kind == 16 || kind == 25 || kind == 26 || kind == 27) return {R::kAnimatedLauncher};
    if (kind == 17 || kind == 18 || kind == 20) return {R::kPose};
    if (kind == 19 || kind == 21) return {R::kMarker};
    if (kind == 34) return {R::kLaunchedChild};
    return {};
  };
  // Having no recorded routine does not mean that a kind takes the steps. Kinds 22, 23, 24 and 29
  // expect an empty routine list and still skip them, whereas kind 10, also with an empty list,
  // runs both.
  auto takes_steps = [](int32_t kind) {
    const bool own_routine = kind == 9 || (kind >= 14 && kind <= 27) || kind == 29 || kind == 34;
    return !own_routine;
  };
  for (int32_t kind = 0; kind < kNodeKindCount; ++kind) {
    for (uint32_t scoring : {0u, kScoring}) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << (scoring != 0u ? " active" : ""));
      ClearKindRoutineCalls();
      // Both step flags are set for every kind, so a step that does not run was stopped by the
      // kind or by the missing active bit, never by its own flag.
      Task7Node& n = Front(kind, scoring | kNodeLoopingSpawner | kNodeFireTimer);
      EXPECT_EQ(UpdateNode(n), 1u);
      const std::vector<R> want = scoring != 0u ? expected(kind) : kind == 34 ? std::vector<R>{R::kLaunchedChild} : std::vector<R>{};
      EXPECT_EQ(Routines(), want);
      const bool steps = scoring != 0u && takes_steps(kind);
      EXPECT_EQ(PathSpawnerRan(n), steps);
      // The tracking node runs its fire timer itself.
      EXPECT_EQ(FireTimerRan(n), steps || (scoring != 0u && kind == 9));
    }
  }
  ClearKindRoutineCalls();
  // The list was cleared just before, so entry 0 belongs to kind 17 and entry 1 to kind 18.
  for (int32_t kind : {17, 18}) UpdateNode(Front(kind, kScoring));
  ASSERT_EQ(KindRoutineCalls().size(), 2u);
  EXPECT_EQ(KindRoutineCalls()[0].target, GuestPtrTo(&work_->reference_point[0]).address()) << "17 turns to the player";
  EXPECT_EQ(KindRoutineCalls()[1].target, 0u) << "18 passes no target";
}

// The node stands at depth -50 and the reference point at the origin, so the distance is 50: a
// range of 40 misses it and 60 reaches it. The time stamped is the age plus the frame step, 3 + 1
// = 4 and later 7 + 1 = 8.
TEST_F(NodeUpdateTest, TheTriggerRangeStampsTheTimeWhileTheReferencePointIsNear) {
  Set(work_->reference_point, 0.0f, 0.0f, 0.0f);
  for (int32_t kind : {17, 23}) {
    SCOPED_TRACE(kind);
    Task7Node& n = Front(kind, kScoring);
    n.age = 3.0f;
    n.frame_step = 1.0f;
    n.trigger_range = 40.0f;  // nearer than 50
    UpdateNode(n);
    EXPECT_EQ(n.in_range_time, 0.0f);
    n.trigger_range = 60.0f;
    UpdateNode(n);
    EXPECT_EQ(n.in_range_time, 4.0f);
    n.trigger_range = 0.0f;  // the kind's default range
    n.age = 7.0f;
    // Cleared so that the 8 can only come from the third update and not from the stamp left by the
    // second.
    n.in_range_time = 0.0f;
    UpdateNode(n);
    EXPECT_EQ(n.in_range_time, 8.0f) << "the defaults reach past 50";
  }
}

TEST_F(NodeUpdateTest, TheFlagDrivenStepsFollowTheirFlagsAndTheSpawnerHoldsItsOneShotVoice) {
  Task7Node& spawner = Front(10, kScoring | kNodeLoopingSpawner);
  UpdateNode(spawner);
  EXPECT_TRUE(PathSpawnerRan(spawner));
  // Kept in a local because the node's own field goes back to 0 when the voice is let go, and the
  // release is checked by this handle.
  const uint32_t voice = spawner.one_shot_voice;
  ASSERT_NE(voice, 0u) << "held while the spawner runs";
  EXPECT_EQ(audio::VoiceAt(voice).cue, 0x10117);
  EXPECT_EQ(float{audio::VoiceAt(voice).volume}, 1.0f);
  UpdateNode(spawner);
  EXPECT_EQ(korvend::test::CueVoiceCount(0x10117), 1) << "started once";
  // The first two updates took points 1 and 2. The flag is set before the third, so the index is
  // still 2 after that one and after the fourth.
  spawner.flags = spawner.flags | kNodeStepsSuppressed;
  UpdateNode(spawner);
  EXPECT_EQ(spawner.path_index, 2) << "the second frame takes the next point";
  UpdateNode(spawner);
  EXPECT_EQ(spawner.path_index, 2) << "0x20 suppresses the steps";
  EXPECT_EQ(spawner.one_shot_voice, 0u) << "and lets the voice go";
  EXPECT_TRUE(korvend::test::ReleasedHeldVoice(voice));
  Task7Node& timer = Front(31, kScoring | kNodeFireTimer);
  UpdateNode(timer);
  EXPECT_TRUE(FireTimerRan(timer));
  EXPECT_FALSE(PathSpawnerRan(timer));
  flow::gGameState->mask_word = 0x2u;
  Task7Node& muted = Front(10, kScoring | kNodeLoopingSpawner);
  // The first spawner already started a held cue, which would otherwise be counted against the
  // muted node.
  korvend::test::ResetCueRequests();
  UpdateNode(muted);
  EXPECT_TRUE(korvend::test::HeldCues().empty());
  EXPECT_TRUE(Cues().empty());
  EXPECT_EQ(muted.one_shot_voice, 0u);
}

// The first and third cases are built from the margin constant, so they keep their meaning if it
// changes: one starts 5 beyond the margin and ends 5 inside it, the other stays beyond it
// throughout.
TEST_F(NodeUpdateTest, ADepthCrossingInEitherDirectionCuesOncePerFrame) {
  const float margin = *kNodeCrossingMargin;
  struct Case {
    float before, after;
    bool cued;
  };
  const Case cases[] = {{-margin - 5.0f, -margin + 5.0f, true},  // toward the view
                        {5.0f, -5.0f, true},                     // from behind into view
                        {-margin - 20.0f, -margin - 10.0f, false},
                        {-5.0f, -3.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " to " << c.after);
    korvend::test::ResetCueRequests();
    Task7Node& n = Make(kPlainKind);
    Set(n.position, 0.0f, 0.0f, c.after);
    n.screen_position[2] = c.before;
    UpdateNode(n);
    EXPECT_EQ(Cues(), c.cued ? std::vector<int32_t>{0x10066} : std::vector<int32_t>{});
    // The first update stored the new depth in the screen position, so this one compares equal
    // depths. The count therefore stays at 1 instead of rising to 2.
    UpdateNode(n);
    EXPECT_EQ(korvend::test::CueVoiceCount(0x10066), c.cued ? 1 : 0) << "no crossing the next frame";
  }
}

// The depth goes from 5 to -5 to force a cue, and the negative z of the secondary vector makes the
// pass an approach. The expected volume is worked out again from the node's projected position and
// must hold for both cues.
TEST_F(NodeUpdateTest, ThePassByVolumeFallsWithTheProjectedDistanceAndAnApproachAddsTheSecondCue) {
  for (int32_t kind : {kPlainKind, 6}) {  // 6 shares tracking kind 9's second cue
    SCOPED_TRACE(kind);
    korvend::test::ResetCueRequests();
    Task7Node& n = Make(kind);
    // The sideways 30 puts the node past the near distance. Without it the falloff could clamp to
    // 0 and the volume would be 1 whatever the formula did.
    Set(n.position, 30.0f, 0.0f, -5.0f);
    n.screen_position[2] = 5.0f;
    n.secondary_vector[2] = -1.0f;
    UpdateNode(n);
    // Twelve bytes hold the three big-endian floats that the projection writes.
    GuestStackScratch s(12);
    math::ViewProjectPoint(GuestPtrTo(&n.position[0]), GuestPtr<be_f32>(s.address()));
    const be_f32* v = s.as<be_f32>();
    const float d1 = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // The falloff is 0 up to the near distance and stops at 1, so the volume runs from 1 down to 1
    // minus the attenuation and no further.
    const float x = std::clamp((d1 - *kNodeNearDistance) * *kNodeDistanceScale, 0.0f, 1.0f);
    const float volume = 1.0f - x * *kNodeAttenuation;
    const int32_t second = kind == kPlainKind ? 0x10004 : 0x10026;
    ASSERT_EQ(Cues(), (std::vector<int32_t>{0x10066, second}));
    for (int32_t cue : Cues()) EXPECT_NEAR(korvend::test::NewestCueVoice(cue)->volume, volume, 1e-5f) << cue;
    EXPECT_LT(volume, 1.0f) << "far enough to fall off";
  }
}

// Two separate gates are tried. The kind flag silences one node's cue, while bit 0x2 of the mask
// word silences the update's cue and both cue functions, which then return 0.
TEST_F(NodeUpdateTest, AMutingKindFlagOrTheSoundBitKeepsThePassByCueSilent) {
  Task7Node& muted = Make(kMutedKind);
  Set(muted.position, 0.0f, 0.0f, -5.0f);
  muted.screen_position[2] = 5.0f;
  UpdateNode(muted);
  EXPECT_TRUE(Cues().empty());
  flow::gGameState->mask_word = 0x2u;
  Task7Node& plain = Make(kPlainKind);
  Set(plain.position, 0.0f, 0.0f, -5.0f);
  plain.screen_position[2] = 5.0f;
  UpdateNode(plain);
  EXPECT_TRUE(Cues().empty());
  EXPECT_EQ(PlayNodeCue(0x10066, 1.0f), 0u);
  EXPECT_EQ(StartNodeLoopCue(0x10106, 1.0f), 0u);
  EXPECT_TRUE(korvend::test::HeldCues().empty()) << "neither gate touched the sound player";
  EXPECT_TRUE(Cues().empty());
  // The same two calls now succeed, which shows that the zeros above came from the mask bit.
  // PlayNodeCue reports a plain 1, whereas StartNodeLoopCue hands back the voice that the node has
  // to keep.
  flow::gGameState->mask_word = 0u;
  EXPECT_EQ(PlayNodeCue(0x10066, 0.5f), 1u);
  const uint32_t loop = StartNodeLoopCue(0x10106, 0.5f);
  ASSERT_NE(loop, 0u);
  EXPECT_EQ(audio::VoiceAt(loop).cue, 0x10106);
}

// The loop cue of each branch at a view distance d; the view scale s and
// the node's display scale after its update.
struct LoopCase {
  int32_t kind;
  uint32_t descriptor_flags, motion_flags;
  // Zero means that the node must start no loop cue at all.
  int32_t cue;
};

TEST_F(NodeUpdateTest, TheLoopCueBranchesPickTheirCueAndClampTheirVolume) {
  const float s = views::GetViewScale();
  ASSERT_GT(s, 0.0f);
  // Descriptor flag 0x4000 outranks the kind: kind 35 has cue 0x10105 of its own but gets 0x10104
  // once that flag and motion flag 0x800000 are set. Kind 5 has no cue of its own, so without the
  // descriptor flag it stays silent.
  const LoopCase cases[] = {{8, 0, 0, 0x10106},           {10, 0, 0, 0x10107},          {35, 0, 0, 0x10105},
                            {12, 0, 0, 0x1005C},          {13, 0, 0, 0x1005C},          {5, 0x4000, 0, 0x10103},
                            {5, 0x4000, 0x800000, 0x10104}, {35, 0x4000, 0x800000, 0x10104}, {5, 0, 0, 0}};
  const int32_t flagged = FlaggedStage();
  ASSERT_GE(flagged, 0);
  for (int32_t stage : {0, flagged}) {
    flow::SetStageNumber(stage);
    for (const LoopCase& c : cases) {
      // The two distances make s / d equal to 4 and 40, so the same branch is measured at a
      // moderate gain and at one ten times higher, which pushes toward the clamp.
      for (float d : {s / 4.0f, s / 40.0f}) {
        SCOPED_TRACE(testing::Message() << "stage " << stage << " kind " << c.kind << " " << c.descriptor_flags
                                        << " d " << d);
        korvend::test::ResetCueRequests();
        Task7Node& n = Front(c.kind, 0, c.descriptor_flags);
        n.motion_block.motion_flags = c.motion_flags;
        n.motion_block.hidden_timer = 1.0f;  // a player-relative node stays where it is
        n.size_factor = 3.0f;
        Set(n.position, 0.0f, 0.0f, -d);
        n.screen_position[2] = -d;
        UpdateNode(n);
        if (c.cue == 0) {
          EXPECT_TRUE(korvend::test::HeldCues().empty());
          continue;
        }
        ASSERT_EQ(korvend::test::HeldCues(), std::vector<int32_t>{c.cue});
        ASSERT_NE(n.loop_voice, 0u);
        const float volume = audio::VoiceAt(n.loop_voice).volume;
        const bool flag = stage == flagged;
        // Read after the update, because the volume is based on the scale which that update left
        // in the node.
        const float ds = n.display_scale;
        float v;
        if (c.kind == 12 || c.kind == 13) {
          const float q = (s / d) * ds / *kNodeKindReference;
          // On a flagged stage the clamped value is raised to 1.5, so 0.25 becomes 0.125. The
          // attenuation is applied after the clamp, which keeps these two kinds at or below it.
          v = flag ? std::pow(std::clamp(q * *kNodeLoopGainC, 0.0f, 1.0f), 1.5f)
                   : std::clamp(q * *kNodeLoopGainB, 0.0f, 1.0f);
          v = v * *kNodeAttenuation;
        } else {
          const bool own = c.kind == 8 || c.kind == 10 || c.kind == 35;
          // Kind 35 leaves the display scale out, so its loudness depends on distance alone.
          const float r = (s / d) * (c.kind == 35 ? 1.0f : ds) / *kNodeCrossingMargin;
          v = std::clamp(r * (own ? *kNodeLoopGainA : *kNodeLoopGainB), 0.0f, 1.0f);
          // Squaring follows the clamp: 0.5 drops to 0.25, while a full 1 stays 1.
          if (flag) v = v * v;
        }
        EXPECT_NEAR(volume, v, 1e-5f);
        EXPECT_LE(volume, 1.0f) << "clamped";
      }
    }
  }
}

TEST_F(NodeUpdateTest, TheLoopVoiceStartsOnceThenFollowsTheNode) {
  Task7Node& n = Front(8);
  const uint32_t one_shot = korvend::test::HeldCueVoice(0x10117);
  n.one_shot_voice = one_shot;
  // The update lets go of a one-shot voice when no spawner holds it, and this test needs it alive
  // to see it panned.
  n.flags = n.flags | kNodeLoopingSpawner;  // keeps the one-shot voice
  UpdateNode(n);
  const uint32_t loop = n.loop_voice;
  ASSERT_NE(loop, 0u);
  EXPECT_EQ(audio::VoiceAt(loop).cue, 0x10106);
  korvend::test::StartPendingCues();  // both play on their slots
  // A voice panned straight from the node's view-space position, to compare.
  const uint32_t reference = korvend::test::HeldCueVoice(0x10118);
  GuestStackScratch position(12);
  position.as<be_f32>()[0] = 2.0f;
  position.as<be_f32>()[1] = 0.0f;
  position.as<be_f32>()[2] = -40.0f;
  audio::SoundHelperForward(reference, GuestPtr<be_f32>(position.address()));
  const uint8_t ready = core::gSystemState->ready;
  const uint32_t word = settings::gSettingsBlockA->sound.first;
  for (uint32_t first : {1u, 0u}) {
    SCOPED_TRACE(first);
    core::gSystemState->ready = 1;
    settings::gSettingsBlockA->sound.first = first;
    for (const uint32_t voice : {loop, one_shot}) {
      // A value of -1 marks levels that nothing has written, so the check below can tell "not
      // panned" from "panned to silence".
      for (uint32_t k = 0; k < 4; ++k) audio::VoiceAt(voice).levels[k] = -1.0f;  // no pan yet
    }
    // Starts above the highest volume the update may set, so a reading of 1 or less proves that
    // the slot was written again.
    GuestRecord<audio::EffectSlot>(audio::VoiceAt(loop).slot)->volume = 2.0f;  // no level yet
    Set(n.position, 2.0f, 0.0f, -40.0f);
    UpdateNode(n);
    EXPECT_EQ(korvend::test::CueVoiceCount(0x10106), 1) << "not started again";
    EXPECT_LE(korvend::test::SlotVolume(loop), 1.0f) << "re-levelled";
    const std::array<float, 4> unpanned{-1.0f, -1.0f, -1.0f, -1.0f};
    // Asks the option query itself whether panning is on, instead of deriving it from the settings
    // word, so both outcomes are compared with the rule the code uses.
    const bool pans = camera::ForwardOptionQuery() != 0u;
    for (const uint32_t voice : {loop, one_shot}) {
      EXPECT_EQ(Levels(voice), pans ? Levels(reference) : unpanned) << "panned at its view-space position";
    }
  }
  // Restored by hand at the end. Only EXPECT checks stand between the save and this point, so a
  // failing one still gets here and later tests see the old settings.
  core::gSystemState->ready = ready;
  settings::gSettingsBlockA->sound.first = word;
}

// Here a result of 0 does not mean silence. A culled node also returns 0 but ends before its
// sounds, whereas this one is retired by its driver and still starts its loop cue in the same
// update.
TEST_F(NodeUpdateTest, ThePlayerRelativeDriverReplacesTheChainButKeepsTheSounds) {
  Task7Node& n = Make(5, kScoring, 0x4000);
  n.screen_position[2] = -5.0f;
  n.motion_block.hidden_timer = 1.0f;
  Set(n.position, 0.0f, 0.0f, -5.0f);
  EXPECT_EQ(UpdateNode(n), 0u) << "an untracked node whose hidden time runs is retired";
  EXPECT_EQ(Routines(), std::vector<R>{R::kPlayerRelative});
  EXPECT_EQ(n.flags & kNodeTransformBuilt, 0u) << "no transform of the standard chain";
  EXPECT_EQ(korvend::test::HeldCues(), std::vector<int32_t>{0x10103}) << "its loop cue";
}

// Saves the four global values that the gate reads and puts them back before the base fixture is
// torn down, since the tests overwrite the shared kind table and option bytes.
class ActorKindGateTest : public PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    mode_ = app_modes::gAppModeRecord->current_mode;
    front_ = *ui::gFrontEndMode;
    level_ = settings::gSettingsBlockA->options.bytes[9];
    saved_ = actors::ActorKindTableEntry(kKind).kind_flags;
  }
  void TearDown() override {
    app_modes::gAppModeRecord->current_mode = mode_;
    *ui::gFrontEndMode = front_;
    settings::gSettingsBlockA->options.bytes[9] = level_;
    actors::ActorKindTableEntry(kKind).kind_flags = saved_;
    PresentationTest::TearDown();
  }
  static constexpr int32_t kKind = 3;
  int32_t mode_ = 0, front_ = 0;
  uint8_t level_ = 0;
  uint32_t saved_ = 0;
};

TEST_F(ActorKindGateTest, EachMaskBitBlocksFromItsOptionLevelOnAndOnlyInPlay) {
  struct Bit {
    uint32_t mask;
    int32_t from;
  };
  // The second number is the lowest option level that blocks the mask. Mask 0x4 passes at level 2
  // and is blocked at 3. The 6 lies above the highest level tried, so masks 0x0 and 0x8 are
  // expected never to block.
  const Bit bits[] = {{0x1, 1}, {0x20, 2}, {0x40, 2}, {0x4, 3}, {0x2, 4}, {0x0, 6}, {0x8, 6}};
  for (int32_t mode : {7, 5}) {
    app_modes::gAppModeRecord->current_mode = mode;
    *ui::gFrontEndMode = 0;
    for (const Bit& b : bits) {
      actors::ActorKindTableEntry(kKind).kind_flags = b.mask;
      for (uint8_t level = 0; level <= 5; ++level) {
        SCOPED_TRACE(testing::Message() << "mode " << mode << " mask " << b.mask << " level " << int{level});
        settings::gSettingsBlockA->options.bytes[9] = level;
        const uint32_t blocked = mode == 7 && level >= b.from ? 1u : 0u;
        EXPECT_EQ(IsActorKindBlocked(kKind), blocked);
      }
    }
  }
  app_modes::gAppModeRecord->current_mode = 7;
  *ui::gFrontEndMode = 1;
  // This mask at level 5 in mode 7 was blocked in the loop above, so the only thing that can turn
  // the answer to 0 is the front end value of 1.
  actors::ActorKindTableEntry(kKind).kind_flags = 0x1;
  settings::gSettingsBlockA->options.bytes[9] = 5;
  EXPECT_EQ(IsActorKindBlocked(kKind), 0u) << "a front end over the game blocks nothing";
}

}  // namespace
}  // namespace korvend::nodes::test
