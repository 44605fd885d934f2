/*
 * One shared record holds the size and the values derived from it, and the getters only read what
 * was last stored. InitViewSettings has to run before SetViewSize, which relies on the reference
 * mode set there and leaves the display mode untouched.
 */
#include "game/score/view_settings.h"

#include "game/score/image_constants_view.h"

#include <algorithm>
#include <cstring>

namespace korvend::score {

GuestGlobal<ViewSettings> gViewSettings{"ViewSettings", PinnedAt{0x84AE35B4}};

void InitViewSettings(int32_t mode) {
  ViewSettings& view = *gViewSettings;
  std::memset(static_cast<void*>(&view), 0, sizeof(view));
  // Keeps the table lookup in bounds: -3 becomes 0 and 20 becomes 12.
  view.mode = std::clamp(mode, 0, kDisplayModeCount - 1);
  const DisplayModeSize& size = (*DisplayModeTable)[static_cast<size_t>(view.mode.get())];
  view.width = static_cast<float>(size.width.get());
  view.height = static_cast<float>(size.height.get());
  view.reference_mode = kReferenceDisplayMode;
  view.aspect = view.width / view.height;
  // The first scales multiply by constants, whereas SetViewSize divides by the reference entry's
  // size.
  view.width_scale = view.width * *kInitialWidthScale;
  view.height_scale = view.height * *kInitialHeightScale;
}

float GetViewWidth() { return gViewSettings->width; }
float GetViewHeight() { return gViewSettings->height; }

void GetViewSizeScale(float* out) {
  if (out == nullptr) return;
  out[0] = gViewSettings->width_scale;
  out[1] = gViewSettings->height_scale;
}

void SetViewSize(float width, float height) {
  ViewSettings& view = *gViewSettings;
  view.aspect = static_cast<float>(double{width} / double{height});
  view.width = width;
  view.height = height;
  // A view half as wide as the reference entry gets a width scale of 0.5.
  const DisplayModeSize& reference = (*DisplayModeTable)[static_cast<size_t>(view.reference_mode.get())];
  view.width_scale = static_cast<float>(double{width} / double{static_cast<float>(reference.width.get())});
  view.height_scale = static_cast<float>(double{height} / double{static_cast<float>(reference.height.get())});
}

}  // namespace korvend::score
