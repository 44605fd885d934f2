#pragma once
// Constants of the title image that the game sequence's step handlers read,
// named by role.

#include "game/flow/stage_package_rules.h"
#include "generated/default/guest_global.h"

namespace korvend::flow {

extern ImageConstant<StagePackageRules> StagePackageRuleTable;  // 0x8201E278

}  // namespace korvend::flow
