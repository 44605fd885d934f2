#include "game/flow/timed_effects.h"

namespace korvend::flow {

namespace {
std::vector<TimedEffectRequest> gRequests;
}  // namespace

void TriggerTimedEffect(int32_t kind, int32_t frames) {
  gRequests.push_back({TimedEffectRequestKind::kTrigger, kind, frames});
}

void TriggerMaskedEffect(int32_t mask_index, int32_t frames) {
  gRequests.push_back({TimedEffectRequestKind::kMasked, mask_index, frames});
}

void SetTimedEffectHideBits(uint32_t bits) {
  gRequests.push_back({TimedEffectRequestKind::kHideBits, static_cast<int32_t>(bits), 0});
}

const std::vector<TimedEffectRequest>& TimedEffectRequests() { return gRequests; }

void ClearTimedEffectRequests() { gRequests.clear(); }

}  // namespace korvend::flow
