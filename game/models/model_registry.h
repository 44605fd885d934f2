#pragma once
// Task 14, the model registry: its creation, the init handler that builds
// the pools, copies the stage's banks and places the stage's models, the
// per-frame update and the exit that releases everything.

#include "game/models/model_records.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>

namespace korvend::models {

inline constexpr uint32_t kModelRegistryTaskId = 14;
inline constexpr int32_t kModelRegistryTaskGroup = 12;

// The work area while task 14's pools exist, else 0.
extern GuestGlobal<be_u32> gModelRegistryPointer;
// Set from outside: the next init makes the pools but loads and places nothing.
extern GuestGlobal<be_u32> gModelRegistrySkipOnce;
extern GuestGlobal<uint8_t> gModelSpecialDrawByte;
extern GuestGlobal<std::array<uint8_t, 64>> gModelRegistryGlobals;

// The registry, or null while there is none.
ModelRegistry* CurrentModelRegistry();

// Creates task 14 (work area 16,708 bytes, group 12) and runs its init now;
// 1, or 0 (logged) when the task pool refused it.
uint32_t CreateModelRegistryTask(uint32_t options);
void ModelRegistryInit(uint32_t work);
void ModelRegistryUpdate(uint32_t work);
void ModelRegistryExit(uint32_t work);

// Copies the loaded file into bank `bank` once (heap 4), checks and relocates
// it; the bank's model count, 0 for a file refused or not loaded.
uint32_t LoadModelBank(uint32_t registry, uint32_t bank);
// Zeroes the 64-byte global block; the stage placement table's address.
uint32_t ResetModelRegistryGlobals();
// Creates the placement table's models: with filter 2 those of a non-zero
// start kind (kind 2 hidden), else those of kind 0 whose start mode is filter.
void CreatePlacedModels(uint32_t filter);

}  // namespace korvend::models
