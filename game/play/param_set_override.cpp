/*
 * Holds at most one forced index, where an empty optional means no override and so stays distinct
 * from index 0. A refused index leaves the earlier override in place.
 */
#include "game/play/param_set_override.h"

#include "platform/runtime/logging.h"

namespace korvend::play {
namespace {
std::optional<int32_t> gOverride;
}  // namespace

void ForceParamSetIndex(int32_t index) {
  if (index < 0 || index >= kParamSetIndexCount) {
    VELA_LOG("play", spdlog::level::warn, "ForceParamSetIndex: index {} outside 0..{}", index,
             kParamSetIndexCount - 1);
    return;
  }
  gOverride = index;
}

void ClearParamSetOverride() { gOverride.reset(); }

std::optional<int32_t> GetParamSetOverride() { return gOverride; }

}  // namespace korvend::play
