#pragma once
// The previous-and-next arrows beside a value the player steps with left and
// right: two looping arrow objects that show whether each direction is still
// possible, and a third object for the nudge of the last step. Owners enable
// the arrows after each change, record the step, and place, advance and
// draw the element every frame.

#include "game/scene/scene_object_records.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstddef>
#include <cstdint>

namespace korvend::ui {

struct UiArrowPair {
  scene::SceneObjectHandle left;
  scene::SceneObjectHandle right;
  scene::SceneObjectHandle nudge;
  uint8_t left_enabled;
  uint8_t right_enabled;
  uint8_t pad_14[2];
  be_i32 nudge_direction;  // -1 left, +1 right, 0 none; consumed by the next placing
  be_i32 left_shown;       // the enabled value the arrow was built with; -1 forces a rebuild
  be_i32 right_shown;
  be_f32 x;  // where the arrows were last placed around
  be_f32 y;
  uint8_t spare_36[4];
};
KORVEND_RECORD_SIZE(UiArrowPair, 40);
KORVEND_FIELD_AT(UiArrowPair, left, 0);
KORVEND_FIELD_AT(UiArrowPair, right, 4);
KORVEND_FIELD_AT(UiArrowPair, nudge, 8);
KORVEND_FIELD_AT(UiArrowPair, left_enabled, 12);
KORVEND_FIELD_AT(UiArrowPair, right_enabled, 13);
KORVEND_FIELD_AT(UiArrowPair, nudge_direction, 16);
KORVEND_FIELD_AT(UiArrowPair, left_shown, 20);
KORVEND_FIELD_AT(UiArrowPair, right_shown, 24);
KORVEND_FIELD_AT(UiArrowPair, x, 28);
KORVEND_FIELD_AT(UiArrowPair, y, 32);

// The placing at two points keeps both arrows' positions from +28 instead,
// so its owner reserves 44 bytes.
struct UiArrowPairAt {
  uint8_t head[28];
  be_f32 left_x;
  be_f32 left_y;
  be_f32 right_x;
  be_f32 right_y;
};
KORVEND_RECORD_SIZE(UiArrowPairAt, 44);
KORVEND_FIELD_AT(UiArrowPairAt, left_x, 28);
KORVEND_FIELD_AT(UiArrowPairAt, right_y, 40);

using UiArrowPairPtr = GuestPtr<UiArrowPair>;

void UiArrowPairConstruct(UiArrowPairPtr pair);
// Empty objects, both arrows enabled, nothing shown, neutral position.
void UiArrowPairOpen(UiArrowPairPtr pair);
// As UiArrowPairOpen with both arrows disabled, keeping the position.
void UiArrowPairOpenDisabled(UiArrowPairPtr pair);
// side < 0 the left arrow, side > 0 the right one, 0 nothing.
void UiArrowPairEnable(UiArrowPairPtr pair, int32_t side, uint32_t enabled);
void UiArrowPairNudge(UiArrowPairPtr pair, int32_t direction);
void UiArrowPairAdvance(UiArrowPairPtr pair);
void UiArrowPairDraw(UiArrowPairPtr pair);
// Resets the objects and forgets the nudge and what was shown, keeping the
// enabled bytes.
void UiArrowPairHide(UiArrowPairPtr pair);
// As UiArrowPairHide, and both arrows disabled.
void UiArrowPairClear(UiArrowPairPtr pair);
// Destroys the objects: +0, +4, +8 (release) or +8, +4, +0 (destruct).
void UiArrowPairRelease(UiArrowPairPtr pair);
void UiArrowPairDestruct(UiArrowPairPtr pair);
// Places the arrows on both sides of a span of `width` whose left end
// (alignment 1), right end (4) or centre (other) is x; rebuilds an arrow when
// the anchor, its enabled byte or a nudge towards it changed.
void UiArrowPairPlace(UiArrowPairPtr pair, float x, float y, float width, int32_t alignment, int32_t depth);
// UiArrowPairPlace around the measured width of an 8-bit text.
void UiArrowPairPlaceAroundText(UiArrowPairPtr pair, float x, float y, int32_t alignment, int32_t depth,
                                uint32_t text);
// Places the arrows at two points (a 44-byte element): each arrow on its side
// node with the enabled or disabled animation, the nudge at the side of the
// step.
void UiArrowPairPlaceAt(UiArrowPairPtr pair, int32_t depth, float left_x, float left_y, float right_x,
                        float right_y);

}  // namespace korvend::ui
