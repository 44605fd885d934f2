/*
 * Latches a ready byte, leaving a value that is already non-zero as it is.
 */
#include "game/play/effect_module.h"

namespace korvend::play {

GuestGlobal<uint8_t> gEffectModuleReady{"EffectModuleReady", PinnedAt{0x83C51DEC}};

void MarkEffectModuleReady() {
  if (*gEffectModuleReady == 0) *gEffectModuleReady = 1;
}

}  // namespace korvend::play
