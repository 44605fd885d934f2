#pragma once
// The emitters' title data: the two kinds' routine rows and configs and the
// slot table's allocation name.

#include "game/camera/effects/built_image_table.h"
#include "game/camera/effects/emitter_records.h"
#include "game/camera/effects/spawn_objects.h"
#include "game/core/image_text.h"

#include <array>

namespace korvend::camera {

// Claim, slot update, slot draw, 0.
extern BuiltImageTable<std::array<RoutineRow, kEmitterKindCount>> EmitterKindRoutines;
extern BuiltImageTable<std::array<be_u32, kEmitterKindCount>> EmitterKindConfigs;
extern ImageConstant<std::array<EmitterKindConfig, kEmitterKindCount>> EmitterKindConfigRecords;
extern ImageConstant<core::ImageText<16>> EmitterTableTag;

// Null for a kind outside 0..1.
const EmitterKindConfig* EmitterConfigOf(int32_t kind);

}  // namespace korvend::camera
