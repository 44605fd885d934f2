// Spawning onto the pool: what the burst and group spawns refuse before
// taking an object, what a completed spawn installs, a failing claim or init
// freed by the next purge without a release, and the matrix form.

#include "game/camera/effects/effect_spawns.h"
#include "game/camera/effects/image_constants_bursts.h"
#include "game/math/image_constants_math.h"
#include "game/app_modes/app_mode_record.h"
#include "game/settings/option_predicates.h"
#include "game/settings/settings_records.h"
#include "game/ui/front_end_mode.h"
#include "tests/game/camera/effect_spawn_fixture.h"
#include "tests/game/camera/group_row_probe.h"

namespace korvend::camera::test {
namespace {

// Each test calls a spawn with arguments in guest memory, then reads the result back through the
// object, the burst record table and the pool's counts. The linked count tells a refusal that took
// nothing from a failure that took an object and left it for Pass() to purge. The group tests put
// a GroupRowProbe on the kind they spawn, so that its init runs and the objects it saw can be read
// from gAcceptedGroups. The player flags and the option are global state, so a test sets what it
// needs before it spawns.
class EffectSpawnsTest : public EffectSpawnFixture {
 protected:
  // The option predicate holds in play mode with option byte 10 at 2.
  static void SetGroupOption(bool on) {
    app_modes::gAppModeRecord->current_mode = on ? 7 : 0;
    *ui::gFrontEndMode = 0;
    settings::gSettingsBlockA->options.bytes[10] = on ? 2 : 0;
    // Checking the predicate itself makes a wrong setup fail here instead of showing up later as
    // an odd spawn result. ASSERT_EQ returns from this helper only, so the calling test still runs
    // on.
    ASSERT_EQ(settings::OptionByteTenFromTwo(), on ? 1u : 0u);
  }
};

// Each case breaks one condition and keeps the others valid. The numbers sit one step outside the
// accepted ranges, kinds 0 to 7 and parameters -1 to 11.
TEST_F(EffectSpawnsTest, BurstSpawnsRefuseBeforeTakingAnObject) {
  const uint32_t descriptor = Words({0, 0});
  struct Case {
    const char* name;
    int32_t kind, param;
    uint32_t descriptor;
    uint32_t player_flags;
  };
  const Case cases[] = {
      {"kind -1", -1, 0, descriptor, 0}, {"kind 8", 8, 0, descriptor, 0},       {"parameter -2", 0, -2, descriptor, 0},
      {"parameter 12", 0, 12, descriptor, 0}, {"null descriptor", 0, 0, 0, 0}, {"player flag", 0, 0, descriptor, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written for every case, so the flag of one row can't leak into another.
    player::gPlayerModuleState->flags = c.player_flags;
    EXPECT_EQ(SpawnEffectByDescriptor(c.kind, c.param, c.descriptor), 0u);
    // A spawn that took an object first and then failed would leave it linked, so 0 here proves
    // the order of the checks.
    EXPECT_EQ(pool_.LinkedCount(), 0u);
  }
}

TEST_F(EffectSpawnsTest, AZeroDescriptorGivesABurstAtZeroWithUnitScaleAndTheBurstRoutines) {
  // Both ends of the accepted parameter range; the refusal cases use -2 and 12.
  for (int32_t param : {-1, 11}) {
    const uint32_t object = SpawnEffectByDescriptor(2, param, Words({0, 0}));
    ASSERT_NE(object, 0u) << param;
    const BurstObject& o = ObjectAs<BurstObject>(object);
    EXPECT_EQ(Read3(o.frame.position), (Vec3{0, 0, 0}));
    EXPECT_EQ(float{o.scale}, 1.0f);
    EXPECT_EQ(o.frame.type, kBurstObjectType);
    EXPECT_EQ(o.frame.kind, 2);
    EXPECT_EQ(o.frame.kind_param, param);
    EXPECT_EQ(o.frame.update_routine, GuestAddressOf<&UpdateBurstObject>());
    EXPECT_EQ(o.frame.draw_routine, GuestAddressOf<&DrawBurstObject>());
    EXPECT_EQ(o.frame.release_routine, 0u);
    // The link runs both ways: the object holds the record's index, and that record names the
    // object as its owner.
    EXPECT_EQ(Record(o.frame.record_index).owner, object);
  }
}

TEST_F(EffectSpawnsTest, BurstObjectsUpdateAndDrawByTheirRecordsSwitches) {
  const uint32_t object = SpawnEffectByDescriptor(0, -1, Words({Floats({0, 0, -5}), 0}));
  ASSERT_NE(object, 0u);
  BurstRecord& r = Record(Frame(object).record_index);
  struct Case {
    uint8_t mode, active;
    int32_t count;
    bool updates;
  };
  // Mode 0 or active 0 stops the step, while a particle count of 0 does not: the third case still
  // raises frame_count by 1.
  for (const Case& c : {Case{0, 1, 5, false}, Case{1, 0, 5, false}, Case{1, 1, 0, true}, Case{2, 1, 5, true}}) {
    r.mode = c.mode;
    r.active = c.active;
    r.particle_count = c.count;
    // The record keeps its count from case to case, so only the difference tells whether this
    // update stepped it.
    const uint32_t before = r.frame_count;
    UpdateBurstObject(object);
    EXPECT_EQ(r.frame_count - before, c.updates ? 1u : 0u) << int{c.mode} << int{c.active} << c.count;
  }
  Frame(object).record_index = 800;
  UpdateBurstObject(object);  // outside the table: nothing
  DrawBurstObject(object);
}

TEST_F(EffectSpawnsTest, AFailedClaimIsFreedByTheNextPurgeWithoutARelease) {
  // With every record active the claim finds none free, which makes the spawn fail after it has
  // taken its object.
  for (int32_t n = 0; n < kBurstRecordCount; ++n) Record(n).active = 1;
  EXPECT_EQ(SpawnEffectByDescriptor(0, -1, Words({0, 0})), 0u);
  // The object is still linked but no longer live, the state in which the purge picks it up.
  EXPECT_EQ(pool_.LinkedCount(), 1u);
  EXPECT_EQ(pool_.LiveCount(), 0u);
  Pass();
  EXPECT_EQ(pool_.LinkedCount(), 0u);
}

TEST_F(EffectSpawnsTest, GroupSpawnsRefuseKindsWithoutAnInitAndWhileTheOptionHolds) {
  for (int32_t kind : {-1, 0, 20}) {
    EXPECT_EQ(SpawnEffectGroupDefault(kind, 0, 0), 0u) << kind;
    EXPECT_EQ(SpawnEffectGroupWithMatrixDefault(kind, 0, 0, 0), 0u) << kind;
  }
  EXPECT_EQ(pool_.LinkedCount(), 0u);
  SpawnEffectGroupDefault(20, 0, 0);
  // Seven calls were refused by now, six in the loop and one repeat of kind 20, yet only three
  // warnings are logged.
  EXPECT_EQ(log_.Texts("camera", spdlog::level::warn).size(), 3u) << "once per kind";

  // With probe rows on both kinds, the option is the only thing left that can refuse them.
  const GroupRowProbe g3(3);
  const GroupRowProbe g18(18);
  SetGroupOption(true);
  EXPECT_EQ(SpawnEffectGroupDefault(3, 0, 0), 0u);
  // The probe's init saw nothing, so the option is tested before init runs.
  EXPECT_EQ(gAcceptedGroups.size(), 0u);
  EXPECT_NE(SpawnEffectGroupDefault(18, 0, 0), 0u) << "kind 18 is never refused on the option";
  // The same call for kind 3 now succeeds, which ties the earlier refusal to the option. This also
  // leaves the global option words off for later tests.
  SetGroupOption(false);
  EXPECT_NE(SpawnEffectGroupDefault(3, 0, 0), 0u);
}

TEST_F(EffectSpawnsTest, AGroupTakesItsRowsRoutinesOrIsFreedWhenItsInitFails) {
  GroupRowProbe probe(7);
  probe.row().update = GuestAddressOf<&EmptyRoutineA>();
  probe.row().draw = GuestAddressOf<&EmptyRoutineB>();
  probe.row().release = GuestAddressOf<&EmptyRoutineA>();
  const uint32_t object = SpawnEffectGroup(7, Floats({1, 2, 3}), Floats({4, 5, 6}), 9);
  ASSERT_NE(object, 0u);
  const GroupObject& o = ObjectAs<GroupObject>(object);
  EXPECT_EQ(gAcceptedGroups, std::vector<uint32_t>{object}) << "init sees the object";
  EXPECT_EQ(Read3(o.frame.position), (Vec3{1, 2, 3}));
  EXPECT_EQ(Read3(o.direction), (Vec3{4, 5, 6}));
  // A group keeps its kind number in kind_param; the kind field only tells whether a matrix was
  // given.
  EXPECT_EQ(o.frame.kind, 0);
  EXPECT_EQ(o.frame.kind_param, 7);
  EXPECT_EQ(o.frame.record_index, 9);
  EXPECT_EQ(o.frame.update_routine, GuestAddressOf<&EmptyRoutineA>());
  EXPECT_EQ(o.frame.draw_routine, GuestAddressOf<&EmptyRoutineB>());
  EXPECT_EQ(o.frame.release_routine, GuestAddressOf<&EmptyRoutineA>());

  // Passing false makes this probe's init fail. The list then holds one entry, so the object
  // accepted by the first probe is no longer in it.
  const GroupRowProbe refusing(12, false);
  EXPECT_EQ(SpawnEffectGroupDefault(12, 0, 0), 0u);
  ASSERT_EQ(gAcceptedGroups.size(), 1u);
  const uint32_t refused = gAcceptedGroups[0];
  EXPECT_FALSE(Live(refused));
  EXPECT_EQ(Frame(refused).release_routine, 0u) << "no release is installed";
  EXPECT_EQ(Read3(ObjectAs<GroupObject>(refused).frame.position), (Vec3{0, 0, 0})) << "null reads as zero";
  // The default form stores -1, where the full form above stored the 9 it was given.
  EXPECT_EQ(Frame(refused).record_index, -1);
}

TEST_F(EffectSpawnsTest, TheMatrixFormMarksAGivenMatrixAndOtherwiseTakesTheIdentity) {
  const GroupRowProbe probe(17);
  std::array<float, 16> m{};
  // The values 1 to 16 all differ, so a shifted or transposed copy can't pass.
  for (size_t i = 0; i < m.size(); ++i) m[i] = static_cast<float>(i + 1);
  const uint32_t matrix = Physical(64);
  for (size_t i = 0; i < m.size(); ++i) GuestRecord<be_f32>(matrix)[i] = m[i];
  // The two spawns mirror each other: the first has a matrix but no position, the second a
  // position but neither direction nor matrix. Together they cover the null reading of each
  // argument.
  const uint32_t a = SpawnEffectGroupWithMatrix(17, 0, Floats({0, 1, 0}), matrix, 4);
  const uint32_t b = SpawnEffectGroupWithMatrixDefault(17, Floats({5, 5, 5}), 0, 0);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  const GroupObject& oa = ObjectAs<GroupObject>(a);
  const GroupObject& ob = ObjectAs<GroupObject>(b);
  EXPECT_EQ(static_cast<uint32_t>(oa.frame.kind.get()), kGroupMatrixGiven);
  EXPECT_EQ(ob.frame.kind, 0);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(float{oa.matrix[i]}, m[static_cast<size_t>(i)]);
    EXPECT_EQ(float{ob.matrix[i]}, float{(*math::IdentityMatrix)[static_cast<size_t>(i)]});
  }
  EXPECT_EQ(Read3(oa.frame.position), (Vec3{0, 0, 0}));
  EXPECT_EQ(Read3(ob.direction), (Vec3{0, 0, 0}));
  EXPECT_EQ(oa.frame.record_index, 4);
  EXPECT_EQ(ob.frame.record_index, -1);
}

}  // namespace
}  // namespace korvend::camera::test
