#pragma once
// The selection scene's items: the main figure (item 0) with its variant
// parts, the side figure (item 2) and the two backdrop objects (items 1
// and 3). Each runs its own small state machine in the item's state word.

#include <cstdint>

namespace korvend::score {

inline constexpr int32_t kMselMainItem = 0;
inline constexpr int32_t kMselSideItem = 2;
inline constexpr uint32_t kMselMainModel = 0x40000;
inline constexpr uint32_t kMselSceneModelKey = 0x40002;  // through the key table
inline constexpr uint32_t kMselConfirmSound = 0x10003;

// The intro, then the idle of (selection, side); turns on a selection
// change, the confirm pair when closing (the model follows).
void UpdateMselMainFigure(uint32_t work);
void UpdateMselSideFigure(uint32_t work);
// Items 1 and 3: made on their first update, shared pair 2 once the
// variant is 2.
void UpdateMselBackdrop(uint32_t work, int32_t item);

}  // namespace korvend::score
