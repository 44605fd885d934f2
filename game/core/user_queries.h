#pragma once
// Who is signed in and which pad belongs to the active user, read off the
// sign-in masks that the notification handling keeps (app_state.h), and the
// watched users whose sign-out the game wants told.

#include <cstdint>

namespace korvend::core {

constexpr uint32_t kUserCount = 4;
constexpr int32_t kNoActivePad = -1;

// The user's bit in the sign-in masks.
inline uint32_t UserBit(uint32_t user) { return 1u << user; }

// The active pad 0..3, or kNoActivePad.
int32_t GetActivePadIndex();

// An index 0..3 becomes the active pad only while none is active; any other
// value releases the active pad.
void ClaimActivePad(int32_t index);

// False for users outside 0..3, and for a watched user who signed out until
// the game watches that user again.
bool IsUserSignedIn(uint32_t user);

// The active user is signed in, signed in online, and the console is
// connected.
bool IsActiveUserEnabled();

// Users 0..3 only: sets or clears the watched bit and forgets any sign-out
// seen or told for the user.
void SetUserWatched(uint32_t user, bool watched);

// SetUserWatched for any user but the active pad's, whose bit is never
// changed here.
void WatchUser(uint32_t user, uint32_t watched);

}  // namespace korvend::core
