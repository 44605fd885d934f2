#pragma once
// The size of the game's view in pixels, as the score board, selection and
// capture tasks keep it: width, height and their quotient, read by the text
// anchors and screen-coordinate helpers.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

namespace korvend::play {

struct ViewSize {
  be_f32 width;
  be_f32 height;
  be_f32 aspect;  // width / height
};
KORVEND_RECORD_SIZE(ViewSize, 12);
KORVEND_FIELD_AT(ViewSize, width, 0);
KORVEND_FIELD_AT(ViewSize, height, 4);
KORVEND_FIELD_AT(ViewSize, aspect, 8);

extern GuestGlobal<ViewSize> gViewSize;

void SetViewSize(float width, float height);
float GetViewWidth();
float GetViewHeight();

}  // namespace korvend::play
