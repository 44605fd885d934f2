/*
 * Changes the game level through requests stored in the score board's entries.
 * SetScoreBoardLeadEntries writes a request into every entry, and ApplyLevelRequest later carries
 * it out for one entry, after the roster's limit, with a matching sound. It also keeps the highest
 * level reached in the entry's record.
 */
#include "game/score/level_requests.h"

#include "game/audio/sound_calls.h"
#include "game/flow/game_state.h"
#include "game/roster/roster.h"
#include "game/tasks/task_manager.h"

namespace korvend::score {
namespace {

constexpr int32_t kTopLevel = 6;
constexpr uint32_t kRosterNoLimitFlag = 0x80000;
constexpr uint32_t kRosterLevelLimitFlag = 0x1000000;

constexpr uint32_t kRaiseToTopCue = 0x10093;
constexpr uint32_t kRaiseCue = 0x10097;
constexpr uint32_t kLowerFromFourCue = 0x100A0;
constexpr uint32_t kLowerCue = 0x10079;
constexpr uint32_t kResetCue = 0x10098;

void ClearRequest(ScoreBoardEntry& entry) {
  entry.request_selector = kLevelRequestNone;
  entry.request_amount = 0;
}

// The level after the roster entry's limit, which may lower it.
int32_t LimitedLevel() {
  int32_t level = flow::GetGameLevelSetting();
  const int32_t limit = roster::RosterEntryByteB();
  // The limit counts only if the gate is open, the no-limit flag is clear and the limit flag is
  // set. Level 5 with limit 3 becomes 3; level 2 stays.
  if (roster::RosterFlagGate() != 0u && roster::RosterHasFlags(kRosterNoLimitFlag) == 0u &&
      roster::RosterHasFlags(kRosterLevelLimitFlag) != 0u && limit < level) {
    flow::SetGameLevelSetting(limit);
    level = limit;
  }
  return level;
}

}  // namespace

uint32_t SetScoreBoardLeadEntries(int32_t selector, int32_t amount) {
  // Returns 0 only for a selector out of range. Without a running score board task the request is
  // dropped, yet the result is still 1.
  if (selector < kLevelRequestNone || selector > kLevelReset) return 0;
  const uint32_t area = tasks::FindTaskWorkArea(kScoreBoardTaskId);
  if (area == 0u) return 1;
  for (ScoreBoardEntry& entry : GuestRecord<ScoreBoardWork>(area)->entries) {
    entry.request_selector = selector;
    entry.request_amount = amount;
  }
  return 1;
}

void ApplyLevelRequest(ScoreBoardEntryPtr e) {
  ScoreBoardEntry& entry = *e;
  const int32_t level = LimitedLevel();
  switch (entry.request_selector.get()) {
    case kLevelRaise:
      // At the top level the request is not cleared, so it stays pending until a later call finds
      // a lower level.
      if (level >= kTopLevel) break;
      flow::SetGameLevelSetting(level + entry.request_amount);
      ClearRequest(entry);
      // Chosen by the level before the raise, so 5 plays the top cue.
      audio::PlaySound(level == kTopLevel - 1 ? kRaiseToTopCue : kRaiseCue);
      break;
    case kLevelLower:
      // At level 0 the request stays pending as well.
      if (level < 1) break;
      flow::SetGameLevelSetting(level - entry.request_amount);
      ClearRequest(entry);
      audio::PlaySound(level == 4 ? kLowerFromFourCue : kLowerCue);
      break;
    case kLevelReset:
      // Uses the level from before the reset: 2 or more plays the reset cue, 1 the lowering cue, 0
      // nothing.
      if (level >= 2) audio::PlaySound(kResetCue);
      if (level == 1) audio::PlaySound(kLowerCue);
      flow::SetGameLevelSetting(0);
      ClearRequest(entry);
      break;
    default:
      break;
  }
  // Reads the setting again because the switch may have changed it. The peak never falls here, and
  // an entry without a record is skipped.
  if (entry.record && entry.record->run_peak_level < flow::GetGameLevelSetting()) {
    entry.record->run_peak_level = flow::GetGameLevelSetting();
  }
}

}  // namespace korvend::score
