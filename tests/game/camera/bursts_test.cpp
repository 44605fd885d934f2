// Burst records: the claim (own or highest free record, the seeded scatter,
// totals 0 and above 32, the kind transform), the owner's steering
// operations, and the table's life at the effect manager's start.

#include "game/camera/effects/burst_claim.h"
#include "game/camera/effects/burst_steering.h"
#include "game/camera/effects/effect_spawns.h"
#include "game/camera/effects/flare_services.h"
#include "game/camera/effects/image_constants_bursts.h"
#include "game/effects/effect_object_access.h"
#include "game/math/random_numbers.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/task_manager.h"
#include "platform/crt/random.h"
#include "tests/game/camera/effect_spawn_fixture.h"

namespace korvend::camera::test {
namespace {

class BurstsTest : public EffectSpawnFixture {
 protected:
  // The copy is taken whole because tests write straight into the shared kind table, as with
  // particle_total below. TearDown puts it back before the base class is torn down, so no edited
  // kind reaches the next test.
  void SetUp() override {
    EffectSpawnFixture::SetUp();
    saved_configs_ = *BurstKindConfigRecords;
  }
  void TearDown() override {
    *BurstKindConfigRecords = saved_configs_;
    EffectSpawnFixture::TearDown();
  }
  static BurstKindConfig& Config(int32_t kind) { return (*BurstKindConfigRecords)[kind]; }
  // The descriptor is two guest words: the address of three position floats, then 0 in the place
  // where the steering test passes the address of a scale.
  uint32_t Spawn(int32_t kind, int32_t param, Vec3 p) {
    return SpawnEffectByDescriptor(kind, param, Words({Floats({p[0], p[1], p[2]}), 0}));
  }
  // The lookup goes through the object's current record_index. A reference taken once stays bound
  // to the same table entry, even if a test overwrites the index afterwards.
  static BurstRecord& RecordOf(uint32_t object) { return Record(Frame(object).record_index); }

  std::array<BurstKindConfig, kBurstKindCount> saved_configs_{};
};

// A free low record, 3, and an odd one, 500, are planted before the second claim. Claiming again
// for the same object must still return its own index, and the next object must get
// kBurstRecordCount - 2 rather than 3, which shows the search runs from the top down.
TEST_F(BurstsTest, TheClaimTakesTheObjectsOwnRecordElseTheHighestFree) {
  const uint32_t a = Spawn(0, -1, {0, 0, 0});
  ASSERT_NE(a, 0u);
  EXPECT_EQ(Frame(a).record_index, kBurstRecordCount - 1);
  Record(3).active = 0;
  Record(500).active = 2;  // neither free nor claimed
  EXPECT_EQ(ClaimBurstRecord(a), 1u);
  EXPECT_EQ(Frame(a).record_index, kBurstRecordCount - 1) << "its own record again";
  const uint32_t b = Spawn(0, -1, {0, 0, 0});
  EXPECT_EQ(Frame(b).record_index, kBurstRecordCount - 2);
  // With each record marked as taken, the spawn has to fail and return 0. The linked count is
  // compared only after Pass, so the refused object may stay linked until that pass removes it.
  for (int32_t n = 0; n < kBurstRecordCount; ++n) Record(n).active = 1;
  const uint32_t linked = pool_.LinkedCount();
  EXPECT_EQ(Spawn(0, -1, {0, 0, 0}), 0u);
  Pass();
  EXPECT_EQ(pool_.LinkedCount(), linked) << "the refused object is gone";
}

// A constant time makes the reseed predictable: it is the same number that the test hands to
// srand.
int64_t FixedClock() { return 123456; }

TEST_F(BurstsTest, FixedSeedKindsRepeatTheirLayoutAndTheClockReseedsAfter) {
  tasks::SetFrameTimeSource(FixedClock);
  const uint32_t a = Spawn(1, -1, {1, 2, 3});
  // This must be the first draw after the spawn, because it is compared with the first number that
  // follows srand(123456). Another draw in between would shift the sequence and break the
  // comparison.
  const int32_t after_a = math::RandomInt();
  crt::srand(123456);
  const int32_t clock_first = math::RandomInt();
  const uint32_t b = Spawn(1, -1, {1, 2, 3});
  // The time source goes back before the first ASSERT, which can leave the test early and would
  // otherwise leave the fixed clock in place for later tests.
  tasks::SetFrameTimeSource(nullptr);
  EXPECT_EQ(after_a, clock_first) << "the generator continues from the clock";
  const BurstRecord& ra = RecordOf(a);
  const BurstRecord& rb = RecordOf(b);
  ASSERT_EQ(ra.particle_count, int32_t{Config(1).particle_total});
  // The comparison covers the whole particle array, so entries past particle_count must match as
  // well as the ones in use.
  EXPECT_EQ(std::memcmp(ra.particles, rb.particles, sizeof(ra.particles)), 0);
  EXPECT_EQ(Read3(ra.particles[0].position), (Vec3{1, 2, 3})) << "the walk starts at the position";
  EXPECT_NE(Read3(ra.particles[1].position), Read3(ra.particles[0].position));
  EXPECT_EQ(ra.owner, a);
  EXPECT_EQ(ra.mode, 1u);
  EXPECT_EQ(ra.active, 1u);
  for (int32_t i = 0; i < ra.particle_count; ++i) {
    EXPECT_GE(ra.particles[i].frame, 0);
    EXPECT_LT(ra.particles[i].frame, Config(1).resource_count);
    // The bound applies to the absolute height of each particle, the first included, so the
    // starting y of 2 must itself be no lower than scatter_y[0].
    EXPECT_GE(float{ra.particles[i].position[1]}, float{Config(1).scatter_y[0]});
  }
}

// A total of 0 is still a successful spawn with a claimed, active record; it just holds no
// particles. A total of 40 is cut to kBurstParticleCapacity. The log is counted over both spawns,
// so only one of the two may warn.
TEST_F(BurstsTest, TotalsZeroAndFortyGiveNoParticlesAndThirtyTwo) {
  Config(0).particle_total = 0;
  const uint32_t none = Spawn(0, -1, {0, 0, 0});
  ASSERT_NE(none, 0u);
  EXPECT_EQ(RecordOf(none).particle_count, 0);
  EXPECT_EQ(RecordOf(none).active, 1u);
  Config(0).particle_total = 40;
  const uint32_t full = Spawn(0, -1, {0, 0, 0});
  EXPECT_EQ(RecordOf(full).particle_count, kBurstParticleCapacity);
  EXPECT_EQ(log_.Texts("camera", spdlog::level::warn).size(), 1u);
}

TEST_F(BurstsTest, TheKindTransformPlacesParticlesOnlyForParametersZeroToEleven) {
  const uint32_t matrix = Floats({1, 0, 0, 10, 0, 1, 0, 20, 0, 0, 1, 30, 0, 0, 0, 1});
  // The same matrix goes to each kind, so parameters 0 and 11 must give the same point and a wrong
  // index within the range would not show here.
  for (int32_t k = 0; k < effects::kEffectKindCount; ++k) effects::SetEffectKindMatrix(k, matrix);
  // The inverse of that translation places the points: (-10, -20, -30).
  struct Case {
    int32_t param;
    Vec3 first;
  };
  // Parameter -1 leaves the walk's start at the origin, while 0 and 11 are the two ends of the
  // accepted range.
  for (const Case& c : {Case{-1, {0, 0, 0}}, Case{0, {-10, -20, -30}}, Case{11, {-10, -20, -30}}}) {
    const uint32_t object = Spawn(1, c.param, {0, 0, 0});
    ASSERT_NE(object, 0u);
    EXPECT_EQ(Read3(RecordOf(object).particles[0].position), c.first) << c.param;
  }
}

TEST_F(BurstsTest, TheSteeringOperationsRefuseObjectsWithoutARecord) {
  const uint32_t object = Spawn(3, -1, {0, 0, 0});
  BurstRecord& r = RecordOf(object);
  // One call moves a particle by the velocity itself: x0 becomes x0 + 1. The move takes a record
  // index, while the other steering operations take the object.
  r.velocity[0] = 1.0f;
  const float x0 = r.particles[0].position[0];
  EXPECT_EQ(MoveBurstParticles(Frame(object).record_index), 1u);
  EXPECT_EQ(float{r.particles[0].position[0]}, x0 + 1.0f);
  EXPECT_EQ(r.frame_count, 1u);

  // The descriptor moves the first particle to x = 100 and shifts the others by the same amount,
  // so the distance between two neighbours must survive. The tolerance allows for rounding when
  // small coordinates are carried up to around 100.
  const float gap = r.particles[1].position[0] - r.particles[0].position[0];
  const uint32_t scale = Floats({2.5f});
  EXPECT_EQ(ApplyBurstDescriptor(object, Words({Floats({100, 0, 0}), scale})), 1u);
  EXPECT_EQ(float{r.particles[0].position[0]}, 100.0f);
  EXPECT_NEAR(r.particles[1].position[0] - r.particles[0].position[0], gap, 1e-4f) << "the shape is kept";
  EXPECT_EQ(float{r.scale}, 2.5f);
  EXPECT_EQ(Read3(Frame(object).position), (Vec3{0, 0, 0})) << "the object stays";

  EXPECT_EQ(SetBurstMode(object, 7), 1u);
  EXPECT_EQ(r.mode, 7u);
  // The outgoing mode, 1 from the spawn, is what lands in previous_mode.
  EXPECT_EQ(r.previous_mode, 1u);
  const int32_t count = r.particle_count;
  // The limit can only lower the count. Asking for count + 5 succeeds without adding particles,
  // and asking for 3 then cuts the count to 3.
  EXPECT_EQ(LimitBurstParticleCount(object, count + 5), 1u);
  EXPECT_EQ(r.particle_count, count);
  EXPECT_EQ(LimitBurstParticleCount(object, 3), 1u);
  EXPECT_EQ(r.particle_count, 3);

  struct Refusal {
    const char* name;
    int32_t index;
  };
  for (const Refusal& c : {Refusal{"negative", -1}, Refusal{"past the table", 800}}) {
    SCOPED_TRACE(c.name);
    // The real index is put back after each case, because the release further down must find the
    // object's own record again.
    const int32_t saved = Frame(object).record_index;
    Frame(object).record_index = c.index;
    EXPECT_EQ(MoveBurstParticles(c.index), 0u);
    EXPECT_EQ(SetBurstMode(object, 1), 0u);
    EXPECT_EQ(SetBurstTransform(object, Floats({0})), 0u);
    EXPECT_EQ(LimitBurstParticleCount(object, 0), 0u);
    EXPECT_EQ(ApplyBurstDescriptor(object, Words({0, 0})), 0u);
    Frame(object).record_index = saved;
  }
  // Object 0 is refused with 0, unlike the live object with a bad index at the end of this test,
  // whose release returns 1.
  EXPECT_EQ(ReleaseBurstRecord(0), 0u);
  EXPECT_EQ(SetBurstMode(0, 1), 0u);

  // The reference r still points at the table entry after the release, so the test can tell the
  // cleared fields from the ones that keep their values.
  EXPECT_EQ(ReleaseBurstRecord(object), 1u);
  EXPECT_EQ(r.active, 0u);
  EXPECT_EQ(r.owner, 0u);
  EXPECT_EQ(r.mode, 0u);
  EXPECT_EQ(r.previous_mode, 1u) << "kept";
  EXPECT_EQ(r.kind_param, -1);
  EXPECT_EQ(float{r.scale}, 2.5f) << "kept";
  EXPECT_FALSE(Live(object));
  EXPECT_NE(Frame(object).flags & effects::kEffectDetached, 0u);

  const uint32_t stray = Spawn(3, -1, {0, 0, 0});
  Frame(stray).record_index = 900;
  EXPECT_EQ(ReleaseBurstRecord(stray), 1u) << "ends the object without a record";
  EXPECT_FALSE(Live(stray));
}

TEST_F(BurstsTest, RegistrationZeroesTheTableAndFillsEachKindsEntries) {
  tasks::InitTaskManager(0, 0);
  ASSERT_TRUE(tasks::CreateTask(effects::kEffectManagerTaskId, 16, 12));  // entries need task 13
  // A set flag makes the zeroing visible; registration has to wipe it.
  Record(10).active = 1;
  RegisterBurstResources();
  EXPECT_EQ(Record(10).active, 0u);
  for (int32_t k = 0; k < kBurstKindCount; ++k) {
    const BurstKindConfig& c = Config(k);
    for (int32_t j = 0; j < c.resource_count; ++j) {
      // frame_materials holds the guest address of an array of four-byte words, so entry 2 is read
      // at offset 8.
      EXPECT_NE(*GuestRecord<be_u32>(c.frame_materials + 4 * static_cast<uint32_t>(j)), 0u) << k << " " << j;
    }
  }
}

}  // namespace
}  // namespace korvend::camera::test
