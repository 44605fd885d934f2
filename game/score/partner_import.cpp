/*
 * Collects nine statistics of the other player through roster requests, a step per update, and
 * writes them into that player's score record. UpdatePartnerImport is a state machine over six
 * words of the work area: it opens a round, sends one request at a time through SendRequest and
 * polls for it in WaitForReply, and StoreAnswer moves on to the next item. Items without an answer
 * are asked again in later rounds, until all are in or the round limit is passed. The roster's
 * byte flag is set to 1 at the start and back to 0 at the end.
 */
#include "game/score/partner_import.h"

#include "game/flow/game_state.h"
#include "game/player/player_records.h"
#include "game/roster/roster.h"
#include "game/score/image_constants_results.h"
#include "generated/default/guest_thread.h"

namespace korvend::score {
namespace {

// The statistic (index into S1..S9) each item's answer goes to.
constexpr int kItemStatistic[kPartnerImportItems] = {4, 0, 1, 2, 3, 5, 6, 7, 8};
// Nine items give 0x1FF, the mask of a complete import.
constexpr uint32_t kAllItemsDone = (1u << kPartnerImportItems) - 1;

int32_t RequestId(int32_t item) { return (*kPartnerRequestIds)[static_cast<size_t>(item)]; }

// Advances to the next item either way, but sets the done bit only for a real answer. An item
// given up leaves 0 in its statistic and is asked again in the next round, whose answer replaces
// that 0.
void StoreAnswer(be_u32* words, int32_t value, bool answered) {
  const int32_t item = static_cast<int32_t>(words[kImportItem].get());
  const int32_t other = player::PlayerGetId() == 0 ? 1 : 0;
  auto* record = GuestRecord<ScoreRecord>(player::PlayerGetBlock(other));
  if (answered) words[kImportDoneMask] = words[kImportDoneMask] | (1u << item);
  record->stats[kItemStatistic[item]] = static_cast<uint32_t>(value);
  words[kImportItem] = static_cast<uint32_t>(item + 1);
  // After item 8 the next index is 9, so the round ends.
  words[kImportState] = static_cast<uint32_t>(item + 1 < kPartnerImportItems ? kImportNextItem : kImportEndOfRound);
}

// State 3: 1 when the item was answered or given up (the answer stored).
void WaitForReply(be_u32* words) {
  const int32_t item = static_cast<int32_t>(words[kImportItem].get());
  GuestStackScratch value(sizeof(be_i32));
  *value.as<be_i32>() = 0;
  if (roster::RosterMatchTimer(GuestPtr<be_i32>(value.address()), RequestId(item)) != 0) {
    StoreAnswer(words, value.as<be_i32>()->get(), true);
    return;
  }
  const int32_t frames = static_cast<int32_t>(words[kImportFrames].get()) - 1;
  words[kImportFrames] = static_cast<uint32_t>(frames);
  if (frames >= 0) return;
  const int32_t tries = static_cast<int32_t>(words[kImportTries].get()) - 1;
  words[kImportTries] = static_cast<uint32_t>(tries);
  if (tries >= 0) return;
  StoreAnswer(words, 0, false);
}

// State 2: false when the round ran out of items.
bool SendRequest(be_u32* words) {
  words[kImportFrames] = static_cast<uint32_t>(kPartnerImportFrames);
  roster::RosterResetTimer(-1);
  int32_t item = static_cast<int32_t>(words[kImportItem].get());
  // The mask is empty in the first round, so there is nothing to skip. With a mask of 0x1FD, a
  // later round skips item 0 and asks item 1; after that, items 2 to 8 are all skipped and the
  // round closes.
  if (words[kImportRounds] != 0) {
    while (item < kPartnerImportItems && (words[kImportDoneMask] & (1u << item)) != 0) ++item;
    words[kImportItem] = static_cast<uint32_t>(item);
    if (item >= kPartnerImportItems) {
      words[kImportState] = static_cast<uint32_t>(kImportEndOfRound);
      return false;
    }
  }
  roster::RosterResetTimer(RequestId(item));
  words[kImportState] = static_cast<uint32_t>(kImportWaitForReply);
  return true;
}

}  // namespace

void UpdatePartnerImport(ScoreBoardWorkPtr work) {
  be_u32* words = work->partner_import;
  switch (static_cast<int32_t>(words[kImportState].get())) {
    case kImportWaitForStart:
      if (roster::RosterFlagGate() == 0 || flow::IsGameFlag30() == 0 || roster::RosterGetByteFlag() != 0) return;
      roster::RosterSetByteFlag(1);
      words[kImportItem] = 0;
      words[kImportDoneMask] = 0;
      words[kImportRounds] = 0;
      words[kImportState] = static_cast<uint32_t>(kImportNextItem);
      return;
    case kImportNextItem:
      words[kImportTries] = static_cast<uint32_t>(kPartnerImportTries);
      [[fallthrough]];
    case kImportSend:
      // False means no item was left to ask; the state is then already kImportEndOfRound, which
      // the next update handles. Otherwise the first poll follows in the same update.
      if (!SendRequest(words)) return;
      [[fallthrough]];
    case kImportWaitForReply:
      WaitForReply(words);
      return;
    case kImportEndOfRound: {
      const uint32_t rounds = words[kImportRounds] + 1;
      words[kImportRounds] = rounds;
      words[kImportItem] = 0;
      // The count was raised just above, so with a limit of 30 an incomplete import stops at the
      // end of its 31st round.
      const bool finished = words[kImportDoneMask] == kAllItemsDone || static_cast<int32_t>(rounds) > kPartnerImportMaxRounds;
      words[kImportState] = static_cast<uint32_t>(finished ? kImportFinish : kImportNextItem);
      return;
    }
    case kImportFinish:
      roster::RosterSetByteFlag(0);
      words[kImportState] = static_cast<uint32_t>(kImportDone);
      return;
    // kImportDone lands here and no step in this function leaves it.
    default:
      return;
  }
}

}  // namespace korvend::score
