#pragma once
// The override of the current parameter set. There is no set table or
// blending yet: the override index is kept for the blending to apply.

#include <cstdint>
#include <optional>

namespace korvend::play {

inline constexpr int32_t kParamSetIndexCount = 29;  // indexes 0..28

// An index outside 0..28 is refused and logged.
void ForceParamSetIndex(int32_t index);
void ClearParamSetOverride();
std::optional<int32_t> GetParamSetOverride();

}  // namespace korvend::play
