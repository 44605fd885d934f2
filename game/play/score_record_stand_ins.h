#pragma once
// What the node manager asks of the score board (task 42) when it places
// and pays for nodes, and the view-setting scale its screen-space placement
// reads.
//
// Built only as far as those callers need: there are no score records yet,
// so no score is added and no counter raised; each call is kept (the last
// 256) for the tests to read. The view scale is that of today's fixed
// 1280 x 720 view against its reference size: 1 on both axes.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>
#include <vector>

namespace korvend::play {

// Adds the score of the kind's entry to the player's score (-1: the current player).
void AddScoreForKind(int32_t player, int32_t kind);
// The player's destruction counters: the tally and three further statistics.
void CountRecordTally(int32_t player);
void CountRecordStat2(int32_t player);
void CountRecordStat3(int32_t player);
void CountRecordStat4(int32_t player);
// One more target placed for the player with this id.
void CountRecordPairA(int32_t player_id);
// The two view-setting scales into out (when given).
void GetViewSizeScale(GuestPtr<be_f32> out);

enum class ScoreRecordCall { kAddScoreForKind, kTally, kStat2, kStat3, kStat4, kPairA };
struct ScoreRecordCallNote {
  ScoreRecordCall call;
  int32_t player;
  int32_t kind;  // AddScoreForKind only, else 0
  bool operator==(const ScoreRecordCallNote&) const = default;
};
const std::vector<ScoreRecordCallNote>& GetScoreRecordCalls();
void ClearScoreRecordCalls();

}  // namespace korvend::play
