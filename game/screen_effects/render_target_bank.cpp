/*
 * Construction and teardown mirror each other: one pass walks the table upwards and then registers
 * the exit handler, and that handler walks it downwards.
 */
#include "game/screen_effects/render_target_bank.h"

#include "game/screen_effects/render_targets.h"
#include "generated/default/guest_call.h"
#include "platform/crt/exit_handlers.h"

namespace korvend::screen_effects {

void ConstructRenderTargetBank() {
  for (uint32_t index = 0; index < kRenderTargetCount; ++index) {
    ConstructRenderTarget(RenderTargetObjectOf(GetRenderTargetEntry(index)));
  }
  crt::atexit(GuestAddressOf<&DestructRenderTargetBank>());
}

void DestructRenderTargetBank() {
  // The test reads index before the decrement, so the unsigned counter runs from 20 to 0.
  for (uint32_t index = kRenderTargetCount; index-- > 0;) {
    DestructRenderTarget(RenderTargetObjectOf(GetRenderTargetEntry(index)));
  }
}

}  // namespace korvend::screen_effects
