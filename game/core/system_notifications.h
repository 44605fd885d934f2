#pragma once
// System notifications and sign-in tracking. The console reports system
// events on a listener that is read once per frame; this module keeps the
// sign-in masks of AppState (app_state.h) current, notices when a watched
// user (one whose profile the game uses) signs out and tells that user with a
// system message box, and opens the system sign-in interface when the
// platform asks for it.

#include <cstdint>

namespace korvend::core {

// Result flags of DispatchSystemNotification.
constexpr int32_t kSigninChanged = 1;
constexpr int32_t kSystemUiChanged = 2;
constexpr int32_t kStorageDevicesChanged = 4;
constexpr int32_t kActiveProfileChanged = 8;

// How long nobody may be signed in before the watched users who were count
// as signed out.
constexpr uint32_t kAllUsersGoneDelayMs = 1000;

// Called once at start-up: stores the limits, opens the listener for the
// system area, releases the active pad and takes the first snapshot.
void OpenNotificationListener(uint32_t min_users, uint32_t max_users, uint32_t online_only, uint32_t panes);

// Re-reads who is signed in. True when at least one user counts as signed
// in, while an all-users-gone check is pending, or when this snapshot starts
// one for users who were signed in before.
bool TakeSigninSnapshot();

// Reads one notification and runs the frame's sign-in duties; returns the
// result flags above (0: nothing changed).
int32_t DispatchSystemNotification();

// The user's sign-in info reports exactly the flags word 1 (signed in
// online).
bool HasUserSigninInfoFlag(uint32_t user);
// The same for users 0..3; false for any other index.
bool QueryUserSigninInfoFlag(uint32_t user);

bool CheckUserPrivilege(uint32_t user, uint32_t privilege);

// The millisecond clock of the all-users-gone check: GetTickCount unless a
// test puts its own in; null puts GetTickCount back.
using TickSource = uint32_t (*)();
void SetSigninTickSource(TickSource source);

}  // namespace korvend::core
