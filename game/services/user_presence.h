#pragma once
// The signed-in users' presence: what the platform shows others about what
// each user is doing in the game.
//
// Built only as far as the application modes need: no presence contexts are
// published yet, so an update sets nothing; the calls are counted for
// whoever checks that the game asked.

#include <cstdint>

namespace korvend::services {

inline constexpr int32_t kAllSignedInUsers = -1;

// A user index 0..3, or kAllSignedInUsers.
void UpdateUserPresence(int32_t user);

uint32_t UserPresenceUpdateCount();
void ClearUserPresenceUpdateCount();

}  // namespace korvend::services
