#pragma once
// The signed-in users' presence: what the platform shows others about what
// each user is doing, a presence value (context 0x8001) chosen from the
// application mode and the front end's state, and a title context (1).

#include <cstdint>

namespace korvend::services {

inline constexpr int32_t kAllSignedInUsers = -1;
inline constexpr uint32_t kPresenceContext = 0x8001;
inline constexpr uint32_t kTitleContext = 1;
inline constexpr uint32_t kNoTitleValue = 255;

struct PresenceValues {
  uint32_t presence;
  uint32_t title;  // kNoTitleValue: not set
};

// The values of the active, signed-in user in the current modes.
PresenceValues ActiveUserPresence();

// A user index 0..3, or kAllSignedInUsers; only signed-in users are set.
void UpdateUserPresence(int32_t user);

}  // namespace korvend::services
