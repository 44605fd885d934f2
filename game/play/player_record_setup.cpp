/*
 * Counts the two kinds of reset without touching the records, while the type and variant setters
 * write straight into the selected one. Values are stored unchecked.
 */
#include "game/play/player_record_setup.h"

#include "game/play/player_records.h"

namespace korvend::play {

PlayerResetCounts& GetPlayerResetCounts() {
  static PlayerResetCounts counts;
  return counts;
}

void ResetPlayerRecords() { ++GetPlayerResetCounts().after_game; }

void ResetPlayerRecordsForSetup() { ++GetPlayerResetCounts().for_setup; }

void PlayerSetType(int32_t player, int32_t value) { SelectPlayerRecord(player)->type = value; }

void PlayerSetVariant(int32_t player, int32_t value) { SelectPlayerRecord(player)->variant = value; }

}  // namespace korvend::play
