/*
 * Draws the result panels and, while the player's own panel is in its looping state, the numbers
 * and signs that belong on them. ColumnOf gathers one column's values from the body, and
 * DrawItemAt sends each item on as a number or as a sign. The one-player path takes its places
 * from the panel's named parts, the two-column paths from fixed tables. One draw item in scratch
 * memory is initialised per call and reused for each item. Drawing the player's own time grade
 * also stores that grade, so these functions do more than draw.
 */
#include "game/figures/activities/activity_result_panels.h"

#include "game/core/float_truncation.h"
#include "game/draw/draw_item.h"
#include "game/figures/activities/activity_result_grading.h"
#include "game/figures/activities/activity_result_tally.h"
#include "game/figures/activities/image_constants_markers.h"
#include "game/figures/activities/image_constants_results.h"
#include "game/figures/activities/keyed_activity_records.h"
#include "game/figures/activities/result_board_items.h"
#include "game/figures/activities/result_panels.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_part_table.h"
#include "game/tasks/frame_timer.h"
#include "generated/default/guest_thread.h"

namespace korvend::figures {
namespace {

constexpr uint32_t kLoopingPanel = 3;
constexpr uint32_t kExtraNumberPanel = 8;
constexpr int32_t kPairedMode = 1;
constexpr uint32_t kGradeSignFlags = 0x40;
constexpr int32_t kExtraNumberAdvance = 30;

// The order is a rule: it indexes kAdvance, Column::values, the part names and the position
// tables, and comparisons with kSep1 and kGradeA split numbers, separators and grades.
enum Item : int32_t { kScore, kTallyA, kTallyB, kMinutes, kSeconds, kFraction, kSep1, kSep2, kGradeA, kGradeB, kGradeT };

// Advances without and with a part; signs have none.
constexpr int32_t kAdvance[kPanelItemCount][2] = {{-30, -45}, {-18, -27}, {-18, -27}, {18, 27}, {18, 27}, {18, 27},
                                                  {0, 0},     {0, 0},     {0, 0},     {0, 0},   {0, 0}};
// The two-column routines' drawing order.
constexpr Item kColumnOrder[kPanelItemCount] = {kScore, kTallyA,  kTallyB, kMinutes, kSep1, kSeconds,
                                                kSep2,  kFraction, kGradeA, kGradeB, kGradeT};
// Counts the six numbers and two separators. DrawActivityResultColumnsD stops at this index for a
// column without grades, so the grades must stay last in kColumnOrder.
constexpr int32_t kColumnNumbers = 8;  // the column order's items before the grade signs

ActivityBody& Body(uint32_t body) { return *GuestRecord<ActivityBody>(body); }

// Everything an item draws for column `v`, graded once per draw.
struct Column {
  // Column index, 0 or 1; it also selects the place on screen and the words to grade.
  int32_t v;
  // Indexed by Item. The five signs hold 0, because SignSprite finds their sprite instead.
  int32_t values[kPanelItemCount];
};

Column ColumnOf(uint32_t body, int32_t v) {
  const ActivityBody& b = Body(body);
  const auto word = [&](ResultColumnWord w) { return static_cast<int32_t>(b.columns[v][w].get()); };
  const ResultTime t = SplitResultTime(word(kColumnTime));
  Column c{v, {word(kColumnTotal), word(kColumnStatB), word(kColumnStatC), t.minutes, t.seconds, t.fraction, 0, 0, 0, 0, 0}};
  return c;
}

uint32_t Format(Item k) {
  switch (k) {
    case kScore: return kPanelFormatScore.address();
    case kTallyA:
    case kTallyB: return kPanelFormatTally.address();
    case kFraction: return kPanelFormatTimeMinor.address();
    // Minutes and seconds end up here; signs do not, as DrawItemAt returns before asking for a
    // format.
    default: return kPanelFormatTimeMajor.address();
  }
}

// Signs: the separators, or the grade of the column's value; the time
// grade is stored only for the player's own column.
uint32_t SignSprite(uint32_t body, const Column& c, Item k) {
  const ActivityBody& b = Body(body);
  // Grades run from 0 to kNoGrade, so the table needs an entry for 5 as well.
  const auto grade_sign = [](int32_t grade) { return (*kGradeSignSprites)[static_cast<size_t>(grade)].get(); };
  switch (k) {
    case kSep1: return (*kPanelSeparatorSprites)[0].get();
    case kSep2: return (*kPanelSeparatorSprites)[1].get();
    case kGradeA: return grade_sign(GradeActivityTallyA(body, b.columns[c.v][kColumnStatB].get()));
    case kGradeB: return grade_sign(GradeActivityTallyB(body, b.columns[c.v][kColumnStatC].get()));
    default: {
      const int32_t frames = static_cast<int32_t>(b.columns[c.v][kColumnTime].get());
      // The storing variant runs on each draw of the player's own time grade, not once per result.
      return grade_sign(c.v == b.player.get() ? GradeActivityTime(body, frames) : GradeActivityTimeUnstored(body, frames));
    }
  }
}

void DrawItemAt(GuestPtr<draw::DrawItem> item, uint32_t body, const Column& c, Item k, float x, float y, float layer,
                int32_t advance) {
  // From kSep1 on an item is a sprite and needs no format or advance; from kGradeA on it also
  // carries kGradeSignFlags.
  if (k >= kSep1) {
    DrawPanelSign(item, SignSprite(body, c, k), x, y, layer, k >= kGradeA ? kGradeSignFlags : 0u);
    return;
  }
  DrawPanelNumber(item, c.values[k], Format(k), advance, k == kScore ? PanelDigits::kLarge : PanelDigits::kSmall, x, y,
                  layer);
}

// The column routines' advance: the first set, the tallies mirrored by column.
int32_t ColumnAdvance(Item k, int32_t v) {
  // The table has -18 for both tallies; column 0 takes 18 instead and column 1 keeps -18.
  if (k == kTallyA || k == kTallyB) return v == 0 ? 18 : -18;
  return kAdvance[k][0];
}

// x depends on item and column, y on the item alone, so both columns share the same heights.
void DrawColumnItem(GuestPtr<draw::DrawItem> item, uint32_t body, const Column& c, Item k, float layer) {
  const float x = (*kColumnItemX)[static_cast<size_t>(k)][static_cast<size_t>(c.v)].get();
  const float y = (*kColumnItemY)[static_cast<size_t>(k)].get();
  DrawItemAt(item, body, c, k, x, y, layer, ColumnAdvance(k, c.v));
}

}  // namespace

// With 60 frames to a second, 3750 frames give 1 minute and leave 150 frames, which give 2 seconds
// and leave 30 frames for the fraction. Each part is truncated, not rounded.
ResultTime SplitResultTime(int32_t frames) {
  const float t = tasks::ScaleIntByFrameRate(frames);
  const int32_t minutes = core::TruncateSaturating<int32_t>(t * kTimeMinuteScale->get());
  // The minutes are turned back into frames and taken off, so the seconds are cut from the
  // remainder alone; the seconds are taken off the same way before the fraction.
  const int32_t rest = frames - tasks::ScaleByFrameFactorToInt(static_cast<float>(minutes * 60));
  const int32_t seconds = core::TruncateSaturating<int32_t>(tasks::ScaleIntByFrameRate(rest));
  const int32_t rest2 = rest - tasks::ScaleByFrameFactorToInt(static_cast<float>(seconds));
  return {minutes, seconds, core::TruncateSaturating<int32_t>(static_cast<float>(rest2) * kTimeFractionScale->get())};
}

// The caller must have initialised item. Each entry chooses between part and fallback on its own,
// so a panel with only some of the parts mixes both kinds of places and advances.
void DrawResultPanelItems(uint32_t body, GuestPtr<draw::DrawItem> item) {
  const int32_t p = Body(body).player.get();
  const scene::SceneHandlePtr panel = ResultSlotHandle(body, kFirstPanelSlot + p);
  const Column c = ColumnOf(body, p);
  for (int32_t k = 0; k < kPanelItemCount; ++k) {
    float x = (*kPanelFallbackXY)[static_cast<size_t>(k)][0].get();
    float y = (*kPanelFallbackXY)[static_cast<size_t>(k)][1].get();
    int32_t advance = kAdvance[k][0];
    const uint32_t name = kPanelPartNames.address() + static_cast<uint32_t>(k) * sizeof(ResultName);
    // A result of 0 means the panel has no such part; otherwise the part's data begins with x and
    // y as two floats.
    if (const uint32_t part = scene::FindSceneObjectPart(panel, name)) {
      x = GuestRecord<be_f32>(part)[0].get();
      y = GuestRecord<be_f32>(part)[1].get();
      // The wider advance goes with the part's place, such as 27 instead of 18 for the minutes.
      advance = kAdvance[k][1];
    }
    DrawItemAt(item, body, c, static_cast<Item>(k), x, y, kPanelBank->get(), advance);
  }
}

void DrawActivityResultPanel(uint32_t body) {
  GuestStackScratch scratch(sizeof(draw::DrawItem));
  const GuestPtr<draw::DrawItem> item(scratch.address());
  draw::InitDrawItemFull(item);
  const int32_t p = Body(body).player.get();
  scene::DrawSceneObject(ResultSlotHandle(body, kFirstPanelSlot + p));
  // The panel object is drawn in any state, its items only in state 3.
  if (ResultSlotState(body, kFirstPanelSlot + p) != kLoopingPanel) return;
  DrawResultPanelItems(body, item);
}

// Works column by column: first panel, its items, second panel; the extra object comes last, after
// both columns.
void DrawActivityResultColumnsC(uint32_t body) {
  GuestStackScratch scratch(sizeof(draw::DrawItem));
  const GuestPtr<draw::DrawItem> item(scratch.address());
  draw::InitDrawItemFull(item);
  const ActivityBody& b = Body(body);
  const int32_t p = b.player.get();
  for (int32_t v = 0; v < 2; ++v) {
    scene::DrawSceneObject(ResultSlotHandle(body, kFirstPanelSlot + v));
    // Both columns wait for the player's own panel to loop, not for panel v. With player 0 in mode
    // 1, column 1 gets its panel objects but no items.
    if (ResultSlotState(body, kFirstPanelSlot + p) == kLoopingPanel && (b.mode.get() != kPairedMode || v == p)) {
      const Column c = ColumnOf(body, v);
      for (Item k : kColumnOrder) DrawColumnItem(item, body, c, k, kPanelBank->get());
    }
    scene::DrawSceneObject(ResultSlotHandle(body, kSecondPanelSlot + v));
  }
  scene::DrawSceneObject(ResultSlotHandle(body, kExtraObjectSlot));
}

// Draws just the player's first panel, together with the extra object, ahead of the numbers; both
// second panels and the rank object follow after them.
void DrawActivityResultColumnsD(uint32_t body) {
  GuestStackScratch scratch(sizeof(draw::DrawItem));
  const GuestPtr<draw::DrawItem> item(scratch.address());
  draw::InitDrawItemFull(item);
  const ActivityBody& b = Body(body);
  const int32_t p = b.player.get();
  scene::DrawSceneObject(ResultSlotHandle(body, kFirstPanelSlot + p));
  scene::DrawSceneObject(ResultSlotHandle(body, kExtraObjectSlot));
  const uint32_t state = ResultSlotState(body, kFirstPanelSlot + p);
  const float layer = kPanelBankD->get();
  if (state == kLoopingPanel) {
    for (int32_t v = 0; v < 2; ++v) {
      const Column c = ColumnOf(body, v);
      // Grades appear on the player's column, and on both outside mode 1. With player 0 in mode 1,
      // column 1 stops after eight items.
      const bool signs = v == p || b.mode.get() != kPairedMode;
      for (int32_t i = 0; i < kPanelItemCount; ++i) {
        if (i >= kColumnNumbers && !signs) break;
        DrawColumnItem(item, body, c, kColumnOrder[i], layer);
      }
    }
  } else if (state == kExtraNumberPanel) {
    // In state 8 the single ranked score takes the place of both columns.
    const std::array<be_f32, 2>& at = *kExtraNumberXY;
    DrawPanelNumber(item, b.ranked_score.get(), kPanelFormatScore.address(), kExtraNumberAdvance, PanelDigits::kLarge,
                    at[0].get(), at[1].get(), layer);
  }
  for (int32_t slot : {kSecondPanelSlot, kSecondPanelSlot + 1, kRankObjectSlot}) {
    scene::DrawSceneObject(ResultSlotHandle(body, slot));
  }
}

}  // namespace korvend::figures
