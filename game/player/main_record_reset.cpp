/*
 * Walks the player record slots and resets in place those flagged kPlayerLocal, handing each one's
 * score block to the score code.
 */
#include "game/player/main_record_reset.h"

#include "game/math/image_constants_math.h"
#include "game/player/player_records.h"
#include "game/score/score_records.h"

namespace korvend::player {
namespace {

constexpr int32_t kResetBodyKind = 1;
constexpr uint32_t kResetClearedFlags = kPlayerFadeIn | kPlayerStatus | kPlayerStageFlag;

uint32_t gResetCount = 0;

}  // namespace

void ResetMainPlayerRecords() {
  // Counts calls, not records, so it rises even when no slot carries the flag.
  ++gResetCount;
  for (int i = 0; i < kPlayerRecordCount; ++i) {
    PlayerRecord& r = *PlayerRecordAt(i);
    if ((r.flags & kPlayerLocal) == 0) continue;
    r.scalar_a = *math::kZero;
    r.scalar_g = *math::kZero;
    r.play_state = kPlayStopped;
    r.type = 0;
    r.variant = 0;
    r.body_kind = kResetBodyKind;
    r.display_level = 0;
    r.flags = r.flags & ~kResetClearedFlags;
    // The score block is chosen by the record's own index, not by the slot number i.
    score::ResetScoreRecord(r.index);
  }
}

uint32_t GetMainPlayerRecordResetCount() { return gResetCount; }

}  // namespace korvend::player
