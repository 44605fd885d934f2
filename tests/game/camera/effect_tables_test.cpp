// The families' authored title tables: every routine word a registered
// function, the burst and emitter configs within their limits and naming
// the demo's effect images and package 21's sprites, the group rows of the
// families still to come refused whole.

#include "game/camera/effects/image_constants_bursts.h"
#include "game/camera/effects/image_constants_effect_groups.h"
#include "game/camera/effects/image_constants_emitters.h"
#include "game/camera/effects/image_constants_flares.h"
#include "generated/default/function_table.h"
#include "generated/default/title_image.h"
#include "tools/demo_flare_elements.h"

#include <gtest/gtest.h>

namespace korvend::camera::test {
namespace {

constexpr uint32_t kPackage21 = 21u << 16;

class EffectTablesTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  static bool Registered(uint32_t word) { return InstalledGuestFunctionTable().Find(word) != nullptr; }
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
    ASSERT_EQ(uint32_t{(*BurstKindConfigs)[k]}, BurstKindConfigRecords.address() + 80u * static_cast<uint32_t>(k));
    const BurstKindConfig& c = (*BurstKindConfigRecords)[k];
    EXPECT_GT(c.particle_total, 0);
    EXPECT_LE(c.particle_total, kBurstParticleCapacity);
    EXPECT_EQ(c.seed_mode, k < 4 ? 0 : 1) << "kinds 0-3 fixed, 4-7 the clock";
    EXPECT_GT(float{c.fade_distance}, 0.0f);
    EXPECT_LE(float{c.scatter_y[0]}, float{c.scatter_y[1]});
    EXPECT_LE(float{c.width_low}, float{c.width_high});
    ASSERT_EQ(c.resource_count, kBurstResourcesPerKind);
    for (int32_t j = 0; j < c.resource_count; ++j) {
      const int32_t id = *GuestRecord<be_i32>(c.first_ids + 4 * static_cast<uint32_t>(j));
      EXPECT_EQ(id >> 16, 7) << "bank 7";
      EXPECT_LE(id & 0xFFFF, 5) << "the effect manager's demo entries 0-5";
    }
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
    EXPECT_TRUE(c.overlay_sprite_id == -1 || FlareSprite(c.overlay_sprite_id));
    EXPECT_EQ(c.auto_release != 0u, k == 0) << "kind 0 releases itself, kind 1 not";
  }
  EXPECT_EQ(EmitterConfigOf(2), nullptr);
}

TEST_F(EffectTablesTest, GroupRowsOfTheFamiliesToComeHoldNoInit) {
  for (int32_t g = 0; g < kEffectGroupKindCount; ++g) {
    SCOPED_TRACE(g);
    const RoutineRow& row = (*EffectGroupRoutines)[g];
    EXPECT_EQ(row.start, 0u);
    EXPECT_TRUE(row.draw == 0u || Registered(row.draw));
    EXPECT_EQ(row.update, 0u);
    EXPECT_EQ(row.release, 0u);
    EXPECT_EQ((*EffectGroupParams)[g], 0u) << "the family's parameter record comes with it";
  }
}

TEST_F(EffectTablesTest, TheFlareSpritesArePackage21sFlareElementsInLineOrder) {
  for (int32_t k = 0; k < kFlareSpriteCount; ++k) {
    const uint32_t element = k < 13 ? static_cast<uint32_t>(k + 1) : static_cast<uint32_t>(32 + k - 13);
    EXPECT_EQ(uint32_t{(*FlareSpriteIds)[k]}, kPackage21 | element) << k;
    EXPECT_TRUE(FlareSprite((*FlareSpriteIds)[k]));
  }
}

}  // namespace
}  // namespace korvend::camera::test
