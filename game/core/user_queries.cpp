/*
 * Answers sign-in and active-pad questions from the masks in the shared AppState.
 * IsActiveUserEnabled builds on the pad and sign-in queries, so a sign-out recorded for a watched
 * user disables the active user too.
 */
#include "game/core/user_queries.h"

#include "game/core/app_state.h"
#include "game/core/system_state.h"

namespace korvend::core {

int32_t GetActivePadIndex() {
  // As unsigned, a negative index becomes huge, so one compare rejects both -1 and values above 3.
  auto pad = static_cast<uint32_t>(int32_t{*gActivePadIndex});
  return pad < kUserCount ? static_cast<int32_t>(pad) : kNoActivePad;
}

void ClaimActivePad(int32_t index) {
  if (static_cast<uint32_t>(index) >= kUserCount) {
    *gActivePadIndex = kNoActivePad;
  } else if (GetActivePadIndex() == kNoActivePad) {
    *gActivePadIndex = index;
  }
}

bool IsUserSignedIn(uint32_t user) {
  if (user >= kUserCount) return false;
  const AppState& state = *gAppState;
  uint32_t bit = UserBit(user);
  bool gone_while_watched = (state.watched_mask & state.watched_signed_out_mask & bit) != 0;
  return (state.signed_in_mask & bit) != 0 && !gone_while_watched;
}

bool IsActiveUserEnabled() {
  int32_t pad = GetActivePadIndex();
  if (pad == kNoActivePad || !IsUserSignedIn(static_cast<uint32_t>(pad))) return false;
  return (gAppState->online_mask & UserBit(static_cast<uint32_t>(pad))) != 0 && gSystemState->online_connection != 0;
}

void SetUserWatched(uint32_t user, bool watched) {
  if (user >= kUserCount) return;
  AppState& state = *gAppState;
  uint32_t bit = UserBit(user);
  if (watched) {
    state.watched_mask |= bit;
  } else {
    state.watched_mask &= ~bit;
  }
  // Both bits go in either case, so a user watched again starts with no old sign-out held against
  // them.
  state.watched_signed_out_mask &= ~bit;
  state.watched_told_mask &= ~bit;
}

void WatchUser(uint32_t user, uint32_t watched) {
  // With no active pad the index is -1, which equals no user 0..3, so nobody is left out.
  if (user >= kUserCount || static_cast<int32_t>(user) == GetActivePadIndex()) return;
  SetUserWatched(user, watched != 0);
}

}  // namespace korvend::core
