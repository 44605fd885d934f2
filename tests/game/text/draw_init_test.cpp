/*
 * Checks the state that DrawInit leaves in the two draw state records, and that a later font
 * selection changes just the current one. The fixture supplies the records and the font table.
 * Expected cell sizes are read from the table and not written out here.
 */
#include "game/render/frame_record_access.h"
#include "game/text/draw_init.h"
#include "game/text/draw_state.h"
#include "game/text/image_constants_text.h"
#include "game/text/text_font.h"
#include "tests/game/text/text_state_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace korvend::text::test {
namespace {

using DrawInitTest = TextStateFixture;

TEST_F(DrawInitTest, BothRecordsGetFontZeroAndTheFirstIsCurrent) {
  // The fill spans both records, which lie next to each other. With the current pointer on the
  // second record as well, a field that DrawInit skipped would keep 0xA5 bytes and fail below.
  std::memset(static_cast<void*>(gFirstDrawState.get()), 0xA5, 2 * sizeof(DrawState));
  *gCurrentDrawState = GuestPtrTo(gSecondDrawState.get());

  DrawInit();

  EXPECT_EQ(gCurrentDrawState->address(), gFirstDrawState.address());
  const FontTableEntry& font0 = (*FontTable)[0];
  for (const DrawState* s : {gFirstDrawState.get(), gSecondDrawState.get()}) {
    EXPECT_EQ(s->font_index, 0);
    EXPECT_EQ(s->font.address(), FontTable.address());
    EXPECT_EQ(s->cell_width, static_cast<float>(font0.cell_width.get()));
    EXPECT_EQ(s->cell_height, static_cast<float>(font0.cell_height.get()));
    EXPECT_EQ(s->pen_x, 0.0f);
    EXPECT_EQ(s->pen_y, 0.0f);
    EXPECT_EQ(s->box_active, 0);
    EXPECT_EQ(s->word_wrap, 0);
    EXPECT_FALSE(s->char_metrics);
    EXPECT_EQ(s->narrow_text[0], 0);
    EXPECT_EQ(s->wide_text[0], 0);
    EXPECT_EQ(s->wide_text_end, 0);
  }
}

TEST_F(DrawInitTest, WordWrapFromFontTwoOutlastsFontZero) {
  DrawInit();
  render::SetFrameRecordLanguageFlag(1);
  DrawSelectFont(2);
  EXPECT_EQ(gFirstDrawState->word_wrap, 1);
  DrawSelectFont(0);
  EXPECT_EQ(gFirstDrawState->word_wrap, 1);
  // The selections went to the first record, the current one, so the second keeps its 0.
  EXPECT_EQ(gSecondDrawState->word_wrap, 0);
}

}  // namespace
}  // namespace korvend::text::test
