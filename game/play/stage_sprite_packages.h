#pragma once
// The current stage's sprite packages: three per stage, loaded behind the
// loading screen and released when the stage is left.
//
// Built only as far as the game sequence needs: the stage entries of the
// object pool do not exist yet, so the three packages of a stage come from a
// table by stage number (a slot of -1 is no package); a stage number outside
// the game's stages has none (logged).

#include "game/flow/game_state.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::play {

inline constexpr int32_t kStageSpritePackageCount = 3;

// Cleared at image load: no entry held.
struct StageSpritePackageEntry {
  be_u32 held;   // 1 while the packages below hold a reference
  be_i32 stage;
  std::array<be_i32, kStageSpritePackageCount> slots;
};
KORVEND_RECORD_SIZE(StageSpritePackageEntry, 20);
KORVEND_FIELD_AT(StageSpritePackageEntry, stage, 4);
KORVEND_FIELD_AT(StageSpritePackageEntry, slots, 8);

inline constexpr int32_t kStageSpritePackageStages = flow::kStageCount;
extern ImageConstant<std::array<std::array<be_i32, kStageSpritePackageCount>, kStageSpritePackageStages>>
    kStageSpritePackageSlots;
extern GuestGlobal<StageSpritePackageEntry> gStageSpritePackages;

// Argument 0: requests the three packages of the current stage number and
// makes them the current entry.
void LoadStageSpritePackages(int32_t argument);
// Non-zero while a package of the current entry is still loading.
uint32_t SwitchStageSpritePackages();
// Releases the current entry's packages and marks the entry none.
void ReleaseStageSpritePackages();

}  // namespace korvend::play
