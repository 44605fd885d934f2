// The node side's actor spawn into a real pool: the launch mode's and the
// actor kind's fields, the cues the actors carry, kind 12's turn, the
// refusals, a full pool releasing the cue, and a launched actor taken by the
// player's contact test.

#include "tests/game/nodes/node_launch_fixture.h"

#include "game/math/image_constants_math.h"
#include "game/nodes/image_constants_node_launches.h"
#include "game/nodes/image_constants_node_presentation.h"
#include "game/nodes/node_actor_spawn.h"
#include "game/player/player_hits.h"

#include <gtest/gtest.h>

#include <cmath>

namespace korvend::nodes::test {
namespace {

// Launches actors through SpawnNodeActor into a real pool and reads back the newest spawn record,
// the voices and the caller's vector. The launch mode and the actor kind fill different fields, so
// one test varies the mode with the kind fixed and another goes through the kinds. A result of 1
// means an actor was launched and 0 that none was, and a refused launch must leave no held cue
// behind.
class NodeActorSpawnTest : public NodeLaunchFixture {
 protected:
  // Spawns with the position and vector in scratch slots 0 and 1.
  uint32_t Spawn(int32_t kind, int32_t mode, uint8_t descriptor_flag = 0, float c = 0.0f, float d = 0.0f) {
    // Both slots are written again on each call because kind 12 turns the vector in place;
    // otherwise the next launch would start from the turned one.
    SetVec(Floats(0).get(), 1.0f, 2.0f, -30.0f);
    SetVec(Floats(1).get(), 0.0f, 0.0f, -1.0f);
    return SpawnNodeActor(kind, mode, 17, Floats(0), Floats(1), descriptor_flag, c, d);
  }
};

TEST_F(NodeActorSpawnTest, TheLaunchModeSetsValuesAAndBThePhaseAndTheScales) {
  struct Case {
    int32_t mode;
    float a, b;
    int32_t phase;
    float f, g;
  };
  const float one = *math::kOne, zero = *math::kZero;
  const float a4 = *kNodeAttenuation, b2 = *kNodeLaunchValueB2;
  // Modes 1 to 5 are the known ones. 0, 6, 8 and -3 lie outside them and must give the same values
  // as mode 4.
  const Case cases[] = {
      {1, *kNodeLaunchValueA1, *kNodeLaunchValueB1, 1, one, one},
      {2, *kNodeLaunchValueA2, *kNodeLaunchValueB1, 1, one, one},
      {3, *kNodeLaunchValueA2, b2, 0, one, one},
      {4, a4, b2, 0, one, one},
      {5, *kNodeLaunchValueA5, zero, 2, zero, *kNodeLaunchScaleG5},
      {0, a4, b2, 0, one, one},
      {6, a4, b2, 0, one, one},
      {8, a4, b2, 0, one, one},
      {-3, a4, b2, 0, one, one},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ASSERT_EQ(Spawn(3, c.mode), 1u);
    const actors::ActorSpawnRecord& r = Newest();
    EXPECT_EQ(r.aim_weight, c.a);
    EXPECT_EQ(r.kind_values[0], c.b);
    EXPECT_EQ(r.variant_row, c.phase);
    EXPECT_EQ(r.follow_factor, c.f);
    EXPECT_EQ(r.follow_factor_alt, c.g);
    EXPECT_EQ(r.spawn_flags, 0x60000000u);
    EXPECT_EQ(r.requested_attach_mode, 4);
    EXPECT_EQ(r.target_node_id, 17) << "the owner's kind";
    EXPECT_EQ(r.owner_id, -2);
    EXPECT_EQ(r.spawn_position[2], -30.0f);
  }
  // The same launch with the descriptor flag set to 1 changes the requested attach mode from 4 to
  // 5.
  ASSERT_EQ(Spawn(3, 4, 1), 1u);
  EXPECT_EQ(Newest().requested_attach_mode, 5) << "the descriptor flag's class";
}

TEST_F(NodeActorSpawnTest, TheActorKindSetsItsClassValuesAndCarriedCue) {
  struct Case {
    int32_t kind, mode;
    uint32_t mask, flags;
    float e, c, d;
    uint32_t cue;
    float volume;
  };
  const float zero = *math::kZero, weight = *kNodeAttenuation;
  const float e35 = *kNodeDistanceScale;
  // Kind 6 appears twice because its cue depends on the mode: 0x10000 at full volume in mode 1,
  // 0x10002 at a lower weight in mode 3. Mode 1 alone does not decide it, as kind 8 takes 0x10002
  // there. The caller's 7 and 9 reach the record for kind 10 only; kind 11 has constants of its
  // own and the rest get zero.
  const Case cases[] = {
      {3, 4, 0x18, 0x60000000, e35, zero, zero, 0, 0},
      {5, 4, 0x18, 0x60000000, e35, zero, zero, 0, 0},
      {4, 4, 0x18, 0x60800000, *kNodeLaunchValueE4, zero, zero, 0, 0},
      {6, 1, 0x14, 0x60000000, zero, zero, zero, 0x10000, 1.0f},
      {7, 5, 0x14, 0x60000000, zero, zero, zero, 0x10000, 1.0f},
      {6, 3, 0x14, 0x60000000, zero, zero, zero, 0x10002, weight},
      {8, 1, 0x14, 0x60000000, zero, zero, zero, 0x10002, weight},
      {9, 4, 0x14, 0x60000000, zero, zero, zero, 0x10002, weight},
      {10, 4, 0x14, 0x60000000, zero, 7.0f, 9.0f, 0x1001F, 1.0f},
      {11, 4, 0x14, 0x60000000, zero, *kNodeLaunchValueC11, *kNodeLaunchValueD11, 0x10006,
       *kNodeLaunchCueVolume11},
      {12, 4, 0x14, 0x20000000, zero, zero, zero, 0x100AC, 1.0f},
  };
  for (bool muted : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "kind " << c.kind << " mode " << c.mode << (muted ? " muted" : ""));
      // Bit 0x2 mutes the cue and nothing else, so the second round expects the same record fields
      // with no sound handle.
      flow::gGameState->mask_word = muted ? 0x2u : 0u;
      // Actors from earlier cases may still hold their cues, so the requests are cleared to leave
      // this launch's cue as the only one listed.
      korvend::test::ResetCueRequests();
      ASSERT_EQ(Spawn(c.kind, c.mode, 0, 7.0f, 9.0f), 1u);
      const actors::ActorSpawnRecord& r = Newest();
      EXPECT_EQ(r.kind_index, c.kind);
      EXPECT_EQ(r.kind_mask, c.mask);
      EXPECT_EQ(r.kind_mask & actors::kClassPlayer, actors::kClassPlayer);
      EXPECT_EQ(r.spawn_flags, c.flags);
      EXPECT_EQ(r.spread, c.e);
      EXPECT_EQ(r.kind_values[1], c.c);
      EXPECT_EQ(r.kind_values[2], c.d);
      const bool cued = c.cue != 0u && !muted;
      if (cued) {
        ASSERT_NE(r.sound_handle, 0u);
        EXPECT_EQ(korvend::test::HeldCues(), std::vector<int32_t>{static_cast<int32_t>(c.cue)});
        EXPECT_EQ(float{audio::VoiceAt(r.sound_handle).volume}, c.volume);
      } else {
        EXPECT_EQ(r.sound_handle, 0u);
        EXPECT_TRUE(korvend::test::HeldCues().empty());
      }
    }
  }
}

TEST_F(NodeActorSpawnTest, Kind12TurnsTheCallersVectorAboutY) {
  ASSERT_EQ(Spawn(12, 4), 1u);
  const GuestPtr<be_f32> v = Floats(1);
  // For the starting vector (0, 0, -1) this angle is 0, so what it gives afterwards is the turn
  // itself. The squared length must stay 1, as a pure rotation about Y leaves it.
  const float turn = std::atan2(-v[0], -v[2]);
  EXPECT_NE(v[0], 0.0f) << "turned";
  EXPECT_EQ(v[1], 0.0f);
  EXPECT_NEAR(v[0] * v[0] + v[2] * v[2], 1.0f, 1e-5f);
  EXPECT_LE(std::fabs(turn), *kNodeLaunchTurnUpper + 1e-5f);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Newest().spawn_direction[i], v[i]) << "the actor starts along it";
  ASSERT_EQ(Spawn(11, 4), 1u);
  // Spawn() has just reset the vector, so an x of 0 shows that kind 11 did not turn it.
  EXPECT_EQ(Floats(1)[0], 0.0f) << "other kinds keep it";
}

TEST_F(NodeActorSpawnTest, PendingStageEventsBlockedAndForeignKindsLaunchNothing) {
  stage_events::gStageEventStatus->transition_step = 1;
  EXPECT_EQ(Spawn(3, 4), 0u);
  // Cleared again so that the refusals below have their own causes and not the pending stage
  // event.
  stage_events::gStageEventStatus->transition_step = 0;
  SetOptionByteFive(0);  // play mode, the option gate open
  settings::gSettingsBlockA->options.bytes[9] = 1;
  actors::ActorKindTableEntry(4).kind_flags = 0x1u;
  EXPECT_EQ(Spawn(4, 4), 0u);
  // 2 and 13 lie just outside the kinds 3 to 12 that launch.
  EXPECT_EQ(Spawn(2, 1), 0u);
  EXPECT_EQ(Spawn(13, 1), 0u);
  EXPECT_TRUE(Actors().empty());
  EXPECT_TRUE(korvend::test::HeldCues().empty());
  // The settings that blocked kind 4 are still in force, so this shows that the block goes by kind
  // and does not stop every launch.
  EXPECT_EQ(Spawn(3, 4), 1u) << "an unblocked kind still launches";
}

TEST_F(NodeActorSpawnTest, AFullPoolLaunchesNothingAndReleasesTheCarriedCue) {
  // Kind 3 carries no cue, so filling the pool with it starts no voice that could be mistaken for
  // kind 10's.
  while (SpawnKind(3) != 0u) {
  }
  EXPECT_EQ(Spawn(10, 4), 0u);
  // The cue is started before the pool turns the actor down. It must then be released, or a voice
  // would be held with no actor to own it.
  EXPECT_EQ(korvend::test::CueVoiceCount(0x1001F), 1) << "the kind's cue was started";
  EXPECT_TRUE(korvend::test::HeldCues().empty()) << "and released";
  EXPECT_TRUE(korvend::test::CueDropped(0x1001F));
  EXPECT_EQ(Spawn(3, 4), 0u);
  EXPECT_EQ(korvend::test::CueVoiceCount(0x1001F), 1) << "no cue, nothing started";
}

TEST_F(NodeActorSpawnTest, ALaunchedActorTouchingTheCraftIsTheHitStepsContact) {
  player::PlayerRecord& r = *player::PlayerRecordAt(0);
  // The actor starts at (1, 2, -30), a distance of 1 from the craft and inside its body radius of
  // 2. The later move to x 40 puts them 39 apart.
  SetVec(r.position, 1.0f, 2.0f, -29.0f);
  r.motion_params.words[player::kBodyRadius] = 2.0f;
  r.meter_max = 100;
  ASSERT_EQ(Spawn(3, 6), 1u);
  const uint32_t launched = Header().active_head;
  actors::NodeAt(launched).param_c = 70;
  EXPECT_GT(player::FindPlayerContactActor(GuestPtrTo(&r)), 0);
  EXPECT_EQ(r.hit_actor, launched);
  SetVec(r.position, 40.0f, 2.0f, -29.0f);
  EXPECT_EQ(player::FindPlayerContactActor(GuestPtrTo(&r)), 0) << "out of reach";
}

}  // namespace
}  // namespace korvend::nodes::test
