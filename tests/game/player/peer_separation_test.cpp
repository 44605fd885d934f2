// Peer separation against a target at the other player plus the roster's
// offset: the gates, the band, and the lateral and vertical rules.

#include "game/math/matrix_stack.h"
#include "game/player/image_constants_player_motion.h"
#include "game/player/player_flight_steps.h"
#include "game/roster/roster.h"
#include "game/roster/roster_record.h"
#include "game/tasks/task_manager.h"
#include "tests/game/player/player_fixture.h"
#include "tests/support/final_roster.h"

#include <cmath>
#include <cstring>

namespace korvend::player {
namespace {

struct Vec {
  float x, y, z;
};

class PeerSeparationTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    Record(0).motion_params.words[kBodyRadius] = 1.0f / *kIdleGainFactor;  // R0 = 1
    Record(0).motion_params.words[kBodyHalfHeight] = 1.0f;
    for (be_f32& c : Record(0).separation) c = 9.0f;
    math::ConstructMatrixStack();
  }
  void TearDown() override {
    *roster::gRosterEntryCount = 0;
    *roster::gRosterReadyCount = 0;
    PlayerFixture::TearDown();
  }
  // A roster in its final phase with the gate open and `offset` in its
  // current entry.
  static void MakeRoster(Vec offset) {
    roster::RosterRecord* r = korvend::test::StartFinalRoster();
    ASSERT_TRUE(r);
    r->flags = 0x8u;
    r->current_index = 1;
    r->entries[1].flags = 0x8u;
    r->entries[1].offset[0] = offset.x;
    r->entries[1].offset[1] = offset.y;
    r->entries[1].offset[2] = offset.z;
  }
  int32_t Separate(Vec other, Vec v, bool null_vector = false) {
    for (int i = 0; i < 3; ++i) Record(1).position[i] = (&other.x)[i];
    be_f32* p = scratch_.as<be_f32>();
    p[0] = v.x;
    p[1] = v.y;
    p[2] = v.z;
    const int32_t result =
        ComputePeerSeparation(Guest(0), null_vector ? GuestPtr<be_f32>{} : GuestPtrTo(&p[0]));
    EXPECT_EQ(float{p[0]}, v.x) << "the vector comes back as it was";
    EXPECT_EQ(float{p[1]}, v.y);
    EXPECT_EQ(float{p[2]}, v.z);
    return result;
  }
  static Vec Separation() { return {Record(0).separation[0], Record(0).separation[1], Record(0).separation[2]}; }

  GuestStackScratch scratch_{3 * sizeof(be_f32)};
};

TEST_F(PeerSeparationTest, GatesLeaveTheSeparationAlone) {
  EXPECT_EQ(Separate({0.5f, 0, 0}, {0, 0, 0}), 0) << "no roster task";
  MakeRoster({0, 0, 0});
  EXPECT_EQ(Separate({0.5f, 0, 0}, {0, 0, 0}, true), 0) << "no vector";
  EXPECT_EQ(Separate({0, 0, 0}, {0, 0, 0}), 0) << "target on the player";
  EXPECT_EQ(Separate({0.5f, 1.5f, 0}, {0, 0, 0}), 0) << "outside the band";
  EXPECT_EQ(Separate({3.0f, 0, 0}, {0, 0, 0}), 0) << "outside the radius";
  Record(0).flags = 0;
  EXPECT_EQ(Separate({0.5f, 0, 0}, {0, 0, 0}), 0) << "not the main player";
  EXPECT_EQ(Separation().x, 9.0f);
}

TEST_F(PeerSeparationTest, TargetIsTheOtherPlayerPlusTheOffset) {
  MakeRoster({0.25f, 0, 0});
  // Target at x 0.5 from the player at the origin.
  ASSERT_EQ(Separate({0.25f, 0, 0}, {0, 0, 0}), 1);
  const float overlap = std::sqrt(1.0f * 1.0f + 1.0f) - 0.5f;
  const float px = -(1.0f * overlap);
  // |0 + px| = 0.91 is not inside R0 - |dx| = 0.5: no lateral rule.
  EXPECT_EQ(Separation().x, (0.0f + px) - 0.0f);
  EXPECT_EQ(Separation().z, (0.0f + -(0.0f * overlap)) - 0.0f);
}

TEST_F(PeerSeparationTest, LateralAndVerticalRules) {
  MakeRoster({0, 0, 0});
  struct Case {
    const char* what;
    Vec other;
    Vec v;
    Vec want;
  };
  const Case cases[] = {
      {"inside the sideways radius: own motion cancelled, put on the radius", {0.5f, 0, 0}, {0.6f, 0, 0},
       {(0.0f + -0.5f) - 0.6f, 0.0f, 0.0f}},
      // Both of these are also inside the sideways radius: x = -s(dx) x (R0 - |dx|).
      {"|dy| = H: no vertical push", {0.5f, 1.0f, 0}, {0, 0, 0}, {-0.5f, 0, 0}},
      {"vertical motion already larger the same way", {0, 0.5f, 0.3f}, {0, -1.0f, 0}, {-1.0f, 0, 0}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Separate(c.other, c.v), 1) << c.what;
    const Vec s = Separation();
    EXPECT_FLOAT_EQ(s.x, c.want.x) << c.what;
    EXPECT_EQ(s.y, c.want.y) << c.what;
    if (c.other.z == 0.0f) {
      EXPECT_EQ(s.z, 0.0f) << c.what;
    }
  }
}

}  // namespace
}  // namespace korvend::player
