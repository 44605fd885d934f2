// Actor frames: the matrices each attachment mode keeps from pass to pass,
// their inverses, and the world copies.

#include "game/actors/actor_frames.h"
#include "game/figures/brmv_points.h"
#include "game/player/player_records.h"
#include "tests/game/actors/actor_pool_fixture.h"

#include <cmath>

namespace korvend::actors::test {
namespace {

// Runs UpdateActorFrame on a node spawned in a given attach mode and compares the translation of
// its frame matrix with values worked out by hand, and in most modes the stored inverse with the
// matrix. Framed clears kActorNew, because a node that still has that bit keeps its spawn
// matrices. The inputs are shared globals: the game state's points, the point table and the
// player's record. They must be set before the call that reads them, and TearDown zeroes the point
// table.
class ActorFramesTest : public ActorPoolFixture {
 protected:
  void TearDown() override {
    for (figures::BrmvPoint& p : *figures::gBrmvPointTable) SetVec(p.position, 0, 0, 0);
    ActorPoolFixture::TearDown();
  }
  // A node in `mode` past its first pass.
  uint32_t Framed(int32_t mode, uint32_t mask = 0u) {
    Spawn().requested_attach_mode = mode;
    const uint32_t node = SpawnKind(3, mask);
    EXPECT_NE(node, 0u);
    NodeAt(node).node_flags = NodeAt(node).node_flags & ~kActorNew;
    return node;
  }
  static std::array<float, 3> Translation(const be_f32* m) { return {m[3], m[7], m[11]}; }
  // frameInverse x frameMatrix is the identity.
  static void ExpectInverse(const ActorNode& n) {
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c) {
        float sum = 0.0f;
        for (int k = 0; k < 4; ++k) sum += n.frame_inverse[4 * r + k] * n.frame_matrix[4 * k + c];
        EXPECT_NEAR(sum, r == c ? 1.0f : 0.0f, 1e-5f) << r << "," << c;
      }
    }
  }
};

TEST_F(ActorFramesTest, ModeFiveAccumulatesItsDriftEveryPass) {
  flow::gGameState->point_b[0] = 10.0f;
  // Entry 7 holds the step added on each pass. Starting from x = 10, three passes give (13, 0,
  // 1.5); these values are exact in binary, so comparing with equality is sound.
  SetVec((*figures::gBrmvPointTable)[1 * 6 + 1].position, 1.0f, 0.0f, 0.5f);
  const uint32_t node = Framed(5);
  for (int pass = 1; pass <= 3; ++pass) {
    UpdateActorFrame(node);
    EXPECT_EQ(Translation(NodeAt(node).frame_matrix),
              (std::array<float, 3>{10.0f + pass, 0.0f, 0.5f * static_cast<float>(pass)}));
    ExpectInverse(NodeAt(node));
  }
}

TEST_F(ActorFramesTest, ModeThreeFollowsTheScaledPointALevelWithTheFloor) {
  SetVec(flow::gGameState->point_a.data(), 2.0f, 7.0f, 3.0f);
  const uint32_t node = Framed(3);
  UpdateActorFrame(node);
  // From point_a (2, 7, 3), x and z come out negated and the height of 7 is dropped.
  EXPECT_EQ(Translation(NodeAt(node).frame_matrix), (std::array<float, 3>{-2.0f, 0.0f, -3.0f}));
  ExpectInverse(NodeAt(node));
}

TEST_F(ActorFramesTest, ModeFourDriftsWithTheFollowFactorsOfThePlayersState) {
  struct Case {
    bool status;
    std::array<float, 3> step;
  };
  // Point 1 (2, 4, 6), the player's velocity y 10, factors 0.5 and 0.25.
  for (const Case& c : {Case{false, {1.0f, std::fma(6.0f, 0.5f, 4.0f), 1.5f}},
                        Case{true, {0.5f, std::fma(6.0f, 0.75f, 4.0f), 1.5f}}}) {
    SetVec((*figures::gBrmvPointTable)[1].position, 2.0f, 4.0f, 6.0f);
    SetVec(player::PlayerRecordAt(0)->body_offset, 0.0f, 10.0f, 0.0f);
    player::PlayerRecord& record = *player::PlayerRecordAt(0);
    record.flags = c.status ? (record.flags | player::kPlayerStatus) : (record.flags & ~player::kPlayerStatus);
    Spawn().follow_factor = 0.5f;
    Spawn().follow_factor_alt = 0.25f;
    const uint32_t node = Framed(4, 0x1u);
    UpdateActorFrame(node);
    EXPECT_EQ(Translation(NodeAt(node).frame_matrix), c.step) << c.status;
    UpdateActorFrame(node);
    // The second pass adds the same step again, for example (2, 14, 3) with the flag clear.
    EXPECT_EQ(Translation(NodeAt(node).frame_matrix),
              (std::array<float, 3>{2 * c.step[0], 2 * c.step[1], 2 * c.step[2]}))
        << c.status;
    ExpectInverse(NodeAt(node));
    // The player's record outlives the loop, so the flag is cleared again for whatever runs next.
    record.flags = record.flags & ~player::kPlayerStatus;
  }
}

TEST_F(ActorFramesTest, TheFirstPassKeepsTheSpawnMatrices) {
  flow::gGameState->point_b[1] = 4.0f;
  Spawn().requested_attach_mode = 2;
  // Spawned directly and not through Framed, since this test needs kActorNew still set.
  const uint32_t node = SpawnKind(3);
  ASSERT_NE(node, 0u);
  flow::gGameState->point_b[1] = 9.0f;
  UpdateActorFrame(node);
  EXPECT_EQ(Translation(NodeAt(node).frame_matrix), (std::array<float, 3>{0.0f, 4.0f, 0.0f}));
  NodeAt(node).node_flags = NodeAt(node).node_flags & ~kActorNew;
  // Without the bit, mode 2 takes the point's present height of 9 in place of the 4 from the
  // spawn; it does not add the two.
  UpdateActorFrame(node);
  EXPECT_EQ(Translation(NodeAt(node).frame_matrix), (std::array<float, 3>{0.0f, 9.0f, 0.0f}));
}

TEST_F(ActorFramesTest, WorldSpaceNodesCopyTheirLastWorldPosition) {
  const uint32_t node = Framed(0);
  ActorNode& n = NodeAt(node);
  SetVec(n.position, 1, 2, 3);
  // The 7s are a decoy: previous_world_position has to come from last_world_position, not from
  // this field.
  SetVec(n.previous_position, 7, 7, 7);
  SetVec(n.last_world_position, 4, 5, 6);
  SetVec(n.angles, 0.1f, 0.2f, 0.3f);
  SetVec(n.direction, 0, 1, 0);
  UpdateActorWorldFrame(node);
  EXPECT_EQ(Vec(n.previous_world_position), (std::array<float, 3>{4, 5, 6}));
  EXPECT_EQ(Vec(n.world_position), (std::array<float, 3>{1, 2, 3}));
  EXPECT_EQ(Vec(n.world_angles), (std::array<float, 3>{0.1f, 0.2f, 0.3f}));
  EXPECT_EQ(Vec(n.world_direction), (std::array<float, 3>{0, 1, 0}));
}

}  // namespace
}  // namespace korvend::actors::test
