// Trail bursts over the test pool with EF6's recorded children: what a
// start throws from which entries for each member, the clamps, and the
// updates stepped frame by frame (the end test, following, puffs in the
// window, the fade, the debris cadences and the third member's volleys).

#include "game/camera/effects/image_constants_bursts.h"
#include "game/camera/effects/image_constants_effect_groups.h"
#include "game/camera/effects/image_constants_group_motion.h"
#include "game/camera/effects/trail_bursts.h"
#include "game/effects/effect_definitions.h"
#include "game/math/angles.h"
#include "tests/game/camera/group_fixture.h"

#include <cmath>

namespace korvend::camera::test {
namespace {

// Starts trail bursts under a fixed view, reference point and random seed, then checks them
// through two sources: the recorded effect calls and the burst object in guest memory. Start
// empties the call record before it builds an object and runs the given init, so what is read
// afterwards belongs to that start. Tests that step an update empty the record again first, which
// lets Applied count the puffs of a chosen child. The parameter records are shared by all the
// tests, so they are copied in SetUp and written back in TearDown.
class TrailBurstsTest : public GroupFixture {
 protected:
  void SetUp() override {
    GroupFixture::SetUp();
    // Copied by value before a test can edit a record through Params, so the recorded numbers
    // survive the test.
    saved_params_ = *TrailBurstParamRecords;
    for (be_f32& p : view_->position) p = 0.0f;
    view_->position[2] = 10.0f;  // the view looks down -z at the origin: d = (0, 0, -1)
    // A fixed seed makes the drawn directions repeat from run to run. The checks still compare
    // relations between results rather than the drawn numbers themselves.
    crt::srand(7);
  }
  void TearDown() override {
    *TrailBurstParamRecords = saved_params_;
    GroupFixture::TearDown();
  }
  // Resolves the kind through the guest table to the record the burst itself reads, so a write
  // through this reference takes effect at the next Start. Nothing is undone until TearDown;
  // within one test, edits add up.
  static TrailBurstParams& Params(int32_t kind) {
    return *GuestRecord<TrailBurstParams>((*EffectGroupParams)[kind]);
  }
  static TrailBurstObject& Burst(uint32_t object) { return ObjectAs<TrailBurstObject>(object); }
  static effects::PlacedEffectObject& Child(uint32_t object) {
    return *GuestRecord<effects::PlacedEffectObject>(object);
  }
  // Argument 0 of a create call is the effect kind. The kinds come out in call order, so comparing
  // the vector checks the order of creation as well as the set.
  static std::vector<int32_t> CreatedKinds() {
    std::vector<int32_t> kinds;
    for (const auto& c : CallsOf(effects::EffectCallKind::kCreateEffectObject)) {
      kinds.push_back(static_cast<int32_t>(c.args[0]));
    }
    return kinds;
  }
  // Expects the init to return 1, which the starts here give even when some counts are zero. The
  // previous start's calls are lost here, so a test comparing two starts copies the first one's
  // calls before the second.
  uint32_t Start(int32_t kind, uint32_t (*init)(uint32_t), Vec3 at = {0, 0, 0}) {
    effects::ClearEffectCalls();
    const uint32_t object = GroupObjectOf(kind, at);
    EXPECT_EQ(init(object), 1u);
    return object;
  }
  static Vec3 Along(float distance) { return {0, 0, -distance}; }
  // Applications of the transform to `child` since the calls were cleared.
  static int Applied(uint32_t child) {
    // One application is one particle thrown from an existing child, so a puff of 12 trails counts
    // as 12. The creating call is of another kind and is not counted.
    int n = 0;
    for (const auto& c : CallsOf(effects::EffectCallKind::kApplyObjectTransform)) n += c.args[0] == child;
    return n;
  }
  static float Distance(const Vec3& a, const Vec3& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
  }

  std::array<TrailBurstParams, kTrailBurstParamKinds.size()> saved_params_{};
};

// The start adds the reference point to the given position: (0, 0, 0) with R = (1, 0, 0) gives (1,
// 0, 0). The view's x is moved by the same 1, which keeps d at (0, 0, -1), and each expected point
// below is then the moved position plus or minus an offset on z alone.
TEST_F(TrailBurstsTest, TheFirstMemberThrowsEachChildFromItsEntriesAroundTheMovedPosition) {
  (*figures::gBrmvPointTable)[kReferencePoint].position[0] = 1.0f;
  view_->position[0] = 1.0f;  // straight behind the moved position
  const TrailBurstParams& g = Params(5);  // 12 trails, 12 scatter, 6 spray, 8 ring, 3 debris
  const uint32_t object = Start(5, InitTrailBurst);
  TrailBurstObject& o = Burst(object);
  EXPECT_EQ(o.frame.type, kTrailBurstObjectType);
  EXPECT_NE(o.frame.flags & effects::kEffectAutoRemove, 0u);
  EXPECT_EQ(Read3(o.frame.position), (Vec3{1, 0, 0}));
  // The order fixes the indices used below: 0 is the trail, 1 the ring, 4 the front, 5 the back, 6
  // and 7 the debris.
  EXPECT_EQ(CreatedKinds(), (std::vector<int32_t>{46, 49, 45, 30, 47, 48, 65, 64}));
  const auto made = CallsOf(effects::EffectCallKind::kCreateEffectObject);
  const Vec3 p{1, 0, 0};
  const Vec3 t = {1, 0, -*TrailLaunchOffset};
  EXPECT_EQ(made[0].position, t) << "trails launch ahead along the view direction";
  // Each child ends on its last entry: trail 11's velocity, ring point 7.
  const Vec3 last_velocity = Read3(Child(o.parts[kTrailChild]).direction);
  // Room in guest memory for the two angles. They are recomputed from the child's last direction,
  // so the test checks that the stored angles belong to the velocity really thrown.
  const uint32_t angles = Floats({0, 0});
  math::VectorToAngles(GuestPtr<be_f32>(Floats({last_velocity[0], last_velocity[1], last_velocity[2]})),
                       GuestPtr<be_f32>(angles));
  EXPECT_FLOAT_EQ(o.trail_angles[11][0], GuestRecord<be_f32>(angles)[0]);
  EXPECT_FLOAT_EQ(o.trail_angles[11][1], GuestRecord<be_f32>(angles)[1]);
  const Vec3 track = Read3(o.trail_points[11]);
  // The stored track point is not the launch point: it lies further along the trail's own
  // velocity, by the start offset times the group's scale.
  for (int a = 0; a < 3; ++a) {
    EXPECT_FLOAT_EQ(track[a], t[a] + last_velocity[a] * g.trail_start_offset * g.scale);
  }
  // With 12 trails the last slot must be in use too; a start that stopped one short would leave it
  // zero.
  EXPECT_EQ(Read3(o.trail_points[kTrailLimit - 1]) == Vec3{}, false);
  const Vec3 ring_centre = {1, 0, -*RingOffset};
  // The child keeps the last ring point while made[1] holds the first. The last must lie on the
  // circle, and differing from the first proves that the child was placed again after its
  // creation.
  EXPECT_NEAR(Distance(Read3(Child(o.parts[kRingChild]).position), ring_centre), g.ring_radius, 1e-4f);
  EXPECT_NE(Read3(Child(o.parts[kRingChild]).position), made[1].position) << "more than one ring entry";
  // The spray shares the last scatter vector's direction (the view turns nothing).
  const Vec3 scatter = Read3(Child(o.parts[kScatterChild]).direction);
  const Vec3 spray = Read3(Child(o.parts[kSprayChild]).direction);
  // Parallel vectors have a zero cross product. This compares directions without regard to length,
  // since the spray and the scatter may differ in speed.
  const Vec3 cross = {scatter[1] * spray[2] - scatter[2] * spray[1], scatter[2] * spray[0] - scatter[0] * spray[2],
                      scatter[0] * spray[1] - scatter[1] * spray[0]};
  EXPECT_NEAR(Distance(cross, {0, 0, 0}), 0.0f, 1e-5f);
  EXPECT_EQ(made[4].position, (Vec3{1, 0, -*FrontOffset}));
  // Behind the position as seen along d, hence the positive z, at the same distance as the ring's
  // centre in front.
  EXPECT_EQ(made[5].position, (Vec3{1, 0, *RingOffset})) << "the back point";
  const Vec3 debris_start = {1, 0, -*DebrisOffset};
  EXPECT_EQ(made[6].position, debris_start);
  for (int32_t k = 0; k < kDebrisLimit; ++k) {
    EXPECT_EQ(Read3(DebrisAt(o, k).position), debris_start);
    // The magnitude is tested, so an upward and a downward velocity are held to the same limit.
    EXPECT_LE(std::fabs(DebrisAt(o, k).velocity[1].get()), g.debris_speed[1].get());
  }
  ASSERT_NE(o.parts[kPartEmitter], 0u);
  EXPECT_EQ(Read3(Frame(o.parts[kPartEmitter]).position), p) << "the emitter starts at the moved position";
}

// The count decides how many debris slots are filled, not whether the debris children exist: eight
// children are created for 0, 1 and 3 pieces alike. With no piece to supply a position, the two
// debris children are created at the back point, the position used just before them.
TEST_F(TrailBurstsTest, DebrisCountsGivePiecesAndAZeroCountFeedsTheDebrisFromTheBackPoint) {
  for (int32_t count : {0, 1, 3}) {
    SCOPED_TRACE(count);
    // Each count starts on an emptied pool, so objects of the earlier rounds take no room from
    // this one.
    pool_.Reset();
    Params(5).debris_count = count;
    const uint32_t object = Start(5, InitTrailBurst);
    const TrailBurstObject& o = Burst(object);
    const auto made = CallsOf(effects::EffectCallKind::kCreateEffectObject);
    ASSERT_EQ(made.size(), 8u);
    const Vec3 expected = count == 0 ? Vec3{0, 0, *RingOffset} : Vec3{0, 0, -*DebrisOffset};
    EXPECT_EQ(made[6].position, expected);
    EXPECT_EQ(made[7].position, expected);
    for (int32_t k = 0; k < kDebrisLimit; ++k) {
      // Slots from count upwards must stay zero. With count 1, slot 0 holds the start point and
      // slots 1 and 2 are untouched.
      EXPECT_EQ(Read3(DebrisAt(Burst(object), k).position) == Vec3{}, k >= count) << k;
    }
    EXPECT_NE(o.debris_a, 0u);
  }
}

// This member creates five children where the first creates eight. The fields for the back and for
// both debris objects must read 0, because that is how a burst records a child it does not have.
TEST_F(TrailBurstsTest, TheSecondMemberThrowsNoBackAndNoDebrisAndFlattensItsTrails) {
  const uint32_t object = Start(6, InitTrailBurstB);
  const TrailBurstObject& o = Burst(object);
  EXPECT_EQ(CreatedKinds(), (std::vector<int32_t>{82, 85, 81, 80, 83}));
  EXPECT_EQ(o.parts[kBackChild], 0u);
  EXPECT_EQ(o.debris_a, 0u);
  EXPECT_EQ(*GuestRecord<be_u32>(object + kDebrisObjectBOffset), 0u);
  EXPECT_EQ(CallsOf(effects::EffectCallKind::kCreateEffectObject)[0].position, (Vec3{0, 0, -1})) << "P + d";
  // An exact zero is expected since the component is assigned, not computed. The order matters:
  // the angles are taken from the full velocity and only then is the vector flattened.
  EXPECT_EQ(Child(o.parts[kTrailChild]).direction[2], 0.0f) << "the third component cleared before use";
  EXPECT_NE(o.trail_angles[0][0], 0.0f) << "the angles were taken before";
}

// Two records that differ only in the flag are started from the same seed, so every position and
// second vector must match call for call while the kinds come from different tables. The second
// half then empties the groups one after another.
TEST_F(TrailBurstsTest, TheThirdMemberTakesItsKindsByTheFlagAndCreatesEmptyGroupsAllTheSame) {
  Params(9) = Params(8);
  Params(9).kind_set_flag = kSecondKindSet;
  std::vector<int32_t> table_a, table_b;
  // Listed in the order of creation, as the vectors are compared element by element with
  // CreatedKinds.
  for (int32_t i : {kKindTrail, kKindRing, kKindScatter, kKindSpray, kKindFront, kKindBack, kKindDebrisA,
                    kKindDebrisB}) {
    table_a.push_back((*TrailBurstKindsA)[i]);
    table_b.push_back((*TrailBurstKindsB)[i]);
  }
  crt::srand(11);
  const uint32_t a = Start(8, InitTrailBurstC);
  const auto made_a = CallsOf(effects::EffectCallKind::kCreateEffectObject);
  const std::vector<int32_t> kinds_a = CreatedKinds();
  // The children's own emission draws from the same generator: give table B's
  // kinds table A's definitions, so only the kinds the burst names differ.
  const auto definitions = *effects::kEffectDefinitionTable;
  // Whole tables are copied because the loop below overwrites entries in place. They are written
  // back straight after the second start, ahead of the ASSERT that could leave the test early.
  const auto inits = *effects::kParticleInitTable;
  const auto routines = *effects::kEffectRoutineTable;
  for (size_t n = 0; n < table_a.size(); ++n) {
    (*effects::kEffectDefinitionTable)[table_b[n]] = definitions[table_a[n]];
    (*effects::kParticleInitTable)[table_b[n]] = inits[table_a[n]];
    (*effects::kEffectRoutineTable)[table_b[n]] = routines[table_a[n]];
  }
  // The same seed as before the first start. Both starts must make the same number of draws in the
  // same order, or the positions part from the first extra draw on.
  crt::srand(11);
  const uint32_t b = Start(9, InitTrailBurstC);
  const auto made_b = CallsOf(effects::EffectCallKind::kCreateEffectObject);
  *effects::kEffectDefinitionTable = definitions;
  *effects::kParticleInitTable = inits;
  *effects::kEffectRoutineTable = routines;
  EXPECT_EQ(kinds_a, table_a);
  EXPECT_EQ(CreatedKinds(), table_b);
  ASSERT_EQ(made_a.size(), made_b.size());
  for (size_t i = 0; i < made_a.size(); ++i) {
    EXPECT_EQ(made_a[i].position, made_b[i].position) << i;
    EXPECT_EQ(made_a[i].second, made_b[i].second) << i;
  }
  EXPECT_EQ(Read3(Burst(a).trail_points[3]), Read3(Burst(b).trail_points[3]));

  // A zero count throws no entries, yet the child is still created: all eight calls remain. The
  // ring, without a point of its own, takes the position the first trail was created at.
  Params(8).ring_count = 0;
  Params(8).spray_count = 0;
  const uint32_t c = Start(8, InitTrailBurstC);
  const auto made_c = CallsOf(effects::EffectCallKind::kCreateEffectObject);
  ASSERT_EQ(made_c.size(), 8u);
  EXPECT_NE(Burst(c).parts[kRingChild], 0u);
  EXPECT_EQ(made_c[1].position, made_c[0].position) << "the ring starts as the first trail particle";
  EXPECT_NE(Burst(c).parts[kSprayChild], 0u);

  // The ring and spray counts are still 0 from above, so seven calls instead of eight show that
  // the trail is the only child that a zero count removes.
  Params(8).trail_count = 0;
  const uint32_t d = Start(8, InitTrailBurstC);
  EXPECT_EQ(Burst(d).parts[kTrailChild], 0u) << "no trail child without a trail";
  EXPECT_EQ(CallsOf(effects::EffectCallKind::kCreateEffectObject).size(), 7u);
}

// Trails, scatter, spray and ring are held to 12 and debris to 3, the slots the object has. The
// ring is held to the trail count as well: 14 becomes 12 with 13 trails, but 2 with 2 trails.
TEST_F(TrailBurstsTest, CountsBeyondTheObjectsRoomAreClampedAndLoggedOncePerRecord) {
  TrailBurstParams& g = Params(10);
  g.trail_count = 13;
  g.scatter_count = 40;
  g.spray_count = 13;
  g.ring_count = 14;
  g.debris_count = 4;
  const TrailCounts n = ClampedTrailCounts(g);
  EXPECT_EQ(n.trails, 12);
  EXPECT_EQ(n.scatter, 12);
  EXPECT_EQ(n.spray, 12);
  EXPECT_EQ(n.ring, 12);
  EXPECT_EQ(n.debris, 3);
  g.trail_count = 2;
  EXPECT_EQ(ClampedTrailCounts(g).ring, 2) << "no ring angle that was never drawn";
  // Back over the limit, so that the start below has to clamp the record itself.
  g.trail_count = 13;
  const uint32_t object = Start(10, InitTrailBurst);
  const TrailBurstObject& o = Burst(object);
  EXPECT_EQ(o.parts[kTrailChild] != 0u, true);
  // Slot 2 is the last debris slot; a count of 4 fills it and goes no further.
  EXPECT_EQ(Read3(DebrisAt(Burst(object), 2).position) == Vec3{}, false);
  for (int f = 0; f < 3; ++f) UpdateTrailBurst(object);
  // Five counts are too high and the record is used by two direct calls, a start and three
  // updates, yet one warning is all that may appear.
  EXPECT_EQ(log_.Texts("camera", spdlog::level::warn).size(), 1u);
}

// An object that never ran its init has no children, so its first update finds nothing left to
// wait for and sets the finished flag before it advances the clock.
TEST_F(TrailBurstsTest, FinishedChildrenEndTheBurstInOneCallAndTheFirstFrameNeitherFollowsNorPuffs) {
  const uint32_t empty = GroupObjectOf(5);
  UpdateTrailBurst(empty);
  EXPECT_NE(Frame(empty).flags & effects::kEffectFinished, 0u);
  EXPECT_EQ(float{Burst(empty).clock}, 0.0f) << "nothing else that frame";

  // Open from 0 to 100, so the missing puff of the first update comes from the first-frame rule
  // and not from the window.
  Params(5).emission_window = {be_f32{0.0f}, be_f32{100.0f}};
  const uint32_t object = Start(5, InitTrailBurst);
  TrailBurstObject& o = Burst(object);
  // Copied before the reference point moves; any later difference in y is the burst following it.
  const Vec3 track = Read3(o.trail_points[0]);
  (*figures::gBrmvPointTable)[kReferencePoint].position[1] = 2.0f;
  effects::ClearEffectCalls();
  UpdateTrailBurst(object);
  EXPECT_EQ(Read3(o.trail_points[0]), track);
  EXPECT_EQ(Applied(o.parts[kTrailChild]), 0);
  UpdateTrailBurst(object);  // the clock crosses 1
  // Twelve trails, one application each.
  EXPECT_EQ(Applied(o.parts[kTrailChild]), 12);
  EXPECT_NE(Read3(o.trail_points[0])[1], track[1]);
  // The record was not emptied between the two updates, so entry 0 is the first instance moved in
  // either of them.
  const auto carried = CallsOf(effects::EffectCallKind::kSetInstancePosition);
  EXPECT_EQ(carried[0].position, (Vec3{0, 2, 0})) << "R per rate 1";
}

// An update puffs when its clock has entered a new whole unit that lies in the window. At rate
// 0.25 the clocks 1, 1.25, 1.5 and 1.75 share unit 1, so nothing comes. From 1 to 2 the low bound
// 2 is itself inside, which gives one puff of 12. From 30 to 31 the new unit is past the window.
TEST_F(TrailBurstsTest, PuffsComeOncePerWholeUnitInsideTheWindow) {
  struct Case {
    float rate, from, to;
    float window_low, window_high;
    int puffs;
  };
  const Case cases[] = {{0.25f, 1.0f, 1.75f, 0.0f, 100.0f, 0},
                        {1.0f, 1.0f, 2.0f, 2.0f, 30.0f, 1},
                        {1.0f, 30.0f, 31.0f, 2.0f, 30.0f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    Params(5).emission_window = {be_f32{c.window_low}, be_f32{c.window_high}};
    const uint32_t object = Start(5, InitTrailBurst);
    TrailBurstObject& o = Burst(object);
    tasks::gGameClock->rate = c.rate;
    o.clock = c.from;
    o.prev_clock = c.from;  // the unit of `from` already reached
    effects::ClearEffectCalls();
    // The cap of 16 ends the loop should the clock fail to advance; the longest case needs four
    // updates.
    int frames = 0;
    while (o.clock <= c.to && frames++ < 16) UpdateTrailBurst(object);
    EXPECT_EQ(Applied(o.parts[kTrailChild]), c.puffs * 12);
  }
}

// Two parts share one burst. Twelve plain updates first show the cadence of the second debris
// object, then the clock is set by hand to four points of the fade.
TEST_F(TrailBurstsTest, TheFadeFallsLinearlyToZeroAndStaysAndDebrisBPuffsOnItsCadence) {
  const float start = *FadeStart, rate = *FadeRate;
  const uint32_t object = Start(5, InitTrailBurst);
  TrailBurstObject& o = Burst(object);
  const uint32_t debris_b = DebrisObjectB(o);
  std::vector<int32_t> units;
  // The clock advances at the end of an update, so update number unit runs at clock unit - 1.
  // Twelve updates cover clocks 0 to 11, which hold three multiples of 3 above zero.
  for (int32_t unit = 1; unit <= 12; ++unit) {
    effects::ClearEffectCalls();
    UpdateTrailBurst(object);
    if (Applied(debris_b) > 0) units.push_back(unit - 1);
  }
  EXPECT_EQ(units, (std::vector<int32_t>{3, 6, 9})) << "the unit reached by the crossing";
  // The factors expected are 1, 0.5, 0 and 0. The last point would give -1 without the floor at
  // zero.
  for (float t : {start, start + 0.5f / rate, start + 1.0f / rate, start + 2.0f / rate}) {
    o.clock = t;
    // One full unit back, so each of these updates crosses a whole unit and a puff is due. Its
    // absence can then only come from the fade.
    o.prev_clock = t - 1.0f;
    effects::ClearEffectCalls();
    UpdateTrailBurst(object);
    const auto factors = CallsOf(effects::EffectCallKind::kSetInstanceFactor);
    // Three factors are set on every update, also after the fade has reached zero.
    ASSERT_EQ(factors.size(), 3u);
    const float expected = std::max(0.0f, 1.0f - (t - start) * rate);
    EXPECT_NEAR(factors[0].factor, expected, 1e-6f) << t;
    EXPECT_EQ(Applied(o.debris_a) > 0, expected > 0.0f) << "debris puffs stop with the fade";
  }
}

// Updates run at clocks 0 to 10 and the volleys fall on 5 and 10; clock 0 is a multiple of five
// too but throws nothing. The second debris object keeps the same beat here, where the first
// member's puffs every third unit.
TEST_F(TrailBurstsTest, TheThirdMemberFollowsAndReEmitsOnEveryFifthUnitUnlessSteppedOver) {
  const uint32_t object = Start(8, InitTrailBurstC, {0, 0, 0});
  TrailBurstObject& o = Burst(object);
  const uint32_t scatter = o.parts[kScatterChild];
  const uint32_t debris_b = DebrisObjectB(o);
  (*figures::gBrmvPointTable)[kReferencePoint].position[2] = -1.0f;
  std::vector<int32_t> volleys, debris;
  for (int32_t unit = 1; unit <= 11; ++unit) {
    effects::ClearEffectCalls();
    UpdateTrailBurstC(object);
    if (Applied(scatter) > 0) {
      volleys.push_back(unit - 1);
      const auto applied = CallsOf(effects::EffectCallKind::kApplyObjectTransform);
      for (const auto& c : applied) {
        if (c.args[0] != scatter) continue;
        // Compared with the position after the update. R moves it by -1 in z per frame, so
        // equality also shows that the burst moves first and throws afterwards.
        EXPECT_FLOAT_EQ(c.position[2], o.frame.position[2]) << "z is not shifted";
        EXPECT_NE(c.position[0], o.frame.position[0]);
        EXPECT_NE(c.position[1], o.frame.position[1]);
      }
    }
    if (Applied(debris_b) > 0) debris.push_back(unit - 1);
  }
  EXPECT_EQ(volleys, (std::vector<int32_t>{5, 10}));
  EXPECT_EQ(debris, (std::vector<int32_t>{5, 10}));
  // Eleven updates, ten of them moving by -1.
  EXPECT_FLOAT_EQ(o.frame.position[2], -10.0f) << "follows R from the second frame on";

  tasks::gGameClock->rate = 6.0f;  // 0 -> 6 -> 12: both multiples stepped over
  // A volley needs the unit reached to be a multiple of five itself. Clocks 6 and 12 are not, and
  // the 5 and 10 passed on the way are not made up for.
  const uint32_t fast = Start(8, InitTrailBurstC);
  effects::ClearEffectCalls();
  for (int f = 0; f < 3; ++f) UpdateTrailBurstC(fast);
  EXPECT_EQ(Applied(Burst(fast).parts[kScatterChild]), 0);
}

}  // namespace
}  // namespace korvend::camera::test
