#pragma once
// The spray effects' title tables: each spray kind's record and the table
// of their addresses, the head's speed, the cones' angle and roll scales,
// and the two arrays every spray's start and update fill.

#include "game/camera/effects/built_image_table.h"
#include "game/camera/effects/spray_records.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::camera {

inline constexpr int32_t kSprayKindCount = 9;

extern ImageConstant<std::array<SprayEffectConfig, kSprayKindCount>> SprayEffectConfigRecords;
extern BuiltImageTable<std::array<be_u32, kSprayKindCount>> SprayEffectConfigs;
extern ImageConstant<be_f32> SprayHeadSpeed;
extern ImageConstant<be_f64> ConeAngleScale;
extern ImageConstant<be_f64> ConeRollScale;

extern GuestGlobal<SprayEntryArray> SprayEntries;
extern GuestGlobal<SprayVectorArray> SprayVectors;

// The record of a spray kind (bits 30 and 31 ignored), or null.
const SprayEffectConfig* SprayConfigOf(uint32_t spray_kind);

}  // namespace korvend::camera
