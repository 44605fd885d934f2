/*
 * Runs the character wheel of the name entry. ReadWheelMoves turns input into a target index and a
 * direction, TurnWheel carries the displayed position there over several calls, and ReadSelection
 * acts on the character at that position. They work together through the wheel fields and the name
 * length of the task. Filling the last free slot starts an automatic turn to the end mark, which
 * shuts out selections until TurnWheel arrives.
 */
#include "game/name_entry/name_entry_wheel.h"

#include "game/audio/sound_calls.h"
#include "game/name_entry/image_constants_name_entry.h"
#include "game/tasks/menu_input.h"

#include <algorithm>

namespace korvend::name_entry {
namespace {

constexpr uint32_t kPadDown = 0x80;  // held word
constexpr uint32_t kPadUp = 0x40;
constexpr uint32_t kSourceDown = 0x88000;  // new presses on any source
constexpr uint32_t kSourceUp = 0x22000;
constexpr uint32_t kPadSelect = 0x100 | 0x200;  // pressed word
constexpr uint32_t kPadFinish = 0x1;

constexpr uint32_t kDeleteSound = 0x1008A;
constexpr uint32_t kAppendSound = 0x1008B;

}  // namespace

int32_t WheelIndexOf(uint8_t c) {
  const auto& wheel = *NameWheelTable;
  for (int32_t i = 0; i < kWheelSize; ++i) {
    if (wheel[i] == c) return i;
  }
  return 0;
}

int32_t WrapWheelIndex(int32_t index) {
  if (index < 0) return kWheelSize - 1;
  if (index >= kWheelSize) return 0;
  return index;
}

// The sign runs against the index: -1 makes TurnWheel raise the position, +1 makes it lower it.
// From 10 to 20, `up` is 10, well under half the wheel, so the result is -1.
int32_t ShorterWayTo(int32_t end, int32_t position) {
  const int32_t up = end >= position ? end - position : end - position + (kWheelSize - 1);
  return up < (kWheelSize - 1) - up ? -1 : +1;
}

void ReadWheelMoves(NameEntryTask& w, const tasks::PadInput& pad) {
  const uint32_t held = pad.held;
  // The pad counts for as long as it is held, the other sources only on a new press, so a move
  // repeats by itself only from the pad.
  const bool down = (held & kPadDown) != 0 || tasks::FindButtonPress(kSourceDown, 0) != tasks::kNoSource;
  const bool up = (held & kPadUp) != 0 || tasks::FindButtonPress(kSourceUp, 0) != tasks::kNoSource;
  const int32_t previous = w.wheel_direction;
  // No further character fits a full name, so the only targets offered are the delete mark and the
  // end mark. With both directions given, up is handled last and wins.
  if (w.length >= kMaxNameLength) {
    if (down) {
      w.wheel_target = WheelIndexOf(kDeleteMark);
      w.wheel_direction = +1;
    }
    if (up) {
      w.wheel_target = WheelIndexOf(kEndMark);
      w.wheel_direction = -1;
    }
  } else {
    // With both directions given the two steps cancel: a target of 0 goes to 56 and back to 0, so
    // the wheel stays put, though the direction ends as -1.
    if (down) {
      w.wheel_direction = +1;
      w.wheel_target = WrapWheelIndex(w.wheel_target - 1);
    }
    if (up) {
      w.wheel_direction = -1;
      w.wheel_target = WrapWheelIndex(w.wheel_target + 1);
    }
  }
  // Holding one way accelerates; a turn back or a release starts slow again.
  if (!(down || up) || w.wheel_direction != previous) w.wheel_speed = *WheelStartSpeed;
}

void ReadSelection(NameEntryTask& w, const tasks::PadInput& pad) {
  const uint32_t pressed = pad.pressed;
  const bool selection = tasks::FindConfirmPress() != tasks::kNoSource || (pressed & kPadSelect) != 0;
  if (selection && w.auto_move == 0) {
    // The displayed position decides, not the target the wheel may still be turning towards.
    const uint8_t c = (*NameWheelTable)[w.wheel_position];
    const int32_t length = w.length;
    if (c == kDeleteMark) {
      if (length > 0) {
        w.name[length - 1] = 0;
        w.length = length - 1;
        audio::PlaySound(kDeleteSound);
      }
    } else if (c == kEndMark) {
      // The length doubles as the end signal; from here on it is no longer a count to index the
      // name with.
      w.length = kNameFinished;
    } else if (length < kMaxNameLength) {
      w.name[length] = static_cast<char>(c);
      w.length = length + 1;
      audio::PlaySound(kAppendSound);
      if (length + 1 == kMaxNameLength) {
        w.wheel_target = WheelIndexOf(kEndMark);
        w.auto_move = 1;
        w.wheel_direction = ShorterWayTo(w.wheel_target, w.wheel_position);
      }
    }
  }
  // Not held back by an automatic turn, and it overrides a length that a selection set in this
  // same call.
  if ((pressed & kPadFinish) != 0) w.length = kNameFinished;
}

void TurnWheel(NameEntryTask& w) {
  if (w.wheel_position == w.wheel_target) return;
  if (w.auto_move == 0) {
    // The speed builds up from call to call and survives a manual arrival, so a held direction
    // passes each character faster until the maximum.
    float speed = std::min<float>(w.wheel_speed + *WheelAcceleration, *WheelMaxSpeed);
    if (speed < 0.0f) speed = *WheelRest;
    w.wheel_speed = speed;
  } else {
    w.wheel_speed = *WheelAutoSpeed;
  }
  w.wheel_step = w.wheel_step + w.wheel_speed;
  if (w.wheel_step < *WheelUnit) return;
  // Whatever exceeds the unit is dropped, so one call moves the wheel by one character at most,
  // however high the speed.
  w.wheel_step = *WheelRest;
  w.wheel_position = WrapWheelIndex(w.wheel_position + (w.wheel_direction == +1 ? -1 : +1));
  if (w.wheel_position == w.wheel_target && w.auto_move != 0) {
    w.wheel_speed = *WheelStartSpeed;
    w.auto_move = 0;
  }
}

}  // namespace korvend::name_entry
