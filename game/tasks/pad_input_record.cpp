/*
 * Turns an input sample into a pad record in two stages. BuildPadRecord remaps the action bits and
 * derives edges and toggles against the held word of the previous build; UpdatePadTimers then
 * reads those words, so it has to run second. Timer states and counts persist in the record
 * between calls, while the double-tap and repeat words are collected afresh each time.
 */
#include "game/tasks/pad_input_record.h"

#include "game/tasks/frame_driver.h"
#include "game/tasks/image_constants_pad.h"

namespace korvend::tasks {
namespace {

struct BitMove {
  uint32_t from;
  uint32_t to;
};

// Single bits that move; bits 9..21 all move one place down.
constexpr BitMove kBitMoves[] = {
    {0x00000001, 0x00000001}, {0x00000002, 0x00000004}, {0x00000004, 0x00000002}, {0x00000008, 0x00000008},
    {0x00000020, 0x00000020}, {0x00000040, 0x00000010}, {0x00000080, 0x00000080}, {0x00000100, 0x00000040},
    {0x02000000, 0x02000000}, {0x04000000, 0x01000000}, {0x08000000, 0x08000000}, {0x10000000, 0x04000000},
};
constexpr uint32_t kShiftedRange = 0x003FFE00;  // bits 9..21

enum RepeatState : uint8_t { kRepeatIdle, kRepeatFirstWait, kRepeating, kRepeatingFast };
enum DoubleTapState : uint8_t { kTapIdle, kTapWaiting };

struct TimerOutputs {
  uint32_t double_taps = 0;
  uint32_t fired = 0;
  uint32_t fast = 0;
};

void UpdateHoldTime(PadInput& record, int k, uint32_t mask) {
  if (record.held & mask) {
    record.hold_times[k] += 1;
  } else if (!(record.released & mask)) {
    // The release build still shows how long the bit was held.
    record.hold_times[k] = 0;
  }
}

// The first press opens a window with the timer at 0, and a second press inside it reports the
// double tap and closes it. Expiry is tested before the press, so a press in the pass that ends
// the window neither completes a tap nor opens a new window.
void UpdateDoubleTap(PadInput& record, int k, uint32_t mask, int32_t step, TimerOutputs& out) {
  bool pressed = (record.pressed & mask) != 0;
  if (record.double_tap_states[k] == kTapWaiting) {
    record.double_tap_timers[k] += step;
    if (record.double_tap_timers[k] > int32_t{*kDoubleTapWindow}) {
      record.double_tap_states[k] = kTapIdle;
    } else if (pressed) {
      record.double_tap_states[k] = kTapIdle;
      out.double_taps |= mask;
    }
    return;
  }
  record.double_tap_timers[k] = 0;
  record.double_tap_states[k] = pressed ? kTapWaiting : kTapIdle;
}

void UpdateRepeat(PadInput& record, int k, uint32_t mask, int32_t step, TimerOutputs& out) {
  uint8_t& state = record.repeat_states[k];
  int8_t& timer = record.repeat_timers[k];
  uint8_t& count = record.repeat_counts[k];
  if (!(record.held & mask)) {
    state = kRepeatIdle;
    return;
  }
  switch (state) {
    case kRepeatIdle:
      state = kRepeatFirstWait;
      timer = 0;
      count = 0;
      out.fired |= mask;
      break;
    case kRepeatFirstWait:
      if (RepeatTimerPassed(timer, step, *kRepeatFirstDelay)) {
        state = kRepeating;
        ++count;
        out.fired |= mask;
      }
      break;
    case kRepeating:
      if (RepeatTimerPassed(timer, step, *kRepeatInterval)) {
        ++count;
        out.fired |= mask;
        // The count leaves out the initial press. If the limit were 3, the fourth timed repeat
        // would switch to the fast state.
        if (count > *kRepeatFastCount) state = kRepeatingFast;
      }
      break;
    case kRepeatingFast:
      if (RepeatTimerPassed(timer, step, *kRepeatInterval)) out.fired |= mask;
      // Set on every call in this state, not only when the timer passes, so fast_repeats reports
      // the bit each pass while repeats keeps to the interval.
      out.fast |= mask;
      break;
    default:
      break;
  }
}

}  // namespace

bool RepeatTimerPassed(int8_t& timer, int32_t step, int16_t limit) {
  timer = static_cast<int8_t>(timer + step);
  // The limit itself does not fire: from 0 with step 1 and limit 4, the fifth call returns true.
  if (timer <= limit) return false;
  timer = 0;
  return true;
}

uint32_t RemapPadActions(uint32_t action_bits) {
  // For example, 0x202 becomes 0x104: bit 9 shifts down to 0x100 and the table moves 0x002 to
  // 0x004.
  uint32_t bits = (action_bits & kShiftedRange) >> 1;
  for (const BitMove& move : kBitMoves) {
    if (action_bits & move.from) bits |= move.to;
  }
  return bits;
}

void BuildPadRecord(PadInput& record, const PadInputSample& sample) {
  uint32_t now = RemapPadActions(sample.action_bits);
  uint32_t before = record.held;
  // With 0b0110 held before and 0b0011 now, pressed is 0b0001 and released is 0b0100.
  record.pressed = now & ~before;
  record.released = before & ~now;
  record.held = now;
  record.toggles ^= record.pressed;
  for (int i = 0; i < kPadSampleIntegerCount; ++i) record.integers[i] = sample.integers[i];
  for (int i = 0; i < kPadSampleValueCount; ++i) record.values[i] = sample.values[i];
}

void UpdatePadTimers(PadInput& record) {
  int32_t step = GetTaskPassIndex() == 0 ? 1 : 0;
  TimerOutputs out;
  for (int k = 0; k < kPadTimedBitCount; ++k) {
    uint32_t mask = 1u << k;
    UpdateHoldTime(record, k, mask);
    UpdateDoubleTap(record, k, mask, step, out);
    UpdateRepeat(record, k, mask, step, out);
  }
  record.double_taps = out.double_taps;
  record.repeats = out.fired;
  record.fast_repeats = out.fired | out.fast;
}

}  // namespace korvend::tasks
