// The range, ballistic and lingering update handlers: held nodes, the range
// expiry, the ballistic fall, the flight's end, the loop sound near and far
// and the lingering radius and expiry.

#include "game/actors/actor_update_handlers.h"
#include "game/audio/sound_player_record.h"
#include "game/camera/effects/spawn_objects.h"
#include "tests/game/actors/actor_pool_fixture.h"
#include "tests/game/camera/group_row_probe.h"
#include "tests/game/effects/effect_pool_support.h"

#include <cmath>

namespace korvend::actors::test {
namespace {

// Flying strips this kind's handlers so that the tests call the update functions directly; the
// radius test reads the kind's table entry as its starting size.
constexpr int32_t kKind = 7;
constexpr int32_t kLoopCue = 0x10083;

// Drives single update passes by hand. SetUp makes record 0 the current player, so SetPlayer moves
// the very player whose distance decides the loop sound. With speed and time step both 1, one call
// equals one unit of travel, age limits can be counted in passes, and no other motion enters the
// numbers.
class ActorUpdateHandlersTest : public ActorPoolFixture {
 protected:
  void SetUp() override {
    ActorPoolFixture::SetUp();
    // Must follow the base SetUp, which prepares the state this pointer is written into.
    player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
    SetPlayer(0, 0, 0);
  }
  // A node of kKind without handlers, flying along +z at speed 1 with the
  // given flight range, one time unit a pass.
  uint32_t Flying(float range) {
    RecordingKind(kKind, false, false, false, false);
    Spawn().kind_values[1] = range;
    // The radius a lingering node grows to, as the radius test checks.
    Spawn().kind_values[2] = 10.0f;
    const uint32_t node = SpawnKind(kKind);
    EXPECT_NE(node, 0u);
    ActorNode& n = NodeAt(node);
    SetVec(n.direction, 0, 0, 1);
    SetVec(n.position, 0, 0, 0);
    n.speed = 1.0f;
    n.max_speed = 1.0f;
    n.acceleration = 0.0f;
    n.time_step = 1.0f;
    n.attach_mode = 0;
    // Spawning marks the node as new; the flag is cleared so the first handler call is an ordinary
    // pass of a flight under way.
    n.node_flags = n.node_flags & ~kActorNew;
    return node;
  }
  // Reaches the lingering state by setting its flag, without flying there. The flight's end is
  // skipped, so no finish effect is spawned and these tests need no effect pool.
  uint32_t Lingering() {
    const uint32_t node = Flying(0.0f);
    NodeAt(node).node_flags = NodeAt(node).node_flags | kActorFinished;
    NodeAt(node).speed = 0.0f;  // as the flight's end leaves it
    SetVec(NodeAt(node).world_position, 0, 0, 0);
    return node;
  }
  static void SetPlayer(float x, float y, float z) { SetVec(player::PlayerRecordAt(0)->position, x, y, z); }
};

TEST_F(ActorUpdateHandlersTest, AHeldNodeIsRefreshedButNeitherMovedNorExpired) {
  for (void (*handler)(uint32_t) : {&UpdateHandlerExpireByRange, &UpdateHandlerBallistic, &UpdateHandlerProximitySound}) {
    const uint32_t node = Flying(5.0f);
    ActorNode& n = NodeAt(node);
    n.node_flags = n.node_flags | kActorHeld;
    SetVec(n.position, 1, 2, 3);
    // One unit short of the range of 5: a single pass that ignored the hold would move the node to
    // its end and set a flag.
    n.travelled = 4.0f;
    handler(node);
    EXPECT_EQ(Vec(n.position), (std::array<float, 3>{1, 2, 3}));
    EXPECT_EQ(Vec(n.world_position), (std::array<float, 3>{1, 2, 3})) << "the world copies follow";
    EXPECT_EQ(n.travelled, 4.0f);
    EXPECT_EQ(n.node_flags & (kActorExpire | kActorFinished), 0u);
    ReleaseAllActors();
  }
  // Held at its range, the plain projectile still does not expire.
  const uint32_t node = Flying(5.0f);
  NodeAt(node).node_flags = NodeAt(node).node_flags | kActorHeld;
  NodeAt(node).travelled = 5.0f;
  UpdateHandlerExpireByRange(node);
  EXPECT_EQ(NodeAt(node).node_flags & kActorExpire, 0u);
}

// Travel is added before it is compared, so a range of 3 at speed 1 expires in the third pass, not
// in the fourth.
TEST_F(ActorUpdateHandlersTest, TheRangeExpiryComesInThePassTheRangeIsReached) {
  const uint32_t node = Flying(3.0f);
  for (int pass = 1; pass <= 3; ++pass) {
    UpdateHandlerExpireByRange(node);
    EXPECT_EQ(NodeAt(node).travelled, static_cast<float>(pass));
    EXPECT_EQ((NodeAt(node).node_flags & kActorExpire) != 0u, pass == 3) << pass;
  }
  EXPECT_EQ(Vec(NodeAt(node).position), (std::array<float, 3>{0, 0, 3}));
}

TEST_F(ActorUpdateHandlersTest, BallisticFlightIsStraightAtAgeZeroAndFallsLinearlyWithAge) {
  const uint32_t node = Flying(100.0f);
  ActorNode& n = NodeAt(node);
  n.speed = 2.0f;
  n.max_speed = 1.0f;  // no cap in this integrator
  n.age = 0.0f;
  UpdateHandlerBallistic(node);
  UpdateHandlerBallistic(node);
  // Two passes at speed 2 give 4, though the maximum speed is 1; at age 0 there is no fall yet.
  EXPECT_EQ(Vec(n.position), (std::array<float, 3>{0, 0, 4}));
  EXPECT_EQ(n.speed, 2.0f);
  EXPECT_EQ(n.travelled, 4.0f);
  EXPECT_EQ(n.local_matrix[11], 4.0f) << "the local matrix carries the position";

  // The fall grows with age alone.
  for (float speed : {2.0f, 5.0f}) {
    // Doubling the age doubles the fall, while changing the speed leaves it alone. The fall speed
    // is set from the age in each pass rather than summed up.
    for (float age : {10.0f, 20.0f}) {
      n.speed = speed;
      n.age = age;
      SetVec(n.position, 0, 0, 0);
      UpdateHandlerBallistic(node);
      EXPECT_FLOAT_EQ(n.velocity[1], -age * ActorGravity->get()) << speed << " " << age;
      // The position starts at zero and the time step is 1, so the drop of one pass equals the
      // fall speed.
      EXPECT_FLOAT_EQ(n.position[1], -age * ActorGravity->get());
      EXPECT_EQ(n.velocity[2], speed);
    }
  }
  EXPECT_EQ(n.node_flags & kActorExpire, 0u) << "never expired by this handler";
}

TEST_F(ActorUpdateHandlersTest, TheFlightEndsAtItsRangeWithTheFinishEffectAndNothingElse) {
  // The pool and the probe must outlive the handler calls below, which spawn the finish effect
  // into them.
  const effects::test::TestEffectPool pool;
  const camera::test::GroupRowProbe finish_group(18);  // the finish effect's group, spawnable for the check
  const uint32_t node = Flying(2.0f);
  ActorNode& n = NodeAt(node);
  n.spawn.kind_index = 2;
  // The first pass covers 1 of 2 units and ends nothing; the second reaches the range and finishes
  // the flight.
  UpdateHandlerProximitySound(node);
  EXPECT_EQ(n.node_flags & kActorFinished, 0u);
  EXPECT_TRUE(camera::test::gAcceptedGroups.empty());
  UpdateHandlerProximitySound(node);
  EXPECT_NE(n.node_flags & kActorFinished, 0u);
  EXPECT_EQ(n.speed, 0.0f);
  EXPECT_EQ(n.acceleration, 0.0f);
  ASSERT_EQ(camera::test::gAcceptedGroups.size(), 1u);
  const auto& spawn = *GuestRecord<camera::GroupObject>(camera::test::gAcceptedGroups[0]);
  EXPECT_EQ(spawn.frame.kind_param, 18);
  EXPECT_NE(static_cast<uint32_t>(spawn.frame.kind.get()) & camera::kGroupMatrixGiven, 0u) << "placed by the node's matrix";
  // Elements 3, 7 and 11 hold the matrix's translation, which must equal the node's world
  // position.
  EXPECT_EQ((std::array<float, 3>{spawn.matrix[3], spawn.matrix[7], spawn.matrix[11]}), Vec(n.world_position));
  EXPECT_EQ(n.finish_effect, camera::test::gAcceptedGroups[0]);
  // Finishing and lingering are separate passes: the pass that ends the flight starts no sound and
  // leaves the linger time at 0. The next one does both.
  EXPECT_TRUE(korvend::test::HeldCues().empty()) << "no sound in the pass the flight ends";
  EXPECT_EQ(n.linger_time, 0.0f);

  UpdateHandlerProximitySound(node);
  EXPECT_EQ(Vec(n.position), (std::array<float, 3>{0, 0, 2})) << "a lingering node stays";
  EXPECT_EQ(n.linger_time, 1.0f);
  EXPECT_EQ(korvend::test::HeldCues(), std::vector<int32_t>{kLoopCue});
}

TEST_F(ActorUpdateHandlersTest, TheLoopSoundStartsNearFollowsTheDistanceAndIsReleasedFar) {
  const uint32_t node = Lingering();
  ActorNode& n = NodeAt(node);
  // The distance sets the volume: 750 gives half, 300 and nearer give full, and at 900 the sound
  // is out of reach.
  SetPlayer(0, 0, 750);
  UpdateHandlerProximitySound(node);
  const uint32_t voice = n.loop_sound_handle;
  ASSERT_NE(voice, 0u);
  EXPECT_EQ(audio::VoiceAt(voice).cue, kLoopCue);
  EXPECT_EQ(float{audio::VoiceAt(voice).volume}, 0.5f);
  // The first volume is read from the voice record; the next check reads the playing slot, so the
  // cue has to be started in between.
  korvend::test::StartPendingCues();
  SetPlayer(0, 300, 0);
  UpdateHandlerProximitySound(node);
  EXPECT_EQ(n.loop_sound_handle, voice);
  EXPECT_EQ(korvend::test::SlotVolume(voice), korvend::test::EffectsVolumeTimes(1.0f)) << "near: full volume";

  SetPlayer(0, 0, 900);  // the first far pass
  UpdateHandlerProximitySound(node);
  EXPECT_EQ(n.loop_sound_handle, 0u);
  EXPECT_EQ(audio::VoiceAt(voice).in_use, 0u) << "released";
  // A second far pass, with the handle already zero, must neither release again nor start
  // anything.
  UpdateHandlerProximitySound(node);
  EXPECT_TRUE(korvend::test::HeldCues().empty()) << "nothing while far";

  SetPlayer(0, 0, 10);
  UpdateHandlerProximitySound(node);
  ASSERT_NE(n.loop_sound_handle, 0u) << "near again starts a new one";
  EXPECT_EQ(audio::VoiceAt(n.loop_sound_handle).cue, kLoopCue);
  EXPECT_EQ(float{audio::VoiceAt(n.loop_sound_handle).volume}, 1.0f);

  // A refused start leaves the slot empty for the next near pass to retry.
  audio::gSoundPlayer->flags = uint32_t{audio::gSoundPlayer->flags} | audio::kSoundRefusing;
  // With the handle dropped, the next near pass has to try a start instead of updating the old
  // voice.
  n.loop_sound_handle = 0u;
  UpdateHandlerProximitySound(node);
  UpdateHandlerProximitySound(node);
  EXPECT_EQ(n.loop_sound_handle, 0u);
}

TEST_F(ActorUpdateHandlersTest, TheRadiusGrowsUntilTheBlendEndsAndTheNodeExpiresAtItsPhase) {
  const uint32_t node = Lingering();
  ActorNode& n = NodeAt(node);
  const float r0 = ActorKindTableEntry(kKind).radius;
  // Each pass adds one unit to the linger time, so these time constants can serve as pass counts.
  const int32_t grow = static_cast<int32_t>(ActorBlendPad->get());
  const int32_t expire = static_cast<int32_t>(ActorExpirePhase->get());
  float last = n.radius;
  for (int32_t pass = 1; pass <= expire; ++pass) {
    UpdateHandlerProximitySound(node);
    if (pass <= grow) {
      // The radius runs linearly from the kind's own to 10, so halfway through the blend it stands
      // midway between the two.
      EXPECT_FLOAT_EQ(n.radius, r0 + (10.0f - r0) * (static_cast<float>(pass) * ActorRate->get())) << pass;
      last = n.radius;
    } else {
      // Exact equality with the last grown value: after the blend the radius is left alone, not
      // worked out again.
      EXPECT_EQ(n.radius, last) << "no growth after the blend, pass " << pass;
    }
    // The flag must be absent up to the last pass and appear exactly in it.
    EXPECT_EQ((n.node_flags & kActorExpire) != 0u, pass == expire) << pass;
  }
  EXPECT_FLOAT_EQ(last, 10.0f);
}

}  // namespace
}  // namespace korvend::actors::test
