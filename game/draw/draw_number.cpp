/*
 * Turns an integer into text on the guest stack and submits one image per digit, moving the same
 * item along x. Reuse of the item works because SubmitDrawItem queues a copy each time.
 */
#include "game/data/text_format.h"
#include "game/draw/draw_screen.h"
#include "game/draw/draw_submit.h"
#include "game/draw/image_constants_draw.h"
#include "generated/default/guest_thread.h"

#include <cctype>
#include <cstring>

namespace korvend::draw {
namespace {

constexpr uint32_t kNumberTextSize = 256;
// A formatted text that starts with this byte is centred on the item's x.
constexpr char kCentreMark = 2;

}  // namespace

void DrawFormattedItem(GuestPtr<DrawItem> item, int32_t value, uint32_t format, int32_t advance,
                       GuestPtr<be_u32> digitIds) {
  if (!item || !digitIds) return;
  GuestStackScratch buffer(kNumberTextSize);
  data::FormatToBuffer(buffer.address(), kNumberTextSize, format != 0 ? format : kDefaultNumberFormat.address(),
                       value);
  const char* text = buffer.as<char>();
  float x = item->position[0];
  if (text[0] == kCentreMark) {
    ++text;
    // The product wraps as the console's multiply does, then halves signed.
    const uint32_t step = advance < 0 ? 0u - static_cast<uint32_t>(advance) : static_cast<uint32_t>(advance);
    // With advance 10 and three characters after the mark, the width is 30 and x moves left by 15.
    const int32_t width = static_cast<int32_t>(step * static_cast<uint32_t>(std::strlen(text)));
    x -= static_cast<float>(width >> 1);
  }

  const int32_t length = static_cast<int32_t>(std::strlen(text));
  // With advance -8 the text 42 draws the 2 at x and then the 4 at x - 8, so it still reads left
  // to right.
  const bool forward = advance >= 1;
  for (int32_t i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[forward ? i : length - 1 - i]);
    if (!std::isprint(c)) continue;
    if (std::isdigit(c)) {
      item->position[0] = x;
      item->image_id = digitIds[c - '0'].get();
      SubmitDrawItem(item);
    }
    // Printable characters that are not digits, such as a minus sign, submit nothing but still
    // take up a step.
    x += static_cast<float>(advance);
  }
}

}  // namespace korvend::draw
