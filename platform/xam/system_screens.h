#pragma once
// The console's system screens and the title's award calls. Offline, the
// screens about other players (gamer card, review, friends, invitations) are
// refused; the achievements screen opens the window's achievements overlay
// and posts "system interface shown", then "hidden" once it is closed.
// Awarded achievements reach the sink that the runtime installs (its
// achievement list and toast); gamer pictures and items are only logged.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "platform/xam/overlapped.h"

#include <cstdint>
#include <functional>

namespace korvend::xam {

// The answer to a screen that cannot be shown offline.
inline constexpr uint32_t kErrorScreenRefused = 1058;

// One {user, id} record of the award calls.
struct AwardRecord {
  be_u32 user_index;
  be_u32 award_id;
};

uint32_t XShowGamerCardUI(uint32_t user_index, uint64_t xuid);
uint32_t XShowPlayerReviewUI(uint32_t user_index, uint64_t xuid);
uint32_t XShowFriendsUI(uint32_t user_index);
uint32_t XShowGameInviteUI(uint32_t user_index, uint32_t recipients, uint32_t count, uint32_t text);
// 0: shown. Without a host the screen closes at once (both notices posted).
uint32_t XShowAchievementsUI(uint32_t user_index);

// Achievements: each record goes to the sink; the request completes at once.
// kErrorIoPending, or kErrorInvalidParameter for no records or overlapped.
uint32_t XamAppRequestB0008(uint32_t count, uint32_t records, GuestPtr<XOverlapped> overlapped);
// The third award kind: logged; completes at once as above.
uint32_t XamAppRequestB0071(uint32_t count, uint32_t records, GuestPtr<XOverlapped> overlapped);
// A gamer picture award: logged; completes at once as above.
uint32_t XWriteGamerTile(uint32_t user_index, uint32_t picture_id, uint32_t reserved,
                         GuestPtr<XOverlapped> overlapped);

// The request's extended error (its status while it runs).
uint32_t XGetOverlappedExtendedError(GuestPtr<XOverlapped> overlapped);
// Ends a running request with an aborted status; 0.
uint32_t XCancelOverlapped(GuestPtr<XOverlapped> overlapped);

// The host side. The achievements screen host opens the overlay and calls
// CloseAchievementsScreen when it closes; the sink takes each achievement.
using AchievementsScreenHost = std::function<void()>;
using AchievementSink = std::function<void(uint32_t user_index, uint32_t achievement_id)>;
void SetAchievementsScreenHost(AchievementsScreenHost host);
void CloseAchievementsScreen();
void SetAchievementSink(AchievementSink sink);

// For tests: while set, the three award writes are refused at once with
// kErrorAwardWriteRefused, as a profile the service cannot write would be.
inline constexpr uint32_t kErrorAwardWriteRefused = 1058;
void RefuseAwardWrites(bool refuse);

}  // namespace korvend::xam
