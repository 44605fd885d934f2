/*
 * Turns requests from other tasks into changes in the timed-effect task's work record. Each
 * request looks the record up afresh, so no pointer to it outlives the call. Effect requests
 * settle on a channel, kind and mask and meet in StartOrExtend, which alone writes the channel's
 * timing; the one-frame settings are only stored here.
 */
#include "game/flow/timed_effects.h"

#include "game/tasks/task_manager.h"
#include "platform/runtime/logging.h"

#include <algorithm>

namespace korvend::flow {
namespace {

constexpr uint32_t kEveryBit = 0xFFFFFFFF;
constexpr int32_t kMaskedEffectKind = 2;
constexpr int32_t kChannelTwo = 2;

int32_t ClampKind(int32_t kind) { return std::clamp(kind, 0, kTimedEffectKindCount - 1); }

// A channel counts as running while its duration is above 0. Kind and mask are replaced in either
// case, so an extended effect can also change its look.
void StartOrExtend(TimedEffectChannel& channel, int32_t kind, uint32_t mask, int32_t frames) {
  channel.kind = kind;
  channel.mask = mask;
  if (channel.duration.get() > 0 && frames > 0) {
    // Elapsed keeps its value and the new end is measured from it: at elapsed 30 of 100, a request
    // for 50 frames sets the duration to 80, so the effect ends sooner than before.
    channel.duration = channel.elapsed.get() + frames;
    return;
  }
  channel.duration = frames;
  channel.elapsed = 0;
}

}  // namespace

TimedEffectWork* FindTimedEffectWork() {
  const tasks::TaskPtr task = tasks::FindLiveTask(kTimedEffectTaskId);
  if (!task) return nullptr;
  const uint32_t area = tasks::GetTaskWorkArea(task);
  return area != 0 ? GuestRecord<TimedEffectWork>(area) : nullptr;
}

void TriggerTimedEffect(int32_t kind, int32_t frames) {
  TimedEffectWork* work = FindTimedEffectWork();
  if (work == nullptr) return;
  const int32_t clamped = ClampKind(kind);
  const uint32_t channel = (*TimedEffectKindTable)[clamped].channel;
  // The channel comes from table data, so it is checked before it indexes the work record.
  if (channel >= static_cast<uint32_t>(kTimedEffectChannelCount)) {
    VELA_LOG("flow", spdlog::level::warn, "timed-effect kind {} names channel {}, outside 0..{}; request ignored",
             clamped, channel, kTimedEffectChannelCount - 1);
    return;
  }
  StartOrExtend(work->channels[channel], clamped, kEveryBit, frames);
}

void SetTimedEffectChannel(int32_t kind, int32_t mask_index, int32_t channel, int32_t frames) {
  TimedEffectWork* work = FindTimedEffectWork();
  if (work == nullptr) return;
  if (channel < 0 || channel >= kTimedEffectChannelCount) {
    VELA_LOG("flow", spdlog::level::warn, "timed-effect channel {} lies outside 0..{}; request ignored", channel,
             kTimedEffectChannelCount - 1);
    return;
  }
  // Negative indexes are handled first, so only the upper end needs a limit.
  const uint32_t mask =
      mask_index < 0 ? kEveryBit : uint32_t{(*TimedEffectMaskTable)[std::min(mask_index, kTimedEffectMaskCount - 1)]};
  StartOrExtend(work->channels[channel], ClampKind(kind), mask, frames);
}

void TriggerMaskedEffect(int32_t mask_index, int32_t frames) {
  SetTimedEffectChannel(kMaskedEffectKind, mask_index, kChannelTwo, frames);
}

void TriggerChannelTwoEffect(int32_t kind, int32_t mask_index, int32_t frames) {
  SetTimedEffectChannel(ClampKind(kind), mask_index, kChannelTwo, frames);
}

void HoldTimedEffectBlink(uint8_t hold) {
  if (TimedEffectWork* work = FindTimedEffectWork()) work->blink_hold = hold;
}

void SetTimedEffectHideBits(uint32_t bits) {
  if (TimedEffectWork* work = FindTimedEffectWork()) work->pending_hide_bits = bits;
}

void SetTimedEffectOffset(float x, float y) {
  if (TimedEffectWork* work = FindTimedEffectWork()) {
    work->pending_offset_x = x;
    work->pending_offset_y = y;
  }
}

}  // namespace korvend::flow
