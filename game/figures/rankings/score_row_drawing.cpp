/*
 * Draws the rows in use: each row's scene objects first, then its names, icons, score, tally and
 * titles as sprites. DrawScoreRows finds the badge part of the row's figure and puts its position
 * and the row's colour in a RowPen; Entry and its helpers place everything relative to that pen,
 * so the text moves with the figure. All items go through one scratch DrawItem, initialised again
 * for each use. A look or title without a sprite is logged and left out, and the rest of the row
 * is still drawn.
 */
#include "game/figures/rankings/score_row_drawing.h"

#include "game/core/float_truncation.h"
#include "game/draw/draw_item.h"
#include "game/draw/draw_screen.h"
#include "game/draw/draw_submit.h"
#include "game/figures/rankings/image_constants_rankings.h"
#include "game/figures/rankings/score_rows.h"
#include "game/figures/rankings/variant_display_work.h"
#include "game/math/image_constants_math.h"
#include "game/scene/scene_object.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <array>
#include <cmath>

namespace korvend::figures {
namespace {

constexpr uint32_t kRowItemFlags = 4;
constexpr int32_t kScoreAdvance = -28;
constexpr int32_t kTallyAdvance = -23;
constexpr int32_t kNameGlyphs = 3;
// Slot index, counted from 0: the fourth title is the first one moved by the extra gap.
constexpr int32_t kGappedTitle = 3;
constexpr int32_t kTitleLimit = 73;
// The last slot, whose opacity also falls while the table scrolls.
constexpr int32_t kBottomRow = kScoreRowCount - 1;

VariantDisplayWork& Work(uint32_t work) { return *GuestRecord<VariantDisplayWork>(work); }

scene::SceneHandlePtr Handle(uint32_t work, const RowObject& object) { return RowObjectHandle(work, object); }

// What every item of a row shares: the badge part's place and the colour.
struct RowPen {
  // Points into the scratch that DrawScoreRows holds, so a pen must not outlive that call.
  GuestPtr<draw::DrawItem> item;
  float x, y;
  uint32_t colour;
};

// Here dx and dy are offsets from the badge part, not screen positions. The item is initialised
// first, so no field set for an earlier sprite carries over.
void Sprite(const RowPen& pen, uint32_t sprite, float dx, float dy) {
  draw::InitDrawItem(pen.item);
  draw::DrawItem& d = *pen.item;
  d.image_id = sprite;
  d.colour = pen.colour;
  d.flags = kRowItemFlags;
  d.layer = kRankingRowLayout->item_layer.get();
  d.position[0] = pen.x + dx;
  d.position[1] = pen.y + dy;
  draw::SubmitDrawItem(pen.item);
}

void Number(const RowPen& pen, int32_t value, const be_f32 (&xy)[2], uint32_t format, int32_t advance,
            uint32_t digits) {
  draw::InitDrawItem(pen.item);
  draw::DrawItem& d = *pen.item;
  d.colour = pen.colour;
  d.flags = kRowItemFlags;
  d.layer = kRankingRowLayout->item_layer.get();
  d.position[0] = pen.x + xy[0].get();
  d.position[1] = pen.y + xy[1].get();
  draw::DrawFormattedItem(pen.item, value, format, advance, GuestPtr<be_u32>(digits));
}

// Index of the character in the glyph order, or 54 when it is absent, as lower-case letters are.
// Both glyph tables have 55 entries, so the result is always a valid index.
int32_t GlyphOf(char c) {
  const std::array<char, kGlyphOrderLength>& order = *kRankingGlyphOrder;
  for (int32_t k = 0; k < kGlyphOrderLength; ++k) {
    if (order[static_cast<size_t>(k)] == c) return k;
  }
  return kMissingGlyph;
}

// Stops at a zero or after three characters, so a full three-letter name needs no terminator. An
// unknown character still takes its cell, drawn with the missing-glyph sprite.
void Name(const RowPen& pen, const char* name, const std::array<be_u32, kGlyphOrderLength + 1>& glyphs, float x,
          float y, float advance) {
  for (int32_t c = 0; c < kNameGlyphs && name[c] != 0; ++c) {
    Sprite(pen, glyphs[static_cast<size_t>(GlyphOf(name[c]))].get(), x + static_cast<float>(c) * advance, y);
  }
}

// Logs a bad entry once per table and place.
void ReportBadEntry(const VariantDisplayWork& w, int32_t index, const char* what, uint32_t value) {
  static std::array<bool, 2 * score::kRankingEntries> reported{};
  // One-player places come first in the array and two-player places after them. A bad look and a
  // bad title of the same place share a flag, so only the first is logged.
  const int32_t key = (w.two_player_table.get() != 0 ? score::kRankingEntries : 0) + index;
  if (index < 0 || index >= score::kRankingEntries || reported[static_cast<size_t>(key)]) return;
  reported[static_cast<size_t>(key)] = true;
  VELA_LOG("figures", spdlog::level::warn, "ranking entry {}: {} {:#x} has no sprite, not drawn", index, what, value);
}

// The low four bits are the type (0..2), the high four the variant (0..3). Look 0x21 is type 1,
// variant 2: index 1 * 4 + 2 = 6. Look 0x13 has type 3 and is reported instead of drawn.
void Icon(const RowPen& pen, const VariantDisplayWork& w, int32_t index, uint8_t look, const be_f32 (&xy)[2]) {
  const int32_t type = look & 0xF;
  const int32_t variant = look >> 4;
  if (type >= kLookTypes || variant >= kLookVariants) {
    ReportBadEntry(w, index, "look", look);
    return;
  }
  Sprite(pen, (*kRankingIconSprites)[static_cast<size_t>(type * kLookVariants + variant)].get(), xy[0].get(),
         xy[1].get());
}

void Titles(const RowPen& pen, const VariantDisplayWork& w, int32_t index, const score::RankingEntry& e) {
  const RankingRowLayout& l = *kRankingRowLayout;
  for (int32_t i = 0; i < score::kRankingTitleSlots; ++i) {
    const uint8_t n = e.titles[i];
    // Tested before the limit, so an empty slot is never reported; it still keeps its place, and
    // later titles do not move up.
    if (n == score::kNoTitle) continue;
    if (n >= kTitleLimit) {
      ReportBadEntry(w, index, "title", n);
      continue;
    }
    // Slots 0 to 3 fall at x 770, 810, 850 and 906, the last with the gap of 16 added.
    float x = l.titles_xy[0].get() + static_cast<float>(i) * l.glyph_advance_two.get();
    if (i >= kGappedTitle) x += l.title_gap.get();
    Sprite(pen, (*kRankingTitleSprites)[n].get(), x, l.titles_xy[1].get());
  }
}

void Entry(const RowPen& pen, const VariantDisplayWork& w, const ScoreRowSlot& row) {
  const RankingRowLayout& l = *kRankingRowLayout;
  const score::RankingEntry& e = row.entry;
  const int32_t index = row.entry_index.get();
  if (w.two_player_table.get() == 0) {
    Name(pen, e.first_name, *kRankingGlyphsOne, l.name_xy[0].get(), l.name_xy[1].get(), l.glyph_advance_one.get());
    Icon(pen, w, index, e.first_look, l.icon_xy);
  } else {
    // Both players go through the same loop; index p selects the name, the look and the layout
    // line together.
    const char* names[2] = {e.first_name, e.second_name};
    const uint8_t looks[2] = {e.first_look, e.second_look};
    for (int32_t p = 0; p < 2; ++p) {
      Name(pen, names[p], *kRankingGlyphsTwo, l.pair_name_xy[p][0].get(), l.pair_name_xy[p][1].get(),
           l.glyph_advance_two.get());
      Icon(pen, w, index, looks[p], l.pair_icon_xy[p]);
    }
    Sprite(pen, kPairSeparatorSprite, l.separator_xy[0].get(), l.separator_xy[1].get());
  }
  // Integer division drops the last digit: 12345 is shown as 12340. The tally below is shown in
  // full.
  const uint32_t score = e.score.get() / 10u * 10u;
  Number(pen, static_cast<int32_t>(score), l.score_xy, kRankingScoreFormat.address(), kScoreAdvance,
         kRankingScoreDigits.address());
  Number(pen, static_cast<int32_t>(e.tally.get()), l.tally_xy, kRankingTallyFormat.address(), kTallyAdvance,
         kRankingTallyDigits.address());
  Titles(pen, w, index, e);
}

// The row's opacity byte follows the figure's reveal.
uint32_t RowColour(uint32_t work, const ScoreRowSlot& row, float fade) {
  // Opacity is 0 up to figure time 10, rises to 1 at time 30 and stays there. At time 20 with fade
  // 1, k is 0.5 and 127.5 truncates to 127, giving 0x7FFFFFFF: white with the opacity in the top
  // byte.
  float k = math::kOne->get();
  const float t = scene::GetSceneObjectTime(Handle(work, row.figure));
  if (t < kRankingRevealEnd->get()) {
    k = std::max(t - kRankingRevealStart->get(), math::kZero->get()) * kRankingRevealRate->get();
  }
  const int32_t a = core::TruncateSaturating<int32_t>(kRankingOpacityScale->get() * k * fade);
  // The mask keeps the low eight bits, so k * fade must not exceed 1, or the opacity would wrap
  // round instead of staying full.
  return (static_cast<uint32_t>(a) & 0xFFu) << 24 | 0x00FFFFFFu;
}

}  // namespace

void DrawScoreRows(uint32_t work) {
  const VariantDisplayWork& w = Work(work);
  // Rounded up just as the scroll does it, so that the tail runs from 1 towards 0 over one row's
  // scroll.
  const float pitch = std::ceil(kVariantRowStepD->get());
  // At scroll 56 of 112 the tail is 0.5: the bottom row has half the opacity of the others as it
  // leaves the window.
  const float tail = math::kOne->get() - w.scroll.get() / pitch;
  const float bottom_fade = w.fade.get() * tail;
  GuestStackScratch scratch(sizeof(draw::DrawItem));
  const GuestPtr<draw::DrawItem> item(scratch.address());
  draw::InitDrawItemFull(item);
  for (int32_t r = 0; r < kScoreRowCount; ++r) {
    const ScoreRowSlot& row = w.rows[r];
    if ((row.flags.get() & kRowInUse) == 0u) continue;
    const scene::SceneHandlePtr figure = Handle(work, row.figure);
    scene::DrawSceneObject(figure);
    const uint32_t part = scene::FindSceneObjectPart(figure, kRankingBadgePart.address());
    // Without the part there is no anchor, so the frame, badge and text are skipped; the figure
    // has already been drawn.
    if (part == 0u) continue;
    const float px = GuestRecord<be_f32>(part)[0].get();
    const float py = GuestRecord<be_f32>(part)[1].get();
    {
      // The position call takes a guest address, so the vector is built in guest stack memory,
      // which is given back at the end of this block. x and y come from the figure's part, z from
      // the row itself.
      GuestStackScratch at(3 * sizeof(be_f32));
      be_f32* xyz = at.as<be_f32>();
      xyz[0] = px;
      xyz[1] = py;
      xyz[2] = row.row_position[2].get();
      scene::SetSceneObjectPosition(Handle(work, row.badge), GuestPtr<be_f32>(at.address()));
    }
    scene::DrawSceneObject(Handle(work, row.frame));
    scene::DrawSceneObject(Handle(work, row.badge));
    // Built anew for each row, since the anchor and the opacity differ from row to row; only the
    // scratch item is shared.
    const RowPen pen{item, px, py, RowColour(work, row, r == kBottomRow ? bottom_fade : w.fade.get())};
    Entry(pen, w, row);
  }
}

}  // namespace korvend::figures
