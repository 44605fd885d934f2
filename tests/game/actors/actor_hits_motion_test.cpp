// The hit tests and their common refusal, the hit reaction's table, a hit
// from one pass to the next, and the motion step.

#include "game/actors/actor_hits.h"
#include "game/actors/actor_motion.h"
#include "game/actors/actor_pool_update.h"
#include "game/effects/effect_calls.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"
#include "game/math/overlap_tests.h"
#include "tests/game/actors/actor_pool_fixture.h"
#include "tests/game/camera/group_row_probe.h"
#include "tests/game/effects/effect_pool_support.h"
#include "tests/support/cue_requests.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace korvend::actors::test {
namespace {

// The hit tests borrow this row of the kind table. Tested rewrites the row's four handler fields
// and nothing else in it, so a test can set kind_flags or radius first and still have them in
// force at the spawn.
constexpr int32_t kKind = 9;

// A test spawns a node with Tested, lays a floor across its way with PlaceFloor or takes Target as
// a sphere, and then calls the hit functions directly. PlaceFloor has to follow Tested because it
// writes into the spawned node.
class ActorHitsTest : public ActorPoolFixture {
 protected:
  // The tested kind only moves.
  uint32_t Tested(uint32_t spawn_flags, uint32_t mask = 0u) {
    ActorKindEntry& e = ActorKindTableEntry(kKind);
    e.on_spawn = e.on_draw = e.on_release = 0u;
    e.on_update = GuestAddressOf<&UpdateHandlerMove>();
    // The flags go into the spawn record before SpawnKind runs, because the node is made from that
    // record.
    Spawn().spawn_flags = spawn_flags;
    const uint32_t node = SpawnKind(kKind, mask);
    EXPECT_NE(node, 0u);
    return node;
  }
  // A floor at y = 0 with the face flags (and 0x0001) whose one slot the
  // node's way crosses downwards at (0, 0, -5); the slot's key.
  static uint32_t PlaceFloor(uint32_t node, uint16_t face_flags) {
    // Slots from an earlier loop case are dropped, so a query can meet just the new plane. The way
    // set below falls from y = 1 to y = -1 at z = -5 and therefore crosses y = 0 halfway.
    korvend::test::ClearCollisionBlock();
    const uint32_t key = korvend::test::PlacePlaneSlot(1, 1, 0.0f, face_flags);
    ActorNode& n = NodeAt(node);
    SetVec(n.previous_world_position, 0, 1, -5);
    SetVec(n.world_position, 0, -1, -5);
    SetVec(n.world_direction, 0, 0, 0);
    return key;
  }
  // The unit sphere at the origin.
  static uint32_t Target() {
    // The helper relies on Scratch(4) giving the same address twice: the record is filled through
    // this call and its guest address is returned by the last one.
    math::Sphere& s = *GuestRecord<math::Sphere>(Scratch(4));
    SetVec(s.centre, 0, 0, 0);
    s.radius = 1.0f;
    return Scratch(4);
  }
  // The slot test takes a guest address for its result. Passing the node's own hit_record lets the
  // tests read the hit point back through NodeAt, and lets the reaction find it there.
  uint32_t HitRecordOf(uint32_t node) const { return node + static_cast<uint32_t>(offsetof(ActorNode, hit_record)); }
};

TEST_F(ActorHitsTest, HeldNodesAndNodesWithoutTheirBitAreNeverHit) {
  const uint32_t held = Tested(kSpawnSphereTests | kSpawnSlotTest);
  // The node carries both test bits and has the floor in its way, so the held flag alone must
  // cause the refusals that follow.
  NodeAt(held).node_flags = NodeAt(held).node_flags | kActorHeld;
  const uint32_t key = PlaceFloor(held, 0x8);
  collision::gSlotHitRecord->hit = 2;  // a query would reset it
  EXPECT_EQ(TestActorSlotHit(held, HitRecordOf(held)), 0u);
  EXPECT_EQ(TestActorSlotHitPrimary(held, static_cast<int32_t>(key)), 0);
  // The actor now stands on the sphere's centre, where the overlap could not be missed if the held
  // flag were ignored.
  SetVec(NodeAt(held).world_position, 0, 0, 0);
  EXPECT_EQ(TestActorSphereHit(held, Target()), 0);
  EXPECT_EQ(collision::gSlotHitRecord->hit, 2u) << "no query ran";

  // The second node is not held but has neither test bit. It too is put on the sphere's centre, so
  // a miss there comes from the missing bit and not from distance.
  const uint32_t bare = Tested(0u);
  SetVec(NodeAt(bare).world_position, 0, 0, 0);
  EXPECT_EQ(TestActorSlotHit(bare, HitRecordOf(bare)), 0u);
  EXPECT_EQ(TestActorSphereHit(bare, Target()), 0);
}

TEST_F(ActorHitsTest, APassThroughKindIsHitOnce) {
  ActorKindTableEntry(kKind).kind_flags = 0x40u;
  const uint32_t node = Tested(kSpawnSphereTests | kSpawnSlotTest);
  PlaceFloor(node, 0x8);
  EXPECT_NE(TestActorSlotHit(node, HitRecordOf(node)), 0u);
  EXPECT_EQ(Vec(NodeAt(node).hit_record), (std::array<float, 3>{0.0f, 0.0f, -5.0f}));
  // Bit 0x1 is set by hand, as no pass or reaction runs in this test. Once a kind with flag 0x40
  // has it, both the slot test and the sphere test refuse the node, although the same floor was
  // hit just before.
  SetActorFlagBits(node, 0x1u);
  EXPECT_EQ(TestActorSlotHit(node, HitRecordOf(node)), 0u);
  SetVec(NodeAt(node).world_position, 0, 0, 0);
  EXPECT_EQ(TestActorSphereHit(node, Target()), 0);
}

TEST_F(ActorHitsTest, TheSphereTestSweepsASegmentOnceTheStepReachesBothRadii) {
  // Radius 1 each: R = 2. The actor is at x = 10 and came from x = -10, so
  // only the swept test meets the sphere.
  ActorKindTableEntry(kKind).radius = 1.0f;
  struct Case {
    float step;
    int32_t hit;
  };
  for (const Case& c : {Case{2.0f, 1}, Case{1.9f, 0}}) {
    const uint32_t node = Tested(kSpawnSphereTests);
    ActorNode& n = NodeAt(node);
    // The two positions lie 20 apart in both cases, so the choice between the tests depends on the
    // velocity and not on the distance covered. A velocity of 2.0 reaches R = 2 and sweeps through
    // the origin; 1.9 tests the point x = 10 alone, which is 10 away and misses.
    SetVec(n.world_position, 10, 0, 0);
    SetVec(n.previous_world_position, -10, 0, 0);
    SetVec(n.velocity, c.step, 0, 0);
    EXPECT_EQ(TestActorSphereHit(node, Target()), c.hit) << c.step;
  }
}

TEST_F(ActorHitsTest, ThePrimarySlotTestSelectsItsSlotAndTestsTheSweptSegment) {
  // The slot bit is left out on purpose: this test goes by the sphere bit, unlike
  // TestActorSlotHit.
  const uint32_t node = Tested(kSpawnSphereTests);
  const uint32_t key = PlaceFloor(node, 0x8);
  EXPECT_EQ(TestActorSlotHitPrimary(node, static_cast<int32_t>(key)), 1);
  // The key selects a slot for a single query and is back at 0 afterwards, so a later query is not
  // narrowed by it.
  EXPECT_EQ(*collision::gSlotQueryKey, 0u) << "one query only";
  EXPECT_EQ(TestActorSlotHitPrimary(node, static_cast<int32_t>(key + 1)), 0) << "a key no slot carries";
  // The way now runs from y = -0.5 to y = -1 and never crosses y = 0.
  SetVec(NodeAt(node).previous_world_position, 0, -0.5f, -5);
  EXPECT_EQ(TestActorSlotHitPrimary(node, 0), 0) << "a segment below the floor";
}

TEST_F(ActorHitsTest, TheReactionFollowsTheFirstTypeBitOfTheHitSlot) {
  struct Case {
    uint16_t type;
    uint32_t mask;
    int32_t effect;
    uint32_t sound;
    bool group7;
  };
  // 0x18 holds two type bits, 0x8 and 0x10, yet gives one effect and one cue. With type 0 the slot
  // has no type bit to follow and gets effect 0 with cue -1. The last case adds the class bit that
  // also brings a group object.
  for (const Case& c : {Case{0x18, 0u, 10, 0x10062u, false}, Case{0x100, 0u, 12, 0x1005Du, false},
                        Case{0x0, 0u, 0, 0xFFFFFFFFu, false}, Case{0x20, kClassSecondSet, 3, 0x10014u, true}}) {
    // Both recorders are emptied in each case because the checks below compare exact contents, not
    // growth.
    camera::ClearSprayEffectCalls();
    korvend::test::ResetCueRequests();
    const effects::test::TestEffectPool pool;
    const camera::test::GroupRowProbe group_seven(7);  // the second set's group, spawnable for the check
    const uint32_t node = Tested(kSpawnSlotTest, c.mask);
    const uint32_t key = PlaceFloor(node, c.type);
    // ReactToActorHit receives just the node, so the code returned by the slot test has to be
    // stored there first. The test has already written the hit point into the node's hit_record.
    NodeAt(node).hit_code = TestActorSlotHit(node, HitRecordOf(node));
    // The slot key sits in the upper half of the code and the face in the lower: key 3 with face 0
    // would give 0x30000.
    EXPECT_EQ(NodeAt(node).hit_code, key << 16) << "the slot and its face 0";
    ReactToActorHit(node);
    ASSERT_EQ(camera::SprayEffectCalls().size(), 1u);
    EXPECT_EQ(camera::SprayEffectCalls()[0].effect_id, c.effect) << c.type;
    EXPECT_EQ(camera::SprayEffectCalls()[0].point, (std::array<float, 3>{0.0f, 0.0f, -5.0f}));
    // The effect points along the floor's upward normal, not along the actor's way down.
    EXPECT_EQ(camera::SprayEffectCalls()[0].direction, (std::array<float, 3>{0.0f, 1.0f, 0.0f}));
    // Cue -1 (no sound) is asked for and plays nothing.
    EXPECT_EQ(korvend::test::PlayedCues(), c.sound == 0xFFFFFFFFu ? std::vector<uint32_t>{} : std::vector<uint32_t>{c.sound})
        << c.type;
    EXPECT_EQ(camera::test::gAcceptedGroups.size(), c.group7 ? 1u : 0u) << c.type;
  }
}

TEST_F(ActorHitsTest, AHitFoundInOnePassIsReactedToAndReleasesInTheNext) {
  const uint32_t node = Tested(kSpawnSlotTest);
  PlaceFloor(node, 0x40);
  // The pass takes the way from where the node stood to its position; it
  // stands still there.
  ActorNode& n = NodeAt(node);
  // PlaceFloor left world_position below the floor already. It goes back to y = 1 while the local
  // position stays at y = -1, so that the refresh inside the pass produces the crossing itself.
  SetVec(n.world_position, 0, 1, -5);
  SetVec(n.position, 0, -1, -5);
  SetVec(n.direction, 0, 0, 0);
  // With no speed and no acceleration the move handler leaves the position where the test put it.
  n.speed = n.max_speed = n.acceleration = 0.0f;
  UpdateActorNode(work_, node);
  EXPECT_NE(NodeAt(node).hit_code, 0u);
  // The first pass records the hit as pending in both flag words and starts no effect.
  EXPECT_EQ(NodeAt(node).event_flags, kEventHitPending);
  EXPECT_EQ(NodeAt(node).sticky_flags, kEventHitPending);
  EXPECT_TRUE(camera::SprayEffectCalls().empty());
  // The second pass acts on the stored hit: it places the effect and frees the node, which shows
  // as a cleared in-use bit.
  UpdateActorNode(work_, node);
  ASSERT_EQ(camera::SprayEffectCalls().size(), 1u);
  EXPECT_EQ(camera::SprayEffectCalls()[0].effect_id, 0);
  EXPECT_EQ(NodeAt(node).node_flags & kActorInUse, 0u);
}

using ActorMotionTest = ActorPoolFixture;

TEST_F(ActorMotionTest, TheStepRaisesTheSpeedTowardsItsMaximumOnly) {
  struct Case {
    float speed;
    float max_speed;
    float acceleration;
    float step;
    float new_speed;
  };
  // A speed of 5 above the maximum of 4 is kept, not pulled down. 3 + 2 x 1 = 5 stops at 4, 1 - 2
  // x 1 = -1 has no lower stop at zero, and a step of 0 changes nothing.
  for (const Case& c : {Case{5, 4, 2, 1, 5}, Case{3, 4, 2, 1, 4}, Case{1, 4, -2, 1, -1}, Case{3, 4, 2, 0, 3}}) {
    const uint32_t node = SpawnKind(3);
    ActorNode& n = NodeAt(node);
    SetVec(n.direction, 0, 0, -1);
    SetVec(n.position, 1, 2, 3);
    SetVec(n.angles, 0, 0, 0);
    n.roll = 0.0f;
    n.speed = c.speed;
    n.max_speed = c.max_speed;
    n.acceleration = c.acceleration;
    n.travelled = 10.0f;
    n.time_step = c.step;
    // The handler is called directly, so kind 3 serves just to get a spawned node.
    UpdateHandlerMove(node);
    EXPECT_EQ(n.speed, c.new_speed) << c.speed;
    EXPECT_EQ(Vec(n.velocity), (std::array<float, 3>{0, 0, -c.new_speed})) << c.speed;
    EXPECT_EQ(Vec(n.acceleration_vector), (std::array<float, 3>{0, 0, -c.acceleration})) << c.speed;
    // The step uses the speed after the raise: with the second case travelled goes from 10 to 14
    // and z from 3 to -1. The fma rounds once, as exact equality needs. The velocity is not scaled
    // by the step.
    EXPECT_EQ(n.travelled, std::fma(c.new_speed, c.step, 10.0f)) << c.speed;
    EXPECT_EQ(Vec(n.position), (std::array<float, 3>{1, 2, std::fma(-c.new_speed, c.step, 3.0f)})) << c.speed;
    const std::array<float, 16> expected = {1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, n.position[2], 0, 0, 0, 1};
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ(n.local_matrix[i], expected[i]) << c.speed << " " << i;
    EXPECT_EQ(Vec(n.world_position), Vec(n.position)) << "refreshed";
  }
}

TEST_F(ActorMotionTest, TheAnglesTurnTheLocalMatrixZThenYThenXThenRoll) {
  const uint32_t node = SpawnKind(3);
  ActorNode& n = NodeAt(node);
  // A zero step keeps the position still, so the call does nothing but rebuild the matrix.
  n.time_step = 0.0f;
  SetVec(n.position, 0, 0, 0);
  SetVec(n.angles, 0.0f, static_cast<float>(M_PI / 2), 0.0f);
  n.roll = static_cast<float>(M_PI / 2);
  AdvanceActorMotion(node);
  // Ry(90) x Rz(90): column 0 is (0, 1, 0) and column 1 (0, 0, 1); the other
  // order would give column 0 (0, 0, -1).
  EXPECT_NEAR(n.local_matrix[0], 0.0f, 1e-6f);
  EXPECT_NEAR(n.local_matrix[4], 1.0f, 1e-6f);
  EXPECT_NEAR(n.local_matrix[8], 0.0f, 1e-6f);
  EXPECT_NEAR(n.local_matrix[1], 0.0f, 1e-6f);
  EXPECT_NEAR(n.local_matrix[9], 1.0f, 1e-6f);
}

// The local matrix has the bits of the guest-matrix builders run in turn,
// NaN and inexact angles included.
TEST_F(ActorMotionTest, TheLocalMatrixHasTheBuildersBits) {
  const float nan = std::nanf("");
  const struct {
    std::array<float, 3> position, angles;
    float roll;
  } cases[] = {
      {{0.1f, -7.3f, 1e7f}, {0.4f, -1.3f, 2.9f}, 0.77f},
      {{3, 4, 5}, {1e4f, -31.4159f, 3.14159265f}, -0.0f},
      {{nan, 1, 2}, {0.3f, nan, -0.6f}, nan},
  };
  for (const auto& c : cases) {
    const uint32_t node = SpawnKind(3);
    ActorNode& n = NodeAt(node);
    n.time_step = 0.0f;
    SetVec(n.position, c.position[0], c.position[1], c.position[2]);
    SetVec(n.angles, c.angles[0], c.angles[1], c.angles[2]);
    n.roll = c.roll;
    AdvanceActorMotion(node);
    GuestStackScratch scratch(64);
    const GuestPtr<be_f32> m(scratch.address());
    // The identity is copied as raw bytes, since source and target are both in guest order.
    std::memcpy(static_cast<void*>(m.get()), math::IdentityMatrix.get(), 64);
    math::ApplyTranslation(m, GuestPtrTo(n.position));
    // Each builder multiplies onto the matrix in place, so this call order is the order of the
    // product.
    math::ApplyRotationZ(m, n.angles[2]);
    math::ApplyRotationY(m, n.angles[1]);
    math::ApplyRotationX(m, n.angles[0]);
    math::ApplyRotationZ(m, n.roll);
    for (uint32_t i = 0; i < 16; ++i) {
      // Bits are compared because NaN is not equal to itself and -0 equals 0 as floats.
      EXPECT_EQ(std::bit_cast<uint32_t>(n.local_matrix[i].get()), std::bit_cast<uint32_t>(m[i].get())) << c.roll << " " << i;
    }
  }
}

TEST_F(ActorMotionTest, AHeldNodeOnlyHasItsWorldCopiesRefreshed) {
  const uint32_t node = SpawnKind(3);
  ActorNode& n = NodeAt(node);
  n.node_flags = n.node_flags | kActorHeld;
  n.time_step = 1.0f;
  SetVec(n.position, 4, 5, 6);
  SetVec(n.last_world_position, 7, 8, 9);
  const float speed = n.speed;
  // A rebuilt matrix would hold the position's x, 4, in this element, so 42 shows that a held
  // node's matrix is left alone.
  n.local_matrix[3] = 42.0f;
  UpdateHandlerMove(node);
  EXPECT_EQ(Vec(n.position), (std::array<float, 3>{4, 5, 6}));
  EXPECT_EQ(n.speed, speed);
  EXPECT_EQ(n.local_matrix[3], 42.0f);
  EXPECT_EQ(Vec(n.world_position), (std::array<float, 3>{4, 5, 6}));
  EXPECT_EQ(Vec(n.previous_world_position), (std::array<float, 3>{7, 8, 9}));
}

}  // namespace
}  // namespace korvend::actors::test
