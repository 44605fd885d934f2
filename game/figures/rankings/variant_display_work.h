#pragma once
// Task 50's work area: the saved ranking tables shown five rows at a time,
// either around the player's own place (the rank view) or as the scripted
// ranking show.

#include "game/score/ranking_table.h"
#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::figures {

inline constexpr uint32_t kVariantDisplayTaskId = 50;
inline constexpr int32_t kVariantDisplayStep = 15;
inline constexpr int32_t kVariantDisplayWorkSize = 2352;
inline constexpr int32_t kScoreRowCount = 5;
inline constexpr int32_t kDisplayObjectCount = 4;

inline constexpr int32_t kShowKindRankView = 0;
inline constexpr int32_t kShowKindRankingShow = 1;

inline constexpr uint32_t kRowInUse = 0x80000000u;
inline constexpr uint32_t kRowHighlighted = 0x40000000u;

// A scene object's handle and the words that travel with it.
struct DisplayObject {
  be_u32 handle;
  be_u32 unused[4];
};
KORVEND_RECORD_SIZE(DisplayObject, 20);

// A row's scene object: the handle, the row update's state word, three
// words not used.
struct RowObject {
  be_u32 handle;
  be_i32 state;
  be_u32 unused[3];
};
KORVEND_RECORD_SIZE(RowObject, 20);

struct ScoreRowSlot {
  be_u32 flags;  // kRowInUse, kRowHighlighted
  RowObject figure;
  RowObject badge;
  RowObject frame;
  score::RankingEntry entry;
  be_i32 entry_index;  // -1 when none
  be_f32 row_position[3];
};
KORVEND_RECORD_SIZE(ScoreRowSlot, 120);
KORVEND_FIELD_AT(ScoreRowSlot, entry, 64);

struct VariantDisplayWork {
  be_i32 show_kind;
  be_i32 two_player_table;
  be_i32 countdown;
  uint8_t set_up_done;
  uint8_t pad_13[3];
  be_i32 phase;
  be_i32 chain_two_player;
  score::RankingBlock saved_tables;
  DisplayObject objects[kDisplayObjectCount];
  ScoreRowSlot rows[kScoreRowCount];
  be_i32 row_state[kScoreRowCount];
  be_i32 first_row;
  be_i32 last_row;
  be_i32 highlight_entry;
  be_f32 scroll;
  be_f32 fade;
  be_i32 scroll_steps;
};
KORVEND_RECORD_SIZE(VariantDisplayWork, kVariantDisplayWorkSize);
KORVEND_FIELD_AT(VariantDisplayWork, phase, 16);
KORVEND_FIELD_AT(VariantDisplayWork, saved_tables, 24);
KORVEND_FIELD_AT(VariantDisplayWork, objects, 1628);
KORVEND_FIELD_AT(VariantDisplayWork, rows, 1708);
KORVEND_FIELD_AT(VariantDisplayWork, row_state, 2308);
KORVEND_FIELD_AT(VariantDisplayWork, scroll_steps, 2348);

// The table the rows come from.
inline const score::RankingTable& ShownTable(const VariantDisplayWork& w) {
  return w.two_player_table.get() != 0 ? w.saved_tables.two_player : w.saved_tables.one_player;
}

}  // namespace korvend::figures
