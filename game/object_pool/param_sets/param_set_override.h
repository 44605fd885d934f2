#pragma once
// The parameter-set override: scene set-up pins one set of the index table
// regardless of mode and scene, and its tear-down unpins it. While pinned,
// every lookup answers the pinned set.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <cstdint>
#include <optional>

namespace korvend::object_pool {

inline constexpr int32_t kParamSetIndexCount = 29;  // indexes 0..28

extern GuestGlobal<uint8_t> gParamSetOverrideActive;  // 0x84AE35A4
extern GuestGlobal<be_i32> gParamSetOverrideIndex;    // 0x84AE35A8

// Pins index 0..28; any other index changes nothing (logged).
void ForceParamSetIndex(int32_t index);
// Unpins: active byte and index 0.
void ClearParamSetOverride();
void ResetParamSetOverride();
// The pinned index, none while unpinned.
std::optional<int32_t> GetParamSetOverride();

}  // namespace korvend::object_pool
