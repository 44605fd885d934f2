#pragma once
// Title-image data of the twin-slot launchers: one entry per launcher kind
// (0 unused, 1 the first launcher's held fire, 2 the second launcher's
// targeted fire), the firing handlers by index, and the shot constants.

#include "game/stage/twin_slot_records.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>

namespace korvend::stage {

// A cap at which shots do not use up the count; refills stop there too.
inline constexpr int32_t kFreeStockCap = 1000;

inline constexpr int32_t kTargetedFireIndex = 0;
inline constexpr int32_t kHeldFireIndex = 1;
inline constexpr int32_t kEmptyHandlerIndex = 2;
inline constexpr int32_t kLauncherHandlerCount = 3;

extern ImageConstant<std::array<LauncherKindParamsEntry, kLauncherKindCount>> LauncherKindParams;
extern ImageConstant<std::array<LauncherKindSoundsEntry, kLauncherKindCount>> LauncherKindSounds;
extern ImageConstant<std::array<LauncherKindDisplayEntry, kLauncherKindCount>> LauncherKindDisplay;
// Guest addresses of the firing handlers; 0 for an empty entry.
extern GuestGlobal<std::array<be_u32, kLauncherHandlerCount>>& LauncherHandlerTable;

// The z of the unrotated shot direction. NormalizeVector3 adds the scene
// effects' kNormalizeBias (its first three words) after scaling.
extern ImageConstant<be_f32> kShotForward;

// The guest address of kind `kind`'s entry of each table (kind in 0..2).
uint32_t LauncherKindParamsAt(int32_t kind);
uint32_t LauncherKindSoundsAt(int32_t kind);
uint32_t LauncherKindDisplayAt(int32_t kind);

}  // namespace korvend::stage
