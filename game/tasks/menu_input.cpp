/*
 * Answers menu queries from the controllers of the enabled input sources. The button queries share
 * FindSource and differ in the controller word they test, while cursor steps merge the repeat
 * events of the sources before choosing a direction. FindStartPress stands apart: it scans the
 * controller table itself and returns a controller index, not a source index.
 */
#include "game/tasks/menu_input.h"

#include "game/audio/sound_player.h"
#include "game/core/system_state.h"
#include "game/core/user_queries.h"
#include "game/tasks/input_map.h"

namespace korvend::tasks {
namespace {

using core::ControllerState;

constexpr uint32_t kCursorSound = 0x10089;
constexpr uint32_t kConfirmSound = 0x1001A;
constexpr uint32_t kCancelSound = 0x1009F;

// The controller of source s when the source is enabled and has one.
const ControllerState* EnabledController(int32_t source) {
  return IsInputSourceEnabled(source) ? SourceController(source) : nullptr;
}

// The word callable picks which button word is tested. One common bit is enough to match, and
// source 0 hides a match on source 1.
template <typename Word>
int32_t FindSource(uint32_t mask, Word word) {
  for (int32_t s = 0; s < kInputSourceCount; ++s) {
    const ControllerState* controller = EnabledController(s);
    if (controller && (word(*controller) & mask) != 0u) return s;
  }
  return kNoSource;
}

uint32_t RepeatEventsOfSources() {
  uint32_t bits = 0;
  for (int32_t s = 0; s < kInputSourceCount; ++s) {
    if (const ControllerState* controller = EnabledController(s)) bits |= controller->repeat_events;
  }
  return bits;
}

struct CursorKeys {
  uint32_t back;     // toward 0
  uint32_t forward;  // toward last
};

constexpr CursorKeys kVertical{core::PadUp | core::PadLStickUp, core::PadDown | core::PadLStickDown};
constexpr CursorKeys kHorizontal{core::PadLeft | core::PadLStickLeft, core::PadRight | core::PadLStickRight};

// The merged events give at most one step per call, even when both sources send the same
// direction. With last 3, a back step from 0 goes to 3 when wrap is set and stays at 0 otherwise.
int32_t StepCursor(GuestPtr<be_i32> cursor, int32_t last, uint8_t wrap, const CursorKeys& keys) {
  if (!cursor) return 0;
  uint32_t bits = RepeatEventsOfSources();
  int32_t old = *cursor;
  int32_t next = old;
  if (bits & keys.back) {
    next = old - 1;
    if (next < 0) next = wrap ? last : 0;
  } else if (bits & keys.forward) {
    next = old + 1;
    if (next > last) next = wrap ? 0 : last;
  }
  // A step can end where it began, at an end without wrap or in a one-entry menu (last 0) with it,
  // and that counts as no change.
  if (next == old) return 0;
  *cursor = next;
  return 1;
}

}  // namespace

int32_t FindStartPress() {
  const core::ControllerTable& table = gInputMap->controllers;
  int32_t active = core::GetActivePadIndex();
  // An active pad is the sole candidate: with pad 2 active, START on pad 0 gives kNoSource.
  if (active >= 0) return (table.controllers[active].pressed & core::PadStart) != 0u ? active : kNoSource;
  for (int32_t c = 0; c < core::kControllerCount; ++c) {
    const ControllerState& controller = table.controllers[c];
    if (controller.connected && (controller.pressed & core::PadStart) != 0u) return c;
  }
  return kNoSource;
}

int32_t FindButtonPress(uint32_t mask, uint8_t use_repeat) {
  if (use_repeat) return FindSource(mask, [](const ControllerState& c) -> uint32_t { return c.repeat_events; });
  return FindSource(mask, [](const ControllerState& c) -> uint32_t { return c.pressed; });
}

int32_t FindButtonMaskPress(uint32_t mask) {
  return FindSource(mask, [](const ControllerState& c) -> uint32_t { return c.buttons; });
}

// Tests pressed edges, not repeats, so a held button does not keep confirming. Confirm and cancel
// read the layout flag in opposite ways and must change together, or one button could answer both.
int32_t FindConfirmPress() { return FindButtonPress(core::GetLayoutFlag() ? core::PadB : core::PadA, 0); }

int32_t FindCancelPress() { return FindButtonPress(core::GetLayoutFlag() ? core::PadA : core::PadB, 0); }

int32_t StepMenuCursor(GuestPtr<be_i32> cursor, int32_t last, uint8_t wrap) {
  return StepCursor(cursor, last, wrap, kVertical);
}

int32_t StepMenuCursorHorizontal(GuestPtr<be_i32> cursor, int32_t last, uint8_t wrap) {
  return StepCursor(cursor, last, wrap, kHorizontal);
}

void PlayCursorSound() { audio::PlayUiSound(kCursorSound); }
void PlayConfirmSound() { audio::PlayUiSound(kConfirmSound); }
void PlayCancelSound() { audio::PlayUiSound(kCancelSound); }

}  // namespace korvend::tasks
