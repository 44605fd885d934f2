#pragma once
// Operations of the screens built on the base screen that sit with the
// service code: the list request of a three-panel screen with its wait
// panel, closing its panels and members, the test whether it is still
// closing, and the close of a two-panel screen.

#include "game/ui/ranking_screen.h"

#include <cstdint>

namespace korvend::ui {

// Request flags and kinds of the list request.
inline constexpr uint32_t kFriendsListFlags = 0x20101;
inline constexpr uint32_t kRankingListFlags = 0x101;
inline constexpr int32_t kRowsAroundPlayerKind = 19;
inline constexpr int32_t kRowsFromRankKind = 10;
inline constexpr int32_t kWaitPanelDepth = 15;
inline constexpr int32_t kWaitPanelKind = 22;

// Requests a list for the current view (the horizontal cursor) from
// `argument`; nothing more while the board index is not 0 or for a view
// outside 0..2.
void StartScreenUserQuery(RankingScreenPtr screen, int32_t argument);
// Members stopped; the three panels closed (reset when a close is refused);
// the label set stopped; both arrow pairs hidden.
void CloseScreenPanelsAndStop(RankingScreenPtr screen);
// 1 while the members are listed, a panel is not idle or the label set is
// listed.
uint32_t RankingScreenBusy(RankingScreenPtr screen);
// A screen with panels at +348 and +384: members stopped, both panels closed
// (reset when a close is refused).
void FrontEndScreenClose(uint32_t screen);

}  // namespace korvend::ui
