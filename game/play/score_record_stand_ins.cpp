/*
 * Every score or counter call becomes one note in a shared list, read back oldest first until it
 * is cleared. The view scale sits apart from that list.
 */
#include "game/play/score_record_stand_ins.h"

#include <cstddef>

namespace korvend::play {
namespace {

constexpr size_t kKeptCalls = 256;
std::vector<ScoreRecordCallNote> gCalls;

void Keep(ScoreRecordCall call, int32_t player, int32_t kind = 0) {
  // Erasing before the push keeps the size at 256: the 257th call drops the first note.
  if (gCalls.size() == kKeptCalls) gCalls.erase(gCalls.begin());
  gCalls.push_back({call, player, kind});
}

}  // namespace

void AddScoreForKind(int32_t player, int32_t kind) { Keep(ScoreRecordCall::kAddScoreForKind, player, kind); }
void CountRecordTally(int32_t player) { Keep(ScoreRecordCall::kTally, player); }
void CountRecordStat2(int32_t player) { Keep(ScoreRecordCall::kStat2, player); }
void CountRecordStat3(int32_t player) { Keep(ScoreRecordCall::kStat3, player); }
void CountRecordStat4(int32_t player) { Keep(ScoreRecordCall::kStat4, player); }
void CountRecordPairA(int32_t player_id) { Keep(ScoreRecordCall::kPairA, player_id); }

void GetViewSizeScale(GuestPtr<be_f32> out) {
  if (!out) return;
  out[0] = 1.0f;
  out[1] = 1.0f;
}

// This is the live list, so later calls change what a held reference shows.
const std::vector<ScoreRecordCallNote>& GetScoreRecordCalls() { return gCalls; }
void ClearScoreRecordCalls() { gCalls.clear(); }

}  // namespace korvend::play
