/*
 * Draws the stage result's numbers and signs over its panels, for one player or for both. Both
 * boards walk the same item table and send each item through DrawBoardItem, but they place it
 * differently: the single board follows the panel's parts with fixed positions as a fallback, the
 * twin board uses fixed positions only. Values come straight from the body's columns, and a
 * column's items appear only while its first panel is in the looping state.
 */
#include "game/figures/activities/stage_result_boards.h"

#include "game/draw/draw_item.h"
#include "game/figures/activities/activity_result_tally.h"
#include "game/figures/activities/image_constants_results.h"
#include "game/figures/activities/keyed_activity_records.h"
#include "game/figures/activities/result_board_items.h"
#include "game/figures/activities/result_panels.h"
#include "game/flow/game_state.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_part_table.h"
#include "generated/default/guest_thread.h"

namespace korvend::figures {
namespace {

constexpr uint32_t kLoopingPanel = 3;
constexpr int32_t kPairedMode = 1;

enum class Format { kScore, kTimeMajor, kTally, kDefault };

// An item of the boards: a column word drawn as a number, or a sign sprite.
struct BoardItem {
  int32_t word;  // a ResultColumnWord, or -1 for a sign
  int32_t sprite;
  Format format;
  PanelDigits digits;
  int32_t advance;  // without a part
  int32_t on_part;  // on a part
};

// The order is shared with the part names, the fallback positions and the twin board's x table,
// all indexed by the same k, so an item cannot be moved here alone. The advance on a part is one
// and a half times the plain one: -30 becomes -45 and -18 becomes -27.
constexpr BoardItem kItems[kStageBoardItemCount] = {
    {kColumnScore, -1, Format::kScore, PanelDigits::kLarge, -30, -45},
    {kColumnStatA, -1, Format::kTimeMajor, PanelDigits::kSmall, -18, -27},
    {-1, 0, Format::kDefault, PanelDigits::kSmall, 0, 0},
    {kColumnReference, -1, Format::kTimeMajor, PanelDigits::kSmall, -18, -27},
    {-1, 1, Format::kDefault, PanelDigits::kSmall, 0, 0},
    {kColumnRatio, -1, Format::kTally, PanelDigits::kSmall, -18, -27},
    {-1, 2, Format::kDefault, PanelDigits::kSmall, 0, 0},
    {-1, 3, Format::kDefault, PanelDigits::kSmall, 0, 0},
};

ActivityBody& Body(uint32_t body) { return *GuestRecord<ActivityBody>(body); }

uint32_t FormatAddress(Format f) {
  switch (f) {
    case Format::kScore: return kPanelFormatScore.address();
    case Format::kTimeMajor: return kPanelFormatTimeMajor.address();
    case Format::kTally: return kPanelFormatTally.address();
    case Format::kDefault: break;
  }
  // The default format is passed on as address 0.
  return 0u;
}

// One item at (x, y) on `layer`, its number or sign drawn at once.
void DrawBoardItem(GuestPtr<draw::DrawItem> item, const BoardItem& spec, uint32_t value, float x, float y, float layer,
                   int32_t advance, Format format) {
  if (spec.word < 0) {
    DrawPanelSign(item, (*kPanelESprites)[static_cast<size_t>(spec.sprite)].get(), x, y, layer);
  } else {
    DrawPanelNumber(item, static_cast<int32_t>(value), FormatAddress(format), advance, spec.digits, x, y, layer);
  }
}

}  // namespace

void DrawStageResultBoard(uint32_t body) {
  // The item is only an address into this scratch memory, so the scratch has to stay in scope
  // until the last draw call.
  GuestStackScratch scratch(sizeof(draw::DrawItem));
  const GuestPtr<draw::DrawItem> item(scratch.address());
  draw::InitDrawItemFull(item);
  const ActivityBody& b = Body(body);
  const int32_t p = b.player.get();
  const scene::SceneHandlePtr panel = ResultSlotHandle(body, kFirstPanelSlot + p);
  scene::DrawSceneObject(panel);
  if (ResultSlotState(body, kFirstPanelSlot + p) != kLoopingPanel) return;
  for (int32_t k = 0; k < kStageBoardItemCount; ++k) {
    const BoardItem& spec = kItems[k];
    float x = (*kStageBoardFallbackXY)[static_cast<size_t>(k)][0].get();
    float y = (*kStageBoardFallbackXY)[static_cast<size_t>(k)][1].get();
    int32_t advance = spec.advance;
    const uint32_t name = kStageBoardPartNames.address() + static_cast<uint32_t>(k) * sizeof(ResultName);
    // Looked up for each item separately, so one missing part sends only that item to its fallback
    // position and plain advance.
    if (const uint32_t part = scene::FindSceneObjectPart(panel, name)) {
      x = GuestRecord<be_f32>(part)[0].get();
      y = GuestRecord<be_f32>(part)[1].get();
      advance = spec.on_part;
    }
    // The ratio takes the default number format on this board.
    const Format format = spec.word == kColumnRatio ? Format::kDefault : spec.format;
    // Signs are caught before the lookup because their word of -1 would index in front of the
    // column.
    const uint32_t value = spec.word < 0 ? 0u : b.columns[p][spec.word].get();
    DrawBoardItem(item, spec, value, x, y, kStageBoardItemLayer->get(), advance, format);
  }
}

void DrawActivityPanelE(uint32_t body) {
  GuestStackScratch scratch(sizeof(draw::DrawItem));
  const GuestPtr<draw::DrawItem> item(scratch.address());
  draw::InitDrawItemFull(item);
  const ActivityBody& b = Body(body);
  for (int32_t c = 0; c < 2; ++c) {
    scene::DrawSceneObject(ResultSlotHandle(body, kFirstPanelSlot + c));
    // In mode 1 only the player's own column shows its items unless game flag 30 is set; in mode 2
    // both do. With mode 1, player 0 and the flag clear, column 1 still gets its panels but no
    // numbers.
    const bool visible = b.mode.get() != kPairedMode || c == b.player.get() || flow::IsGameFlag30() != 0u;
    if (ResultSlotState(body, kFirstPanelSlot + c) == kLoopingPanel && visible) {
      for (int32_t k = 0; k < kStageBoardItemCount; ++k) {
        const BoardItem& spec = kItems[k];
        // Three rows serve eight items: item 0 uses row 0, item 2 row 1, and items 1 and 3 to 7
        // share row 2.
        const size_t row = k == 0 ? 0u : k == 2 ? 1u : 2u;
        const float x = (*kPanelEItemX)[static_cast<size_t>(k)][static_cast<size_t>(c)].get();
        const float y = (*kPanelEItemY)[row].get();
        const uint32_t value = spec.word < 0 ? 0u : b.columns[c][spec.word].get();
        DrawBoardItem(item, spec, value, x, y, kPanelBank->get(), spec.advance, spec.format);
      }
    }
    // Drawn after the column's items, and the mark after both columns, so this order must be kept
    // for things that overlap.
    scene::DrawSceneObject(ResultSlotHandle(body, kSecondPanelSlot + c));
  }
  scene::DrawSceneObject(ResultSlotHandle(body, kExtraObjectSlot));
}

}  // namespace korvend::figures
