#include "game/services/user_presence.h"

namespace korvend::services {
namespace {

uint32_t gUserPresenceUpdates = 0;

}  // namespace

void UpdateUserPresence(int32_t /*user*/) { ++gUserPresenceUpdates; }

uint32_t UserPresenceUpdateCount() { return gUserPresenceUpdates; }

void ClearUserPresenceUpdateCount() { gUserPresenceUpdates = 0; }

}  // namespace korvend::services
