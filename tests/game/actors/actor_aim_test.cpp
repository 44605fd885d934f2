// The aim at spawn: the dispatch by class, the owner aim with its coin toss
// and lock-on test, the player fallback, the player aim's early exits and
// height floor, and the spawn handlers.

#include "game/actors/actor_aim.h"
#include "platform/crt/random.h"
#include "tests/game/actors/actor_pool_fixture.h"
#include "tests/support/hand_made_view.h"

#include <cmath>

namespace korvend::actors::test {
namespace {

// Spawns nodes whose aim fields hold the marker value 7, runs InitActorAim or a spawn handler on
// them, and reads the fields back, so a 7 that survives shows a field was not written. SetUp
// supplies an identity view and a player at (1, 2, -20), and Owner puts a live node under the id
// that the spawn record names. A test that leaves Owner out gets the player fallback. Loops over
// several cases release the pool after each one.
constexpr int32_t kKind = 9;
constexpr int32_t kOwner = 42;
constexpr std::array<float, 3> kUnset{7.0f, 7.0f, 7.0f};
constexpr std::array<float, 16> kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

class ActorAimTest : public ActorPoolFixture {
 protected:
  void SetUp() override {
    ActorPoolFixture::SetUp();
    views::ViewRecord& view = korvend::test::MakeCurrentView(0);
    view.proj_scale = 1.0f;
    SetView(kIdentity, kIdentity);
    player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
    SetVec(player::PlayerRecordAt(0)->position, 1, 2, -20);
    // The player aim takes this word as the least height for aim_start; the floor test is the one
    // place that changes it from 0.
    player::PlayerRecordAt(0)->motion_params.words[player::kRiseCeiling] = 0.0f;
  }
  void TearDown() override {
    ClearView();
    ActorPoolFixture::TearDown();
  }
  // A node of kKind (no handlers) in mode 0 with its aim fields at kUnset.
  uint32_t Aimed(uint32_t mask) {
    RecordingKind(kKind, false, false, false, false);
    const uint32_t node = SpawnKind(kKind, mask);
    EXPECT_NE(node, 0u);
    ActorNode& n = NodeAt(node);
    n.attach_mode = 0;
    for (be_f32* v : {n.aim_point, n.aim_start}) SetVec(v, kUnset[0], kUnset[1], kUnset[2]);
    n.blend_time = n.turn_rate = n.ramp_time = 7.0f;
    // The rate checks build on this weight: turn_rate comes out as 0.25 times ActorTurnWeight
    // unless a lock-on has replaced it.
    n.spawn.aim_weight = 0.25f;
    n.spawn.owner_id = kOwner;
    n.spawn.aim_spread = 1;
    return node;
  }
  static void Owner(float z, float heading, float velocity_z) {
    nodes::test::SetLiveNode(kOwner, {0, 0, z}, {0, heading, 0}, {0, 0, velocity_z});
  }
};

TEST_F(ActorAimTest, ANodeOfNoAimingClassKeepsItsAimFields) {
  const uint32_t node = Aimed(0x4u | 0x8u);
  InitActorAim(node);
  EXPECT_EQ(Vec(NodeAt(node).aim_point), kUnset);
  EXPECT_EQ(Vec(NodeAt(node).aim_start), kUnset);
  EXPECT_EQ(NodeAt(node).blend_time, 7.0f);
  EXPECT_EQ(NodeAt(node).turn_rate, 7.0f);
}

TEST_F(ActorAimTest, ThePlayerAimLeavesEarlyInModeFiveAndFromTheDepthLimitOn) {
  struct Case {
    int32_t mode;
    float z;
    bool aims;
  };
  const float limit = ActorPlayerDepthLimit->get();
  // The limit itself already stops the aim. The last case is the neighbouring float toward zero,
  // the closest depth that must still aim, so a change between >= and > shows up here.
  for (const Case& c : {Case{5, 0.0f, false}, Case{0, limit, false}, Case{0, limit + 1.0f, false},
                        Case{0, std::nextafter(limit, 0.0f), true}}) {
    const uint32_t node = Aimed(kClassPlayer);
    ActorNode& n = NodeAt(node);
    n.attach_mode = c.mode;
    SetVec(n.position, 1, 0, c.z);
    InitActorAim(node);
    if (c.aims) {
      EXPECT_EQ(Vec(n.aim_point), (std::array<float, 3>{1, 2, -20})) << "the player's position";
      EXPECT_EQ(n.aim_start[2], ActorPlayerAimDepth->get());
      EXPECT_EQ(n.blend_time, ActorBlendPad->get());
    } else {
      // The early exit still writes one field: blend_time goes from 7 to 0 while both aim vectors
      // keep their markers.
      EXPECT_EQ(n.blend_time, 0.0f) << c.mode << " " << c.z;
      EXPECT_EQ(Vec(n.aim_point), kUnset);
      EXPECT_EQ(Vec(n.aim_start), kUnset);
    }
    EXPECT_EQ(n.turn_rate, 7.0f) << "no rates on the player path";
    ReleaseAllActors();
  }
}

TEST_F(ActorAimTest, ThePlayerAimStartsNoLowerThanThePlayersFloor) {
  const uint32_t node = Aimed(kClassPlayer);
  SetVec(NodeAt(node).position, 1, 100, 0);
  const float floor = 1.0e5f;  // above any start this view gives
  player::PlayerRecordAt(0)->motion_params.words[player::kRiseCeiling] = floor;
  InitActorAim(node);
  EXPECT_EQ(NodeAt(node).aim_start[1], floor);
  // With the floor far below the computed start, code that wrote the floor without comparing would
  // leave -1.0e6 here.
  player::PlayerRecordAt(0)->motion_params.words[player::kRiseCeiling] = -1.0e6f;
  InitActorAim(node);
  EXPECT_NE(NodeAt(node).aim_start[1], -1.0e6f) << "a start above the floor is kept";
}

TEST_F(ActorAimTest, TheOwnerAimTossesTheVerticalSignAndLocksOnOnlyUnderAllThreeConditions) {
  // The coin toss: the first draw's parity picks the sign of the start's y.
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    crt::srand(seed);
    const bool odd = (crt::rand() & 1) != 0;
    // The first draw was taken just to learn its parity. Seeding again makes InitActorAim see that
    // same draw, which also relies on the spawn in Aimed taking no draw of its own.
    crt::srand(seed);
    Owner(-10.0f, 0.0f, 0.0f);
    const uint32_t node = Aimed(0x1u);
    InitActorAim(node);
    EXPECT_EQ(NodeAt(node).aim_start[1] < 0.0f, odd) << seed;
    EXPECT_EQ(Vec(NodeAt(node).aim_point), (std::array<float, 3>{0, 0, -10}));
    EXPECT_EQ(NodeAt(node).blend_time, ActorTurn->get());
    EXPECT_EQ(NodeAt(node).ramp_time, ActorRampTime->get());
    ReleaseAllActors();
  }
  struct Case {
    float z;
    float heading;
    float velocity_z;
    bool locks;
  };
  const float deep = ActorOwnerDepth->get() + 1.0f;
  const float turned = ActorAngleA->get() + 0.5f;
  // Either sign of the heading locks on. The last three cases each break one condition: a depth
  // exactly at the limit, no heading, and no velocity along z.
  for (const Case& c : {Case{deep, turned, 1.0f, true}, Case{deep, -turned, 1.0f, true},
                        Case{ActorOwnerDepth->get(), turned, 1.0f, false}, Case{deep, 0.0f, 1.0f, false},
                        Case{deep, turned, 0.0f, false}}) {
    Owner(c.z, c.heading, c.velocity_z);
    const uint32_t node = Aimed(0x2u);
    InitActorAim(node);
    const float weight = c.locks ? ActorLockOnWeight->get() : 0.25f;
    EXPECT_EQ(NodeAt(node).spawn.aim_weight, weight) << c.z << " " << c.heading << " " << c.velocity_z;
    // The rate uses the weight as it stands after the lock-on test, so the weight has to be
    // settled before turn_rate is worked out.
    EXPECT_EQ(NodeAt(node).turn_rate, weight * ActorTurnWeight->get());
    ReleaseAllActors();
  }
}

TEST_F(ActorAimTest, AGoneOwnerFallsBackToThePlayerAheadOfIt) {
  const uint32_t node = Aimed(0x1u);
  ActorNode& n = NodeAt(node);
  n.max_speed = 2.0f;
  InitActorAim(node);
  // The expected z is the player's -20 plus speed 2 times ActorAimAhead. std::fma rounds once, and
  // the exact comparison holds only if the aim's own result rounds the same way.
  EXPECT_EQ(n.aim_point[2], std::fma(2.0f, ActorAimAhead->get(), -20.0f));
  EXPECT_EQ(n.aim_start[2], n.aim_point[2]);
  EXPECT_EQ(n.blend_time, ActorBlendPad->get());
  EXPECT_EQ(n.turn_rate, 0.25f * ActorTurnWeight->get());
}

TEST_F(ActorAimTest, TheSpawnHandlersAimOnlyWhereTheyAreMeantTo) {
  const uint32_t plain = Aimed(0x1u);
  NodeAt(plain).loop_sound_handle = 5u;
  // Both handlers clear the loop sound slot; the aim fields are what tells them apart.
  SpawnHandlerEffect(plain);
  EXPECT_EQ(Vec(NodeAt(plain).aim_point), kUnset);
  EXPECT_EQ(NodeAt(plain).loop_sound_handle, 0u);

  const uint32_t aimed = Aimed(0x1u);
  NodeAt(aimed).loop_sound_handle = 5u;
  SpawnHandlerAimEffect(aimed);
  EXPECT_NE(Vec(NodeAt(aimed).aim_point), kUnset);
  EXPECT_EQ(NodeAt(aimed).loop_sound_handle, 0u);
}

TEST_F(ActorAimTest, FrameSpaceIsTheFrameInverseOutsideModeZero) {
  const uint32_t node = Aimed(0u);
  ActorNode& n = NodeAt(node);
  const GuestPtr<be_f32> p = Floats(0);
  SetVec(p.get(), 1, 2, 3);
  ToActorFrameSpace(node, p);
  EXPECT_EQ(Vec(p.get()), (std::array<float, 3>{1, 2, 3}));
  n.attach_mode = 2;
  std::array<float, 16> shift = kIdentity;
  // Element 3 is the x translation in row-major order, so x goes from 1 to 1 - 10 = -9 while y and
  // z stay.
  shift[3] = -10.0f;
  for (size_t i = 0; i < 16; ++i) n.frame_inverse[i] = shift[i];
  ToActorFrameSpace(node, p);
  EXPECT_EQ(Vec(p.get()), (std::array<float, 3>{-9, 2, 3}));
  ToActorFrameSpace(node, GuestPtr<be_f32>());  // no point: nothing
}

}  // namespace
}  // namespace korvend::actors::test
