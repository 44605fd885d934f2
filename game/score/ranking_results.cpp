/*
 * Works out the result of a finished game and inserts it into the ranking tables of the save
 * block. FindRankingPlace has to run first: it leaves score, tally, mode, place and leader in the
 * player's score record. EnterRanking awards titles once a place is reached, and StoreRankingEntry
 * reads the record's fields back to build the entry. Each works on its own scratch copy of the
 * block, and only StoreRankingEntry saves it again.
 */
#include "game/score/ranking_results.h"

#include "game/data/crc32.h"
#include "game/flow/game_state.h"
#include "game/player/player_record_queries.h"
#include "game/player/player_record_setup.h"
#include "game/player/player_records.h"
#include "game/roster/roster.h"
#include "game/score/image_constants_results.h"
#include "game/score/ranking_table.h"
#include "game/score/result_titles.h"
#include "game/score/score_board_work.h"
#include "game/score/syrd_task.h"
#include "game/settings/save_image.h"
#include "game/tasks/task_manager.h"
#include "generated/default/guest_thread.h"

#include <cstring>

namespace korvend::score {
namespace {

ScoreRecord& RecordOf(int32_t player) { return *GuestRecord<ScoreRecord>(player::PlayerGetBlock(player)); }
int32_t OtherPlayer(int32_t player) { return player == 0 ? 1 : 0; }
uint32_t ScoreTens(const ScoreRecord& r) { return r.total_score - r.total_score % 10; }

// The two-player sums; the participants are the matching players, or both
// when every other roster entry plays (flags 8 and 32).
struct Participants {
  int32_t leader;
  int32_t count;
};

// Each score is rounded down before it is added, so 1239 and 456 give 1230 + 450 = 1680, not 1690.
// The leader goes by the unrounded total: a tie keeps the lower number, and `player` stays leader
// when every total is 0.
Participants SumParticipants(int32_t player, ScoreRecord& r) {
  const bool roster_pair = roster::RosterHasFlags(8) != 0 && roster::RosterHasFlags(32) != 0;
  uint32_t score = 0, tally = 0, best = 0;
  int32_t leader = player, participants = 0;
  for (int32_t i = 0; i < player::kPlayerRecordCount; ++i) {
    if (player::PlayerIdMatches(i) == 0 && !roster_pair) continue;
    const ScoreRecord& p = RecordOf(i);
    ++participants;
    score += ScoreTens(p);
    tally += p.total_tally;
    if (p.total_score > best) {
      best = p.total_score;
      leader = i;
    }
  }
  r.result_score = score;
  r.result_tally = tally;
  return {leader, participants};
}

// In a table of 900, 500, 500, 0 a new 500 gets place 3. A score of 0 is never above an entry, so
// it finds no place even in an empty table.
int32_t PlaceIn(const RankingTable& table, uint32_t score) {
  for (int32_t k = 0; k < kRankingEntries; ++k) {
    if (table.entries[k].score < score) return k;
  }
  return -1;
}

void CopyName(char (&name)[kRankingNameBytes], int32_t player) {
  const uint32_t text = player::PlayerGetShortText(player);
  if (text == 0) return;
  const char* source = GuestRecord<char>(text);
  // Copies at most 7 characters and no NUL, so the entry must be zeroed beforehand for the name to
  // be terminated.
  std::memcpy(name, source, strnlen(source, kRankingNameLength));
}

void FillPlayer(RankingEntry& entry, int32_t player, bool second) {
  CopyName(second ? entry.second_name : entry.first_name, player);
  (second ? entry.second_look : entry.first_look) = PackLook(player::PlayerGetType(player), player::PlayerGetVariant(player));
}

void HoldRankingExchange() {
  const tasks::TaskPtr task = tasks::FindTaskByTag(kSyrdTag);
  if (!task) return;
  GuestRecord<SyrdWork>(tasks::GetTaskWorkArea(task))->hold = 1;
}

}  // namespace

int32_t FindRankingPlace(int32_t player) {
  ScoreRecord& r = RecordOf(player);
  GuestStackScratch scratch(sizeof(RankingBlock));
  settings::CopySaveBlockB(scratch.address());
  const RankingBlock& block = *scratch.as<RankingBlock>();
  int32_t leader = player;
  const RankingTable* table = &block.one_player;
  if (flow::IsGameFlag23() == 0) {
    r.result_score = ScoreTens(r);
    r.result_tally = r.total_tally;
    r.result_mode = 0;
  } else {
    const Participants participants = SumParticipants(player, r);
    leader = participants.leader;
    r.result_mode = participants.count == 1 ? 1 : 2;
    if (participants.count == 1) {
      // A lone participant is still ranked in the two-player table. The other player gets a fixed
      // look and name here, which StoreRankingEntry later reads for the second half of the entry.
      const int32_t other = OtherPlayer(player);
      player::PlayerSetType(other, 0);
      player::PlayerSetVariant(other, 2);
      player::PlayerCopyShortText(other, GuestPtr<char>(kDefaultShortText.address()));
    }
    table = &block.two_player;
  }
  const int32_t place = PlaceIn(*table, r.result_score);
  r.place = place;
  r.leader = leader;
  return place;
}

int32_t EnterRanking() {
  const int32_t player = player::PlayerGetId();
  // A miss still leaves the result fields and place -1 in the record, so StoreRankingEntry then
  // writes nothing.
  if (FindRankingPlace(player) < 0) return 0;
  AwardResultTitles(player);
  return 1;
}

void StoreRankingEntry() {
  const ScoreRecord& r = RecordOf(player::PlayerGetId());
  const int32_t place = r.place;
  // This also keeps the size of the shift below from going negative.
  if (place < 0 || place >= kRankingEntries) return;
  GuestStackScratch scratch(sizeof(RankingBlock));
  settings::CopySaveBlockB(scratch.address());
  RankingBlock& block = *scratch.as<RankingBlock>();
  const int32_t mode = r.result_mode;
  RankingTable& table = mode == 0 ? block.one_player : block.two_player;
  // Opens the slot by moving the lower entries down one. Place 3 moves 16 entries and drops the
  // last one; place 19 moves none and is simply overwritten.
  std::memmove(static_cast<void*>(&table.entries[place + 1]), &table.entries[place],
               sizeof(RankingEntry) * static_cast<size_t>(kRankingEntries - 1 - place));
  RankingEntry& entry = table.entries[place];
  // The slot still holds its old entry. Clearing it gives CopyName the zeros it relies on and
  // leaves the second name and look zero in a one-player entry.
  entry = RankingEntry{};
  const int32_t leader = r.leader;
  FillPlayer(entry, leader, false);
  entry.player_count = 1;
  if (mode != 0) {
    FillPlayer(entry, OtherPlayer(leader), true);
    entry.player_count = 2;
  }
  entry.score = r.result_score;
  entry.tally = r.result_tally;
  entry.title_count = r.title_count;
  // Only the first five title bytes of the record fit the entry.
  std::memcpy(entry.titles, r.titles, kRankingTitleSlots);
  // The checksum covers everything behind its own word, so it has to follow the last change to the
  // tables and precede the store.
  block.crc = data::Crc32(scratch.address() + sizeof(be_u32), sizeof(RankingBlock) - sizeof(be_u32));
  settings::StoreSaveBlockB(scratch.address());
  if (mode == 1) HoldRankingExchange();
}

}  // namespace korvend::score
