#pragma once
// Requests to the timed-effect task (53), from any task: start or extend a
// timed effect on one of its five channels, or make a one-frame setting
// (no blink bit, prompt or count panel hidden, both drawings shifted). Every
// request finds the task itself and is ignored while the task does not exist.
//
// A request with F frames on a running channel makes the effect end F frames
// from now; on an idle channel it starts the effect for F frames; F of 0 or
// less stops the channel.

#include "game/flow/timed_effect_work.h"

#include <cstdint>

namespace korvend::flow {

// The kind is clamped to 0..10; the kind table names the channel.
void TriggerTimedEffect(int32_t kind, int32_t frames);
// The mask is entry min(mask_index, 7) of the mask table, or every bit for a
// negative index. A channel outside 0..4 is refused with a warning; the kind
// is clamped to 0..10.
void SetTimedEffectChannel(int32_t kind, int32_t mask_index, int32_t channel, int32_t frames);
// Kind 2 on channel 2. The game also calls it TriggerTimedEffectChannel2.
void TriggerMaskedEffect(int32_t mask_index, int32_t frames);
void TriggerChannelTwoEffect(int32_t kind, int32_t mask_index, int32_t frames);
// A non-zero byte keeps the blink bit off for the task's next update.
void HoldTimedEffectBlink(uint8_t hold);
// kHide* bits for the next update. The game also calls it SetTimedEffectsWord.
void SetTimedEffectHideBits(uint32_t bits);
void SetTimedEffectOffset(float x, float y);

}  // namespace korvend::flow
