// The information pages' draw: while the panel is open, the page's title,
// subtitles and page lines at their parts and its text boxes between their
// corner parts, each in its part's colour. A missing part leaves the
// position and colour of the lookup before it; before the frame's first
// lookup they are the neutral position and colour 0 under alpha 0.

#include "game/text/draw_state.h"
#include "game/text/text_pen.h"
#include "game/text/text_style.h"
#include "game/ui/image_constants_options.h"
#include "game/ui/options_draw.h"
#include "game/ui/options_pages.h"
#include "generated/default/guest_thread.h"

#include <array>

namespace korvend::ui {
namespace {

// Box text and the page lines after it use the second font; the title and subtitles use this one.
constexpr int32_t kTitleFont = 5;
constexpr int32_t kBoxFont = 4;
// Marks a text a page does not have; OptionsPagesDraw tests for it before drawing, so it never
// reaches a text lookup.
constexpr int32_t kNone = -1;

struct PageTexts {
  int32_t title;
  int32_t first_subtitle;
  int32_t second_subtitle;
  int32_t description;
  int32_t second_box;
};
// Indexed by page number. The last row has neither subtitles nor a second box. OptionsPagesDraw
// tests first_subtitle for both subtitles, so a row must set both or neither.
constexpr std::array<PageTexts, kOptionsPageCount> kPageTexts = {{
    {502, 503, 505, 504, 506},
    {509, 510, 513, 511, 514},
    {515, kNone, kNone, 516, kNone},
}};

// What the last part lookup of the frame left.
struct Lookup {
  float x;
  float y;
  uint8_t rgb[3];
  float alpha;
};

class PageDraw {
 public:
  // Gives the first lookup something defined to fall back on: with alpha 0, Colour's scaled alpha
  // is 0 as well.
  explicit PageDraw(UiPanelPtr panel) : panel_(panel) {
    const float neutral = *kOptionsNeutral;
    last_ = {neutral, neutral, {0, 0, 0}, 0.0f};
  }

  // Look must come first, since both the colour and the pen position are taken from last_.
  void Placed(uint32_t part, int32_t id, uint32_t format) {
    Look(part);
    text::DrawSwapColor(Colour());
    text::DrawSetPen(last_.x, last_.y);
    DrawOptionsText(format, id);
  }

  // Saves the first corner's position and colour before the second lookup overwrites last_, so the
  // second corner adds only a position. If that corner is missing, last_ still holds the first one
  // and the box shrinks to the point x0, y0.
  void Box(uint32_t first_corner, uint32_t second_corner, int32_t id) {
    Look(first_corner);
    const float x0 = last_.x;
    const float y0 = last_.y;
    const uint32_t colour = Colour();
    Look(second_corner);
    DrawOptionsTextBox({x0, y0, last_.x, last_.y}, colour, id, text::kAlignLeft);
  }

 private:
  void Look(uint32_t part) {
    // Twenty bytes: the point's three floats at 0, alpha at 12 and the colour bytes at 16, of
    // which three are read.
    GuestStackScratch scratch(3 * sizeof(be_f32) + sizeof(be_f32) + 4);
    const GuestPtr<be_f32> point(scratch.address());
    const GuestPtr<be_f32> alpha(scratch.address() + 3 * sizeof(be_f32));
    const GuestPtr<uint8_t> rgb(scratch.address() + 4 * sizeof(be_f32));
    // Leaving before any write to last_ is what carries the earlier lookup over to a missing part.
    if (UiPanelGetPoint(panel_, point, part) == 0u) return;
    UiPanelGetPartColor(panel_, rgb, alpha, part);
    last_.x = point.get()[0];
    last_.y = point.get()[1];
    for (int i = 0; i < 3; ++i) last_.rgb[i] = rgb.get()[i];
    last_.alpha = *alpha;
  }

  uint32_t Colour() const {
    // Packs the bytes as red, green, blue from the high end: 0x12, 0x34, 0x56 become 0x123456.
    const uint32_t rgb = uint32_t{last_.rgb[0]} << 16 | uint32_t{last_.rgb[1]} << 8 | last_.rgb[2];
    return ColourWithAlpha(rgb, last_.alpha * float(*kOptionsColourScale));
  }

  UiPanelPtr panel_;
  Lookup last_;
};

}  // namespace

void OptionsPagesDraw(OptionsPagesPtr pages) {
  const UiPanelPtr panel = PagesPanel(pages);
  // Runs even when the panel is not open; only the drawing below depends on that.
  UiPanelRefresh(panel);
  if (UiPanelIsOpen(panel) == 0u) return;
  const int32_t page = pages->page;
  // The page indexes kPageTexts, so a value outside the table must stop here.
  if (page < 0 || page >= kOptionsPageCount) return;
  const PageTexts& texts = kPageTexts[static_cast<size_t>(page)];
  const bool subtitled = texts.first_subtitle != kNone;
  PageDraw draw(panel);
  SelectOptionsFont(kTitleFont);
  draw.Placed(kPageTitlePart.address(), texts.title, kOptionsLabelFormat.address());
  if (subtitled) {
    draw.Placed(kPageFirstSubtitlePart.address(), texts.first_subtitle, kOptionsBoxFormat.address());
    draw.Placed(kPageSecondSubtitlePart.address(), texts.second_subtitle, kOptionsBoxFormat.address());
  }
  SelectOptionsFont(kBoxFont);
  draw.Box(kFirstTextAnchorPart.address(), kSecondTextAnchorPart.address(), texts.description);
  if (texts.second_box != kNone) draw.Box(kSecondBoxFirstPart.address(), kSecondBoxSecondPart.address(), texts.second_box);
  switch (page) {
    case 0:
      draw.Placed(kPageZeroFirstLinePart.address(), 508, kOptionsValueFormat.address());
      draw.Placed(kPageZeroSecondLinePart.address(), 507, kOptionsLabelFormat.address());
      break;
    case 1:
      draw.Placed(kPageOneLinePart.address(), 512, kOptionsLabelFormat.address());
      break;
    // Page 2 lands here, as the range check has already dropped pages outside the table.
    default:
      draw.Placed(kPageTwoLinePart.address(), 517, kOptionsLabelFormat.address());
      break;
  }
}

}  // namespace korvend::ui
