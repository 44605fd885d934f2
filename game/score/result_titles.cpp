/*
 * Works out which titles a player's result earns and keeps a few in the score record.
 * AwardResultTitles empties the record's slots, counts the stage-event marks and lets the setters
 * for the result mode raise flags in a table on the guest stack. The front end gets the whole
 * table when its mode is 1, and ChooseTitles then reduces it to the slots. The other player's
 * record is read in mode 2 but not written.
 */
#include "game/score/result_titles.h"

#include "game/flow/game_state.h"
#include "game/player/player_records.h"
#include "game/score/ranking_table.h"
#include "game/score/score_board_work.h"
#include "game/stage_events/stage_progress_block.h"
#include "game/ui/earned_titles.h"
#include "game/ui/front_end_mode.h"
#include "generated/default/guest_thread.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace korvend::score {
namespace {

using TitleFlags = std::array<be_u32, kTitleCount>;

constexpr uint32_t kStageEventBlockBytes = 66;
// Two head bytes, then entries of two bytes: (66 - 2) / 2 = 32 entries.
constexpr int kStageEventEntries = (kStageEventBlockBytes - 2) / 2;

struct EventCounts {
  int c40 = 0;
  int c20 = 0;
};

// Over the block's entries 0..last; a last index beyond the block is held
// to the block's entries.
EventCounts CountStageEvents() {
  GuestStackScratch scratch(kStageEventBlockBytes);
  // If the call below fills nothing, the zeroes give one entry without marks, so both counts come
  // out 0.
  std::memset(scratch.as<uint8_t>(), 0, kStageEventBlockBytes);
  stage_events::GetStageEventBlock(scratch.address());
  const uint8_t* block = scratch.as<uint8_t>();
  // The index byte is signed: 0xFF reads as -1 and the loop does not run.
  const int last = std::min(static_cast<int>(static_cast<int8_t>(block[1])), kStageEventEntries - 1);
  EventCounts counts;
  for (int i = 0; i <= last; ++i) {
    // The marks sit in an entry's second byte and are counted apart, so 0x60 adds to both counts.
    const uint8_t marks = block[2 + 2 * i + 1];
    counts.c40 += (marks & 0x40) != 0;
    counts.c20 += (marks & 0x20) != 0;
  }
  return counts;
}

class Flags {
 public:
  explicit Flags(TitleFlags& flags) : flags_(flags) {}
  // False leaves the flag as it is, so a title once set stays set whatever later conditions say.
  void Set(int title, bool on) {
    if (on) flags_[static_cast<size_t>(title)] = 1;
  }
  // The first of three titles whose condition holds.
  void First(int a, bool on_a, int b, bool on_b, int c, bool on_c) {
    if (on_a) Set(a, true);
    else if (on_b) Set(b, true);
    else if (on_c) Set(c, true);
  }

 private:
  TitleFlags& flags_;
};

// The upper bound is excluded, so adjoining bands do not overlap: 800 is outside 600 to 800 and
// belongs to the band above.
bool In(uint64_t value, uint64_t low, uint64_t below) { return value >= low && value < below; }

void SetEventTitles(Flags& f, const EventCounts& e, int best, int some, int none) {
  // Below six 0x40 marks, three 0x20 marks are needed as well: counts of 2 and 4 give `some`,
  // while 2 and 2 give no title.
  f.First(best, e.c40 >= 6, some, e.c40 >= 1 && e.c40 <= 5 && e.c20 >= 3, none, e.c40 == 0 && e.c20 >= 3);
}

void SetOnePlayerTitles(Flags& f, const ScoreRecord& r, const EventCounts& e) {
  const uint32_t t = r.total_tally, c = r.best_chain;
  const int32_t x = r.extra_value;
  const uint32_t s1 = r.stats[0], s2 = r.stats[1], s3 = r.stats[2], s4 = r.stats[3], s5 = r.stats[4];
  const uint32_t s6 = r.stats[5], s7 = r.stats[6], s9 = r.stats[8];
  f.First(0, t >= 800, 1, In(t, 600, 800), 2, In(t, 400, 600));
  f.First(3, c >= 100, 4, In(c, 80, 100), 5, In(c, 60, 80));
  f.Set(6, x == 0);
  f.Set(7, x == 1);
  f.Set(8, x == 2);
  f.Set(11, x == 5);
  SetEventTitles(f, e, 18, 25, 31);
  f.First(15, s1 == 0, 22, In(s1, 1, 6), 28, In(s1, 6, 21));
  f.First(16, s2 >= 50, 23, In(s2, 30, 50), 29, In(s2, 20, 30));
  f.First(17, s3 >= 300, 24, In(s3, 200, 300), 30, In(s3, 50, 200));
  f.First(14, s4 >= 100, 21, In(s4, 50, 100), 27, In(s4, 30, 50));
  // One group over two statistics: with s7 and s9 both 0 only title 13 is set, as the first
  // condition hides the other two.
  f.First(13, s7 == 0, 20, s9 == 0, 26, s9 == 1);
  f.Set(19, s6 == 0);
  f.Set(9, s9 > 9);
  f.Set(10, s1 > 299);
  f.Set(12, s5 == 0);
}

// Both tallies are widened before adding, so the sum cannot wrap. A null q adds 0, which lets mode
// 1 use the same thresholds.
uint64_t Tally(const ScoreRecord& r, const ScoreRecord* q) {
  return static_cast<uint64_t>(r.total_tally.get()) + (q ? static_cast<uint64_t>(q->total_tally.get()) : 0);
}
uint64_t Stat(const ScoreRecord& r, const ScoreRecord* q, int k) {
  return static_cast<uint64_t>(r.stats[k].get()) + (q ? static_cast<uint64_t>(q->stats[k].get()) : 0);
}

// q is the other player's record in mode 2, null in mode 1.
void SetTwoPlayerTitles(Flags& f, const ScoreRecord& r, const ScoreRecord* q, const EventCounts& e) {
  const uint64_t t = Tally(r, q);
  const uint64_t s2 = Stat(r, q, 1), s3 = Stat(r, q, 2), s4 = Stat(r, q, 3);
  // Taken from r alone, unlike the sums above, so the two players of one result may earn different
  // titles here.
  const int32_t x = r.extra_value;
  f.First(32, t >= 800, 33, In(t, 600, 800), 34, In(t, 400, 600));
  if (q) {
    const uint32_t rc = r.best_chain, qc = q->best_chain;
    // Both players must reach the bound, so the weaker chain decides: 45 and 22 give title 36, not
    // 35.
    f.First(35, rc >= 40 && qc >= 40, 36, rc >= 20 && qc >= 20, 37, rc >= 10 && qc >= 10);
  }
  f.Set(38, x == 0);
  f.Set(39, x == 1);
  f.Set(40, x == 2);
  f.Set(44, x == 5);
  SetEventTitles(f, e, 53, 64, 72);
  f.First(51, s2 >= 60, 62, In(s2, 40, 60), 70, In(s2, 20, 40));
  f.First(52, s3 >= 300, 63, In(s3, 200, 300), 71, In(s3, 100, 200));
  f.First(47, s4 >= 100, 58, In(s4, 50, 100), 66, In(s4, 30, 50));
  if (!q) f.Set(41, r.stat10 == 0);
}

// Mode 2's conditions over both players, skipped under game flags 21 and 22.
void SetPairTitles(Flags& f, const ScoreRecord& r, const ScoreRecord& q) {
  const uint64_t s1 = Stat(r, &q, 0), t = Tally(r, &q);
  const uint32_t s9_max = std::max(r.stats[8].get(), q.stats[8].get());
  const uint32_t s9_min = std::min(r.stats[8].get(), q.stats[8].get());
  // Widened to signed 64 bits first, since an unsigned 3 - 5 would wrap to a huge gap.
  const int64_t d = std::llabs(static_cast<int64_t>(r.total_tally.get()) - static_cast<int64_t>(q.total_tally.get()));
  const int64_t s8_gap = std::llabs(static_cast<int64_t>(r.stats[7].get()) - static_cast<int64_t>(q.stats[7].get()));
  f.First(48, s1 < 5, 59, In(s1, 5, 13), 67, In(s1, 13, 40));
  // The order makes these exact: 57 needs a maximum of 1, and 65 a maximum of 2.
  f.First(46, s9_max == 0, 57, s9_max <= 1, 65, s9_max <= 2);
  f.Set(54, Stat(r, &q, 5) == 0);
  f.Set(42, s9_min > 6);
  f.Set(43, r.stats[0] >= 300 && q.stats[0] >= 300);
  f.Set(45, Stat(r, &q, 4) == 0);
  // Close tallies count only from a sum of 500 on: 260 and 245 give sum 505, gap 15 and title 60,
  // while 100 and 90 give none of the three.
  if (t >= 500) f.First(49, d <= 10, 60, d > 10 && d <= 20, 68, d > 20 && d <= 50);
  f.Set(55, s8_gap < 3);
  f.Set(56, r.stats[7] == 0 || q.stats[7] == 0);
  f.First(50, d >= 500, 61, d >= 300 && d < 500, 69, d >= 200 && d < 300);
}

// Slots 0..2 belong to the three groups from `group_base` on (0xFF when
// none of a group is set); from the group's end on every set title takes
// the next free slot.
void ChooseTitles(ScoreRecord& r, const TitleFlags& flags, int group_base) {
  const int groups_end = group_base + 9;
  int n = 0;
  for (int i = group_base; i < kTitleCount && n < kRankingTitleSlots; ++i) {
    const bool set = flags[static_cast<size_t>(i)] != 0;
    if (i < groups_end) {
      // At most one title of a group is set, through First or one value of extra_value, so nothing
      // is overwritten here.
      if (set) r.titles[n] = static_cast<uint8_t>(i);
      // The slot moves on at the group's third title even when none was set, which keeps each
      // group in its own slot.
      if ((i - group_base) % 3 == 2) ++n;
    } else if (set) {
      r.titles[n++] = static_cast<uint8_t>(i);
    }
  }
  uint8_t count = 0;
  // The slots are counted afresh because `n` also passes over groups left empty.
  for (int k = 0; k < kRankingTitleSlots; ++k) count += r.titles[k] != kNoTitle;
  r.title_count = count;
}

}  // namespace

void AwardResultTitles(int32_t player) {
  auto& r = *GuestRecord<ScoreRecord>(player::PlayerGetBlock(player));
  const int32_t mode = r.result_mode;
  GuestStackScratch scratch(sizeof(TitleFlags));
  TitleFlags& flags = *scratch.as<TitleFlags>();
  flags.fill(be_u32{0});
  // ChooseTitles writes only the slots it fills, so the rest must hold kNoTitle beforehand.
  std::memset(r.titles, kNoTitle, sizeof(r.titles));
  const EventCounts events = CountStageEvents();
  Flags f(flags);
  if (mode == 0) {
    SetOnePlayerTitles(f, r, events);
  } else if (mode == 1 || mode == 2) {
    const ScoreRecord* q = nullptr;
    if (mode == 2) q = GuestRecord<ScoreRecord>(player::PlayerGetBlock(player == 0 ? 1 : 0));
    SetTwoPlayerTitles(f, r, q, events);
    if (q && flow::IsGameFlag21() == 0 && flow::IsGameFlag22() == 0) SetPairTitles(f, r, *q);
  }
  if (ui::GetFrontEndMode() == 1) ui::RecordEarnedTitles(scratch.address());
  // A mode other than 0, 1 and 2 raises no flags, so the slots stay empty and the count is 0.
  ChooseTitles(r, flags, mode == 0 ? 0 : 32);
}

void AwardCurrentPlayerTitles() { AwardResultTitles(player::PlayerGetId()); }

}  // namespace korvend::score
