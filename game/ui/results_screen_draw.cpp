// The results screen's draw: the panel and the objects, then on the shown
// record value 3 in large digits, values 4 and 5, value 6 as minutes,
// seconds and tenths, the separators, the rank sprites of values 7..9, the
// row's title, the page's entry, from the overlay's merge on the page's
// stage-event counter, and the row cursor on its part.

#include "game/core/float_truncation.h"
#include "game/data/text_format.h"
#include "game/draw/draw_item.h"
#include "game/draw/draw_screen.h"
#include "game/draw/draw_submit.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_part_table.h"
#include "game/stage_events/stage_event_query.h"
#include "game/tasks/frame_timer.h"
#include "game/ui/game_overlay.h"
#include "game/ui/image_constants_results.h"
#include "game/ui/results_screen.h"
#include "generated/default/guest_thread.h"

#include <algorithm>
#include <climits>

namespace korvend::ui {
namespace {

// Added for the rank and title sprites only; dashes and separators are drawn without it.
constexpr uint32_t kOverlayFlag = 0x40;
constexpr int32_t kLargeStep = -45;
constexpr int32_t kMediumStep = -27;
constexpr int32_t kTimeStep = 27;
constexpr int32_t kSmallStep = -23;
constexpr int32_t kSecondsPerMinute = 60;
constexpr uint32_t kPartNameLength = 32;
constexpr uint32_t kWrappingRow = 2;

// Part keys 1..15.
enum ResultsPart : int32_t {
  // The order must match the names in kResultsPartKeys, which is indexed by key - 1. The value
  // numbers count from 1, so kPartValue3 shows values[2]. The three rank keys must stay
  // consecutive, because DrawRanks adds 0..2 to the first.
  kPartValue3 = 1,
  kPartValue4,
  kPartValue5,
  kPartMinutes,
  kPartSeconds,
  kPartTenths,
  kPartSeparatorA,
  kPartSeparatorB,
  kPartRankA,
  kPartRankB,
  kPartRankC,
  kPartRowTitle,
  kPartEntryValue,
  kPartEntryThird,
  kPartCounter,
};

GuestPtr<be_u32> Digits(const ImageConstant<std::array<be_u32, 10>>& table) {
  return GuestPtr<be_u32>(table.address());
}

uint32_t ColumnKind(int32_t page) {
  if (page < 0 || page > kResultsLastPage) return 0;
  return (*ResultsColumnTable)[static_cast<size_t>(page)].get();
}

// An item at part `key` of the panel (the panel's preset point when the
// part is missing).
class PartItem {
 public:
  // The scratch block holds one DrawItem followed by the three floats of the point, both in guest
  // memory because the calls below take guest pointers.
  PartItem(UiPanelPtr panel, int32_t key) : scratch_(sizeof(draw::DrawItem) + 3 * sizeof(be_f32)) {
    const GuestPtr<be_f32> point(scratch_.address() + sizeof(draw::DrawItem));
    // Has to come before the lookup, so that the preset is what remains when no point is found.
    for (int i = 0; i < 3; ++i) point.get()[i] = *kDefaultPointValue;
    UiPanelGetPoint(panel, point, kResultsPartKeys.address() + static_cast<uint32_t>(key - 1) * sizeof(UiName));
    // The position and layer are written after the init so that it cannot overwrite them. Only the
    // first two components of the point are used.
    draw::InitDrawItem(item());
    item()->position[0] = point.get()[0].get();
    item()->position[1] = point.get()[1].get();
    item()->layer = *kResultsItemLayer;
  }
  // The pointer leads into this object's scratch block, so it must not be kept after the PartItem
  // goes out of scope.
  GuestPtr<draw::DrawItem> item() const { return GuestPtr<draw::DrawItem>(scratch_.address()); }

 private:
  GuestStackScratch scratch_;
};

void DrawNumber(UiPanelPtr panel, int32_t key, int32_t value, uint32_t format, int32_t step, GuestPtr<be_u32> digits) {
  PartItem part(panel, key);
  draw::DrawFormattedItem(part.item(), value, format, step, digits);
}

void DrawSprite(UiPanelPtr panel, int32_t key, uint32_t sprite, uint32_t flags) {
  PartItem part(panel, key);
  part.item()->image_id = sprite;
  // Combined with the flags already in the item, so the ones set by InitDrawItem are kept.
  part.item()->flags = part.item()->flags.get() | flags;
  draw::SubmitDrawItem(part.item());
}

// A small number, or the dash for a negative one.
void DrawSmallOrDash(UiPanelPtr panel, int32_t key, int32_t value) {
  if (value < 0) {
    DrawSprite(panel, key, kResultsDashSprite, 0);
    return;
  }
  DrawNumber(panel, key, value, kResultsNumberFormat.address(), kSmallStep, Digits(kResultsSmallDigits));
}

// Peels off the largest unit first and turns each whole unit back into frames to find the
// remainder. If the rate is 60 frames a second and the factors match it, 5430 frames give 1 minute
// (3600 frames), a rest of 1830, 30 seconds (1800 frames), 30 frames left and so 5 tenths. Each
// step truncates, so a time is never rounded up into the next unit.
void DrawTime(UiPanelPtr panel, int32_t frames) {
  using core::TruncateSaturating;
  const int32_t minutes =
      TruncateSaturating<int32_t>(tasks::ScaleIntByFrameRate(frames) * float(*kResultsMinutesFactor));
  const int64_t minute_frames =
      tasks::ScaleByFrameFactorToInt(static_cast<float>(int64_t{minutes} * kSecondsPerMinute));
  // Subtracted in 64 bits and clamped, so an extreme frame count cannot overflow the 32-bit rest.
  const int32_t rest = static_cast<int32_t>(std::clamp<int64_t>(int64_t{frames} - minute_frames, INT32_MIN, INT32_MAX));
  const int32_t seconds = TruncateSaturating<int32_t>(tasks::ScaleIntByFrameRate(rest));
  const int64_t left = int64_t{rest} - tasks::ScaleByFrameFactorToInt(static_cast<float>(seconds));
  const int32_t tenths = TruncateSaturating<int32_t>(static_cast<float>(left) * float(*kResultsTenthsFactor));
  DrawNumber(panel, kPartMinutes, minutes, kResultsFormatB.address(), kTimeStep, Digits(kResultsMediumDigits));
  DrawNumber(panel, kPartSeconds, seconds, kResultsFormatB.address(), kTimeStep, Digits(kResultsMediumDigits));
  DrawNumber(panel, kPartTenths, tenths, kResultsFormatC.address(), kTimeStep, Digits(kResultsMediumDigits));
}

// Values 7..9 as rank sprites; one outside the table draws nothing.
void DrawRanks(UiPanelPtr panel, const ResultRecord& record) {
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t rank = static_cast<int32_t>(record.values[6 + i].get());
    // The part follows i and not the number of sprites drawn, so a skipped rank leaves a gap and
    // the others keep their places.
    if (rank < 0 || rank >= kResultsRankCount) continue;
    DrawSprite(panel, kPartRankA + i, (*kResultsRankSprites)[static_cast<size_t>(rank)], kOverlayFlag);
  }
}

void DrawRowTitle(UiPanelPtr panel, int32_t page, int32_t row) {
  int32_t first = 0;
  // The title table is flat, with one entry per row over all pages, so the rows of the earlier
  // pages are added up. If pages 0..2 had kinds 0, 1 and 2, page 3 would begin at 1 + 2 + 2 = 5
  // and its row 1 would be entry 6.
  for (int32_t q = 0; q < page; ++q) first += ColumnKind(q) == 0u ? 1 : 2;
  const int32_t index = first + row;
  if (index < 0 || index >= kResultsRowCount) return;
  const int32_t title = (*kResultsRowTitles)[static_cast<size_t>(index)];
  // An entry of -1 marks a row without a title.
  if (title != -1) DrawSprite(panel, kPartRowTitle, static_cast<uint32_t>(title), kOverlayFlag);
}

void DrawEntry(UiPanelPtr panel, const ResultEntry& entry, int32_t row) {
  // An entry holds data for one row only, the one its key names. With key 1, row 0 shows two
  // dashes and row 1 the numbers; a negative number stored in the entry becomes a dash too.
  const bool matches = entry.key == row;
  DrawSmallOrDash(panel, kPartEntryValue, matches ? static_cast<int32_t>(entry.value.get()) : -1);
  DrawSmallOrDash(panel, kPartEntryThird, matches ? static_cast<int32_t>(entry.third.get()) : -1);
}

// The counter of the first stage-event item on this page and row.
void DrawCounter(UiPanelPtr panel, const ResultRecord& record, int32_t page, int32_t row) {
  GuestStackScratch scratch(2 * sizeof(be_i32));
  const GuestPtr<be_i32> out(scratch.address());
  for (int32_t n = 0; n < settings::kResultEventWordCount; ++n) {
    // The query's second argument fills out[1] and its third fills out[0], so out[0] is compared
    // with the page and out[1] with the row. Events for which it returns 0 are passed over.
    if (stage_events::QueryStageEventSwapped(n, scratch.address() + sizeof(be_i32), scratch.address()) == 0u) continue;
    const int32_t item_row = out.get()[0];
    const int32_t column = out.get()[1];
    if (item_row < settings::kResultEntryCount && item_row == page && column == row) {
      DrawSmallOrDash(panel, kPartCounter, static_cast<int32_t>(record.event_words[n].get()));
      return;
    }
  }
  // Reached only when no event matches the page and row, so the part shows a dash instead of
  // staying empty.
  DrawSprite(panel, kPartCounter, kResultsDashSprite, 0);
}

void DrawRecord(ResultsScreenPtr screen, const ResultRecord& record) {
  const UiPanelPtr panel = ResultsPanel(screen);
  const int32_t page = screen->screen.horizontal_cursor;
  const int32_t row = screen->screen.vertical_cursor;
  DrawNumber(panel, kPartValue3, static_cast<int32_t>(record.values[2].get()), kResultsFormatA.address(), kLargeStep,
             Digits(kResultsLargeDigits));
  DrawNumber(panel, kPartValue4, static_cast<int32_t>(record.values[3].get()), kResultsNumberFormat.address(),
             kMediumStep, Digits(kResultsMediumDigits));
  DrawNumber(panel, kPartValue5, static_cast<int32_t>(record.values[4].get()), kResultsNumberFormat.address(),
             kMediumStep, Digits(kResultsMediumDigits));
  DrawTime(panel, static_cast<int32_t>(record.values[5].get()));
  DrawSprite(panel, kPartSeparatorA, (*kResultsSeparators)[0], 0);
  DrawSprite(panel, kPartSeparatorB, (*kResultsSeparators)[1], 0);
  DrawRanks(panel, record);
  DrawRowTitle(panel, page, row);
  // The range test guards the index into entries.
  if (page >= 0 && page <= kResultsLastPage) DrawEntry(panel, record.entries[page], row);
  // On the menu's view the counter part stays empty, without even a dash.
  if (GameOverlayShowsResults() != 0u) DrawCounter(panel, record, page, row);
}

// The row cursor at the background's part named after the page and row.
void PlaceRowCursor(ResultsScreenPtr screen) {
  const scene::SceneHandlePtr cursor = ResultsRowCursor(screen);
  if (scene::IsSceneObjectActive(cursor) == 0) return;
  const int32_t page = screen->screen.horizontal_cursor;
  const int32_t row = screen->screen.vertical_cursor;
  GuestStackScratch scratch(kPartNameLength + 3 * sizeof(be_f32));
  const uint32_t name = scratch.address();
  const uint32_t kind = ColumnKind(page);
  // Kinds 1 and 2 name their parts by page number and row name, from table A or B; other pages use
  // the page number alone. The number counts from 1, so page 4, kind 1, row 1 is built from 5 and
  // the second name of table A.
  const bool named_row = (kind == 1u || kind == kWrappingRow) && row >= 0 && row <= 1;
  if (named_row) {
    const uint32_t names = kind == 1u ? kResultsRowNamesA.address() : kResultsRowNamesB.address();
    const uint32_t row_name = names + static_cast<uint32_t>(row) * sizeof(ResultsRowName);
    data::FormatToBuffer(name, kPartNameLength, kResultsFormatE.address(), data::FormatArg(page + 1),
                         data::FormatArg::String(row_name));
  } else {
    data::FormatToBuffer(name, kPartNameLength, kResultsFormatD.address(), data::FormatArg(page + 1));
  }
  // If the part is not found, the cursor is still drawn, at whatever position it had before.
  if (const uint32_t part = scene::FindSceneObjectPart(ResultsBackground(screen), name)) {
    const GuestPtr<be_f32> point(scratch.address() + kPartNameLength);
    point.get()[0] = GuestPtr<be_f32>(part).get()[0].get();
    point.get()[1] = GuestPtr<be_f32>(part).get()[1].get();
    // Only the first two components come from the part; the third is a constant, so the cursor's
    // depth does not depend on the part it marks.
    point.get()[2] = *kResultsCursorDepth;
    scene::SetSceneObjectPosition(cursor, point);
  }
  scene::DrawSceneObject(cursor);
}

}  // namespace

void ResultsScreenDraw(ResultsScreenPtr screen) {
  UiPanelRefresh(ResultsPanel(screen));
  scene::DrawSceneObject(ResultsBadge(screen));
  scene::DrawSceneObject(ResultsBackground(screen));
  // The record's contents appear only while the panel counts as open, and a record address of 0 is
  // never dereferenced. The row cursor below is outside this test and goes by whether its own
  // object is active.
  if (UiPanelIsOpen(ResultsPanel(screen)) != 0u && screen->record != 0u) {
    DrawRecord(screen, *ResultRecordPtr(screen->record));
  }
  PlaceRowCursor(screen);
}

}  // namespace korvend::ui
