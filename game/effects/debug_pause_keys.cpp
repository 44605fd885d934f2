/*
 * Steps a small pause state machine held in the player module's flag word: a key adds a request
 * bit, the mode bits change by it, and the word goes back with the request bits cleared, so a
 * request lasts one update.
 */
#include "game/effects/debug_pause_keys.h"

#include "game/flow/input_state_block.h"
#include "game/player/player_module_bits.h"
#include "game/player/player_records.h"

namespace korvend::effects {
namespace {

using player::kModulePaused;
using player::kModulePauseEvent;
using player::kModulePauseMode;
using player::kModuleResumeEvent;
using player::kModuleSingleStep;
using player::kModuleStepEvent;

constexpr uint32_t kMachineBits = 0x3F;
constexpr uint32_t kRequestBits = kModuleStepEvent | kModulePauseEvent | kModuleResumeEvent;

uint32_t AddKeyRequests(uint32_t f) {
  const bool pause_mode = (f & kModulePauseMode) != 0u;
  if (flow::TestKeyState(kPauseToggleKey) != 0u) return f | (pause_mode ? kModuleResumeEvent : kModulePauseEvent);
  if (pause_mode && flow::TestKeyState(kPauseStepKey) != 0u) return f | kModuleStepEvent;
  return f;
}

uint32_t StepPauseMode(uint32_t f) {
  if ((f & kModuleResumeEvent) != 0u) return f & ~kMachineBits;
  // A step lasts one update: the update after it sets paused again. This comes before the step
  // test, so a new request then clears paused once more and the game runs on for another step.
  if ((f & kModuleSingleStep) != 0u) f = (f & ~(kModuleSingleStep | kModuleResumeEvent)) | kModulePaused;
  if ((f & kModuleStepEvent) != 0u) f = (f | kModuleSingleStep) & ~kModulePaused;
  return f;
}

}  // namespace

void UpdateDebugPauseKeys() {
  be_u32& word = player::gPlayerModuleState->flags;
  uint32_t f = AddKeyRequests(word);
  if ((f & kModulePauseMode) == 0u) {
    if ((f & kModulePauseEvent) != 0u) f |= kModulePaused | kModulePauseMode;
  } else {
    f = StepPauseMode(f);
  }
  word = f & ~kRequestBits;
}

}  // namespace korvend::effects
