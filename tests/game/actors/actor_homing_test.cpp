// The homing arrival test, the turn step, the two homing update handlers and
// frame-stepped flights over stand-in node and player vectors.

#include "game/actors/actor_arrival.h"
#include "game/actors/actor_homing.h"
#include "game/actors/actor_pool_update.h"
#include "game/actors/actor_steering.h"
#include "game/camera/effects/spawn_objects.h"
#include "game/effects/effect_manager_records.h"
#include "game/flow/ltet_points.h"
#include "game/flow/ltet_pool.h"
#include "game/flow/ltet_pool_task.h"
#include "game/math/angles.h"
#include "game/math/matrix_queries.h"
#include "tests/game/actors/actor_homing_fixture.h"
#include "tests/game/camera/group_row_probe.h"
#include "tests/game/effects/effect_pool_support.h"
#include "tests/support/cue_requests.h"

#include <bit>
#include <cmath>

namespace korvend::actors::test {
namespace {

using Vec3 = std::array<float, 3>;
constexpr uint32_t kNearCue = 0x10065u;

// The matrices are row-major, so the translation stands in the fourth column, at elements 3, 7 and
// 11.
std::array<float, 3> Translation(const be_f32* m) { return {m[3], m[7], m[11]}; }

// Counts how often one cue was played and ignores other cues, so a repeated sound shows as 2.
size_t PlayedSounds(uint32_t cue) {
  size_t count = 0;
  for (uint32_t played : korvend::test::PlayedCues()) {
    count += played == static_cast<uint32_t>(cue) ? 1 : 0;
  }
  return count;
}

class ActorArrivalTest : public HomingFixture {};

TEST_F(ActorArrivalTest, AnOwnerHomingActorSnapsOnlyWhenLockedAndPastItsTarget) {
  struct Case {
    bool owner_alive;
    float target_z, travel, weight;
    bool passed;
  };
  // The actor is at z = 0. Flying toward -z, a target at z = 5 lies behind it and one at z = -5 is
  // still ahead. Equal depth counts as passed toward -z but not toward +z, which the last and the
  // fifth case pin down.
  for (const Case& c : {Case{true, 5, -1, 1.0f, true}, Case{true, 5, -1, 0.5f, true}, Case{true, -5, -1, 1.0f, false},
                        Case{false, 5, -1, 1.0f, true}, Case{true, 0, 1, 1.0f, false}, Case{true, 0, -1, 1.0f, true}}) {
    // An owner placed by the previous case must be gone, or the case without an owner could still
    // find it.
    nodes::test::RemoveLiveNodes();
    const uint32_t node = Homing(0x2u);
    ActorNode& n = NodeAt(node);
    n.travel_sign = c.travel;
    n.turn_rate = 7.0f;
    // The aim point's x and y differ from those of the live owner, so the snapped position tells
    // which of the two was the target.
    SetVec(n.aim_point, 1, 1, c.target_z);  // tested without an owner
    if (c.owner_alive) {
      n.spawn.owner_id = kOwner;
      nodes::test::SetLiveNode(kOwner, {3, 4, c.target_z});  // its attachment point (its position so far) counts
    }
    n.spawn.aim_weight = c.weight;
    UpdateActorArrival(node);
    const Vec3 target = c.owner_alive ? Vec3{3, 4, c.target_z} : Vec3{1, 1, c.target_z};
    // Passing the target has two outcomes. With a weight of 1 the actor jumps onto it and keeps
    // its turn rate; with 0.5 it stays where it is and its turn rate drops to 0.
    const bool snaps = c.passed && c.weight >= 1.0f;
    EXPECT_EQ(Vec(n.position), (snaps ? target : Vec3{0, 0, 0}))
        << c.owner_alive << " " << c.target_z << " " << c.weight;
    EXPECT_EQ(n.turn_rate, c.passed && !snaps ? 0.0f : 7.0f);
    EXPECT_EQ(Translation(n.local_matrix), Vec(n.position)) << "the matrix follows in the same call";
    EXPECT_EQ(Vec(n.world_position), Vec(n.position));
    // The node is freed so that the next case starts with an empty pool.
    ReleaseAllActors();
  }
}

TEST_F(ActorArrivalTest, APlayerHomingActorSoundsOnceNearAndStopsTurningPastThePlayer) {
  const uint32_t node = Homing(kClassPlayer);
  ActorNode& n = NodeAt(node);
  n.turn_rate = 7.0f;
  // A player 200 away is out of earshot, while the later place at a depth of 30 is near enough.
  SetVec(Player().position, 0, 0, -200);
  UpdateActorArrival(node);
  EXPECT_EQ(PlayedSounds(kNearCue), 0u) << "far";
  SetVec(Player().position, 10, 0, -30);
  UpdateActorArrival(node);
  UpdateActorArrival(node);
  EXPECT_EQ(PlayedSounds(kNearCue), 1u) << "once per life";
  EXPECT_EQ(n.turn_rate, 7.0f);
  // The actor flies toward -z from z = 0, so a player at z = 1 is behind it. Its weight is 1,
  // which would snap an owner-homing actor, but this class merely stops turning.
  SetVec(Player().position, 0, 0, 1);
  UpdateActorArrival(node);
  EXPECT_EQ(n.turn_rate, 0.0f) << "past the player's depth";
  EXPECT_EQ(Vec(n.position), (Vec3{0, 0, 0})) << "no snap";
}

TEST_F(ActorArrivalTest, WithoutAHomingClassOnlyTheMatrixIsRebuilt) {
  const uint32_t node = Homing(0x4u);
  ActorNode& n = NodeAt(node);
  SetVec(n.position, 1, 2, 3);
  // The aim point at z = 50 is behind an actor at z = 3 flying toward -z. An owner-homing actor
  // would snap or lose its turn rate here; mask 0x4 does neither.
  SetVec(n.aim_point, 0, 0, 50);
  n.turn_rate = 7.0f;
  UpdateActorArrival(node);
  EXPECT_EQ(Vec(n.position), (Vec3{1, 2, 3}));
  EXPECT_EQ(n.turn_rate, 7.0f);
  EXPECT_EQ(Translation(n.local_matrix), (Vec3{1, 2, 3}));
}

// Turning prepares a node with a steer point and a rate. AnglesOf gives the angles a full turn
// would reach, and StackForward rebuilds the direction on the matrix stack as a second way to
// check the step's own result.
class ActorTurnStepTest : public HomingFixture {
 protected:
  // The rate multiplies ActorTurnScale to give the largest change per angle: 1 allows one scale's
  // worth, 0 allows none, and the tests use 100 where the limit must not matter.
  uint32_t Turning(uint32_t mask, const Vec3& steer, float rate) {
    const uint32_t node = Homing(mask);
    SetVec(NodeAt(node).steer_point, steer[0], steer[1], steer[2]);
    NodeAt(node).turn_rate = rate;
    return node;
  }
  // The -z axis of identity x Rz x Ry x Rx on the matrix stack.
  Vec3 StackForward(const Vec3& angles) {
    SetVec(Floats(3).get(), angles[0], angles[1], angles[2]);
    // The push and the pop are paired, so the matrix stack is left as it was found.
    math::MatrixPushIdentity();
    math::MatrixRotateZYXVec(Floats(3));
    math::MatrixGetForward(Floats(4));
    math::MatrixPop();
    return Vec(Floats(4).get());
  }
  // The angles that point along v.
  Vec3 AnglesOf(const Vec3& v) {
    SetVec(Floats(0).get(), v[0], v[1], v[2]);
    // The output is cleared first, so that angles from an earlier call cannot remain in the shared
    // scratch floats.
    SetVec(Floats(1).get(), 0, 0, 0);
    math::VectorToAnglesChecked(Floats(0), Floats(1));
    return {Floats(1)[0], Floats(1)[1], 0};
  }
};

TEST_F(ActorTurnStepTest, EachAngleMovesAtMostTheRateAndTheDirectionFollows) {
  const float k = ActorTurnScale->get();
  const Vec3 wide = AnglesOf({100, 0, -100});
  // The steer point lies 45 degrees to the side, which is a negative yaw for +x. The clamp is
  // really exercised only if that yaw exceeds one scale's worth, hence the assert.
  ASSERT_LT(wide[1], -k);
  const uint32_t node = Turning(0x1u, {100, 0, -100}, 1.0f);
  ActorTurnStep(node);
  ActorNode& n = NodeAt(node);
  EXPECT_EQ(n.angles[1], -k) << "clamped";
  EXPECT_EQ(n.angles[0], 0.0f);
  // A yaw of -k turns the forward axis (0, 0, -1) to (sin k, 0, -cos k). The host's sine may
  // differ in the last bits, so this check has a tolerance while the matrix stack comparison is
  // exact.
  EXPECT_NEAR(n.direction[0], std::sin(k), 1e-6);
  EXPECT_NEAR(n.direction[2], -std::cos(k), 1e-6);
  EXPECT_EQ(Vec(n.direction), StackForward(Vec(n.angles))) << "the bits of the matrix stack's way";

  // A small difference is taken whole.
  const Vec3 narrow = AnglesOf({1, 0, -100});
  const uint32_t near = Turning(0x1u, {1, 0, -100}, 1.0f);
  ActorTurnStep(near);
  // The wanted yaw is about -0.01 radians. The expected value goes through the same delta and wrap
  // helpers because their rounding can keep it from being equal to narrow[1].
  EXPECT_EQ(NodeAt(near).angles[1], math::WrapAngle(0.0f + math::AngleDelta(0.0f, narrow[1])));

  // Factor 0: no angle changes, but the direction is rebuilt from the angles.
  const uint32_t still = Turning(0x1u, {100, 50, -100}, 0.0f);
  // This direction does not agree with angles of 0, so the rebuild is visible even though the rate
  // lets nothing turn.
  SetVec(NodeAt(still).direction, 1, 1, -1);
  ActorTurnStep(still);
  EXPECT_EQ(Vec(NodeAt(still).angles), (Vec3{0, 0, 0}));
  EXPECT_EQ(Vec(NodeAt(still).direction), (Vec3{0, 0, -1}));
}

TEST_F(ActorTurnStepTest, PlayerHomingActorsKeepWithinThePitchAndYawLimits) {
  const Vec3 up = AnglesOf({0, 100, -1});
  ASSERT_GT(up[0], ActorPitchMax->get());
  for (uint32_t mask : {kClassPlayer, 0x1u}) {
    const uint32_t node = Turning(mask, {0, 100, -1}, 100.0f);  // any turn allowed
    ActorTurnStep(node);
    // The steer point is about 89.4 degrees up. The player class stops at the pitch limit and the
    // owner class takes the whole angle. The direction must match the limited angles, not the
    // wanted ones.
    const float want = mask == kClassPlayer ? ActorPitchMax->get() : math::WrapAngle(up[0]);
    EXPECT_EQ(NodeAt(node).angles[0], want) << mask;
    EXPECT_EQ(Vec(NodeAt(node).direction), StackForward(Vec(NodeAt(node).angles))) << mask;
    ReleaseAllActors();
  }
  // A point toward -x asks for a positive yaw, which the player class holds at its yaw limit.
  const uint32_t left = Turning(kClassPlayer, {-100, 0, -1}, 100.0f);
  ActorTurnStep(left);
  EXPECT_EQ(NodeAt(left).angles[1], ActorYawMax->get());
}

TEST_F(ActorTurnStepTest, ATurnThatWouldReverseTheTravelIsRefused) {
  const uint32_t node = Turning(0x1u, {0, 0, 100}, 100.0f);
  // The direction is given a sideways part that angles of 0 would not produce. A refused turn must
  // keep it, unlike a turn at rate 0, which still rebuilds the direction.
  SetVec(NodeAt(node).direction, 0.25f, 0, -1);
  ActorTurnStep(node);
  EXPECT_EQ(Vec(NodeAt(node).angles), (Vec3{0, 0, 0}));
  EXPECT_EQ(Vec(NodeAt(node).direction), (Vec3{0.25f, 0, -1}));
  NodeAt(node).travel_sign = 1.0f;  // travelling that way the turn is taken
  ActorTurnStep(node);
  EXPECT_GT(NodeAt(node).direction[2], 0.0f);
}

class HomingHandlerTest : public HomingFixture {
 protected:
  // Owner homing with its owner gone, flying along +z (behind the eye, so
  // in view) at speed 2.
  uint32_t OwnerGone(const Vec3& target) {
    const uint32_t node = Homing(0x1u);
    ActorNode& n = NodeAt(node);
    n.spawn.spawn_flags = n.spawn.spawn_flags | kSpawnSphereTests;
    // Homing sets up a flight toward -z. The direction and travel_sign are reversed together,
    // since the turn step and the arrival test judge ahead and behind by the sign.
    SetVec(n.direction, 0, 0, 1);
    n.travel_sign = 1.0f;
    n.blend_time = 0.0f;
    // Homing left owner_id at -1, so the handler flies to this stored point instead of a live
    // node.
    SetVec(n.aim_point, target[0], target[1], target[2]);
    return node;
  }
};

TEST_F(HomingHandlerTest, AHeldNodeIsOnlyRefreshed) {
  for (void (*handler)(uint32_t) : {&UpdateHandlerHoming, &UpdateHandlerHomingProximitySound}) {
    const uint32_t node = OwnerGone({0, 0, 2});
    ActorNode& n = NodeAt(node);
    n.node_flags = n.node_flags | kActorHeld;
    // At z = 3 the actor is past its target at z = 2. A handler that ignored the held flag would
    // have reason to move, steer or expire it, and the checks below would show that.
    SetVec(n.position, 1, 2, 3);
    SetVec(n.steer_point, 7, 7, 7);
    n.turn_accumulator = 0.5f;
    handler(node);
    EXPECT_EQ(Vec(n.position), (Vec3{1, 2, 3}));
    EXPECT_EQ(Vec(n.world_position), (Vec3{1, 2, 3}));
    EXPECT_EQ(Vec(n.steer_point), (Vec3{7, 7, 7})) << "no steering";
    EXPECT_EQ(n.turn_accumulator, 0.5f);
    EXPECT_EQ(n.node_flags & (kActorExpire | kActorFinished), 0u);
    ReleaseAllActors();
  }
}

TEST_F(HomingHandlerTest, TheTurnWaitsUntilTheTimeStepsSumToOne) {
  const uint32_t node = Homing(kClassPlayer);
  ActorNode& n = NodeAt(node);
  n.time_step = 0.375f;
  n.age = 100.0f;
  SetVec(Player().position, 200, 0, -300);
  // The sums are 0.375, 0.75 and 1.125. The third reaches 1, so the turn happens there, and the
  // sum restarts at 0 without carrying the extra 0.125. These values are exact in binary, so
  // equality is a fair check.
  for (int pass = 1; pass <= 3; ++pass) {
    UpdateHandlerHoming(node);
    EXPECT_EQ(n.angles[1] != 0.0f, pass == 3) << pass;
    EXPECT_EQ(n.turn_accumulator, pass == 3 ? 0.0f : 0.375f * static_cast<float>(pass));
  }
}

TEST_F(HomingHandlerTest, AnActorWhoseOwnerIsGoneExpiresAtItsTargetOrOutOfView) {
  struct Case {
    Vec3 target;
    bool culled;
    bool owner_alive;
    bool expires;
  };
  // At speed 2 a target at z = 2 is reached in this one pass, while one at z = 500 is far off.
  // Leaving the view ends the actor just when its owner is gone: the last case is culled too but
  // has a live owner and flies on.
  for (const Case& c : {Case{{0, 0, 2}, false, false, true}, Case{{0, 0, 500}, false, false, false},
                        Case{{0, 0, 500}, true, false, true}, Case{{0, 0, 500}, true, true, false}}) {
    nodes::test::RemoveLiveNodes();
    // The view is made anew before the culling, so a culled case does not affect the next one.
    korvend::test::MakeCurrentView(0);
    if (c.culled) korvend::test::CullEverySphere();
    const uint32_t node = OwnerGone(c.target);
    if (c.owner_alive) {
      NodeAt(node).spawn.owner_id = kOwner;
      nodes::test::SetLiveNode(kOwner, c.target);
    }
    UpdateHandlerHoming(node);
    EXPECT_EQ((NodeAt(node).node_flags & kActorExpire) != 0u, c.expires) << c.target[2] << " " << c.culled;
    ReleaseAllActors();
  }
}

TEST_F(HomingHandlerTest, OwnerKindsOfferTheirLightWhenTheirMaskHoldsThePlayersIdBit) {
  SetVec(Floats(2).get(), 0, 0, 0);  // a light point where the actor's effect stands
  auto claimed = [] {
    int32_t count = 0;
    for (int32_t i = 0; i < flow::gLtetPointArea->record_count; ++i) {
      count += flow::gLtetRecords->records[i].claimed != 0;
    }
    return count;
  };
  struct Case {
    int32_t id;
    uint32_t mask;
    bool offers;
  };
  // The player's id is a bit number: id 3 needs 0x8, which 0x9 has and 0x1 lacks. Id 0x21 is
  // beyond 31 and must not wrap round to bit 1, which 0x3 does contain.
  for (const Case& c : {Case{0, 0x1u, true}, Case{3, 0x1u, false}, Case{3, 0x9u, true}, Case{0x21, 0x3u, false},
                        Case{0, kClassPlayer | 0x1u, true}}) {
    // Both inits run again for each case, so the claims counted at the end belong to this case;
    // the light point has to be set after them.
    flow::LtetPoolTaskInit();
    flow::LtetTaskInit();
    flow::SetLtetPoint(1, Floats(2));
    Player().index = c.id;
    const uint32_t node = OwnerGone({0, 0, 500});
    // OwnerGone spawns with mask 0x1, and the case's mask replaces it in the node before the
    // handler reads it.
    NodeAt(node).spawn.kind_mask = c.mask;
    UpdateHandlerHoming(node);
    EXPECT_EQ(claimed() > 0, c.offers) << c.id << " " << c.mask;
    ReleaseAllActors();
  }
}

class CatchingHandlerTest : public HomingFixture {
 protected:
  // Player homing toward the player ahead, with the catch sphere of radius 10
  // and end radius 6.
  uint32_t Catching(float end_radius = 6.0f) {
    const uint32_t node = Homing(kClassPlayer);
    ActorNode& n = NodeAt(node);
    n.spawn.spawn_flags = n.spawn.spawn_flags | kSpawnSphereTests;
    // The first value is the radius in which the player is caught, the second the size the actor
    // grows to afterwards. An end radius of 0 turns the catch off.
    n.spawn.kind_values[1] = 10.0f;
    n.spawn.kind_values[2] = end_radius;
    n.blend_time = 0.0f;
    n.age = 100.0f;
    return node;
  }
  // The tests that use this stop the actor at the origin, so the x coordinate is the distance to
  // the player.
  static void SetPlayer(float distance) { SetVec(Player().position, distance, 0, 0); }
  const effects::test::TestEffectPool pool_;
  const camera::test::GroupRowProbe finish_group_{18};
};

TEST_F(CatchingHandlerTest, TheCatchingPassPlacesTheFinishEffectAndRunsNoSoundOrEffectUpdate) {
  SetVec(Player().position, 0, 0, -5);
  const uint32_t node = Catching();
  ActorNode& n = NodeAt(node);
  n.spawn.kind_index = 2;
  // The actor moves to z = -2 first and is then 3 away from the player, inside the catch radius of
  // 10. So the catch falls in this very pass and the finish effect stands at the new position.
  UpdateHandlerHomingProximitySound(node);
  ASSERT_NE(n.node_flags & kActorFinished, 0u);
  EXPECT_EQ(n.speed, 0.0f);
  EXPECT_EQ(n.acceleration, 0.0f);
  ASSERT_EQ(camera::test::gAcceptedGroups.size(), 1u);
  const auto& spawn = *GuestRecord<camera::GroupObject>(camera::test::gAcceptedGroups[0]);
  EXPECT_EQ((Vec3{spawn.matrix[3], spawn.matrix[7], spawn.matrix[11]}), (Vec3{0, 0, -2})) << "this pass's position";
  // The player is near enough for the loop sound, yet the catching pass ends before it. The sound
  // and the linger time start with the next pass.
  EXPECT_TRUE(korvend::test::HeldCues().empty());
  EXPECT_EQ(n.linger_time, 0.0f);

  // Lingering: refreshed but not moved, the accumulator no longer reset.
  n.turn_accumulator = 0.5f;
  // A false value in the matrix shows that lingering still rebuilds it from the position.
  n.local_matrix[11] = 9.0f;
  UpdateHandlerHomingProximitySound(node);
  EXPECT_EQ(Vec(n.position), (Vec3{0, 0, -2}));
  EXPECT_EQ(Translation(n.local_matrix), (Vec3{0, 0, -2}));
  EXPECT_EQ(n.turn_accumulator, 1.5f);
  EXPECT_EQ(n.linger_time, 1.0f);
  EXPECT_EQ(korvend::test::HeldCues(), std::vector<int32_t>{0x10083}) << "the loop sound starts near";
}

TEST_F(CatchingHandlerTest, TheLingerGrowsTheRadiusShrinksItAndExpires) {
  SetVec(Player().position, 0, 0, 0);
  const uint32_t node = Catching();
  ActorNode& n = NodeAt(node);
  // The node is marked as finished by hand, which skips the flight and starts the linger with the
  // first pass.
  n.node_flags = n.node_flags | kActorFinished;
  n.speed = 0.0f;
  const float r0 = ActorKindTableEntry(kKind).radius;
  // The time step is 1, so linger time equals the number of passes and these constants can be used
  // as pass numbers.
  const int32_t grow = static_cast<int32_t>(ActorBlendPad->get());
  const int32_t shrink = static_cast<int32_t>(ActorShrinkPhase->get());
  const int32_t expire = static_cast<int32_t>(ActorExpirePhase->get());
  for (int32_t pass = 1; pass <= expire; ++pass) {
    UpdateHandlerHomingProximitySound(node);
    if (pass <= grow) {
      // The radius runs linearly from the kind's own to the end radius of 6. From 1, for instance,
      // it would be 1 + 5 x 0.5 = 3.5 halfway. It then holds at 6 and falls to 0 at the shrink
      // phase without a ramp.
      EXPECT_EQ(n.radius, std::fma(6.0f - r0, static_cast<float>(pass) * ActorRate->get(), r0)) << pass;
    } else if (pass < shrink) {
      EXPECT_FLOAT_EQ(n.radius, 6.0f) << pass;
    } else {
      EXPECT_EQ(n.radius, 0.0f) << pass;
    }
    // The expire flag must appear in the last pass and not one pass sooner.
    EXPECT_EQ((n.node_flags & kActorExpire) != 0u, pass == expire) << pass;
  }
}

TEST_F(CatchingHandlerTest, TheLoopSoundIsReleasedFarAndStartsAgainNear) {
  const uint32_t node = Catching();
  ActorNode& n = NodeAt(node);
  n.node_flags = n.node_flags | kActorFinished;
  n.speed = 0.0f;
  const float range = ActorHomingSoundRange->get();
  SetPlayer(ActorBlendPad->get() + 9.0f);
  UpdateHandlerHomingProximitySound(node);
  // The handle is copied because the node's field is cleared on release, and the voice is looked
  // up afterwards.
  const uint32_t voice = n.loop_sound_handle;
  ASSERT_NE(voice, 0u);
  EXPECT_EQ(audio::VoiceAt(voice).cue, 0x10083);
  // The volume is 1 at a distance of ActorBlendPad and falls by ActorRampRate per unit beyond it,
  // here over 9 units.
  EXPECT_EQ(float{audio::VoiceAt(voice).volume}, -std::fma(9.0f, ActorRampRate->get(), -1.0f));
  // The range itself already counts as far.
  SetPlayer(range);
  UpdateHandlerHomingProximitySound(node);
  EXPECT_EQ(n.loop_sound_handle, 0u) << "released in the first far pass";
  EXPECT_TRUE(korvend::test::ReleasedHeldVoice(voice));
  SetPlayer(1.0f);
  UpdateHandlerHomingProximitySound(node);
  EXPECT_NE(n.loop_sound_handle, 0u);
  EXPECT_EQ(korvend::test::HeldCues(), std::vector<int32_t>{0x10083}) << "a new start";
}

TEST_F(CatchingHandlerTest, TheFinishEffectTakesModeWordOneForAStickyNode) {
  const uint32_t object = Scratch(32);  // a finish effect of layout 16 (word 30, matrix from word 7)
  for (uint32_t sticky : {0u, 0x8u}) {
    const uint32_t node = Catching();
    ActorNode& n = NodeAt(node);
    n.node_flags = n.node_flags | kActorFinished;
    n.speed = 0.0f;
    n.sticky_flags = sticky;
    std::memset(GuestRecord<uint8_t>(object), 0, sizeof(effects::EffectObject));
    GuestRecord<effects::EffectObject>(object)->type = 16u;
    // The word starts at 7, which is neither of the expected results, so an untouched word fails
    // in both cases.
    GuestRecord<effects::EffectObject>(object)->payload[30] = 7u;
    n.finish_effect = object;
    UpdateHandlerHomingProximitySound(node);
    const effects::EffectObject& e = *GuestRecord<effects::EffectObject>(object);
    EXPECT_EQ(e.payload[30], sticky != 0u ? 1u : 0u);
    const float scale = 6.0f * ActorFinishScale->get();
    // Payload words are integers, so the first matrix element is read back through its bits.
    EXPECT_EQ(std::bit_cast<float>(e.payload[7].get()), scale) << "scaled by the end radius";
    ReleaseAllActors();
  }
}

TEST_F(CatchingHandlerTest, WithoutAnEndRadiusTheActorNeverCatchesButLingersWhileItHomes) {
  SetVec(Player().position, 0, 0, -5);
  const uint32_t node = Catching(0.0f);
  ActorNode& n = NodeAt(node);
  // The player is 3 away after this pass and 1 after the next, well inside the catch radius, so
  // the end radius of 0 alone prevents the catch. Linger time runs all the same.
  UpdateHandlerHomingProximitySound(node);
  UpdateHandlerHomingProximitySound(node);
  EXPECT_EQ(n.node_flags & kActorFinished, 0u);
  EXPECT_EQ(n.linger_time, 2.0f);
  EXPECT_EQ(n.position[2], -4.0f) << "still flying";
  EXPECT_TRUE(camera::test::gAcceptedGroups.empty());
}

// Frame-stepped flights: an owner-homing shot closes on a moving owner and
// snaps onto it; a player-homing actor weaves with the player's input and
// catches the player.
class HomingFlightTest : public CatchingHandlerTest {};

TEST_F(HomingFlightTest, AnOwnerHomingShotReachesAndSnapsOntoAMovingOwner) {
  const uint32_t node = Homing(0x1u);
  ActorNode& n = NodeAt(node);
  n.spawn.owner_id = kOwner;
  n.max_speed = n.speed = 4.0f;
  n.blend_time = 0.0f;
  n.ramp_time = 0.0f;
  Vec3 owner{30, -20, -300};
  const Vec3 velocity{0.25f, 0.125f, 1.0f};
  bool snapped = false;
  float miss = 0.0f;
  // The gap in z closes by about 5 per frame, 4 from the shot and 1 from the owner, so the meeting
  // comes after some 60 frames and 200 leaves ample room. By then the owner is near x = 45, y =
  // -12, which is how far a straight shot would miss.
  for (int frame = 0; frame < 200 && !snapped; ++frame) {
    for (size_t i = 0; i < 3; ++i) owner[i] += velocity[i];
    // The owner is moved before the handler runs, so the shot has to meet this frame's position.
    nodes::test::SetLiveNode(kOwner, owner, {}, velocity);
    const Vec3 before = Vec(n.position);
    // The handler is called without the pool's pass, so the test advances the age itself.
    n.age = n.age + 1.0f;
    UpdateHandlerHoming(node);
    // A snap copies the owner's position, so exact equality can detect it. The miss is measured
    // from the position before the pass, as it would be 0 after the jump.
    snapped = Vec(n.position) == owner;
    if (snapped) miss = std::hypot(before[0] - owner[0], before[1] - owner[1]);
  }
  ASSERT_TRUE(snapped) << "at " << n.position[0] << " " << n.position[1] << " " << n.position[2];
  EXPECT_EQ(Translation(n.local_matrix), owner) << "the matrix follows the snap";
  EXPECT_EQ(Vec(n.world_position), owner);
  EXPECT_LT(miss, 3.0f) << "it homed: a shot that does not turn misses by over 40";
  EXPECT_EQ(n.node_flags & kActorExpire, 0u);
}

TEST_F(HomingFlightTest, APlayerHomingActorWeavesWithTheInputAndCatchesThePlayer) {
  const uint32_t node = Catching();
  ActorNode& n = NodeAt(node);
  n.max_speed = n.speed = 4.0f;
  // This flight starts at age 0, in place of the age Catching gives.
  n.age = 0.0f;
  n.spawn.aim_weight = 0.5f;
  n.spawn.kind_values[0] = 1.0f;
  Player().body_offset_length = 2.0f;
  Vec3 player{40, 10, -400};
  bool weaved = false;
  int frame = 0;
  for (; frame < 300 && (n.node_flags & kActorFinished) == 0u; ++frame) {
    // The input swings between -20 and 20 with a period of about 63 frames, so the flight of
    // roughly 80 frames sees both directions.
    const float input = std::sin(static_cast<float>(frame) * 0.1f) * 20.0f;
    SetVec(Player().vector_d, input, -input * 0.5f, 0);
    player[0] += input * 0.05f;
    player[2] += 1.0f;
    SetVec(Player().position, player[0], player[1], player[2]);
    n.age = n.age + 1.0f;
    UpdateHandlerHomingProximitySound(node);
    // The sideways offset comes and goes with the input, so it is watched in every frame and not
    // just at the end.
    weaved = weaved || std::fabs(n.lateral_offset[0]) > 0.1f;
  }
  EXPECT_TRUE(weaved);
  ASSERT_NE(n.node_flags & kActorFinished, 0u) << "at " << n.position[0] << " " << n.position[1] << " "
                                               << n.position[2] << " after " << frame;
  ASSERT_EQ(camera::test::gAcceptedGroups.size(), 1u);
}

// The authored homing kinds through the pool's pass, each with the class and
// values its launcher gives: the targeted missile loses its absent owner,
// exits and lingers to its end; the catching launch catches the player and
// lingers; the plain launch flies past the player to its range. A node ends
// when it is freed, or held until its instance effect ends.
bool Ended(uint32_t node) {
  const uint32_t flags = NodeAt(node).node_flags;
  return (flags & kActorInUse) == 0u || (flags & kActorHeld) != 0u;
}

TEST_F(HomingFlightTest, TheAuthoredHomingKindsFlyThroughThePoolToTheirEnd) {
  *ActorLevelAndKindTable = saved_tables_;
  SetVec(Player().position, 0, 0, -60);
  struct Case {
    int32_t kind;
    uint32_t mask;
    float end_radius;
    bool catches;
  };
  for (const Case& c :
       {Case{2, 0x1u, 0.0f, false}, Case{11, kClassPlayer, 6.0f, true}, Case{9, kClassPlayer, 0.0f, false}}) {
    // The record is initialised before its fields are filled, so values of the previous kind do
    // not carry over.
    InitActorNode(Record());
    Spawn().spawn_flags = kSpawnSphereTests;
    // The targeted kind gets an owner id for which this test sets no live node, so it has to carry
    // on as an actor whose owner is gone.
    Spawn().owner_id = c.mask == 0x1u ? kOwner : -1;
    Spawn().aim_weight = 1.0f;
    Spawn().kind_values[1] = 10.0f;
    Spawn().kind_values[2] = c.end_radius;
    SetVec(Spawn().spawn_direction, 0, 0, -1);
    const uint32_t node = SpawnKind(c.kind, c.mask);
    ASSERT_NE(node, 0u) << c.kind;
    bool caught = false;
    int32_t passes = 0;
    // The cap turns a node that never ends into a failed check instead of an endless loop.
    while (!Ended(node) && passes < 2000) {
      UpdateActorNode(work_, node);
      // The flag is collected after each pass, since the node may be freed by the time the loop
      // ends.
      caught = caught || (NodeAt(node).node_flags & kActorFinished) != 0u;
      ++passes;
    }
    EXPECT_TRUE(Ended(node)) << "kind " << c.kind << " never ended";
    EXPECT_GT(passes, 1) << c.kind;
    EXPECT_EQ(caught, c.catches) << c.kind;
    if (c.mask == 0x1u) {
      EXPECT_EQ(NodeAt(node).spawn.owner_id, -1) << "the exit dropped the owner";
    }
    ReleaseAllActors();
  }
}

}  // namespace
}  // namespace korvend::actors::test
