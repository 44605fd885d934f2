/*
 * Holds the pin as an active byte and an index in guest memory, which the set lookup reads
 * directly.
 */
#include "game/object_pool/param_sets/param_set_override.h"

#include "platform/runtime/logging.h"

namespace korvend::object_pool {

GuestGlobal<uint8_t> gParamSetOverrideActive{"ParamSetOverrideActive", PinnedAt{0x84AE35A4}};
GuestGlobal<be_i32> gParamSetOverrideIndex{"ParamSetOverrideIndex", PinnedAt{0x84AE35A8}};

void ForceParamSetIndex(int32_t index) {
  // A refused index returns before either word is written, so an earlier pin stays in force.
  if (index < 0 || index >= kParamSetIndexCount) {
    VELA_LOG("object_pool", spdlog::level::warn, "ForceParamSetIndex: index {} outside 0..{}", index,
             kParamSetIndexCount - 1);
    return;
  }
  *gParamSetOverrideActive = 1;
  *gParamSetOverrideIndex = index;
}

void ClearParamSetOverride() {
  *gParamSetOverrideActive = 0;
  *gParamSetOverrideIndex = 0;
}

void ResetParamSetOverride() { ClearParamSetOverride(); }

std::optional<int32_t> GetParamSetOverride() {
  // The byte decides, since index 0 is itself a valid pin.
  if (*gParamSetOverrideActive == 0) return std::nullopt;
  return gParamSetOverrideIndex->get();
}

}  // namespace korvend::object_pool
