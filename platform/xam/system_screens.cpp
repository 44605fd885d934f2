/*
 * Answers the title's calls for system screens and awards, and lets the host plug in an
 * achievements overlay and an achievement sink. Screens about other players go straight to a
 * logged refusal. The achievements screen is a small state machine: opening sets a flag and posts
 * a notice, and CloseAchievementsScreen clears the flag and posts the matching one. Award calls
 * check their arguments, then the refusal switch, then do their work and complete the caller's
 * overlapped record before returning.
 */
#include "platform/xam/system_screens.h"

#include "platform/runtime/logging.h"
#include "platform/xam/notify.h"
#include "platform/xapi/event.h"
#include "platform/xapi/last_error.h"

#include <mutex>

namespace korvend::xam {
namespace {

constexpr uint32_t kErrorOperationAborted = 995;

// The lock covers all the fields. Callbacks are copied out under it and run after its release,
// because a host may call CloseAchievementsScreen, which takes the same non-recursive mutex.
struct Hosts {
  std::mutex lock;
  AchievementsScreenHost achievements_screen;
  AchievementSink achievement_sink;
  bool achievements_open = false;
  bool refuse_awards = false;
};

Hosts& CurrentHosts() {
  static Hosts hosts;
  return hosts;
}

uint32_t Refuse(const char* screen, uint32_t user_index) {
  VELA_LOG("xam", spdlog::level::info, "{} screen for user {} refused: offline", screen, user_index);
  return kErrorScreenRefused;
}

// The extended error is stored before the status, since XGetOverlappedExtendedError turns to it
// once the status is no longer pending. The event comes last, so a woken waiter sees the final
// values; handle 0 means no event.
void Complete(XOverlapped& overlapped, uint32_t status) {
  overlapped.internal_high = 0;
  overlapped.extended_error = status;
  overlapped.internal_low = status;
  if (overlapped.event != 0u) xapi::SetEvent(overlapped.event);
}

bool Accepts(uint32_t count, uint32_t records, GuestPtr<XOverlapped> overlapped) {
  return count != 0 && records != 0 && overlapped;
}

// Callers ask this before touching the overlapped record, so a refused write leaves the record
// unchanged and its event unsignalled.
bool AwardWritesRefused(const char* kind) {
  Hosts& hosts = CurrentHosts();
  std::lock_guard guard(hosts.lock);
  if (hosts.refuse_awards) VELA_LOG("xam", spdlog::level::warn, "{} write refused", kind);
  return hosts.refuse_awards;
}

}  // namespace

uint32_t XShowGamerCardUI(uint32_t user_index, uint64_t /*xuid*/) { return Refuse("gamer card", user_index); }

uint32_t XShowPlayerReviewUI(uint32_t user_index, uint64_t /*xuid*/) { return Refuse("player review", user_index); }

uint32_t XShowFriendsUI(uint32_t user_index) { return Refuse("friends", user_index); }

uint32_t XShowGameInviteUI(uint32_t user_index, uint32_t /*recipients*/, uint32_t /*count*/, uint32_t /*text*/) {
  return Refuse("game invite", user_index);
}

uint32_t XShowAchievementsUI(uint32_t user_index) {
  AchievementsScreenHost host;
  {
    Hosts& hosts = CurrentHosts();
    std::lock_guard guard(hosts.lock);
    // A second request while the screen is open posts nothing, which keeps the shown and hidden
    // notices paired.
    if (hosts.achievements_open) return kErrorScreenRefused;
    hosts.achievements_open = true;
    host = hosts.achievements_screen;
  }
  // Posted before the host runs: a host that closes the screen within its own call would otherwise
  // post "hidden" ahead of "shown".
  PostNotification(kNotifySystemUi, 1);
  if (host) {
    host();
  } else {
    VELA_LOG("xam", spdlog::level::info, "achievements screen for user {}: no window, closed at once", user_index);
    CloseAchievementsScreen();
  }
  return xapi::kErrorSuccess;
}

void RefuseAwardWrites(bool refuse) {
  Hosts& hosts = CurrentHosts();
  std::lock_guard guard(hosts.lock);
  hosts.refuse_awards = refuse;
}

void CloseAchievementsScreen() {
  {
    Hosts& hosts = CurrentHosts();
    std::lock_guard guard(hosts.lock);
    // Closing twice, or with no screen open, posts no notice.
    if (!hosts.achievements_open) return;
    hosts.achievements_open = false;
  }
  PostNotification(kNotifySystemUi, 0);
}

// Records are handed on in order, duplicates included, and the request completes only after the
// last one has been through the sink.
uint32_t XamAppRequestB0008(uint32_t count, uint32_t records, GuestPtr<XOverlapped> overlapped) {
  if (!Accepts(count, records, overlapped)) return xapi::kErrorInvalidParameter;
  if (AwardWritesRefused("achievement")) return kErrorAwardWriteRefused;
  AchievementSink sink;
  {
    Hosts& hosts = CurrentHosts();
    std::lock_guard guard(hosts.lock);
    sink = hosts.achievement_sink;
  }
  const AwardRecord* awards = GuestRecord<AwardRecord>(records);
  for (uint32_t i = 0; i < count; ++i) {
    VELA_LOG("xam", spdlog::level::info, "achievement {} awarded to user {}", uint32_t{awards[i].award_id},
             uint32_t{awards[i].user_index});
    if (sink) sink(awards[i].user_index, awards[i].award_id);
  }
  overlapped->internal_low = xapi::kErrorIoPending;
  Complete(*overlapped, xapi::kErrorSuccess);
  // The caller is told "pending" although the status word already holds 0; the result is read from
  // the record.
  return xapi::kErrorIoPending;
}

// Same course as XamAppRequestB0008, but the records are only logged and do not reach the sink.
uint32_t XamAppRequestB0071(uint32_t count, uint32_t records, GuestPtr<XOverlapped> overlapped) {
  if (!Accepts(count, records, overlapped)) return xapi::kErrorInvalidParameter;
  if (AwardWritesRefused("award item")) return kErrorAwardWriteRefused;
  const AwardRecord* awards = GuestRecord<AwardRecord>(records);
  for (uint32_t i = 0; i < count; ++i) {
    VELA_LOG("xam", spdlog::level::info, "award item {} for user {}", uint32_t{awards[i].award_id},
             uint32_t{awards[i].user_index});
  }
  overlapped->internal_low = xapi::kErrorIoPending;
  Complete(*overlapped, xapi::kErrorSuccess);
  return xapi::kErrorIoPending;
}

uint32_t XWriteGamerTile(uint32_t user_index, uint32_t picture_id, uint32_t /*reserved*/,
                         GuestPtr<XOverlapped> overlapped) {
  if (!overlapped) return xapi::kErrorInvalidParameter;
  if (AwardWritesRefused("gamer picture")) return kErrorAwardWriteRefused;
  VELA_LOG("xam", spdlog::level::info, "gamer picture {} for user {}", picture_id, user_index);
  overlapped->internal_low = xapi::kErrorIoPending;
  Complete(*overlapped, xapi::kErrorSuccess);
  return xapi::kErrorIoPending;
}

uint32_t XGetOverlappedExtendedError(GuestPtr<XOverlapped> overlapped) {
  if (!overlapped) return xapi::kErrorInvalidParameter;
  // Complete stores one status in both fields, so a cancelled request reads 995 here; a running
  // one reads kErrorIoPending.
  return XHasOverlappedIoCompleted(*overlapped) ? uint32_t{overlapped->extended_error}
                                                : uint32_t{overlapped->internal_low};
}

uint32_t XCancelOverlapped(GuestPtr<XOverlapped> overlapped) {
  if (!overlapped) return xapi::kErrorInvalidParameter;
  // A finished request keeps its result and its event is not signalled again. The award calls
  // above finish before they return, so cancelling one of their requests changes nothing.
  if (!XHasOverlappedIoCompleted(*overlapped)) Complete(*overlapped, kErrorOperationAborted);
  return xapi::kErrorSuccess;
}

void SetAchievementsScreenHost(AchievementsScreenHost host) {
  Hosts& hosts = CurrentHosts();
  std::lock_guard guard(hosts.lock);
  hosts.achievements_screen = std::move(host);
}

void SetAchievementSink(AchievementSink sink) {
  Hosts& hosts = CurrentHosts();
  std::lock_guard guard(hosts.lock);
  hosts.achievement_sink = std::move(sink);
}

}  // namespace korvend::xam
