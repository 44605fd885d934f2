/*
 * Logs each draw request with the two floats its block held at call time, so later changes to the
 * block do not reach the list.
 */
#include "game/render/captured_frame_effect.h"

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

namespace korvend::render {

namespace {
std::vector<CapturedFrameEffectCall> gCalls;
}  // namespace

void DrawCapturedFrameEffect(uint32_t params) {
  CapturedFrameEffectCall call{params, 0.0f, 0.0f};
  // A zero address is still logged, with both floats left at 0.
  if (params) {
    const be_f32* words = GuestRecord<be_f32>(params);
    call.progress = words[1];
    call.effect = words[2];
  }
  gCalls.push_back(call);
}

const std::vector<CapturedFrameEffectCall>& CapturedFrameEffectCalls() { return gCalls; }

void ClearCapturedFrameEffectCalls() { gCalls.clear(); }

}  // namespace korvend::render
