#pragma once
// Requests to the timed-effect task (53): screen effects that run for a number
// of frames on one of its channels.
//
// Built only as far as today's callers need: task 53 does not exist yet, and
// every request is ignored while it does not, so each request is only kept
// for whoever checks what the game asked for: the last kKeptTimedEffectRequests
// of them, since several callers ask every frame.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace korvend::flow {

enum class TimedEffectRequestKind { kTrigger, kMasked, kHideBits };

struct TimedEffectRequest {
  TimedEffectRequestKind kind;
  int32_t first;   // effect kind, mask index or hide bits
  int32_t frames;  // 0 for the hide bits
  bool operator==(const TimedEffectRequest&) const = default;
};

// The game also calls these TriggerTimedEffectChannel2 (mask index, frames)
// and SetTimedEffectsWord.
void TriggerTimedEffect(int32_t kind, int32_t frames);
void TriggerMaskedEffect(int32_t mask_index, int32_t frames);
void SetTimedEffectHideBits(uint32_t bits);
// A non-zero byte keeps the blink bit off for the task's next update; while
// the task does not exist the byte is only kept.
void HoldTimedEffectBlink(uint8_t hold);
uint8_t GetTimedEffectBlinkHold();

inline constexpr size_t kKeptTimedEffectRequests = 256;

const std::vector<TimedEffectRequest>& TimedEffectRequests();
void ClearTimedEffectRequests();

}  // namespace korvend::flow
