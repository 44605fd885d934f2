#include "game/flow/timed_effects.h"

namespace korvend::flow {

namespace {

std::vector<TimedEffectRequest> gRequests;
uint8_t gBlinkHold = 0;

void Keep(const TimedEffectRequest& request) {
  if (gRequests.size() == kKeptTimedEffectRequests) gRequests.erase(gRequests.begin());
  gRequests.push_back(request);
}

}  // namespace

void TriggerTimedEffect(int32_t kind, int32_t frames) {
  Keep({TimedEffectRequestKind::kTrigger, kind, frames});
}

void TriggerMaskedEffect(int32_t mask_index, int32_t frames) {
  Keep({TimedEffectRequestKind::kMasked, mask_index, frames});
}

void SetTimedEffectHideBits(uint32_t bits) {
  Keep({TimedEffectRequestKind::kHideBits, static_cast<int32_t>(bits), 0});
}

void HoldTimedEffectBlink(uint8_t hold) { gBlinkHold = hold; }

uint8_t GetTimedEffectBlinkHold() { return gBlinkHold; }

const std::vector<TimedEffectRequest>& TimedEffectRequests() { return gRequests; }

void ClearTimedEffectRequests() { gRequests.clear(); }

}  // namespace korvend::flow
