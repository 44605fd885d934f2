/*
 * Reads single values out of the score records and changes nothing. One group of readers goes
 * through EntryRecord and turns a null record into 0, so a caller cannot tell a missing entry from
 * a real zero. The other group reads the player's block through BlockOf, including the result
 * fields that FindRankingPlace fills.
 */
#include "game/score/record_accessors.h"

#include "game/player/player_records.h"
#include "game/score/score_board_task.h"

#include <cstring>

namespace korvend::score {
namespace {

// The integer division drops the last digit: 1239 gives 1230.
int32_t Tens(uint32_t value) { return static_cast<int32_t>(value / 10u * 10u); }

const ScoreRecord* EntryRecord(int32_t player) {
  const ScoreBoardEntryPtr entry = GetScoreBoardEntry(player);
  return entry && entry->record ? entry->record.get() : nullptr;
}

// The block is dereferenced at once with no fallback, so `player` must be one that has a block.
const ScoreRecord& BlockOf(int32_t player) { return *GuestRecord<ScoreRecord>(player::PlayerGetBlock(player)); }

}  // namespace

int32_t GetScoreBoardScoreTens(int32_t player) {
  const ScoreRecord* r = EntryRecord(player);
  return r != nullptr ? Tens(r->run_score) : 0;
}

int32_t GetScoreBoardStatA(int32_t player) {
  const ScoreRecord* r = EntryRecord(player);
  return r != nullptr ? static_cast<int32_t>(r->run_tally.get()) : 0;
}

int32_t GetScoreBoardStatB(int32_t player) {
  const ScoreRecord* r = EntryRecord(player);
  return r != nullptr ? static_cast<int32_t>(r->total_tally.get()) : 0;
}

int32_t GetScoreBoardStatC(int32_t player) {
  const ScoreRecord* r = EntryRecord(player);
  return r != nullptr ? static_cast<int32_t>(r->best_chain.get()) : 0;
}

int32_t GetRecordPairARun(int32_t player) {
  const ScoreRecord* r = EntryRecord(player);
  return r != nullptr ? static_cast<int32_t>(r->pair_a[0].get()) : 0;
}

int32_t GetScoreBoardValueE(int32_t player) { return BlockOf(player).run_peak_level; }
int32_t GetPlayerBlockTens(int32_t player) { return Tens(BlockOf(player).total_score); }
// This is -1 after a score that reached no place, so check it before using it as an index.
int32_t GetPlayerBlockValue(int32_t player) { return BlockOf(player).place; }
int32_t GetResultScoreTens(int32_t player) { return Tens(BlockOf(player).result_score); }
int32_t GetPlayerBlockWordC(int32_t player) { return static_cast<int32_t>(BlockOf(player).result_tally.get()); }
int32_t GetPlayerBlockFlag(int32_t player) { return BlockOf(player).result_mode; }

uint32_t CopyPlayerBlockBytes(int32_t player, GuestPtr<uint8_t> buffer) {
  if (!buffer) return 0;
  const ScoreRecord& r = BlockOf(player);
  // The whole title array is copied whatever the count is, so the buffer needs room for all of it.
  std::memcpy(buffer.get(), r.titles, sizeof(r.titles));
  return r.title_count;
}

}  // namespace korvend::score
