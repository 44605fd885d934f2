// The game overlay's run step: wait for the stage (game step 8), collect its
// results, hand them to the results screen once the front end asks to
// stop, merge them into the saved best record, post the statistics, run
// the ranking service and save when the best record changed.

#include "game/core/service_manager.h"
#include "game/flow/game_state.h"
#include "game/services/online/online_write_steps.h"
#include "game/settings/settings_block.h"
#include "game/settings/user_settings_io.h"
#include "game/stage_events/stage_event_query.h"
#include "game/ui/game_overlay.h"
#include "game/ui/image_constants_front_end.h"
#include "game/ui/panel_steps.h"
#include "game/ui/ranking_service.h"
#include "game/ui/results_screen.h"
#include "generated/default/guest_thread.h"

namespace korvend::ui {
namespace {

constexpr int32_t kPlayStep = 8;
constexpr int32_t kRestartStep = 2;
constexpr uint32_t kStatsOperationKind = 0x101;
constexpr int32_t kPanelValue = 15;
constexpr int32_t kPanelKind = 22;
constexpr uint32_t kStatsUserBit = 9;
constexpr int32_t kCurrentUser = -1;

// A new stage: a fresh record with the saved counters and the saved items
// as its second mask.
void BeginStage(GameOverlay& overlay) {
  const ResultRecordPtr record = OverlayRecord(GuestPtrTo(&overlay));
  // The reset has to precede the copies below, which would otherwise be wiped.
  settings::InitSettingsRecordB(record);
  const ResultRecord& best = *settings::GetSettingsRecordB();
  for (int32_t n = 0; n < settings::kResultEventWordCount; ++n) record->event_words[n] = best.event_words[n];
  record->second_mask = best.item_mask;
  // From here the gameplay setters are accepted. The record is complete by now; resetting it any
  // later could drop results already pushed.
  overlay.state = kOverlayCollecting;
}

void StartResultsScreen(GameOverlay& overlay) {
  // State 3 holds here, call after call, until GameOverlayRequestStop sets the flag.
  if (overlay.stop_requested == 0) return;
  ResultsScreenStartWithRecord(OverlayRecord(GuestPtrTo(&overlay)).address());
  overlay.state = kOverlayResultsShown;
}

// Each event n names a row and a column; the stage's entry in that row counts only when its key
// equals the column. For row 3 and column 7, an entry 3 with key 7 and value 120 raises a saved
// word of 90 to 120. An equal or lower value leaves both the word and the changed flag alone.
void MergeEventWords(const ResultRecord& stage, ResultRecord& best, uint8_t& changed) {
  GuestStackScratch scratch(2 * sizeof(be_i32));
  const GuestPtr<be_i32> out(scratch.address());
  // The query takes the column's address first, yet the row lies in word 0 and the column in word
  // 1.
  const uint32_t row_out = scratch.address();
  const uint32_t column_out = scratch.address() + sizeof(be_i32);
  for (int32_t n = 0; n < settings::kResultEventWordCount; ++n) {
    if (stage_events::QueryStageEventSwapped(n, column_out, row_out) == 0u) continue;
    const uint32_t row = static_cast<uint32_t>(out.get()[0].get());
    const int32_t column = out.get()[1];
    // The unsigned comparison also rejects negative rows: -1 becomes 4294967295.
    if (row >= static_cast<uint32_t>(settings::kResultEntryCount)) continue;
    const ResultEntry& entry = stage.entries[row];
    if (entry.key != column) continue;
    if (best.event_words[n].get() < entry.value.get()) {
      best.event_words[n] = entry.value.get();
      changed = 1;
    }
  }
}

// The stage's record into a copy of the saved best record, stored back when
// anything changed.
void MergeResults(GameOverlay& overlay) {
  const ResultRecord& stage = overlay.record;
  GuestStackScratch scratch(sizeof(ResultRecord));
  const ResultRecordPtr local(scratch.address());
  *local = *settings::GetSettingsRecordB();
  ResultRecord& best = *local;
  // Value 2 alone decides, and a tie keeps the saved set. The nine values and the entries are
  // replaced together, even where another single value was better before, so they always describe
  // one stage.
  if (stage.values[2].get() > best.values[2].get()) {
    for (int32_t i = 0; i < settings::kResultValueCount; ++i) best.values[i] = stage.values[i].get();
    for (int32_t i = 0; i < settings::kResultEntryCount; ++i) best.entries[i] = stage.entries[i];
    overlay.record_changed = 1;
  }
  // Event words and items are merged whether or not the stage beat the saved values.
  MergeEventWords(stage, best, overlay.record_changed);
  // Items the stage has and the saved record lacks: stage 0b0110 against saved 0b0010 leaves
  // 0b0100. Bits that are not result items are filtered out below, and the OR keeps every item
  // saved before.
  const uint32_t gained = stage.item_mask.get() & ~best.item_mask.get();
  uint32_t added = 0;
  for (int32_t n = 0; n < kResultItemBits; ++n) {
    if (IsResultItem(n) && (gained >> n) & 1u) added |= 1u << n;
  }
  if (added != 0u) {
    best.item_mask = best.item_mask.get() | added;
    overlay.record_changed = 1;
  }
  if (overlay.record_changed != 0) settings::SetSettingsRecordB(local);
  // Posted even when nothing changed, and taken from the merged copy, so the numbers sent are the
  // best ones and not necessarily this stage's.
  services::RequestStatsWrite(best.values[2], best.values[5], best.values[0], kStatsOperationKind, 0, 0);
}

// The state changes in the same call as the merge, so the merge and the statistics request happen
// once per results screen.
void FinishResults(GameOverlay& overlay) {
  if (ResultsScreenIsBusy() != 0u) return;
  MergeResults(overlay);
  const UiPanelPtr panel = OverlayPanel(GuestPtrTo(&overlay));
  UiPanelSetValue(panel, kPanelValue);
  UiPanelOpen(panel, kPanelKind, 0);
  overlay.state = kOverlayStatsPending;
}

// Polled on each run step until the operation has a result. The byte is cleared beforehand and
// only decides the user bit; the ranking service starts whatever it holds.
void AwaitStats(GameOverlay& overlay) {
  GuestStackScratch scratch(sizeof(be_u32));
  GuestPtr<uint8_t> result(scratch.address());
  *result = 0;
  if (services::GetOnlineOperationResult(scratch.address()) == 0u) return;
  const UiPanelPtr panel = OverlayPanel(GuestPtrTo(&overlay));
  CloseOrResetPanel(panel);
  if (*result != 0) settings::AwardUserBit(kStatsUserBit, kCurrentUser);
  RankingServiceStart();
  overlay.state = kOverlayRankingRunning;
}

}  // namespace

// Answers 1 only from the save wait, once the settings content is idle, and 0 everywhere else. The
// panel is updated before the switch, so it keeps running in every state. One call makes at most
// one state change.
uint32_t GameOverlayRun(GameOverlayPtr overlay_ptr) {
  GameOverlay& overlay = *overlay_ptr;
  UiPanelUpdate(OverlayPanel(overlay_ptr));
  switch (overlay.state.get()) {
    case kOverlayWaiting:
    case kOverlayAbandoned:
      // An abandoned stage is treated like no stage: when the play step returns, BeginStage
      // discards what was collected and starts afresh.
      if (flow::GetGameStep() == kPlayStep) BeginStage(overlay);
      return 0;
    case kOverlayCollecting:
      if (flow::GetGameStep() == kRestartStep) overlay.state = kOverlayAbandoned;
      return 0;
    case kOverlayResultsComplete:
      StartResultsScreen(overlay);
      return 0;
    case kOverlayResultsShown:
      FinishResults(overlay);
      return 0;
    case kOverlayStatsPending:
    case kOverlayStatsPendingB:
      AwaitStats(overlay);
      return 0;
    case kOverlayRankingRunning:
      if (IsGlobalServiceBusy() == 0u) overlay.state = kOverlaySave;
      return 0;
    case kOverlayBoxWaiting:
      if (UiLabelSetGetResult(UiLabelSetPtr(overlay_ptr.address() + offsetof(GameOverlay, box))) >= 0) {
        overlay.state = kOverlaySave;
      }
      return 0;
    case kOverlaySave:
      // The state advances with or without a save, so both paths leave through the same idle
      // check.
      if (overlay.record_changed != 0) settings::SaveUserSettings(1, kCurrentUser);
      overlay.state = kOverlaySaveWait;
      return 0;
    case kOverlaySaveWait:
      return settings::IsSettingsContentIdle() ? 1u : 0u;
    default:
      return 0;
  }
}

}  // namespace korvend::ui
