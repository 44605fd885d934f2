// Collision resolution over meshes placed in the slot table: nothing found,
// the contact bit from earlier, the height band, the nudge towards a
// target, floors, walls and the way plane, a contact held through every
// pass, slots of model instances left out; and the flight step handing it
// the pool point or none.

#include "tests/support/task11_tracks.h"
#include "game/player/image_constants_player_motion.h"
#include "game/player/player_flight.h"
#include "game/player/player_flight_steps.h"
#include "tests/game/player/player_fixture.h"
#include "tests/support/collision_groups.h"

namespace korvend::player {
namespace {

constexpr uint32_t kContactPointRecorded = 0x00040000;

struct Vec {
  float x, y, z;
};

class PlayerCollisionTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    korvend::test::ClearCollisionBlock();
    PlayerRecord& r = Record(0);
    r.motion_params.words[kBodyRadius] = 1.0f;
    r.motion_params.words[kBodyHalfHeight] = 0.5f;
    r.motion_params.words[kSideSpeed] = 0.25f;
    r.motion_params.words[kClimbRatio] = 2.0f;
    r.position[0] = 10.0f;
    r.position[1] = 5.0f;
    r.position[2] = -20.0f;
  }
  // base, offset and target in guest space; the call's result.
  int32_t Resolve(Vec base, Vec offset, const Vec* target, float scale = 1.0f) {
    be_f32* v = scratch_.as<be_f32>();
    const float in[9] = {base.x, base.y, base.z, offset.x, offset.y, offset.z,
                         target ? target->x : 0.0f, target ? target->y : 0.0f, target ? target->z : 0.0f};
    for (int i = 0; i < 9; ++i) v[i] = in[i];
    const GuestPtr<be_f32> t = target ? At(6) : GuestPtr<be_f32>{};
    return ResolvePlayerCollision(Guest(0), At(0), At(3), t, scale);
  }
  GuestPtr<be_f32> At(int i) const { return GuestPtr<be_f32>(scratch_.address() + 4u * static_cast<uint32_t>(i)); }
  Vec Read(int i) const { return {At(i)[0], At(i)[1], At(i)[2]}; }

  GuestStackScratch scratch_{9 * sizeof(be_f32)};
};

TEST_F(PlayerCollisionTest, NoContactLeavesEverythingButMakesTheTargetRelative) {
  const Vec target{12.0f, 9.0f, -25.0f};
  EXPECT_EQ(Resolve({10, 5, -20}, {1, 0.5f, -2}, &target), 0);
  const Vec offset = Read(3);
  EXPECT_EQ(offset.x, 1.0f);
  EXPECT_EQ(offset.y, 0.5f);
  EXPECT_EQ(offset.z, -2.0f);
  const Vec t = Read(6);
  EXPECT_EQ(t.x, 2.0f);
  EXPECT_EQ(t.y, 9.0f) << "height stays";
  EXPECT_EQ(t.z, -5.0f);
  EXPECT_EQ(Record(0).flags, kPlayerLocal);
  EXPECT_EQ(float{Record(0).collision_push[0]}, 0.0f);
}

TEST_F(PlayerCollisionTest, ContactBitFromEarlierStillScalesTheOffset) {
  Record(0).flags = kPlayerLocal | kPlayerContact;
  EXPECT_EQ(Resolve({10, 5, -20}, {1, 0.5f, -2}, nullptr, 0.5f), 1);
  const float want[3] = {1.0f, 0.5f, -2.0f};
  const float base[3] = {10.0f, 5.0f, -20.0f};
  for (int i = 0; i < 3; ++i) {
    const float p = base[i] + want[i];
    const float d = (p - base[i]) * 0.5f;
    const float o = (base[i] + d * *kPushScale) - base[i];
    EXPECT_EQ(float{At(3)[i]}, o) << i;
    EXPECT_EQ(float{Record(0).collision_push[i]}, o - want[i]) << i;
  }
  EXPECT_EQ(Record(0).flags & kContactPointRecorded, 0u);
}

TEST_F(PlayerCollisionTest, ContactsOutsideTheHeightBandAreIgnored) {
  // The sphere at y = 4 reaches the floor at 3.3 (0.7 below, outside the
  // band of 0.5); the way down from y = 5 meets the wall at y = 4.75.
  korvend::test::PlacePlaneSlot(1, 1, 3.3f, 0);
  korvend::test::PlacePlaneSlot(2, 2, -20.5f, 0);
  EXPECT_EQ(Resolve({10, 5, -20}, {1, -1, -2}, nullptr), 0);
  EXPECT_EQ(Read(3).x, 1.0f);
  EXPECT_EQ(Read(3).y, -1.0f);
  EXPECT_EQ(Record(0).flags & kPlayerContact, 0u);
}

TEST_F(PlayerCollisionTest, FloorContactNudgesTowardsTheTargetInTheFirstPassOnly) {
  PlayerRecord& r = Record(0);
  // The sphere at (11, 5, -22) sinks 0.5 into the floor at 4.5 and is
  // pushed up to 5.5, then nudged; the next pass is clear of the floor.
  korvend::test::PlacePlaneSlot(1, 1, 4.5f, 0x8002);
  const Vec target{10.0f, 8.0f, -30.0f};  // x exactly on the player: the nudge goes +x and climbs
  EXPECT_EQ(Resolve({10, 5, -20}, {1, 0, -2}, &target), 1);
  const float x = 11.0f + 1.0f * 0.25f;
  const float y = 5.5f + 1.0f * 2.0f * 0.25f;
  EXPECT_EQ(Read(3).x, (10.0f + (x - 10.0f) * *kPushScale) - 10.0f);
  EXPECT_EQ(Read(3).y, (5.0f + (y - 5.0f) * *kPushScale) - 5.0f);
  EXPECT_NE(r.flags & kPlayerContact, 0u);
  EXPECT_EQ(float{r.contact_point[0]}, 11.0f) << "the foot on the floor";
  EXPECT_EQ(float{r.contact_point[1]}, 4.5f);
  EXPECT_EQ(float{r.contact_offset[1]}, 4.5f - 5.0f);
  EXPECT_EQ(float{r.contact_normal[1]}, 1.0f);
  EXPECT_EQ(r.contact_attribute, static_cast<int16_t>(0x8003)) << "the face flags, sign-extended";
  EXPECT_NE(r.flags & kContactPointRecorded, 0u);
}

TEST_F(PlayerCollisionTest, WallAndWayContactsPushOutOfBothAndKeepTheFirstPoint) {
  PlayerRecord& r = Record(0);
  // The sphere at (11, 5, -22) reaches 0.5 into the wall at x = 10.5; the
  // way from the base crosses the plane at z = -21.5, whose normal holds
  // the point a radius in front of it.
  korvend::test::PlacePlaneSlot(1, 2, -21.5f, 6);
  korvend::test::PlacePlaneSlot(2, 0, 10.5f, 8);
  EXPECT_EQ(Resolve({10, 5, -20}, {1, 0, -2}, nullptr), 1);
  EXPECT_EQ(Read(3).x, 1.5f) << "a radius off the wall";
  EXPECT_EQ(Read(3).z, -0.5f) << "a radius in front of the way plane";
  EXPECT_EQ(float{r.contact_point[0]}, 10.5f) << "the wall's foot came first";
  EXPECT_EQ(float{r.contact_point[2]}, -22.0f);
  EXPECT_EQ(float{r.contact_normal[0]}, 1.0f) << "the last contact's normal";
  EXPECT_EQ(r.contact_attribute, 9);
}

TEST_F(PlayerCollisionTest, FloorAndWallBoxPushOutOfBothInOnePass) {
  PlayerRecord& r = Record(0);
  // The sphere at (10.2, 5, -22) sinks 0.5 into the floor at 4.5 and 0.6
  // into the side of the box facing +x at 9.8: the floor's slot pushes it
  // up, the box's then sideways; the second pass is clear of both.
  korvend::test::PlacePlaneSlot(1, 1, 4.5f, 2);
  korvend::test::PlaceMeshSlot(2, tools::BoxMesh({9.0f, 5.0f, -22.0f}, {0.8f, 2.0f, 1.0f}));
  EXPECT_EQ(Resolve({10, 5, -20}, {0.2f, 0, -2}, nullptr), 1);
  EXPECT_FLOAT_EQ(Read(3).x, 0.8f) << "a radius off the side";
  EXPECT_EQ(Read(3).y, 0.5f) << "a radius above the floor";
  EXPECT_NE(r.flags & kPlayerContact, 0u);
  EXPECT_EQ(float{r.contact_normal[0]}, 1.0f) << "the box's contact came last";
  EXPECT_EQ(float{r.contact_normal[1]}, 0.0f);
  EXPECT_EQ(r.contact_attribute, 1);
  EXPECT_EQ(float{r.contact_point[0]}, 9.8f);
  EXPECT_EQ(float{r.contact_point[1]}, 5.5f);
}

TEST_F(PlayerCollisionTest, TwoFacingWallsHoldTheContactThroughEveryPass) {
  // Two boxes 1.5 apart: the sphere of radius 1 is pushed from one into the
  // other in every pass, and the passes end after the last one.
  korvend::test::PlaceMeshSlot(1, tools::BoxMesh({9.5f, 5.0f, -22.0f}, {1.0f, 4.0f, 4.0f}));
  korvend::test::PlaceMeshSlot(2, tools::BoxMesh({13.0f, 5.0f, -22.0f}, {1.0f, 4.0f, 4.0f}));
  EXPECT_EQ(Resolve({10, 5, -20}, {1.25f, 0, -2}, nullptr), 1);
  EXPECT_NE(Record(0).flags & kPlayerContact, 0u);
  EXPECT_GE(Read(3).x, 0.5f);
  EXPECT_LE(Read(3).x, 2.0f) << "between the two walls";
}

TEST_F(PlayerCollisionTest, ModelInstanceSlotsNeverTouchTheCraft) {
  korvend::test::PlacePlaneSlot(1, 1, 4.5f, 0, 100.0f, 2);  // mask 2: disabled until enabled by mask
  EXPECT_EQ(Resolve({10, 5, -20}, {1, 0, -2}, nullptr), 0);
  EXPECT_EQ(Read(3).y, 0.0f);
  EXPECT_EQ(Record(0).flags & kPlayerContact, 0u);
}

TEST_F(PlayerCollisionTest, FlightHandsThePoolPointOrNone) {
  PlayerRecord& r = Record(0);
  r.clip_rate = 1.0f;
  r.motion_params.words[kCeiling] = 100.0f;
  r.motion_params.words[kRiseCeiling] = -100.0f;
  r.motion_params.words[kVerticalLimit] = 100.0f;
  r.motion_params.words[kHeightMargin] = 1.0f;
  // The craft reaches into a wall facing +x; without a pool point the
  // contact is not nudged.
  korvend::test::PlacePlaneSlot(1, 0, 9.8f, 0);
  StepPlayerStateTwo(Guest(0));
  const float unnudged = r.body_offset[0];
  EXPECT_NE(r.flags & kPlayerContact, 0u);
  // With one the nudge steps sideways towards it.
  r.flags = kPlayerLocal;
  r.position[0] = 10.0f;
  r.position[1] = 5.0f;
  r.position[2] = -20.0f;
  r.body_offset[0] = 0.0f;
  korvend::test::Task11Tracks tracks;
  tracks.SetLane(3, 30.0f, 5.0f);
  StepPlayerStateTwo(Guest(0));
  EXPECT_FLOAT_EQ(r.body_offset[0] - unnudged, 0.25f);
}

}  // namespace
}  // namespace korvend::player
