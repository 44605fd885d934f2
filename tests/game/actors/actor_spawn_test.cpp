// Spawning: the first free node, the kind's values, the speed and range
// rules, the options and level scaling, the spread, the frame conversion,
// the active list, the slot set-up and the refused records.

#include "game/actors/actor_pool_update.h"
#include "game/player/player_records.h"
#include "game/math/random_numbers.h"
#include "platform/crt/random.h"
#include "game/collision/slot_hit_accessors.h"
#include "tests/game/actors/actor_pool_fixture.h"
#include "tests/support/log_recorder.h"

#include <bit>
#include <cmath>

namespace korvend::actors::test {
namespace {

using ActorSpawnTest = ActorPoolFixture;

// Returns a reference into player record 0 at byte offset 1200, so assigning through it changes
// the live record that spawning reads. The cast bypasses the type system: if the record's layout
// shifts, the offset must be changed by hand.
be_f32& PlayerMaxSpeed() {
  return *reinterpret_cast<be_f32*>(reinterpret_cast<uint8_t*>(player::PlayerRecordAt(0)) + 1200);
}

// Four spawns take nodes 0 to 3, and releasing node 1 opens a hole below the top. The next spawn
// must reuse that hole rather than take node 4. The newest node leads the list, so the order
// becomes 1, 3, 2, 0.
TEST_F(ActorSpawnTest, ASpawnFillsTheFirstFreeNodeFromItsKindAndLinksItAsNewest) {
  RecordingKind(3, true, false, false, false);
  for (int i = 0; i < 4; ++i) ASSERT_EQ(SpawnKind(3), NodeAddr(i));
  ASSERT_EQ(ReleaseActorNode(work_, NodeAddr(1)), 1);
  // The four set-up spawns ran the recording handler too, so their calls are dropped before the
  // one under test.
  gCalls.clear();
  const uint32_t node = SpawnKind(3);
  EXPECT_EQ(node, NodeAddr(1));
  EXPECT_EQ(Header().active_head, node);
  EXPECT_EQ(Header().active_count, 4);
  EXPECT_EQ(Node(1).next, NodeAddr(3));
  EXPECT_EQ(Node(3).prev, node);
  EXPECT_EQ(gCalls, (std::vector<HandlerCall>{{Call::kSpawn, node}}));
  const ActorKindEntry& k = ActorKindTableEntry(3);
  const ActorNode& n = Node(1);
  // Compared as a whole word rather than by mask, so an extra flag left from the node's earlier
  // use would fail here.
  EXPECT_EQ(n.node_flags, kActorInUse | kActorNew | kActorTimeScaled);
  EXPECT_EQ(n.kind, ActorKindEntryAddress(3));
  EXPECT_EQ(n.kind_variant, ActorVariantAddress(0, 3));
  EXPECT_EQ(n.param_c, k.base_value);
  EXPECT_EQ(n.life, k.life);
  EXPECT_EQ(n.speed, k.speed);
  EXPECT_EQ(n.max_speed, k.max_speed);
  EXPECT_EQ(n.range, k.range);
  EXPECT_EQ(n.word_132, 1.0f);
}

TEST_F(ActorSpawnTest, AFullPoolYieldsNoNodeAndRunsNoHandler) {
  for (int i = 0; i < kActorNodeCount; ++i) ASSERT_NE(SpawnKind(3), 0u);
  // Installed only after the pool is filled, so any recorded call could come only from the refused
  // spawn.
  RecordingKind(3, true, false, false, false);
  EXPECT_EQ(SpawnKind(3), 0u);
  EXPECT_EQ(Header().active_count, 512);
  EXPECT_TRUE(gCalls.empty());
}

TEST_F(ActorSpawnTest, RecordsNamingNoKindOrRowAreRefused) {
  struct Case {
    int32_t kind;
    int32_t row;
  };
  // Each case has one bad value beside a good one: kinds -1 and 15 with row 0, then kind 3 with a
  // row just outside either end.
  for (const Case& c : {Case{-1, 0}, Case{15, 0}, Case{3, -1}, Case{3, kActorVariantRows}}) {
    Spawn().variant_row = c.row;
    // Made anew in each pass, so the expected single line counts for this case alone.
    korvend::test::LogRecorder log;
    EXPECT_EQ(SpawnKind(c.kind), 0u) << c.kind << " " << c.row;
    EXPECT_EQ(log.Lines().size(), 1u) << c.kind << " " << c.row;
  }
  EXPECT_EQ(Header().active_count, 0);
  // Node 0 is the one a successful spawn would have claimed, so clear flags show that a refusal
  // leaves no half-claimed node.
  EXPECT_EQ(Node(0).node_flags, 0u);
}

TEST_F(ActorSpawnTest, TheSpreadBlendsTowardsARandomDirectionWithFusedSteps) {
  SetVec(Spawn().spawn_direction, 0.0f, 0.0f, -1.0f);
  // A spread exactly at the threshold still counts as none: the direction comes through unchanged.
  Spawn().spread = ActorThresholdFloat->get();
  ASSERT_NE(SpawnKind(3), 0u);
  EXPECT_EQ(Vec(Node(0).direction), (std::array<float, 3>{0.0f, 0.0f, -1.0f}));

  const float s = 0.3f;
  // The same seed is used here and before the spawn, so the three draws below predict the ones the
  // spawn makes.
  crt::srand(11);
  float r[3];
  for (float& c : r) c = math::RandomFloatRange(-1.0f, 1.0f);
  const float inverse = 1.0f / std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
  const float d[3] = {0.0f, 0.0f, -1.0f};
  float b[3];
  // The fused step rounds once where a separate multiply and add would round twice. The check
  // below compares bits, so the expected value must be built the same way.
  for (int i = 0; i < 3; ++i) b[i] = std::fma(r[i] * inverse, s, d[i] * (1.0f - s));
  const float length = std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
  // Seeds again because the prediction used up three draws; without this the spawn would continue
  // with the fourth.
  crt::srand(11);
  Spawn().spread = s;
  ASSERT_NE(SpawnKind(3), 0u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(std::bit_cast<uint32_t>(Node(1).direction[i].get()), std::bit_cast<uint32_t>(b[i] / length)) << i;
  }
  // The field holds the z component of the final, spread direction, not a plain plus or minus one.
  EXPECT_EQ(Node(1).travel_sign, Node(1).direction[2]);
}

TEST_F(ActorSpawnTest, TheLauncherKindsFollowOptionByteFive) {
  // A negative odd value shows the rounding: option 2 halves -7 to -3.5, which is cut towards zero
  // to -3, where a shift would give -4. Option 1 triples it to -21.
  ActorKindTableEntry(1).base_value = -7;
  SetOptionByteFive(2);
  ASSERT_NE(SpawnKind(1), 0u);
  EXPECT_EQ(Node(0).param_c, -3);
  SetOptionByteFive(1);
  ASSERT_NE(SpawnKind(1), 0u);
  EXPECT_EQ(Node(1).param_c, -21);
  EXPECT_EQ(Node(1).range, ActorKindTableEntry(1).range * ActorOptionRangeFactor->get());
  ASSERT_NE(SpawnKind(4), 0u);
  EXPECT_EQ(Node(2).param_c, ActorKindTableEntry(4).base_value) << "only kinds 0 and 1";
}

TEST_F(ActorSpawnTest, PlayerChasersTakeTheLevelScalesWithASaturatingConversion) {
  ActorKindTableEntry(6).base_value = 1000;
  struct Case {
    float value_scale;
    int32_t param_c;
  };
  // 1000 * 3.0e6 is 3e9, beyond int32, so it stops at 2147483647; a NaN product becomes the
  // smallest int32. A plain C++ cast would be undefined for both.
  for (const Case& c : {Case{1.5f, 1500}, Case{3.0e6f, 2147483647}, Case{NAN, -2147483647 - 1}}) {
    Header().level_value_scale = c.value_scale;
    Header().level_speed_scale = 2.0f;
    Header().level_lateral_scale = 0.5f;
    const uint32_t node = SpawnKind(6, kClassPlayer | kClassSecondSet);
    ASSERT_NE(node, 0u);
    EXPECT_EQ(NodeAt(node).param_c, c.param_c) << c.value_scale;
    EXPECT_EQ(NodeAt(node).speed, ActorKindTableEntry(6).speed * 2.0f);
    EXPECT_EQ(NodeAt(node).lateral_scale, 0.5f);
  }
  // The header still holds the speed scale of 2 from the loop, so the missing class bit alone
  // keeps the kind's own speed.
  const uint32_t plain = SpawnKind(6, kClassPlayer);
  EXPECT_EQ(NodeAt(plain).speed, ActorKindTableEntry(6).speed) << "the speed scale needs class 0x4";
}

TEST_F(ActorSpawnTest, ModeFiveTakesItsSpeedsByClass) {
  const ActorKindEntry& k = ActorKindTableEntry(7);
  PlayerMaxSpeed() = 3.0f;
  // The velocity (3, 4, 0) has length 5, which differs from the player's 3, so the sums below show
  // which source each class used.
  nodes::test::SetLiveNode(9, {}, {}, {3.0f, 4.0f, 0.0f});
  Spawn().requested_attach_mode = 5;
  Spawn().target_node_id = 9;
  SetVec(Spawn().spawn_direction, 0.0f, 0.0f, -1.0f);

  const uint32_t owner = SpawnKind(7, 0x2u);
  EXPECT_EQ(NodeAt(owner).speed, k.speed + 3.0f);
  EXPECT_EQ(NodeAt(owner).max_speed, k.max_speed + 3.0f);
  // Range grows in the same ratio as maximum speed, k.range * (k.max_speed + 3) / k.max_speed,
  // which keeps the flight time at full speed. It is checked by bits because of the fused step.
  EXPECT_EQ(std::bit_cast<uint32_t>(NodeAt(owner).range.get()),
            std::bit_cast<uint32_t>(std::fma(3.0f, k.range / k.max_speed, k.range.get())));

  const uint32_t chaser = SpawnKind(7, kClassPlayer);
  EXPECT_EQ(NodeAt(chaser).speed, k.speed + 5.0f);
  EXPECT_EQ(NodeAt(chaser).max_speed, k.max_speed + 5.0f);
  EXPECT_EQ(NodeAt(chaser).range, k.range);

  // With no class bit, mode 5 leaves the actor without speed or range instead of falling back to
  // the kind's values.
  const uint32_t none = SpawnKind(7, 0u);
  EXPECT_EQ(NodeAt(none).speed, 0.0f);
  EXPECT_EQ(NodeAt(none).max_speed, 0.0f);
  EXPECT_EQ(NodeAt(none).range, 0.0f);

  // Same class and target as the chaser; only the direction's sign changes, and the target's speed
  // is no longer added.
  SetVec(Spawn().spawn_direction, 0.0f, 0.0f, 1.0f);
  const uint32_t away = SpawnKind(7, kClassPlayer);
  EXPECT_EQ(NodeAt(away).speed, k.speed);
  EXPECT_EQ(NodeAt(away).range, k.range);
}

TEST_F(ActorSpawnTest, FramedSpawnsStoreTheirWorldValuesInFrameSpace) {
  // View 0 turned a quarter turn about y and moved: world (x, y, z) is seen
  // at (-z, y, x - 10).
  SetView({0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, -10, 0, 0, 0, 1}, {0, 0, 1, 10, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1});
  Spawn().requested_attach_mode = 1;
  SetVec(Spawn().spawn_position, 1.0f, 2.0f, 3.0f);
  SetVec(Spawn().spawn_direction, 1.0f, 0.0f, 0.0f);
  ASSERT_NE(SpawnKind(3), 0u);
  const ActorNode& n = Node(0);
  // The position takes the turn and the move, so z is 1 - 10 = -9. The direction below takes the
  // turn alone; adding the move would spoil its unit length.
  EXPECT_EQ(Vec(n.position), (std::array<float, 3>{-3.0f, 2.0f, -9.0f}));
  EXPECT_EQ(Vec(n.direction), (std::array<float, 3>{0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(Vec(n.previous_position), (std::array<float, 3>{1.0f, 2.0f, 3.0f})) << "kept in world space";
  EXPECT_EQ(Vec(n.world_position), (std::array<float, 3>{1.0f, 2.0f, 3.0f}));
  EXPECT_EQ(Vec(n.world_direction), (std::array<float, 3>{1.0f, 0.0f, 0.0f}));

  flow::gGameState->point_b[0] = 5.0f;
  Spawn().requested_attach_mode = 3;
  ASSERT_NE(SpawnKind(3), 0u);
  // Mode 3 only subtracts the point: x is 1 - 5 = -4, while y and z stay, with no turn from the
  // view.
  EXPECT_EQ(Vec(Node(1).position), (std::array<float, 3>{-4.0f, 2.0f, 3.0f}));
  EXPECT_EQ(Vec(Node(1).world_position), (std::array<float, 3>{1.0f, 2.0f, 3.0f}));
}

TEST_F(ActorSpawnTest, ADriftingSlotActorEndsItsRangeAtTheSlotItsWayMeets) {
  // The plane lies at -30 on the way of an actor flying along -z, so the range is cut to 30.
  const uint32_t key = korvend::test::PlacePlaneSlot(1, 2, -30.0f, 0x20);
  Spawn().spawn_flags = kSpawnDrift | kSpawnSlotTest;
  SetVec(Spawn().spawn_direction, 0.0f, 0.0f, -1.0f);
  ASSERT_NE(SpawnKind(3), 0u);
  EXPECT_EQ(Node(0).range, 30.0f);
  // The slot key fills the upper 16 bits of the hit code and the face number the lower ones.
  EXPECT_EQ(Node(0).hit_code, key << 16) << "the wall's slot and face 0";
  EXPECT_EQ(collision::GetSlotFaceFlags(Node(0).hit_code), 0x21);
  // Without the drift bit no query may run. The marker value 2 in the shared hit record survives
  // only if none did.
  Spawn().spawn_flags = kSpawnSlotTest;
  collision::gSlotHitRecord->hit = 2;  // a query would reset it
  ASSERT_NE(SpawnKind(3), 0u);
  EXPECT_EQ(collision::gSlotHitRecord->hit, 2u) << "the set-up needs both bits";
  EXPECT_EQ(Node(1).range, ActorKindTableEntry(3).range);
}

}  // namespace
}  // namespace korvend::actors::test
