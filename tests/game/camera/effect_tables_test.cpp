// The families' authored title tables: every routine word a registered
// function, the burst and emitter configs within their limits and naming
// the demo's effect images and package 21's sprites, the built group
// families' rows, records, angle and kind tables, and the rows of the
// families still to come refused whole.

#include "game/camera/effects/image_constants_bursts.h"
#include "game/camera/effects/image_constants_effect_groups.h"
#include "game/camera/effects/image_constants_emitters.h"
#include "game/camera/effects/image_constants_flares.h"
#include "game/camera/effects/image_constants_sprays.h"
#include "game/effects/effect_objects.h"
#include "generated/default/function_table.h"
#include "generated/default/title_image.h"
#include "tools/demo_flare_elements.h"

#include <gtest/gtest.h>

namespace korvend::camera::test {
namespace {

// Checks the tables of the loaded title image row by row against the limits that the effect code
// relies on, without spawning or updating an effect. Routine words are looked up in the installed
// function table, sprite ids are split into package and element, and record pointers are compared
// with the base address of their array. The kind of a group row decides which parameter record it
// must name, so kGroupFamilies steers those checks. Where a count or pointer drives a later read,
// an ASSERT stops the test before that read.
constexpr uint32_t kPackage21 = 21u << 16;

class EffectTablesTest : public testing::Test {
 protected:
  // The tests only read the image, so one load serves the whole suite.
  static void SetUpTestSuite() { LoadTitleImage(); }
  static bool Registered(uint32_t word) { return InstalledGuestFunctionTable().Find(word) != nullptr; }
  // The high half of an id must be 21 and the low half a flare element: 0x0015000D asks for
  // element 13 of package 21. The int64_t takes signed and unsigned id fields alike. An id of -1
  // becomes 0xFFFFFFFF, whose high half is not 21, so it fails.
  static bool FlareSprite(int64_t id) {
    return (static_cast<uint32_t>(id) & 0xFFFF0000u) == kPackage21 &&
           tools::IsFlareElement(static_cast<uint32_t>(id) & 0xFFFFu);
  }
};

TEST_F(EffectTablesTest, BurstKindsNameRegisteredRoutinesAndConfigsWithinTheirLimits) {
  for (int32_t k = 0; k < kBurstKindCount; ++k) {
    SCOPED_TRACE(k);
    const RoutineRow& row = (*BurstKindRoutines)[k];
    EXPECT_TRUE(Registered(row.start) && Registered(row.update) && Registered(row.draw));
    EXPECT_EQ(row.release, 0u);
    // Configs lie 80 bytes apart, so kind 3 must point 240 bytes past the base. The record is then
    // read from the array, which this equality makes the same one the pointer names.
    ASSERT_EQ(uint32_t{(*BurstKindConfigs)[k]}, BurstKindConfigRecords.address() + 80u * static_cast<uint32_t>(k));
    const BurstKindConfig& c = (*BurstKindConfigRecords)[k];
    EXPECT_GT(c.particle_total, 0);
    EXPECT_LE(c.particle_total, kBurstParticleCapacity);
    // The comparison gives both halves of the rule: 0 for kinds 0 to 3 and 1 for kinds 4 to 7.
    EXPECT_EQ(c.seed_mode, k < 4 ? 0 : 1) << "kinds 0-3 fixed, 4-7 the clock";
    EXPECT_GT(float{c.fade_distance}, 0.0f);
    EXPECT_LE(float{c.scatter_y[0]}, float{c.scatter_y[1]});
    EXPECT_LE(float{c.width_low}, float{c.width_high});
    // The loop below walks the id list by this count, so a wrong count must stop the test first.
    ASSERT_EQ(c.resource_count, kBurstResourcesPerKind);
    for (int32_t j = 0; j < c.resource_count; ++j) {
      // The bank is the high half and the entry the low half; the largest id allowed is
      // 0x00070005.
      const int32_t id = *GuestRecord<be_i32>(c.first_ids + 4 * static_cast<uint32_t>(j));
      EXPECT_EQ(id >> 16, 7) << "bank 7";
      EXPECT_LE(id & 0xFFFF, 5) << "the effect manager's demo entries 0-5";
    }
    // Each kind owns its own run of slots in two shared arrays, with 64 bytes of texture
    // coordinates and one 4-byte material word per slot. Kind 0 starts at the base and kind 1
    // starts kBurstResourcesPerKind slots further on, so no two kinds overlap.
    const uint32_t slot = static_cast<uint32_t>(k * kBurstResourcesPerKind);
    EXPECT_EQ(uint32_t{c.frame_tex_coords}, gBurstFrameTexCoords.address() + 64 * slot);
    EXPECT_EQ(uint32_t{c.frame_materials}, gBurstFrameMaterials.address() + 4 * slot);
  }
  for (const be_u32& id : *SparkSpriteIds) EXPECT_TRUE(FlareSprite(id)) << std::hex << uint32_t{id};
}

TEST_F(EffectTablesTest, EmitterKindsNameRegisteredRoutinesAndPackageSprites) {
  for (int32_t k = 0; k < kEmitterKindCount; ++k) {
    SCOPED_TRACE(k);
    const RoutineRow& row = (*EmitterKindRoutines)[k];
    EXPECT_TRUE(Registered(row.start) && Registered(row.update) && Registered(row.draw));
    const EmitterKindConfig& c = *EmitterConfigOf(k);
    EXPECT_GT(float{c.default_lifetime}, 0.0f);
    EXPECT_TRUE(FlareSprite(c.capture_sprite_id));
    // An overlay is optional and -1 stands for none; the capture sprite has no such way out.
    EXPECT_TRUE(c.overlay_sprite_id == -1 || FlareSprite(c.overlay_sprite_id));
    EXPECT_EQ(c.auto_release != 0u, k == 0) << "kind 0 releases itself, kind 1 not";
  }
  // The lookup must answer null for the first index past the last kind instead of giving an
  // address beyond the table.
  EXPECT_EQ(EmitterConfigOf(2), nullptr);
}

bool BuiltFamily(GroupFamily f) {
  return f != GroupFamily::kNone;
}
// The four cluster families share one parameter layout and are the only ones with a draw routine,
// so the row test treats them as one.
bool Cluster(GroupFamily f) {
  return f == GroupFamily::kClusterType0 || f == GroupFamily::kClusterType1 || f == GroupFamily::kClusterType2 ||
         f == GroupFamily::kClusterType3;
}

// Each family's branch ends in a continue, so the trail limits at the bottom are reached by trail
// and fan bursts alone. A new family needs its own branch, or its record would be read as
// TrailBurstParams.
TEST_F(EffectTablesTest, BuiltGroupRowsNameRegisteredRoutinesAndTheirRecordsAndTheRestHoldNoInit) {
  for (int32_t g = 0; g < kEffectGroupKindCount; ++g) {
    SCOPED_TRACE(g);
    const GroupFamily family = kGroupFamilies[g];
    const RoutineRow& row = (*EffectGroupRoutines)[g];
    const uint32_t record = (*EffectGroupParams)[g];
    if (!BuiltFamily(family)) {
      EXPECT_EQ(row.start, 0u);
      // The OR of the three words is 0 only if each of them is 0.
      EXPECT_EQ(row.update | row.draw | row.release, 0u);
      EXPECT_EQ(record, 0u) << "the family's parameter record comes with it";
      continue;
    }
    EXPECT_TRUE(Registered(row.start) && Registered(row.update) && Registered(row.release));
    // Comparing the two truth values checks both directions: a cluster without a draw routine
    // fails, and so does another family with one.
    EXPECT_EQ(row.draw != 0u, Cluster(family)) << "only the clusters draw (their sparks)";
    EXPECT_TRUE(row.draw == 0u || Registered(row.draw));
    if (family == GroupFamily::kWaveList) {
      EXPECT_EQ(record, WaveListParamRecord.address());
      continue;
    }
    if (family == GroupFamily::kModelGroup) {
      EXPECT_EQ(record, ModelGroupParamRecord.address());
      EXPECT_GT(float{GuestRecord<ModelGroupParams>(record)->scale}, 0.0f);
      continue;
    }
    if (family == GroupFamily::kFourChild) {
      EXPECT_EQ(record, FourChildParamRecord.address());
      EXPECT_GT(float{GuestRecord<FourChildGroupParams>(record)->scale}, 0.0f);
      continue;
    }
    if (Cluster(family)) {
      // A remainder of 0 means the pointer sits at the start of a record and not inside one.
      EXPECT_EQ((record - ModelClusterParamRecords.address()) % sizeof(ModelClusterParams), 0u);
      EXPECT_GE(float{GuestRecord<ModelClusterParams>(record)->gravity}, 0.0f);
      continue;
    }
    const TrailBurstParams& p = *GuestRecord<TrailBurstParams>(record);
    // Fan and trail bursts share the TrailBurstParams layout but keep their records in separate
    // arrays, so the base depends on the family.
    const uint32_t records =
        family == GroupFamily::kFanBurst ? FanBurstParamRecords.address() : TrailBurstParamRecords.address();
    EXPECT_EQ((record - records) % sizeof(TrailBurstParams), 0u);
    EXPECT_GE(p.trail_count, 1) << "the third member needs a trail";
    EXPECT_LE(p.trail_count, kTrailLimit);
    EXPECT_GE(p.scatter_count, 0);
    EXPECT_LE(p.scatter_count, kTrailLimit);
    EXPECT_GE(p.spray_count, 0);
    EXPECT_LE(p.spray_count, kTrailLimit);
    EXPECT_GE(p.ring_count, 0);
    // The upper bound is the row's own trail count and not a fixed limit: a row with 4 trails may
    // ask for at most 4 rings.
    EXPECT_LE(p.ring_count, p.trail_count);
    EXPECT_GE(p.debris_count, 0);
    EXPECT_LE(p.debris_count, kDebrisLimit);
    EXPECT_GT(float{p.scale}, 0.0f);
    EXPECT_LE(float{p.emission_window.low}, float{p.emission_window.high});
    // Masking out kSecondKindSet leaves 0 only if no other bit is set.
    EXPECT_EQ((p.kind_set_flag & ~kSecondKindSet), 0u);
    if (family != GroupFamily::kTrailBurstC) {
      EXPECT_EQ(p.kind_set_flag, 0u) << "read by the third member only";
    }
  }
}

TEST_F(EffectTablesTest, WaveListsEndInANegativeTimeWithCountsWithinTheirRoom) {
  const WaveListParams& p = *WaveListParamRecord;
  for (const uint32_t list : {uint32_t{p.list_a}, uint32_t{p.list_b}}) {
    ASSERT_NE(list, 0u);
    const GroupWave* waves = GuestRecord<GroupWave>(list);
    int32_t i = 0;
    // The cap keeps a list without a negative end time from being read on and on. Such a list
    // leaves i at 16 and fails the check after the loop.
    for (; i < 16 && waves[i].time >= 0.0f; ++i) {
      SCOPED_TRACE(i);
      EXPECT_GE(waves[i].count, 1) << "wave 0 needs a placement; later ones would play nothing";
      EXPECT_LE(waves[i].count, kWavePlacements);
      if (i > 0) {
        // Equal times are allowed; only a step back in time fails.
        EXPECT_GE(float{waves[i].time}, float{waves[i - 1].time});
      }
      EXPECT_LE(float{waves[i].position_scale.low}, float{waves[i].position_scale.high});
      EXPECT_LE(float{waves[i].pair.low}, float{waves[i].pair.high});
    }
    EXPECT_LT(i, 16) << "the list ends";
  }
}

TEST_F(EffectTablesTest, SprayRecordsKeepTheirCountsInTheSharedArraysAndNameDefinitions) {
  for (int32_t k = 0; k < kSprayKindCount; ++k) {
    SCOPED_TRACE(k);
    // Setting the two top bits must not change the record found: 0xC0000001 still means kind 1.
    const SprayEffectConfig* c = SprayConfigOf(static_cast<uint32_t>(k) | 0xC0000000u);
    ASSERT_NE(c, nullptr) << "the top two bits are ignored";
    EXPECT_GE(c->jet_count, 0);
    EXPECT_LE(c->jet_count, kJetLimit);
    EXPECT_GE(c->cone_count, 0);
    EXPECT_LE(c->cone_count, kConeLimit);
    for (const int32_t kind : {c->jet_kind.get(), c->tail_kind.get(), c->head_kind.get(), c->cone_kind.get()}) {
      EXPECT_LT(kind, static_cast<int32_t>(effects::kEffectIdLimit)) << "an entry of the definition table";
    }
    // All kJetLimit ranges are checked, including those past the record's own jet_count.
    for (int32_t i = 0; i < kJetLimit; ++i) EXPECT_LE(float{c->jet_speed[i].low}, float{c->jet_speed[i].high});
    EXPECT_LT(float{c->fade_near}, float{c->fade_far}) << "the distance scaling divides by their gap";
    EXPECT_GT(float{c->scale}, 0.0f);
  }
  EXPECT_EQ(SprayConfigOf(kSprayKindCount), nullptr);
}

// The times must start above 0 and rise strictly. The fan burst tests show why: with times 0, -1,
// 3, 3, 5 only units 3 and 5 launch.
TEST_F(EffectTablesTest, EveryFanStageTimeIsAUnitTheClockReaches) {
  for (int32_t i = 0; i < kFanStages; ++i) {
    EXPECT_GT((*FanStageTimes)[i], 0) << "stage " << i << ": a time of 0 or less never launches";
    if (i > 0) {
      EXPECT_GT((*FanStageTimes)[i], (*FanStageTimes)[i - 1]) << "a repeated time launches once";
    }
  }
}

TEST_F(EffectTablesTest, AngleTablesHoldNPairsInEntryNAndTheKindTablesNameDefinitions) {
  for (const AngleTable* table : {&*TrailAngleRanges, &*TrailAngleRangesB, &*TrailAngleRangesC}) {
    EXPECT_EQ((*table)[0], 0u);
    for (int32_t n = 1; n < kAngleTableEntries; ++n) {
      SCOPED_TRACE(n);
      const SpeedRange* pairs = AnglePairsOf(*table, n);
      ASSERT_NE(pairs, nullptr);
      // The last entry has no successor to measure against.
      if (n + 1 < kAngleTableEntries) {
        // Entry n holds n pairs of 8 bytes and the next entry follows directly, so entry 3 starts
        // 16 bytes after entry 2 and entry 4 starts 24 bytes after entry 3.
        EXPECT_EQ((*table)[n + 1] - (*table)[n], 8u * static_cast<uint32_t>(n));
      }
      for (int32_t i = 0; i < n; ++i) EXPECT_LT(float{pairs[i].low}, float{pairs[i].high});
    }
  }
  // Indices 0 and 13 have no pairs to give and must answer null.
  EXPECT_EQ(AnglePairsOf(*TrailAngleRanges, 0), nullptr);
  EXPECT_EQ(AnglePairsOf(*TrailAngleRanges, 13), nullptr);
  for (const TrailKindTable* kinds : {&*TrailBurstKindsA, &*TrailBurstKindsB}) {
    for (const be_i32& kind : *kinds) {
      EXPECT_GE(kind, 0);
      EXPECT_LT(kind, static_cast<int32_t>(effects::kEffectIdLimit)) << "an entry of the definition table";
    }
  }
  // If the two tables were equal, choosing between them would change nothing.
  EXPECT_NE(*TrailBurstKindsA, *TrailBurstKindsB);
}

TEST_F(EffectTablesTest, TheFlareSpritesArePackage21sFlareElementsInLineOrder) {
  for (int32_t k = 0; k < kFlareSpriteCount; ++k) {
    // Sprites 0 to 12 are elements 1 to 13, and the rest run on from 32: sprite 13 is element 32
    // and sprite 14 is element 33. Elements 14 to 31 are not in the table.
    const uint32_t element = k < 13 ? static_cast<uint32_t>(k + 1) : static_cast<uint32_t>(32 + k - 13);
    EXPECT_EQ(uint32_t{(*FlareSpriteIds)[k]}, kPackage21 | element) << k;
    EXPECT_TRUE(FlareSprite((*FlareSpriteIds)[k]));
  }
}

}  // namespace
}  // namespace korvend::camera::test
