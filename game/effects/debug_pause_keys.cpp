#include "game/effects/debug_pause_keys.h"

#include "game/effects/player_module_requests.h"
#include "game/flow/input_state_block.h"
#include "game/player/player_records.h"

namespace korvend::effects {
namespace {

constexpr uint32_t kPausedBit = 0x01;
constexpr uint32_t kSteppingBit = 0x04;
constexpr uint32_t kMachineBits = 0x3F;
constexpr uint32_t kRequestBits = kStepRequestBit | kEnterRequestBit | kLeaveRequestBit;

uint32_t AddKeyRequests(uint32_t f) {
  const bool pause_mode = (f & kPauseModeBit) != 0u;
  if (flow::TestKeyState(kPauseToggleKey) != 0u) return f | (pause_mode ? kLeaveRequestBit : kEnterRequestBit);
  if (pause_mode && flow::TestKeyState(kPauseStepKey) != 0u) return f | kStepRequestBit;
  return f;
}

uint32_t StepPauseMode(uint32_t f) {
  if ((f & kLeaveRequestBit) != 0u) return f & ~kMachineBits;
  if ((f & kSteppingBit) != 0u) f = (f & ~(kSteppingBit | kLeaveRequestBit)) | kPausedBit;
  if ((f & kStepRequestBit) != 0u) f = (f | kSteppingBit) & ~kPausedBit;
  return f;
}

}  // namespace

void UpdateDebugPauseKeys() {
  be_u32& word = player::gPlayerModuleState->flags;
  uint32_t f = AddKeyRequests(word);
  if ((f & kPauseModeBit) == 0u) {
    if ((f & kEnterRequestBit) != 0u) f |= kPausedBit | kPauseModeBit;
  } else {
    f = StepPauseMode(f);
  }
  word = f & ~kRequestBits;
}

}  // namespace korvend::effects
