// Spray effects over the test pool with EF6's recorded children: the
// spawns' set-up, the start's five children, the cone's draws and distance
// scaling, the release and the update's end tests, drift and re-placement.

#include "game/camera/effects/image_constants_flares.h"
#include "game/camera/effects/image_constants_sprays.h"
#include "game/camera/effects/spray_effects.h"
#include "game/math/image_constants_math.h"
#include "game/math/random_numbers.h"
#include "tests/game/camera/group_fixture.h"

#include <bit>

#include <cmath>

namespace korvend::camera::test {
namespace {

constexpr int32_t kTestKind = 1;  // the record the tests author

// Each test edits one authored config record, spawns a spray from it and reads back the recorded
// effect calls, which tell what kind, position, velocity and matrix each child was given.
class SprayEffectsTest : public GroupFixture {
 protected:
  void SetUp() override {
    GroupFixture::SetUp();
    // The config table outlives the test, so all of it is kept here and put back in TearDown.
    saved_ = *SprayEffectConfigRecords;
    // Elements 0, 5, 10 and 15 are the diagonal, so this is the identity. With the viewer at the
    // origin, a spray at z = -5 is 5 units in front, and z >= 0 counts as behind.
    for (int i = 0; i < 16; ++i) view_->view_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
    for (be_f32& p : view_->position) p = 0.0f;
    Config() = SprayEffectConfig{};
    Config().jet_kind = 30;
    Config().jet_count = 4;
    for (SpeedRange& r : Config().jet_speed) r = {be_f32{1.0f}, be_f32{2.0f}};
    Config().head_kind = 47;
    Config().tail_kind = 48;
    Config().cone_kind = 45;
    Config().cone_count = 6;
    Config().cone_spread = 20.0f;
    Config().cone_radius = 1.0f;
    Config().cone_speed = 0.5f;
    Config().tail_offset[1] = 2.0f;
    Config().scale = 2.0f;
    Config().cone_aim_x = 1.0f;
    Config().cone_aim_y = 1.0f;
    Config().fade_near = 10.0f;
    Config().fade_far = 30.0f;
    Config().fade_gain = 1.0f;
    // A fixed seed makes the random draws repeatable; the cone draw test seeds with 13 again to
    // replay them.
    crt::srand(13);
  }
  void TearDown() override {
    *SprayEffectConfigRecords = saved_;
    GroupFixture::TearDown();
  }
  static SprayEffectConfig& Config() { return (*SprayEffectConfigRecords)[kTestKind]; }
  static SprayObject& Spray(uint32_t object) { return ObjectAs<SprayObject>(object); }
  // The descriptor holds guest addresses of the position, direction and matrix rather than their
  // values, with 0 for no matrix, followed by the flags word.
  uint32_t Descriptor(Vec3 at, Vec3 direction, uint32_t matrix = 0, uint32_t flags = 0) {
    const uint32_t d = Physical(sizeof(SprayDescriptor));
    *GuestRecord<SprayDescriptor>(d) = {be_u32{Floats({at[0], at[1], at[2]})},
                                        be_u32{Floats({direction[0], direction[1], direction[2]})}, be_u32{matrix},
                                        be_u32{flags}};
    return d;
  }
  // Calls recorded earlier are dropped first, so CallsOf afterwards sees this spawn alone. Mind
  // the argument order: flags come before matrix here but after it in Descriptor, and both are
  // uint32_t, so a swap compiles.
  uint32_t Spawn(Vec3 at = {0, 0, -5}, Vec3 direction = {0, 0, -2}, uint32_t flags = 0, uint32_t matrix = 0) {
    effects::ClearEffectCalls();
    return SpawnSprayEffect(kTestKind, Descriptor(at, direction, matrix, flags));
  }
  uint32_t Matrix(float tx) {
    const uint32_t m = Physical(64);
    for (int i = 0; i < 16; ++i) GuestRecord<be_f32>(m)[i] = i % 5 == 0 ? 1.0f : 0.0f;
    GuestRecord<be_f32>(m)[3] = tx;
    return m;
  }
  static std::vector<uint32_t> CreatedKinds() {
    std::vector<uint32_t> kinds;
    for (const auto& c : CallsOf(effects::EffectCallKind::kCreateEffectObject)) kinds.push_back(c.args[0]);
    return kinds;
  }
  // The order is jet, tail, head and the two cones, which differs from the creation order, where
  // the head comes before the tail. It matches the order in which the update re-places the
  // children.
  static uint32_t Children(const SprayObject& o, int i) {
    const uint32_t words[] = {o.jet, o.tail, o.head, o.cone_a, o.cone_b};
    return words[i];
  }

  std::array<SprayEffectConfig, kSprayKindCount> saved_{};
};

TEST_F(SprayEffectsTest, TheSpawnTakesTheDescriptorAndAZeroDescriptorGivesZerosAndTheIdentity) {
  // Every word is zero, so position, direction and matrix are all null addresses, and the spawn
  // must fall back to zero vectors and the identity.
  const uint32_t zeros = Physical(sizeof(SprayDescriptor));
  const uint32_t plain = SpawnSprayEffect(kTestKind, zeros);
  ASSERT_NE(plain, 0u);
  const SprayObject& p = Spray(plain);
  EXPECT_EQ(p.type, kSprayObjectType);
  EXPECT_NE(p.flags & effects::kEffectAutoRemove, 0u);
  EXPECT_EQ(Read3(p.position), (Vec3{0, 0, 0}));
  EXPECT_EQ(Read3(p.direction), (Vec3{0, 0, 0}));
  EXPECT_EQ(p.spray_flags, 0u);
  EXPECT_EQ(p.spray_kind, static_cast<uint32_t>(kTestKind));
  for (int i = 0; i < 16; ++i) EXPECT_EQ(float{p.matrix[i]}, i % 5 == 0 ? 1.0f : 0.0f);
  EXPECT_EQ(p.update_routine, GuestAddressOf<&UpdateSprayEffect>());
  EXPECT_EQ(p.release_routine, GuestAddressOf<&ReleaseSprayEffect>());
  EXPECT_EQ(p.holder, 0u);

  const uint32_t placed = Spawn({1, 2, 3}, {0, 1, 0}, kSprayDistanceScaled, Matrix(4.0f));
  const SprayObject& o = Spray(placed);
  EXPECT_EQ(Read3(o.position), (Vec3{1, 2, 3}));
  EXPECT_EQ(o.spray_flags, kSprayDistanceScaled | kSprayHasMatrix) << "a matrix sets bit 0";
  EXPECT_FLOAT_EQ(o.matrix[3], 4.0f);
  // Kind 58 is named by no field the fixture sets: the second cone child is made in addition to
  // the configured kind 45.
  EXPECT_EQ(CreatedKinds(), (std::vector<uint32_t>{30, 47, 48, 45, 58}));
}

TEST_F(SprayEffectsTest, TheJetHeadAndTailStartAlongTheDirectionAndFromTheHead) {
  // The direction has length 2 on purpose, so a normalised direction and a raw one give different
  // velocities.
  const uint32_t object = Spawn({0, 0, -5}, {0, 0, -2});
  const SprayObject& o = Spray(object);
  const auto made = CallsOf(effects::EffectCallKind::kCreateEffectObject);
  ASSERT_EQ(made.size(), 5u);
  EXPECT_EQ(made[0].position, (Vec3{0, 0, -5})) << "the jet at the position";
  EXPECT_EQ(made[0].second[0], 0.0f);
  EXPECT_LE(made[0].second[2], -2.0f) << "speed 1..2 times the scale 2 along the unit direction";
  EXPECT_GE(made[0].second[2], -4.0f);
  // 60 is the byte offset of the matrix inside the spray object, so the child is given the address
  // of the spray's own copy.
  EXPECT_EQ(made[0].source[3], object + 60u) << "the jet takes the spray's matrix";
  EXPECT_EQ(made[1].position, (Vec3{0, 0, -6})) << "the head one unit ahead";
  EXPECT_EQ(made[1].second, (Vec3{0, 0, -*SprayHeadSpeed})) << "along the normalised direction";
  // The offset (0, 2, 0) is added to the head's position (0, 0, -6), not to the spray's (0, 0,
  // -5).
  EXPECT_EQ(made[2].position, (Vec3{0, 2, -6})) << "the tail from the head";
  EXPECT_EQ(made[2].second, made[1].second);
  EXPECT_EQ(made[3].source[3], 0u) << "cone entries take no matrix";
  for (int i = 0; i < 5; ++i) EXPECT_NE(Children(o, i), 0u) << i;

  // Without a jet the direction is not normalised, so the head's velocity doubles with the length
  // of 2, yet the head still starts one unit ahead at z = -6.
  Config().jet_kind = 0;  // the head from the raw direction
  Spawn({0, 0, -5}, {0, 0, -2});
  const auto raw = CallsOf(effects::EffectCallKind::kCreateEffectObject);
  ASSERT_EQ(raw.size(), 4u);
  EXPECT_EQ(raw[0].position, (Vec3{0, 0, -6}));
  EXPECT_EQ(raw[0].second, (Vec3{0, 0, -2 * *SprayHeadSpeed}));

  // The jet is still off from the step above. With no head to start from, the tail takes the
  // spray's position plus its offset, (1, 0, -5) + (0, 2, 0), and gets no velocity.
  Config().head_kind = -1;  // neither head nor jet: the tail stands at its offset
  Spawn({1, 0, -5}, {0, 0, -2});
  const auto tail = CallsOf(effects::EffectCallKind::kCreateEffectObject);
  ASSERT_EQ(tail.size(), 3u);
  EXPECT_EQ(tail[0].args[0], 48u);
  EXPECT_EQ(tail[0].position, (Vec3{1, 2, -5}));
  EXPECT_EQ(tail[0].second, (Vec3{0, 0, 0}));
}

TEST_F(SprayEffectsTest, AnEmptyConeStillMakesBothConeChildrenAndCountsBeyondTheRoomAreClamped) {
  Config().cone_count = 0;
  const SprayObject& o = Spray(Spawn());
  EXPECT_NE(o.cone_a, 0u);
  EXPECT_NE(o.cone_b, 0u);

  // Both counts exceed their limits; the clamped copy is returned for use, and the two spawns
  // below share a single warning.
  Config().jet_count = 40;
  Config().cone_count = 100;
  const SprayCounts n = ClampedSprayCounts(Config());
  EXPECT_EQ(n.jet, kJetLimit);
  EXPECT_EQ(n.cone, kConeLimit);
  Spawn();
  Spawn();
  EXPECT_EQ(log_.Texts("camera", spdlog::level::warn).size(), 1u) << "once per record";
}

TEST_F(SprayEffectsTest, EachConeParticleDrawsSpreadRollRadiusAndSpeedInThatOrder) {
  // The other three children are switched off so that the first cone's draws are the first ones
  // after the seed in SetUp.
  Config().jet_kind = 0;
  Config().head_kind = -1;
  Config().tail_kind = -1;
  Config().cone_count = 3;
  const uint32_t object = Spawn({0, 0, -5}, {0, 0, -1});
  const auto made = CallsOf(effects::EffectCallKind::kCreateEffectObject);
  ASSERT_EQ(made.size(), 2u);
  // Entry 0 as the cone child saw it: radius and speed are the third and
  // fourth draws.
  crt::srand(13);
  // The first two draws, spread and roll, are made only to advance the generator to the radius and
  // speed.
  math::RandomUnitFloat();
  math::RandomUnitFloat();
  const float radius = math::RandomUnitFloat();
  const float speed = math::RandomFloatRange(*math::kCentringFactor, 1.0f);
  const Vec3 p = made[0].position, v = made[0].second;
  // Adding 5 takes the spray's z of -5 away, leaving the particle's offset from the spray. Lengths
  // are compared so that the directions need not be recomputed.
  const float offset = std::hypot(p[0], p[1], p[2] + 5.0f);
  const float length = std::hypot(v[0], v[1], v[2]);
  EXPECT_NEAR(offset, radius * Config().cone_radius, 1e-5f);
  // Here the factors are 0.5 and 2, so the expected length equals the speed draw itself.
  EXPECT_NEAR(length, Config().cone_speed * speed * Config().scale, 1e-5f);
  EXPECT_NE(Spray(object).cone_a, 0u);
}

TEST_F(SprayEffectsTest, TheConeSizeGrowsWithTheViewersDistanceBetweenNearAndFar) {
  Config().jet_kind = 0;
  Config().head_kind = -1;
  Config().tail_kind = -1;
  struct Case {
    float distance, factor;
  };
  // The factor is 1 + gain * (distance - near) / (far - near), with the fraction held to 0..1. At
  // 20 that is 1 + 10 / 20 = 1.5, so the size is 2 * 1.5 = 3; from 30 on it stays at 4.
  for (const Case& c : {Case{5, 1}, Case{10, 1}, Case{20, 1.5f}, Case{30, 2}, Case{50, 2}}) {
    SCOPED_TRACE(c.distance);
    Spawn({0, 0, -c.distance}, {0, 0, -1}, kSprayDistanceScaled);
    const auto made = CallsOf(effects::EffectCallKind::kCreateEffectObject);
    ASSERT_EQ(made.size(), 2u);
    // The block is made of plain words, so the size is read back from its float bits.
    EXPECT_FLOAT_EQ(std::bit_cast<float>(made[0].block[0]), Config().scale * c.factor);
  }
  Spawn({0, 0, -50}, {0, 0, -1});
  EXPECT_FLOAT_EQ(std::bit_cast<float>(CallsOf(effects::EffectCallKind::kCreateEffectObject)[0].block[0]),
                  Config().scale)
      << "without bit 2 no scaling";
}

TEST_F(SprayEffectsTest, IntoAHandleTheSprayIsHeldAndANullHandleTakesNoObject) {
  const uint32_t handle = Physical(4);
  EXPECT_EQ(SpawnSprayEffectIntoHandle(kTestKind, Descriptor({0, 0, -5}, {0, 0, -1}), handle), 1u);
  const uint32_t object = *GuestRecord<be_u32>(handle);
  ASSERT_NE(object, 0u);
  // The link runs both ways: the handle's word holds the object and the object's holder holds the
  // handle's address, which the release uses to clear that word.
  EXPECT_EQ(Spray(object).holder, handle);
  EXPECT_EQ(Spray(object).update_routine, GuestAddressOf<&UpdateSprayEffect>());

  // Counted before the call, so an object taken from the pool and left linked would show.
  const uint32_t live = pool_.LinkedCount();
  EXPECT_EQ(SpawnSprayEffectIntoHandle(kTestKind, Descriptor({0, 0, -5}, {0, 0, -1}), 0), 0u);
  EXPECT_EQ(pool_.LinkedCount(), live) << "no object taken";
  EXPECT_EQ(log_.Texts("camera", spdlog::level::warn).size(), 1u);
}

TEST_F(SprayEffectsTest, TheReleaseDetachesTheChildrenAndClearsTheHolderUnlessReleasedByIt) {
  for (bool released : {false, true}) {
    SCOPED_TRACE(released);
    const uint32_t handle = Physical(4);
    SpawnSprayEffectIntoHandle(kTestKind, Descriptor({0, 0, -5}, {0, 0, -1}), handle);
    const uint32_t object = *GuestRecord<be_u32>(handle);
    SprayObject& o = Spray(object);
    // A spray already marked detached has been let go by its holder, so the release must leave the
    // holder's word alone; otherwise it writes 0 there.
    if (released) o.flags = o.flags | effects::kEffectDetached;
    ReleaseSprayEffect(object);
    for (int i = 0; i < 5; ++i) {
      EXPECT_NE(Frame(Children(o, i)).flags & effects::kEffectDetached, 0u) << i;
    }
    EXPECT_EQ(*GuestRecord<be_u32>(handle), released ? object : 0u);
  }
  const uint32_t handle = Physical(4);
  // This object has a holder but no children, so the release has to skip the empty child words and
  // still clear the handle.
  const uint32_t bare = effects::AllocDefaultEffectObject();
  Spray(bare).holder = handle;
  *GuestRecord<be_u32>(handle) = bare;
  ReleaseSprayEffect(bare);
  EXPECT_EQ(*GuestRecord<be_u32>(handle), 0u) << "no children: only the word";
}

TEST_F(SprayEffectsTest, TheUpdateEndsWithoutChildrenOrBehindTheViewerBeforeTouchingThem) {
  const uint32_t empty = effects::AllocDefaultEffectObject();
  UpdateSprayEffect(empty);
  EXPECT_NE(Frame(empty).flags & effects::kEffectFinished, 0u);

  // z = 0 lies level with the viewer and already ends the spray, so the limit itself counts as
  // behind.
  for (float z : {0.0f, 3.0f}) {
    const uint32_t object = Spawn({0, 0, z}, {0, 0, -1});
    // Drops the creation calls of the spawn, so that an empty list means the update made none.
    effects::ClearEffectCalls();
    UpdateSprayEffect(object);
    EXPECT_NE(Spray(object).flags & effects::kEffectFinished, 0u) << z;
    EXPECT_TRUE(effects::GetEffectCalls().empty()) << "no child touched";
  }
}

TEST_F(SprayEffectsTest, WithoutAMatrixTheSprayDriftsAgainstGamePointAAndHandsTheDriftOn) {
  // The y value of 5 must have no effect: the drift uses x and z only, and the spray's y stays 1.
  flow::gGameState->point_a[0] = 2.0f;
  flow::gGameState->point_a[1] = 5.0f;
  flow::gGameState->point_a[2] = -4.0f;
  const uint32_t object = Spawn({0, 1, -10}, {0, 0, -1});
  effects::ClearEffectCalls();
  UpdateSprayEffect(object);
  const float r = *ReverseUnit;
  EXPECT_EQ(Read3(Spray(object).position), (Vec3{2 * r, 1, -10 - 4 * r}));
  const auto carried = CallsOf(effects::EffectCallKind::kSetInstancePosition);
  ASSERT_EQ(carried.size(), 5u);
  // Children receive the drift as a step, not the spray's new position.
  for (const auto& c : carried) EXPECT_EQ(c.position, (Vec3{2 * r, 0, -4 * r}));
  EXPECT_TRUE(CallsOf(effects::EffectCallKind::kApplyObjectTransform).empty()) << "nothing else";
}

TEST_F(SprayEffectsTest, WithAMatrixTheChildrenAreRePlacedAndTheConesThrownAnewEachFrame) {
  // A nonzero point would move the spray if the drift still applied, so the unchanged position
  // below means something.
  flow::gGameState->point_a[0] = 2.0f;
  for (uint32_t flags : {0u, kSprayCarriedWord}) {
    SCOPED_TRACE(flags);
    const uint32_t object = Spawn({0, 0, -10}, {0, 0, -1}, flags, Matrix(1.0f));
    const SprayObject& o = Spray(object);
    std::vector<Vec3> first_cone;
    for (int frame = 0; frame < 2; ++frame) {
      effects::ClearEffectCalls();
      UpdateSprayEffect(object);
      EXPECT_EQ(Read3(o.position), (Vec3{0, 0, -10})) << "no drift";
      for (const auto& c : CallsOf(effects::EffectCallKind::kSetInstancePosition)) {
        EXPECT_EQ(c.position, (Vec3{0, 0, 0}));
      }
      const auto applied = CallsOf(effects::EffectCallKind::kApplyObjectTransform);
      // One call each for jet, tail and head, then one per entry of the two cones with six entries
      // each: 3 + 12 = 15. The first cone entry is therefore at index 3.
      ASSERT_EQ(applied.size(), 3u + 2u * 6u);
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(applied[static_cast<size_t>(i)].args[0], Children(o, i == 0 ? 0 : (i == 1 ? 1 : 2)));
        EXPECT_EQ(applied[static_cast<size_t>(i)].source[3], object + 60u);
      }
      // The flag passed at the spawn reaches every child's source block as 8 in word 5, and that
      // word is 0 without it.
      for (const auto& c : applied) EXPECT_EQ(c.source[5], flags != 0u ? 8u : 0u);
      if (frame == 0) {
        first_cone.push_back(applied[3].position);
      } else {
        // Equal positions would mean the cone kept its draws from an earlier frame instead of
        // making new ones.
        EXPECT_NE(applied[3].position, first_cone[0]) << "fresh draws each frame";
      }
    }
  }
}

}  // namespace
}  // namespace korvend::camera::test
