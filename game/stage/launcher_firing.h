#pragma once
// The launchers' firing handlers (entries of LauncherHandlerTable), the shot
// step they share and the routine that spawns one shot actor.
//
// A shot the actor pool cannot take is given back: the count it used comes
// back and its target's assigned-shot counter is lowered again; the cooldown
// and the sounds stand.

#include "game/stage/twin_slot_records.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::stage {

inline constexpr uint32_t kEmptyLauncherSound = 0x10115;
inline constexpr uint32_t kMultiShotSound = 0x1004C;
inline constexpr uint32_t kSingleMultiShotSound = 0x100BD;
inline constexpr uint32_t kFireReleaseSound = 0x100C2;

// Spawn descriptor flags.
inline constexpr uint32_t kShotBaseFlags = 0x60000000;
inline constexpr uint32_t kShotStatusFlag = 0x04000000;
inline constexpr uint32_t kShotMultiFireFlag = 0x02000000;
inline constexpr uint32_t kShotModeBFlag = 0x01000000;
inline constexpr uint32_t kShotGameFlag23 = 0x00400000;

// The handlers take the launcher's guest address.
void TargetedFireHandler(uint32_t launcher);
void HeldFireHandler(uint32_t launcher);
// One targeted shot when the fire flag is set; 1 when a shot flies.
uint32_t FireLauncherShot(SlotLauncher& launcher);
// The spawned actor node, 0 when the pool is full.
uint32_t SpawnLauncherShot(SlotLauncher& launcher, LauncherStock& stock);
// out = in / |in| + kNormalizeBias (out may be in); a zero vector gives
// kNormalizeBias.
void NormalizeVector3(GuestPtr<be_f32> out, GuestPtr<be_f32> in);

}  // namespace korvend::stage
