// Collision resolution over scripted sphere probes and walls placed in the
// slot table: nothing found, the contact bit from earlier, the height band,
// the nudges towards a target, the contact point and the pass limit; and
// the flight step handing it the pool point or none.

#include "game/collision/slot_probe_stand_ins.h"
#include "game/object_pool/task11_stand_ins.h"
#include "game/player/image_constants_player_motion.h"
#include "game/player/player_flight.h"
#include "game/player/player_flight_steps.h"
#include "tests/game/player/player_fixture.h"
#include "tests/support/collision_groups.h"

namespace korvend::player {
namespace {

using collision::ScriptedContact;
using collision::SlotProbe;

constexpr uint32_t kContactPointRecorded = 0x00040000;

struct Vec {
  float x, y, z;
};

class PlayerCollisionTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    korvend::test::ClearCollisionBlock();
    collision::ClearSlotProbeScript();
    object_pool::ClearTask11Script();
    PlayerRecord& r = Record(0);
    r.motion_params.words[kBodyRadius] = 1.0f;
    r.motion_params.words[kBodyHalfHeight] = 0.5f;
    r.motion_params.words[kSideSpeed] = 0.25f;
    r.motion_params.words[kClimbRatio] = 2.0f;
    r.position[0] = 10.0f;
    r.position[1] = 5.0f;
    r.position[2] = -20.0f;
  }
  void TearDown() override {
    collision::ClearSlotProbeScript();
    object_pool::ClearTask11Script();
    PlayerFixture::TearDown();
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
  static ScriptedContact Contact(Vec out, bool recorded, Vec point, Vec normal = {0, 1, 0}, uint16_t flags = 0) {
    return {1, {out.x, out.y, out.z}, recorded, {point.x, point.y, point.z}, {normal.x, normal.y, normal.z}, flags};
  }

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
  EXPECT_EQ(collision::SlotProbeCount(SlotProbe::kSphere), 1u) << "one pass";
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
  collision::ScriptSlotProbe(SlotProbe::kSphere, Contact({11, 5, -22}, true, {11, 5.6f, -22}));
  // The way down to y = 4 meets the wall at y = 4.75.
  korvend::test::PlacePlaneSlot(1, 2, -20.5f, 0);
  EXPECT_EQ(Resolve({10, 5, -20}, {1, -1, -2}, nullptr), 0);
  EXPECT_EQ(Read(3).x, 1.0f);
  EXPECT_EQ(Record(0).flags & kPlayerContact, 0u);
}

TEST_F(PlayerCollisionTest, SphereContactNudgesTowardsTheTargetInTheFirstPassOnly) {
  PlayerRecord& r = Record(0);
  collision::ScriptSlotProbe(SlotProbe::kSphere, Contact({12, 5, -22}, true, {12, 5.25f, -22}, {1, 0, 0}, 3));
  collision::ScriptSlotProbe(SlotProbe::kSphere, Contact({13, 5, -22}, true, {13, 5, -22}, {0, 1, 0}, 0x8001));
  const Vec target{10.0f, 8.0f, -30.0f};  // x exactly on the player: the nudge goes +x and climbs
  EXPECT_EQ(Resolve({10, 5, -20}, {1, 0, -2}, &target), 1);
  EXPECT_EQ(collision::SlotProbeCount(SlotProbe::kSphere), 3u) << "two contact passes, then a clean one";
  const Vec p = {13.0f, 5.0f, -22.0f};  // the second pass takes the pushed point as it is
  EXPECT_EQ(Read(3).x, (10.0f + (p.x - 10.0f) * 1.0f * *kPushScale) - 10.0f);
  EXPECT_EQ(Read(3).y, 0.0f);
  EXPECT_EQ(float{r.contact_point[0]}, 12.0f) << "the first contact point";
  EXPECT_EQ(float{r.contact_point[1]}, 5.25f);
  EXPECT_EQ(float{r.contact_offset[0]}, 12.0f - 11.0f);
  EXPECT_EQ(float{r.contact_offset[2]}, -22.0f - -22.0f);
  EXPECT_EQ(r.contact_attribute, static_cast<int16_t>(0x8001)) << "sign-extended, of the last contact";
  EXPECT_NE(r.flags & kContactPointRecorded, 0u);
}

TEST_F(PlayerCollisionTest, NudgeAtTargetXZeroAddsSideAndClimb) {
  collision::ScriptSlotProbe(SlotProbe::kSphere, Contact({12, 5, -22}, true, {12, 5, -22}));
  const Vec target{10.0f, 8.0f, -30.0f};
  Resolve({10, 5, -20}, {1, 0, -2}, &target);
  // The clean second pass starts from the nudged point.
  const float x = 12.0f + 1.0f * 0.25f;
  const float y = 5.0f + 1.0f * 2.0f * 0.25f;
  EXPECT_EQ(Read(3).x, (10.0f + (x - 10.0f) * *kPushScale) - 10.0f);
  EXPECT_EQ(Read(3).y, (5.0f + (y - 5.0f) * *kPushScale) - 5.0f);
}

TEST_F(PlayerCollisionTest, WayContactPushesAlongTheNormalAndWallContactRecordsThePoint) {
  PlayerRecord& r = Record(0);
  korvend::test::PlacePlaneSlot(1, 2, -21.5f, 7);
  collision::ScriptSlotProbe(SlotProbe::kWalls, Contact({11.5f, 5, -21}, true, {11.5f, 4, -21}, {-1, 0, 0}, 9));
  EXPECT_EQ(Resolve({10, 5, -20}, {1, 0, -2}, nullptr), 1);
  EXPECT_EQ(Read(3).x, 1.5f);
  EXPECT_EQ(Read(3).z, -1.0f);
  EXPECT_EQ(float{r.contact_point[2]}, -21.5f) << "the way contact came first";
  EXPECT_EQ(float{r.contact_normal[0]}, -1.0f) << "the wall contact's normal";
  EXPECT_EQ(r.contact_attribute, 9);
}

TEST_F(PlayerCollisionTest, PersistentContactStopsAfterElevenPasses) {
  for (int i = 0; i < 12; ++i) {
    const float x = 11.0f + static_cast<float>(i);
    collision::ScriptSlotProbe(SlotProbe::kSphere, Contact({x, 5, -22}, true, {x, 5, -22}));
  }
  EXPECT_EQ(Resolve({10, 5, -20}, {1, 0, -2}, nullptr), 1);
  EXPECT_EQ(collision::SlotProbeCount(SlotProbe::kSphere), 11u);
  EXPECT_EQ(Read(3).x, 11.0f) << "the eleventh push: x = 21";
}

TEST_F(PlayerCollisionTest, FlightHandsThePoolPointOrNone) {
  PlayerRecord& r = Record(0);
  r.clip_rate = 1.0f;
  r.motion_params.words[kCeiling] = 100.0f;
  r.motion_params.words[kRiseCeiling] = -100.0f;
  r.motion_params.words[kVerticalLimit] = 100.0f;
  r.motion_params.words[kHeightMargin] = 1.0f;
  // Without a pool point the contact is not nudged.
  collision::ScriptSlotProbe(SlotProbe::kWalls, Contact({10, 5, -20}, false, {0, 0, 0}));
  StepPlayerStateTwo(Guest(0));
  EXPECT_EQ(float{r.body_offset[0]}, 0.0f);
  EXPECT_NE(r.flags & kPlayerContact, 0u);
  // With one the nudge steps sideways towards it.
  r.flags = kPlayerLocal;
  r.position[1] = 5.0f;
  object_pool::ScriptTask11Vector(-1, 3, 30.0f, 5.0f, -40.0f);
  collision::ScriptSlotProbe(SlotProbe::kWalls, Contact({10, 5, -20}, false, {0, 0, 0}));
  StepPlayerStateTwo(Guest(0));
  EXPECT_EQ(float{r.body_offset[0]}, 0.25f);
}

}  // namespace
}  // namespace korvend::player
