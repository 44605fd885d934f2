#include "game/effects/debug_pause_keys.h"

namespace korvend::effects {
namespace {
uint32_t gCalls = 0;
}  // namespace

void UpdateDebugPauseKeys() { ++gCalls; }

uint32_t DebugPauseKeysCalls() { return gCalls; }

}  // namespace korvend::effects
