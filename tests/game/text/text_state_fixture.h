#pragma once
// What the text state tests share: the title image, a guest thread, both
// DrawState records zeroed with the first current and font 0 selected, an
// empty character map, a 1280 x 720 view and the language flag off.

#include "game/score/view_settings.h"
#include "game/render/frame_record_access.h"
#include "game/text/draw_state.h"
#include "game/text/text_font.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <cstring>

namespace korvend::text::test {

class TextStateFixture : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    // The two records are one block.
    std::memset(GuestRecord<uint8_t>(gFirstDrawState.address()), 0, 2 * sizeof(DrawState));
    std::memset(GuestRecord<uint8_t>(gTextMapRecord.address()), 0, sizeof(TextMapRecord));
    *gCurrentDrawState = GuestPtrTo(gFirstDrawState.get());
    score::SetViewSize(1280.0f, 720.0f);
    render::SetFrameRecordLanguageFlag(0);
    DrawSelectFont(0);
  }

  static DrawState& State() { return *gFirstDrawState; }

  GuestThreadContext thread_;
};

}  // namespace korvend::text::test
