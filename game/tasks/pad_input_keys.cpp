/*
 * Turns the key states of the current pass into held, pressed, released, toggle and repeat bits.
 * The held bit left by the previous call is the baseline for the edges, so it is read before it is
 * overwritten. RepeatFires comes last because it tests the new held bit.
 */
#include "game/tasks/pad_input_keys.h"

#include "game/flow/input_state_block.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/image_constants_pad.h"
#include "game/tasks/pad_input_record.h"

namespace korvend::tasks {
namespace {

enum KeyRepeatState : uint8_t { kKeyIdle, kKeyFirstWait, kKeyRepeating };

// Only bit 0 of each byte belongs to the record.
void SetBit0(uint8_t& byte, bool on) { byte = static_cast<uint8_t>((byte & ~1u) | (on ? 1u : 0u)); }

// A held key fires at once, then after the first delay, then at each interval. Release resets only
// the state; the next press zeroes the timer.
bool RepeatFires(KeyRecord& keys, int k, int32_t step) {
  uint8_t& state = keys.repeat_states[k];
  int8_t& timer = keys.repeat_timers[k];
  if (!(keys.held[k] & 1)) {
    state = kKeyIdle;
    return false;
  }
  if (state == kKeyIdle) {
    state = kKeyFirstWait;
    timer = 0;
    return true;
  }
  int16_t limit = state == kKeyFirstWait ? int16_t{*kRepeatFirstDelay} : int16_t{*kRepeatInterval};
  if (!RepeatTimerPassed(timer, step, limit)) return false;
  state = kKeyRepeating;
  return true;
}

}  // namespace

void UpdateKeyRecord(KeyRecord& keys) {
  const flow::KeyStateRecord& states = *flow::GetInputStatusRecord();
  keys.flag = states.flag;
  int32_t step = GetTaskPassIndex() == 0 ? 1 : 0;
  for (int k = 0; k < kKeyCount; ++k) {
    bool before = (keys.held[k] & 1) != 0;
    bool held = (states.keys[k] & 1) != 0;
    bool pressed = held && !before;
    SetBit0(keys.held[k], held);
    SetBit0(keys.pressed[k], pressed);
    SetBit0(keys.released[k], !held && before);
    if (pressed) keys.toggles[k] ^= 1;
    SetBit0(keys.repeat_events[k], RepeatFires(keys, k, step));
  }
}

// Masked because only bit 0 carries the edge.
uint32_t IsKeyPressed(int32_t key) { return gPadInputModule->keys.pressed[key] & 1u; }

}  // namespace korvend::tasks
