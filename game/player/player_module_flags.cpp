/*
 * Keeps the pause module's shared flag word and pad scan settings. PostPlayerSignal only sets an
 * event bit and leaves kModulePaused alone, so the same signal posted twice before the bit is
 * cleared counts once.
 */
#include "game/player/player_module_flags.h"

#include "game/player/player_module_bits.h"
#include "game/player/player_records.h"

namespace korvend::player {
namespace {

constexpr uint32_t kBootToggleMask = 1;
constexpr uint32_t kBootSecondMask = 8;
constexpr uint32_t kBootLimitWord = 3;

}  // namespace

uint32_t PlayerModuleSecondFlag() { return gPlayerModuleState->second_pause & 1u; }

void PlayerModuleSetHighFlag() { gPlayerModuleState->flags = gPlayerModuleState->flags | kModuleRequestsAllowed; }

void PlayerModuleClearFlags() { gPlayerModuleState->flags = 0; }

void InitPlayerModuleHeader() {
  PlayerModuleState& state = *gPlayerModuleState;
  // With the word at zero PostPlayerSignal refuses every request, until PlayerModuleSetHighFlag
  // opens it.
  state.flags = 0;
  state.second_pause = 0;
  state.pad_scan_enable = 0;
  state.pad_scan_latch = 0;
  state.limit_word = 0;
  state.cleared_words[0] = 0;
  state.cleared_words[1] = 0;
  state.pad_toggle_mask = kBootToggleMask;
  state.pad_second_mask = kBootSecondMask;
  state.limit_word = kBootLimitWord;
}

uint32_t PostPlayerSignal(uint32_t code) {
  PlayerModuleState& state = *gPlayerModuleState;
  if ((state.flags & kModuleRequestsAllowed) == 0) return 0;
  uint32_t bit = 0;
  switch (code) {
    case 0: bit = kModulePauseEvent; break;
    case 1: bit = kModuleResumeEvent; break;
    case 2: bit = kModuleStepEvent; break;
    // The toggle looks at kModulePauseMode, not at kModulePaused: flags 0x80000002 become
    // 0x80000022 (resume), flags 0x80000000 become 0x80000010 (pause).
    case 3: bit = (state.flags & kModulePauseMode) != 0 ? kModuleResumeEvent : kModulePauseEvent; break;
    default: break;
  }
  state.flags = state.flags | bit;
  return 1;
}

}  // namespace korvend::player
