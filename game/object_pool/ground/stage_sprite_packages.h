#pragma once
// The stage sprite packages: exactly one stage's layout-entry packages are
// referenced at a time, between stages too. The stage start waits on the
// switch until the current stage's first package is in.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <cstdint>

namespace korvend::object_pool {

// The stage whose packages are held; -1 none (its value at image load).
extern ImageConstant<be_i32> gHeldPackageStage;

// References the current stage's packages (at once when load_now is
// non-zero, else queued) and holds that stage; the stage held before is
// not let go here.
void LoadStageSpritePackages(int32_t load_now);
// 1 while the held stage's first package is still loading, or when the
// packages have just been moved over to the current stage; 0 once the
// current stage is held and its first package is in. With nothing held the
// current stage's packages are requested and held (1).
uint32_t SwitchStageSpritePackages();
// Lets the held stage's packages go; nothing when none is held.
void ReleaseStageSpritePackages();

}  // namespace korvend::object_pool
