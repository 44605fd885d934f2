/*
 * Draws a red band along one or all screen edges by stretching and turning a single image. One
 * draw item is reused for each strip, so fields that a strip does not set keep their values from
 * the strip before it.
 */
#include "game/player/player_edge_warning.h"

#include "game/draw/asset_slots.h"
#include "game/draw/draw_item.h"
#include "game/draw/draw_submit.h"
#include "game/math/colour_packing.h"
#include "game/math/image_constants_math.h"
#include "game/player/image_constants_player_display.h"
#include "game/score/view_settings.h"
#include "generated/default/guest_thread.h"

namespace korvend::player {
namespace {

constexpr uint32_t kEdgeBandImage = 0x0002028A;
constexpr uint32_t kEdgeItemFlags = draw::kDrawAnchorTopLeft;
constexpr int32_t kNoEdge = -1;
constexpr int32_t kRightEdge = 2;
constexpr int32_t kLeftEdge = 6;
constexpr int32_t kAllEdges = 8;
constexpr int32_t kBottomEdge = 9;

class EdgeStrip {
 public:
  // item_ points into scratch_, so scratch_ must stay declared first: members are built in
  // declaration order.
  EdgeStrip() : scratch_(sizeof(draw::DrawItem)), item_(scratch_.address()) {}
  GuestPtr<draw::DrawItem> operator->() const { return item_; }
  // Sets the position, the X scale and the Z rotation; image, colour, layer and flags must already
  // be filled in.
  void Draw(float x, float y, float scale, float angle) {
    item_->position[0] = x;
    item_->position[1] = y;
    item_->scale[0] = scale;
    item_->rotation[2] = angle;
    draw::SubmitDrawItem(item_);
  }

 private:
  GuestStackScratch scratch_;
  GuestPtr<draw::DrawItem> item_;
};

uint32_t BandColour(float alpha) {
  GuestStackScratch rgba(4 * sizeof(be_f32));
  const GuestPtr<be_f32> c(rgba.address());
  c[0] = *math::kOne;
  c[1] = *math::kZero;
  c[2] = *math::kZero;
  c[3] = alpha;
  return math::PackColor(c, GuestPtr<be_u32>());
}

}  // namespace

void DrawPlayerEdgeWarning(RecordPtr record) {
  PlayerRecord& r = *record;
  EdgeStrip strip;
  draw::InitDrawItemFull(strip.operator->());
  const uint32_t colour = BandColour(r.indicator_timer);
  const int32_t code = r.indicator_id;
  if ((r.flags & kPlayerTopFlag) == 0 || code == kNoEdge) return;
  const float w = score::GetViewWidth();
  const float h = score::GetViewHeight();
  const auto iw = static_cast<float>(draw::GetImageEntryWidth(kEdgeBandImage));
  const auto ih = static_cast<float>(draw::GetImageEntryHeight(kEdgeBandImage));
  draw::InitDrawItem(strip.operator->());
  strip->image_id = kEdgeBandImage;
  strip->flags = kEdgeItemFlags;
  strip->colour = colour;
  strip->layer = *kEdgeBandLayer;
  switch (code) {
    case kRightEdge:
      // On the side edges the image is turned, so its width runs along the screen's height and its
      // height becomes the band's thickness. With a view 720 high and an image 360 wide, the scale
      // is 2.
      strip.Draw(w - ih, h, h / iw, *kEdgeRightAngle);
      break;
    case kLeftEdge:
      strip.Draw(ih, *math::kZero, h / iw, *kEdgeLeftAngle);
      break;
    case kAllEdges: {
      // Shifts each strip by a fraction of the image height. For a height of 64 and a factor of
      // 0.5, t is 32, so the bottom strip starts 32 above the screen's lower edge and the rest
      // falls outside.
      const float t = ih * *kEdgeThickness;
      strip.Draw(t, *math::kZero, h / iw, *kEdgeLeftAngle);
      strip.Draw(w - t, h, h / iw, *kEdgeRightAngle);
      strip.Draw(*math::kZero, h - t, w / iw, *math::kZero);
      // The flag stays on the shared item, so the mirrored top strip is drawn last.
      strip->flags = strip->flags | draw::kDrawMirrorY;
      strip.Draw(*math::kZero, -t, w / iw, *math::kZero);
      break;
    }
    case kBottomEdge:
      // No rotation is set here; the strip uses what InitDrawItem left in the item.
      strip->position[0] = *math::kZero;
      strip->position[1] = h - ih;
      strip->scale[0] = w / iw;
      draw::SubmitDrawItem(strip.operator->());
      break;
    default:
      break;
  }
}

}  // namespace korvend::player
