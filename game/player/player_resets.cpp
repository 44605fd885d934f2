/*
 * Resets the player records at three points of the game's sequence and reports play time as
 * differences. reported_play_time holds the time already reported, or kNotReporting while
 * reporting is off, and it links the resets to RecordPlayerPlayTime.
 */
#include "game/player/player_resets.h"

#include "game/math/image_constants_math.h"
#include "game/player/image_constants_player.h"
#include "game/settings/play_stats.h"

namespace korvend::player {
namespace {

constexpr int32_t kDefaultBodyKind = 1;
constexpr int32_t kNotReporting = -1;
constexpr uint32_t kNewGameClearedFlags = kPlayerStatus | kPlayerFadeIn;

void ResetChoices(PlayerRecord& r) {
  r.type = 0;
  r.variant = 0;
  r.body_kind = kDefaultBodyKind;
}

}  // namespace

void ResetPlayerRecordsForSetup() {
  // Set before the loop, so the current record passes the in-play test there and has its reporting
  // switched on.
  CurrentPlayerRecord()->play_state = kPlayInPlay;
  for (int i = 0; i < kPlayerRecordCount; ++i) {
    PlayerRecord& r = *PlayerRecordAt(i);
    ResetChoices(r);
    r.play_time = 0;
    r.reported_play_time = kNotReporting;
    r.flags = r.flags & ~kNewGameClearedFlags;
    if ((r.play_state & kPlayInPlay) == 0) continue;
    r.scalar_a = *math::kZero;
    r.scalar_g = *math::kZero;
    r.display_level = 0;
    // Zero replaces the kNotReporting set above; with play_time also 0, the first report covers
    // the time from here on.
    r.reported_play_time = 0;
  }
}

void ResetPlayerRecords() {
  for (int i = 0; i < kPlayerRecordCount; ++i) {
    PlayerRecord& r = *PlayerRecordAt(i);
    // Cleared before the report below, so a report with a non-zero difference also switches
    // reporting off and passes 0 as its second argument.
    r.play_state = 0;
    r.display_level = 0;
    ResetChoices(r);
    if ((r.flags & kPlayerLocal) != 0) RecordPlayerPlayTime(GuestPtrTo(&r));
  }
}

void ResetPlayerStageState() {
  for (int i = 0; i < kPlayerRecordCount; ++i) {
    PlayerRecord& r = *PlayerRecordAt(i);
    r.play_state = r.play_state & ~kPlayStopped;
    r.flags = r.flags & ~kPlayerStageFlag;
    r.display_level = 0;
    ResetChoices(r);
  }
}

void RecordPlayerPlayTime(GuestPtr<PlayerRecord> record) {
  PlayerRecord& r = *record;
  if (r.reported_play_time == kNotReporting) return;
  // With 160 played and 100 reported, d is 60; a second call at 160 finds 0 and reports nothing.
  const int32_t d = static_cast<int32_t>(static_cast<uint32_t>(r.play_time) - static_cast<uint32_t>(r.reported_play_time));
  r.reported_play_time = r.play_time;
  if (d == 0) return;
  const float scaled = static_cast<float>(d) * *kPlayTimeScale;
  // The fraction is dropped; going through int64_t keeps a negative value from being an undefined
  // float-to-unsigned conversion.
  const uint32_t amount = static_cast<uint32_t>(static_cast<int64_t>(scaled));
  // The save keeps one statistic for both players: the index is not passed.
  settings::RecordGameResult(amount, (r.play_state & kPlayJustEntered) != 0 ? 1 : 0);
  if (r.play_state == 0) r.reported_play_time = kNotReporting;
}

}  // namespace korvend::player
