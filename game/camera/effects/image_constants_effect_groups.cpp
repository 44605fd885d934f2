#include "game/camera/effects/image_constants_effect_groups.h"

#include "game/camera/effects/burst_sprites.h"
#include "generated/default/function_table.h"

namespace korvend::camera {
namespace {

bool IsSparkCluster(GroupFamily family) {
  return family == GroupFamily::kClusterType0 || family == GroupFamily::kClusterType1;
}

// Every family's init is still to come, so each row holds init 0; the
// clusters that show sparks already name their draw.
std::array<RoutineRow, kEffectGroupKindCount> BuildGroupRoutines() {
  std::array<RoutineRow, kEffectGroupKindCount> rows{};
  for (int32_t g = 0; g < kEffectGroupKindCount; ++g) {
    if (IsSparkCluster(kGroupFamilies[g])) rows[g].draw = GuestAddressOf<&DrawModelClusterSparksEntry>();
  }
  return rows;
}

}  // namespace

BuiltImageTable<std::array<RoutineRow, kEffectGroupKindCount>> EffectGroupRoutines{"EffectGroupRoutines",
                                                                                   BuildGroupRoutines};
// The families' parameter records come with the families.
ImageConstant<std::array<be_u32, kEffectGroupKindCount>> EffectGroupParams{"EffectGroupParams", {}};

}  // namespace korvend::camera
