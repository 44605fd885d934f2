#pragma once
// The bursts' title data: the kinds' routine rows and configs with their
// resource lists, the areas registration fills (texture coordinates,
// materials, stream blocks), the scatter and sprite constants and the
// table's allocation name.

#include "game/camera/effects/built_image_table.h"
#include "game/camera/effects/burst_records.h"
#include "game/camera/effects/spawn_objects.h"
#include "game/core/image_text.h"
#include "game/effects/sprite_batch_records.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::camera {

inline constexpr int32_t kBurstResourcesPerKind = 2;
inline constexpr int32_t kBurstResourceSlots = kBurstKindCount * kBurstResourcesPerKind;

// Claim, record update, record draw, 0.
extern BuiltImageTable<std::array<RoutineRow, kBurstKindCount>> BurstKindRoutines;
// The address of each kind's config.
extern BuiltImageTable<std::array<be_u32, kBurstKindCount>> BurstKindConfigs;
extern BuiltImageTable<std::array<BurstKindConfig, kBurstKindCount>> BurstKindConfigRecords;
// Image words of the kinds' first lists (kBurstResourcesPerKind each).
extern ImageConstant<std::array<be_i32, kBurstResourceSlots>> BurstResourceIds;
// And of their second lists.
extern ImageConstant<std::array<be_i32, kBurstResourceSlots>> BurstSecondResourceIds;

// What registration fills: per kind and entry, two texture-coordinate
// halves and the material word; one stream block per kind.
extern GuestGlobal<std::array<effects::EffectUvArea, kBurstResourceSlots>> gBurstFrameTexCoords;
extern GuestGlobal<std::array<be_u32, kBurstResourceSlots>> gBurstFrameMaterials;
extern GuestGlobal<std::array<effects::SpriteBatchCommand, kBurstKindCount>> BurstStreamBlocks;

extern ImageConstant<be_f64> ParticleAngleScale;
extern ImageConstant<be_f32> SparkSpreadScale;
extern ImageConstant<std::array<be_f32, 4>> SparkDirectionBias;
extern ImageConstant<be_f32> SpriteIntensityScale;
extern ImageConstant<core::ImageText<16>> BurstTableTag;
// The three spark sprites of a model cluster, by slot.
extern ImageConstant<std::array<be_u32, 3>> SparkSpriteIds;

}  // namespace korvend::camera
