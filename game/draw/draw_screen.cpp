/*
 * Fills the view or its top and bottom edges by stretching one image and submitting it. Each
 * operation builds a default item in guest stack memory, sets size, colour and layer, and submits
 * it. The item may vanish on return because submission copies it.
 */
#include "game/draw/draw_screen.h"

#include "game/draw/draw_submit.h"
#include "game/draw/image_constants_draw.h"
#include "game/math/image_constants_math.h"
#include "game/score/view_settings.h"
#include "generated/default/guest_thread.h"

namespace korvend::draw {
namespace {

// A default item on the guest stack, for the operations that build their own.
class LocalDrawItem {
 public:
  // The scratch memory has to exist before InitDrawItem writes the defaults into it, and ptr() is
  // valid only while this object lives.
  LocalDrawItem() : scratch_(sizeof(DrawItem)) { InitDrawItem(ptr()); }
  GuestPtr<DrawItem> ptr() const { return GuestPtr<DrawItem>(scratch_.address()); }

 private:
  GuestStackScratch scratch_;
};

}  // namespace

void DrawItemAtScreen(uint32_t colour, float layer) {
  LocalDrawItem local;
  DrawItem& item = *local.ptr();
  // These flags make scale the final size, so the image's own dimensions do not matter.
  item.flags |= kDrawWidthInTexels | kDrawHeightInTexels;
  item.image_id = kFullViewImageId;
  item.scale[0] = score::GetViewWidth();
  item.scale[1] = score::GetViewHeight();
  item.colour = colour;
  item.layer = layer;
  SubmitDrawItem(local.ptr());
}

float LinearMapFloat() { return score::GetViewHeight() * kHalf.value() - kViewCentreOffset.value(); }

void DrawViewBars(uint32_t colour, float amount) {
  const float w = score::GetViewWidth();
  const float h = score::GetViewHeight();
  const float v = h - LinearMapFloat() * kAnisotropyLevel.value();
  // Height grows linearly with amount, which is not clamped here.
  const float bar_height = kHalf.value() * (amount * v);

  LocalDrawItem local;
  DrawItem& item = *local.ptr();
  item.scale[0] = w;
  item.scale[1] = bar_height;
  item.flags |= kDrawWidthInTexels | kDrawHeightInTexels;
  item.colour = colour;
  item.layer = kBarLayer.value();
  item.image_id = kFullViewImageId;
  item.position[0] = math::kZero.value();
  item.position[1] = math::kZero.value();
  SubmitDrawItem(local.ptr());

  // With a view 720 high and bars of 90, the second bar starts at 630 and ends at the view's edge.
  item.position[1] = h - bar_height;
  item.position[0] = math::kZero.value();
  SubmitDrawItem(local.ptr());
}

}  // namespace korvend::draw
