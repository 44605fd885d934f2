/*
 * Starts leaderboard requests for the ranking screen and closes that screen or a two-panel one,
 * reaching panels and members by byte offset from the record's address. CloseScreenPanelsAndStop
 * begins the close, and RankingScreenBusy can then be polled until labels, panels and question
 * have settled.
 */
#include "game/ui/screen_operations.h"

#include "game/core/service_manager.h"
#include "game/services/online/online_operation_service.h"

#include <cstddef>

namespace korvend::ui {
namespace {

constexpr uint32_t kTwoPanelFirst = 348;
constexpr uint32_t kTwoPanelSecond = 384;

UiPanelPtr PanelAt(uint32_t object, size_t offset) { return UiPanelPtr(object + static_cast<uint32_t>(offset)); }

// A panel that is not open cannot close: it goes at once.
void CloseOrReset(UiPanelPtr panel) {
  if (!UiPanelClose(panel)) UiPanelReset(panel);
}

// Shared by the close and the busy test, so that both cover the same panels.
constexpr size_t kThreePanels[] = {offsetof(RankingScreen, panel_a), offsetof(RankingScreen, panel_b),
                                   offsetof(RankingScreen, wait_panel)};

}  // namespace

void StartScreenUserQuery(RankingScreenPtr screen, int32_t argument) {
  // These four are set before any check, so list_requested is 1 even when no request goes out.
  screen->read_succeeded = 0;
  screen->list_requested = 1;
  screen->cursor_on_row = 0;
  screen->read_cancelled = 0;
  if (screen->board_index != 0) return;
  uint32_t accepted = 0;
  switch (screen->screen.horizontal_cursor) {
    case 0:
      accepted = services::RequestLeaderboard(kFriendsListFlags, 0, 0);
      break;
    case 1:
    case 2:
      // An argument of -1 asks for the rows around the player; another value, say 101, goes along
      // as the rank to start from. View 0 above ignores the argument.
      accepted = services::RequestLeaderboard(
          kRankingListFlags, argument == -1 ? kRowsAroundPlayerKind : kRowsFromRankKind, argument);
      break;
    default:
      return;
  }
  screen->read_pending = accepted ? 1 : 0;
  // The wait panel opens only for an accepted request; after a refusal read_pending is 0 and there
  // is nothing to wait for.
  if (!accepted) return;
  const UiPanelPtr wait = PanelAt(screen.address(), offsetof(RankingScreen, wait_panel));
  UiPanelSetValue(wait, kWaitPanelDepth);
  UiPanelOpen(wait, kWaitPanelKind, 0);
}

void CloseScreenPanelsAndStop(RankingScreenPtr screen) {
  UiScreenStopLabels(UiScreenPtr(screen.address()));
  for (size_t offset : kThreePanels) CloseOrReset(PanelAt(screen.address(), offset));
  core::StopService(screen.address() + offsetof(RankingScreen, question));
  UiArrowPairHide(UiArrowPairPtr(screen.address() + offsetof(RankingScreen, board_arrows)));
  UiArrowPairHide(UiArrowPairPtr(screen.address() + offsetof(RankingScreen, view_arrows)));
}

// The tests stop at the first part still busy. The arrow pairs are not among them, as the close
// hides them at once.
uint32_t RankingScreenBusy(RankingScreenPtr screen) {
  if (UiScreenLabelsBusy(UiScreenPtr(screen.address()))) return 1;
  for (size_t offset : kThreePanels) {
    if (!UiPanelIsIdle(PanelAt(screen.address(), offset))) return 1;
  }
  return core::IsServiceListed(screen.address() + offsetof(RankingScreen, question)) ? 1u : 0u;
}

// Takes a bare address, since it relies only on a base screen at offset 0 and panels at the two
// fixed offsets.
void FrontEndScreenClose(uint32_t screen) {
  UiScreenStopLabels(UiScreenPtr(screen));
  CloseOrReset(PanelAt(screen, kTwoPanelFirst));
  CloseOrReset(PanelAt(screen, kTwoPanelSecond));
}

}  // namespace korvend::ui
