/*
 * Keeps the switches that RunComposerStep reads before each pass, and ties their reset to the
 * creation of the shadow slot bank. Releasing destroys the bank but leaves the switches as they
 * are.
 */
#include "game/figures/draw_pass_switches.h"

#include "game/score/shadow_slot_bank.h"
#include "platform/runtime/logging.h"

namespace korvend::figures {

GuestGlobal<DrawPassSwitches> gDrawPassSwitches{"DrawPassSwitches", PinnedAt{0x84AE1860}};

void ResetStageReferences() {
  DrawPassSwitches& switches = *gDrawPassSwitches;
  for (uint8_t& on : switches.pass_enabled) on = 1;
  switches.selection_scene_byte = 0;
  score::CreateSlotBank();
}

uint32_t ReleaseStageReference() { return score::DestroySlotBank(); }

void SetBrmvFlagByte(uint32_t pass, uint32_t value) {
  // Without this check, pass 10 would overwrite selection_scene_byte, which directly follows the
  // ten switches.
  if (pass >= kComposerPassCount) {
    VELA_LOG("figures", spdlog::level::warn, "SetBrmvFlagByte: pass {} outside 0..{}, value {} not stored", pass,
             kComposerPassCount - 1, value);
    return;
  }
  // Only the low byte is kept, so 1 turns the pass on and 256 stores 0.
  gDrawPassSwitches->pass_enabled[pass] = static_cast<uint8_t>(value);
}

void SetBrmvModeByte(uint32_t value) { gDrawPassSwitches->selection_scene_byte = static_cast<uint8_t>(value); }

}  // namespace korvend::figures
