#pragma once
// The frame-sprite emitters: every visible particle of a record one quad
// with the texture row and material of its animation frame. The frame
// sprites draw under the default view, plain or stretched along the
// particle's motion, as one draw; the sorted frame sprites queue each quad
// as a draw of its own, turned by the view's roll.

#include <cstdint>

namespace korvend::effects {

inline constexpr uint32_t kPlainSprite = 0x40;

// The draw routines of a record index; always 1.
int32_t DrawFrameSprites(int32_t record_index);
int32_t DrawFrameSpritesEntry(int32_t record_index);
int32_t DrawSortedFrameSprites(int32_t record_index);
int32_t DrawSortedFrameSpritesEntry(int32_t record_index);

}  // namespace korvend::effects
