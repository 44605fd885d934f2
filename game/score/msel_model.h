#pragma once
// The selection scene's model of the shown type: it waits for the intro,
// enters over eight updates, idles with four periodic channels, switches
// out when the selection changes and moves to its confirm position at the
// end. It is rebuilt whenever the selection or the variant changed.

#include <cstdint>

namespace korvend::score {

inline constexpr int32_t kMselModelWait = 0;
inline constexpr int32_t kMselModelEnter = 1;
inline constexpr int32_t kMselModelIdle = 2;
inline constexpr int32_t kMselModelSwitchOut = 3;
inline constexpr int32_t kMselModelConfirmed = 4;
inline constexpr int32_t kMselWaitUpdates = 68;
inline constexpr int32_t kMselMoveUpdates = 8;

void UpdateMselModel(uint32_t work);

}  // namespace korvend::score
