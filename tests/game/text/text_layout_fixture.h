#pragma once
// The text state fixture with wide test strings in guest memory, a text box
// setter and character map entries.

#include "game/text/draw_state.h"
#include "game/text/text_pen.h"
#include "generated/default/guest_thread.h"
#include "tests/game/text/text_state_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string_view>

namespace korvend::text::test {

class TextLayoutTest : public TextStateFixture {
 protected:
  // A 0-terminated wide string in guest memory, alive as long as the test.
  GuestPtr<be_u16> Wide(std::u16string_view text) {
    GuestPtr<be_u16> wide{Reserve(static_cast<uint32_t>(2 * (text.size() + 1)))};
    for (size_t i = 0; i < text.size(); ++i) wide[static_cast<uint32_t>(i)] = text[i];
    wide[static_cast<uint32_t>(text.size())] = 0;
    return wide;
  }

  // The same for 8-bit text.
  GuestPtr<char> Narrow(std::string_view text) {
    GuestPtr<char> narrow{Reserve(static_cast<uint32_t>(text.size() + 1))};
    std::memcpy(narrow.get(), text.data(), text.size());
    narrow[static_cast<uint32_t>(text.size())] = 0;
    return narrow;
  }

  void SetBox(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    GuestStackScratch scratch(sizeof(TextBoxRect));
    GuestPtr<TextBoxRect> rect{scratch.address()};
    *rect = TextBoxRect{be_i32{left}, be_i32{top}, be_i32{right}, be_i32{bottom}};
    DrawSetTextBox(rect);
  }

  static void MapGlyph(uint16_t c, uint16_t glyph) { gTextMapRecord->text_map[c] = glyph; }

  uint32_t Reserve(uint32_t size) {
    if (text_used_ + size > kTextBytes) {
      ADD_FAILURE() << "test strings need more than " << kTextBytes << " bytes";
      text_used_ = 0;
    }
    const uint32_t address = text_.address() + text_used_;
    text_used_ += size;
    return address;
  }

  static constexpr uint32_t kTextBytes = 8192;
  GuestStackScratch text_{kTextBytes};
  uint32_t text_used_ = 0;
};

}  // namespace korvend::text::test
