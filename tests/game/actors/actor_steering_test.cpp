// The homing steering: the owner path's lookup, exit, track and lead, the
// turn-rate ramp and the steering blend; the player path's ramp, weave and
// depth pull.

#include "game/actors/actor_steering.h"
#include "platform/crt/random.h"
#include "tests/game/actors/actor_homing_fixture.h"

#include <cmath>
#include <limits>

namespace korvend::actors::test {
namespace {

using Vec3 = std::array<float, 3>;

// Builds actors on the owner path. Owned gives the actor an owner id but no live node behind it,
// so a test that does not also call Owner sends the actor through the exit. A weight of 1 is the
// locked state; the tests use 0.5 for one that is not yet locked.
class ActorSteeringTest : public HomingFixture {
 protected:
  uint32_t Owned(float weight, float age, float blend, float ramp) {
    const uint32_t node = Homing(0x1u);
    ActorNode& n = NodeAt(node);
    n.spawn.owner_id = kOwner;
    n.spawn.aim_weight = weight;
    n.age = age;
    n.blend_time = blend;
    n.ramp_time = ramp;
    // A marker value: finding 7 after the call means the ramp did not write the rate.
    n.turn_rate = 7.0f;
    // Blending from the origin makes the expected steer point simply the aim point times age /
    // blend.
    SetVec(n.aim_start, 0, 0, 0);
    return node;
  }
  // Registers the node that the actor's owner id resolves to. The velocity matters as much as the
  // position, since closing time and lead are worked out from it.
  static void Owner(const Vec3& at, const Vec3& velocity) {
    nodes::test::SetLiveNode(kOwner, at, {}, velocity);
  }
};

TEST_F(ActorSteeringTest, WithoutAnOwnerOnlyTheRampAndTheBlendRun) {
  struct Case {
    float weight, age, blend, ramp;
    float turn_rate;
  };
  // The first case has age 5 of ramp 20, giving a quarter of the top rate. Once age passes the
  // ramp, or reaches the end of the blend, the rate is 1: the third case has age 10 of ramp 20 but
  // its blend ends at 10. At age 20 of ramp 20, with the blend still running, the full top rate
  // holds. Weight 0.5 skips the ramp.
  const float top = ActorTurnMax->get();
  for (const Case& c : {Case{1.0f, 5.0f, 10.0f, 20.0f, top * 0.25f}, Case{1.0f, 15.0f, 20.0f, 10.0f, 1.0f},
                        Case{1.0f, 10.0f, 10.0f, 20.0f, 1.0f}, Case{1.0f, 20.0f, 30.0f, 20.0f, top},
                        Case{0.5f, 5.0f, 10.0f, 20.0f, 7.0f}}) {
    const uint32_t node = Owned(c.weight, c.age, c.blend, c.ramp);
    ActorNode& n = NodeAt(node);
    // An id of -1 means there is no owner at all, which differs from an id whose node is gone:
    // only the latter takes the exit.
    n.spawn.owner_id = -1;
    SetVec(n.aim_point, 8, -4, -40);
    SteerActorAim(node);
    EXPECT_EQ(n.turn_rate, c.turn_rate) << c.weight << " " << c.age;
    EXPECT_EQ(Vec(n.aim_point), (Vec3{8, -4, -40})) << "no lookup, no exit";
    EXPECT_EQ(n.spawn.owner_id, -1);
    const float t = c.age / c.blend;
    // While age is below the blend time the point is scaled, so age 5 of 10 gives (4, -2, -20).
    // When they are equal the blend is already over and the aim point is used whole.
    const Vec3 steer = c.blend <= c.age ? Vec3{8, -4, -40} : Vec3{8 * t, -4 * t, -40 * t};
    EXPECT_EQ(Vec(n.steer_point), steer) << "age " << c.age << " blend " << c.blend;
    // Empties the pool so the next case starts from a fresh node.
    ReleaseAllActors();
  }
}

TEST_F(ActorSteeringTest, TheExitIsTakenWhenTheOwnerIsGoneLostOrLetGo) {
  struct Case {
    bool exists;
    float owner_z;
    float weight;
    bool let_go;
    bool exits;
  };
  // The depth limit is exclusive and counts only below lock-on: one unit past it exits at weight
  // 0.5, exactly on it does not, and at weight 1 the same depth is ignored.
  const float lost = ActorLostDepth->get();
  for (const Case& c : {Case{false, -50, 1.0f, false, true}, Case{true, -50, 1.0f, false, false},
                        Case{true, -50, 1.0f, true, true}, Case{true, lost + 1, 0.5f, false, true},
                        Case{true, lost, 0.5f, false, false}, Case{true, lost + 1, 1.0f, false, false}}) {
    // Clears the owner of the case before, which the lookup would otherwise still find.
    nodes::test::RemoveLiveNodes();
    if (c.exists) Owner({0, 0, c.owner_z}, {0, 0, 0});
    const uint32_t node = Owned(c.weight, 3.0f, 10.0f, 20.0f);
    ActorNode& n = NodeAt(node);
    // This event flag makes a locked actor give up an owner that is still alive.
    if (c.let_go) n.event_flags = n.event_flags | kEventSurvive;
    SteerActorAim(node);
    // The exit clears the owner id, so the id tells whether it was taken, and later passes do no
    // lookup.
    EXPECT_EQ(n.spawn.owner_id == -1, c.exits) << c.exists << " " << c.owner_z << " " << c.weight;
    ReleaseAllActors();
  }
}

// No live node stands behind the owner id, so both actors exit in their first call. They differ
// only in the sign of their world x, and the offset must mirror exactly.
TEST_F(ActorSteeringTest, TheExitAimsAheadOfThePlayerOnTheActorsSideAndRestartsTheBlend) {
  SetVec(Player().position, 0, 0, -200);
  std::array<float, 2> exit_x{};
  for (float side : {5.0f, -5.0f}) {
    crt::srand(11);  // the same draws on both sides
    const uint32_t node = Owned(0.5f, 12.0f, 30.0f, 45.0f);
    ActorNode& n = NodeAt(node);
    SetVec(n.world_position, side, 3, -10);
    SteerActorAim(node);
    // Starts from the player's depth of -200 and adds twice the aim-ahead distance in one fused
    // step; the actor's own depth of -10 is added afterwards.
    const float ahead = std::fma(2.0f, ActorAimAhead->get(), -200.0f);
    // The exit also locks the actor, and this is why the ramp can run in the same call.
    EXPECT_EQ(n.spawn.aim_weight, 1.0f);
    EXPECT_EQ(n.aim_point[2], ahead + -10.0f);
    exit_x[side > 0.0f ? 0 : 1] = n.aim_point[0];
    EXPECT_EQ(Vec(n.aim_start), (Vec3{side, 3, ahead + -10.0f})) << "from the world position";
    // Blend and ramp times are ages at which a phase ends, not durations, so a restart adds the
    // length to the current age of 12.
    EXPECT_EQ(n.blend_time, ActorBlendPad->get() + 12.0f);
    EXPECT_EQ(n.ramp_time, 12.0f + ActorRampTime->get());
    // Uses the ramp time the exit has just written. With the old one the fraction would be 12 /
    // 45, so the order of exit and ramp matters.
    EXPECT_EQ(n.turn_rate, ActorTurnMax->get() * (12.0f / n.ramp_time)) << "ramped after the exit";
    ReleaseAllActors();
  }
  EXPECT_NE(exit_x[0], 0.0f);
  EXPECT_EQ(exit_x[0], -exit_x[1]) << "the screen side flips the offset";
  // In the attached mode the start's depth is scaled.
  const uint32_t node = Owned(0.5f, 12.0f, 30.0f, 45.0f);
  NodeAt(node).attach_mode = 5;
  // An identity inverse keeps the frame conversion from changing the numbers, leaving the depth
  // factor as the only difference.
  for (int i = 0; i < 16; ++i) NodeAt(node).frame_inverse[i] = kIdentityMatrix[static_cast<size_t>(i)];
  SteerActorAim(node);
  const float ahead = std::fma(2.0f, ActorAimAhead->get(), -200.0f);
  EXPECT_EQ(NodeAt(node).aim_start[2], ahead * ActorAttachedDepth->get() + 0.0f);
}

// With owner z -300 and velocity 10, c is -12 and t is 25, below 60, so the blend is cut. Velocity
// -2 makes c zero, which cuts it too. Velocity 1 gives c = -3 and t = 100, so the blend stays.
// From -30 the same velocity gives t = 10 and a cut.
TEST_F(ActorSteeringTest, TrackingCutsTheBlendWhenTheOwnerRecedesOrIsNear) {
  struct Case {
    float owner_z, velocity_z;
    bool cut;
  };
  // Closing speed c = -v.z - 2; t = dz / c against ActorTurn (60).
  for (const Case& c : {Case{-300, 10, true}, Case{-300, -2, true}, Case{-300, 1, false}, Case{-30, 1, true}}) {
    Owner({0, 0, c.owner_z}, {0, 0, c.velocity_z});
    const uint32_t node = Owned(0.5f, 4.0f, 30.0f, 45.0f);
    SteerActorAim(node);
    const ActorNode& n = NodeAt(node);
    // Cutting sets the blend time to the current age of 4, which makes the blend count as over
    // from this pass on.
    EXPECT_EQ(n.blend_time, c.cut ? 4.0f : 30.0f) << c.owner_z << " " << c.velocity_z;
    EXPECT_EQ(Vec(n.aim_point), (Vec3{0, 0, c.owner_z})) << "no lead below lock-on";
    EXPECT_EQ(n.turn_rate, 7.0f) << "no ramp below lock-on";
    ReleaseAllActors();
  }
}

// In the first case x becomes 0.5 * 40 * 1 + 120 = 140, y 0.25 * 40 * -1.25 - 100 = -112.5 and z
// 40 * 0.5 * 0.5 - 100 = -90. An axis is led sideways only if the owner moves further out along
// it: the second case moves back in x, the third back in y, and those axes keep the owner's own
// coordinate.
TEST_F(ActorSteeringTest, ALockedActorLeadsTheOwnerAlongItsRelativeMotion) {
  // dx 120, dy -100, dz -100; r = v - (0, u.y, 0) = (1, -1.25, 0.5); c = -2.5,
  // t = 40, reach 80: ex = 0.5, ey = 0.25.
  SetVec(Player().body_offset, 9, 0.25f, 9);  // only u.y counts outside mode 5
  struct Case {
    Vec3 velocity;
    bool lead_x, lead_y;
  };
  for (const Case& c : {Case{{1, -1, 0.5f}, true, true}, Case{{-1, -1, 0.5f}, false, true},
                        Case{{1, 1, 0.5f}, true, false}}) {
    Owner({120, -100, -100}, c.velocity);
    const uint32_t node = Owned(1.0f, 4.0f, 30.0f, 45.0f);
    SteerActorAim(node);
    const ActorNode& n = NodeAt(node);
    // Worked in double and narrowed once at the end, so that the exact comparison sees a single
    // rounding.
    const double t = 40.0, rx = c.velocity[0], ry = c.velocity[1] - 0.25, rz = c.velocity[2];
    const float x = c.lead_x ? static_cast<float>(0.5 * t * rx + 120.0) : 120.0f;
    const float y = c.lead_y ? static_cast<float>(0.25 * t * ry - 100.0) : -100.0f;
    const float z = static_cast<float>(t * rz * 0.5 - 100.0);
    EXPECT_EQ(Vec(n.aim_point), (Vec3{x, y, z})) << c.velocity[0] << " " << c.velocity[1];
    EXPECT_EQ(n.blend_time, 4.0f) << "t below ActorTurn ends the blend";
    EXPECT_EQ(Vec(n.steer_point), Vec(n.aim_point));
    ReleaseAllActors();
  }
  // A target behind the actor (dz's sign against the travel) is not led.
  Owner({120, -100, 100}, {1, -1, -5});
  const uint32_t node = Owned(1.0f, 4.0f, 30.0f, 45.0f);
  SteerActorAim(node);
  EXPECT_EQ(Vec(NodeAt(node).aim_point), (Vec3{120, -100, 100}));
}

class PlayerSteeringTest : public HomingFixture {
 protected:
  // An actor on the player path with its blend already over, so the steer point equals the aim
  // point and a test can read either. The player stands 100 units ahead along -z.
  uint32_t Chasing(float age = 100.0f) {
    const uint32_t node = Homing(kClassPlayer);
    ActorNode& n = NodeAt(node);
    n.age = age;
    n.blend_time = 0.0f;
    n.spawn.aim_weight = 0.5f;
    n.spawn.kind_values[0] = 1.0f;  // the depth tolerance
    SetVec(Player().position, 0, 0, -100);
    Player().body_offset_length = 2.0f;
    return node;
  }
  // Writes the two height bounds in the player's motion parameters; a player below the first or
  // above the second is beyond a limit.
  static void Limits(float lower, float upper) {
    Player().motion_params.words[player::kRiseCeiling] = lower;
    Player().motion_params.words[player::kCeiling] = upper;
  }
};

TEST_F(PlayerSteeringTest, TheTurnRateRampsWithAgeAndStopsHighUnderTheStatusFlag) {
  struct Case {
    float age;
    bool status;
    float world_z;
    float rate;
  };
  const float base = ActorTurnBase->get();
  const float ramp = ActorRampTime->get();
  const float high = ActorHighDepth->get();
  // The ramp is linear in age and reaches the base rate at the ramp time. The rate drops to zero
  // only with the status flag set and a depth above the high mark: exactly on the mark, or without
  // the flag, it stays at the base.
  for (const Case& c : {Case{ramp, false, 0, base}, Case{9.0f, false, 0, (9.0f * ActorRampRate->get()) * base},
                        Case{ramp, true, high, base}, Case{ramp, true, high + 1, 0.0f},
                        Case{ramp, false, high + 1, base}}) {
    const uint32_t node = Chasing(c.age);
    Player().flags = c.status ? player::kPlayerStatus : 0u;
    NodeAt(node).world_position[2] = c.world_z;
    SteerActorAim(node);
    EXPECT_EQ(NodeAt(node).turn_rate, c.rate) << c.age << " " << c.status << " " << c.world_z;
    ReleaseAllActors();
  }
}

TEST_F(PlayerSteeringTest, TheWeaveRunsForAnyPeButZero) {
  SetVec(Player().vector_d, 4, 0, 0);
  // NaN compares unequal to zero, so it must take the weave path. A test for greater than zero
  // would wrongly skip it.
  for (float pe : {0.0f, std::numeric_limits<float>::quiet_NaN(), 2.0f}) {
    const uint32_t node = Chasing();
    ActorNode& n = NodeAt(node);
    Player().body_offset_length = pe;
    // A standing offset, so the zero case proves that the pull itself is skipped and not merely
    // multiplied by nothing.
    n.lateral_offset[0] = 0.5f;
    n.lateral_velocity[0] = 0.0f;
    SteerActorAim(node);
    if (pe == 0.0f) {
      EXPECT_EQ(n.lateral_offset[0], 0.5f);
      EXPECT_EQ(n.lateral_velocity[0], 0.0f);
      EXPECT_EQ(Vec(n.aim_point), (Vec3{0, 0, -100})) << "no pull";
    } else {
      EXPECT_NE(n.lateral_velocity[0], 0.0f) << pe;
      // Any comparison with NaN is false, so this also checks that the NaN input does not reach
      // the aim point.
      EXPECT_LT(n.aim_point[0], 0.0f) << "pulled against the input";
    }
    EXPECT_EQ(Vec(n.steer_point), Vec(n.aim_point)) << "the blend has ended";
    ReleaseAllActors();
  }
}

// Each pass adds the input to the velocity, clamps it to plus or minus 1, moves the offset by
// velocity * step, then takes the same share off the velocity. From rest, a velocity of 1 leaves
// the offset at step and the velocity at 1 - step. An offset that reaches plus or minus 1 is held
// there and its velocity zeroed.
TEST_F(PlayerSteeringTest, TheVelocitiesAndOffsetsFollowTheirBoundsAndDecay) {
  // pe 2 (s = 0.5); gain gH = 0.02: input 100 adds 1 to the horizontal velocity.
  const float step = ActorOffsetStep->get();
  const float gain = ActorLateralGainH->get();
  struct Case {
    float input, offset, velocity;
    float want_offset, want_velocity;
  };
  const float exact_one = 1.0f / (0.5f * gain);  // a velocity exactly 1 after the gain
  for (const Case& c : {
           Case{exact_one, 0.0f, 0.0f, step, 1.0f - step},      // exactly 1 stays 1
           Case{exact_one * 3, 0.0f, 0.0f, step, 1.0f - step},  // above 1 clamps
           Case{exact_one, 1.0f - step, 0.0f, 1.0f, 0.0f},      // an offset reaching 1 stops its velocity
           Case{-exact_one * 3, -0.9f, 0.0f, -1.0f, 0.0f},      // and so at -1, clamped
       }) {
    const uint32_t node = Chasing();
    ActorNode& n = NodeAt(node);
    SetVec(Player().vector_d, c.input, 0, 0);
    n.lateral_offset[0] = c.offset;
    n.lateral_velocity[0] = c.velocity;
    n.spawn.kind_values[0] = 1.0e6f;  // no decay
    SteerActorAim(node);
    EXPECT_EQ(n.lateral_offset[0], c.want_offset) << c.input << " " << c.offset;
    EXPECT_EQ(n.lateral_velocity[0], c.want_velocity) << c.input << " " << c.offset;
    // The pull's length is (1 - 0.5) * 60 = 30, so a full offset of 1 moves the aim point 30 units
    // to the other side.
    const float g = (1.0f - 0.5f) * ActorTurn->get();
    EXPECT_EQ(n.aim_point[0], std::fma(-c.want_offset, g, 0.0f));
    ReleaseAllActors();
  }
}

// A limit bites only when the player is beyond it and uy points further out. Below the lower
// limit, uy = -1 is limited, while uy = 1 leads back and leaves the input alone.
TEST_F(PlayerSteeringTest, TheHeightLimitsCutTheVerticalInputAndSwitchTheDecay) {
  struct Case {
    float lower, upper, player_y, uy, my;
    bool limited;
  };
  for (const Case& c : {Case{10, 100, 0, -1, 5, true}, Case{-100, -10, 0, 1, -5, true},
                        Case{10, -10, 0, -1, 5, true},  // both beyond: the first test decides
                        Case{10, 100, 0, 1, 5, false}, Case{-100, 100, 0, -1, 5, false}}) {
    const uint32_t node = Chasing();
    ActorNode& n = NodeAt(node);
    Limits(c.lower, c.upper);
    Player().position[1] = c.player_y;
    SetVec(Player().body_offset, 0, c.uy, 0);
    SetVec(Player().vector_d, 0, c.my, 0);
    n.lateral_offset[1] = 0.5f;
    n.lateral_velocity[1] = 0.0f;
    SteerActorAim(node);
    if (c.limited) {
      EXPECT_EQ(n.lateral_velocity[1], 0.0f) << "the input against the limit is cut";
      EXPECT_EQ(n.lateral_offset[1], std::fma(-(1.0f * ActorLimitDecay->get()), 0.5f, 0.5f));
    } else {
      EXPECT_NE(n.lateral_velocity[1], 0.0f) << c.lower << " " << c.upper << " " << c.uy;
    }
    ReleaseAllActors();
  }
  // Mode 5 takes the raised vertical gain, as does a flagged stage but 19.
  for (int32_t mode : {0, 5}) {
    const uint32_t node = Chasing();
    Limits(-100, 100);
    NodeAt(node).attach_mode = mode;
    for (int i = 0; i < 16; ++i) NodeAt(node).frame_inverse[i] = kIdentityMatrix[static_cast<size_t>(i)];
    // Small enough that the velocity stays inside its clamp; at the bound both gains would give
    // the same result.
    SetVec(Player().vector_d, 0, 0.01f, 0);
    NodeAt(node).spawn.kind_values[0] = 1.0e6f;
    SteerActorAim(node);
    const float gv = mode == 5 ? ActorRampTime->get() : ActorLateralGainVAlt->get();
    const float v = std::fma(0.01f * 0.5f, gv, 0.0f);
    EXPECT_EQ(NodeAt(node).lateral_velocity[1], v - v * ActorOffsetStep->get()) << mode;
    ReleaseAllActors();
  }
}

// At x 200 and z -100 the excess is 200 / 100 - 1 = 1, so the target comes the full 100 units back
// to 0. At x 150 it is 0.5, giving -50; at x 50 it is negative and counts as 0. A player at z 100
// is on the other side and is not pulled.
TEST_F(PlayerSteeringTest, TheDepthPullMovesTheTargetTowardTheActorOnlyWhileThePlayerIsAhead) {
  struct Case {
    float player_x, player_z;
    int32_t mode;
    float want_z;
  };
  // Mode 0: c = 2, t = |dz| / 2, reach = 2 t = |dz|; ex = |dx| / |dz| - 1.
  for (const Case& c : {Case{200, -100, 0, 0.0f}, Case{150, -100, 0, -50.0f}, Case{50, -100, 0, -100.0f},
                        Case{200, 100, 0, 100.0f}}) {
    const uint32_t node = Chasing();
    Player().body_offset_length = 0.0f;  // no weave
    SetVec(Player().position, c.player_x, 0, c.player_z);
    SteerActorAim(node);
    EXPECT_EQ(NodeAt(node).aim_point[2], c.want_z) << c.player_x << " " << c.player_z;
    ReleaseAllActors();
  }
  // Mode 4 adds speed by the player's scalar and doubles the reach.
  const uint32_t node = Chasing();
  Player().body_offset_length = 0.0f;
  Player().speed_factor = 2.0f;
  SetVec(Player().position, 300, 0, -100);
  NodeAt(node).attach_mode = 4;
  for (int i = 0; i < 16; ++i) NodeAt(node).frame_inverse[i] = kIdentityMatrix[static_cast<size_t>(i)];
  SteerActorAim(node);
  const float e = 1.0f * ActorMode4Speed->get();
  const float c = std::fma(e * 2.0f, ActorMode4Gain->get(), e) + 2.0f;
  const float reach = 2.0f * (ActorMode4Reach->get() * (100.0f / c));
  // Held between 0 and 1, so the target never moves past the actor's depth nor away from it.
  const float k = std::min(std::max(300.0f / reach - 1.0f, 0.0f), 1.0f);
  EXPECT_EQ(NodeAt(node).aim_point[2], std::fma(-k, -100.0f, -100.0f));
}

}  // namespace
}  // namespace korvend::actors::test
