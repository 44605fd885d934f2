#pragma once
// The group effects' title tables, by group kind 0..19: the routine rows
// {init, update, draw, release} and the address of each kind's parameter
// record. A row whose init word is 0 belongs to a family not built yet:
// its spawns are refused.

#include "game/camera/effects/built_image_table.h"
#include "game/camera/effects/spawn_objects.h"
#include "generated/default/be.h"

#include <array>

namespace korvend::camera {

inline constexpr int32_t kEffectGroupKindCount = 20;

// The family each kind belongs to.
enum class GroupFamily : uint8_t {
  kNone,
  kClusterType0,
  kClusterType1,
  kClusterType2,
  kClusterType3,
  kTrailBurst,
  kTrailBurstB,
  kTrailBurstC,
  kFanBurst,
  kWaveList,
  kFourChild,
  kModelGroup,
};
inline constexpr std::array<GroupFamily, kEffectGroupKindCount> kGroupFamilies = {
    GroupFamily::kNone,         GroupFamily::kClusterType0, GroupFamily::kClusterType1, GroupFamily::kClusterType2,
    GroupFamily::kClusterType3, GroupFamily::kTrailBurst,   GroupFamily::kTrailBurstB,  GroupFamily::kFanBurst,
    GroupFamily::kTrailBurstC,  GroupFamily::kTrailBurstC,  GroupFamily::kTrailBurst,   GroupFamily::kWaveList,
    GroupFamily::kFanBurst,     GroupFamily::kFanBurst,     GroupFamily::kTrailBurstC,  GroupFamily::kTrailBurstC,
    GroupFamily::kClusterType0, GroupFamily::kFourChild,    GroupFamily::kModelGroup,   GroupFamily::kTrailBurst,
};

extern BuiltImageTable<std::array<RoutineRow, kEffectGroupKindCount>> EffectGroupRoutines;
extern ImageConstant<std::array<be_u32, kEffectGroupKindCount>> EffectGroupParams;

}  // namespace korvend::camera
