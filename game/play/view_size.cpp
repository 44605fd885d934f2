/*
 * Stores the view's width and height with their quotient, computed once per change: 1280 by 720
 * gives about 1.78.
 */
#include "game/play/view_size.h"

namespace korvend::play {

GuestGlobal<ViewSize> gViewSize{"ViewSize", PinnedAt{0x84AE35BC}};

void SetViewSize(float width, float height) {
  ViewSize& view = *gViewSize;
  view.width = width;
  view.height = height;
  view.aspect = width / height;
}

float GetViewWidth() { return gViewSize->width; }
float GetViewHeight() { return gViewSize->height; }

}  // namespace korvend::play
