/*
 * Turns one update's buttons and timer into changes of the shared selection work area. The
 * functions pass their results on through that record's fields and flags, not through return
 * values. The caller keeps the selection and timer from before the input step, because the side
 * and the tick are both worked out by comparing the old value with the new one.
 */
#include "game/score/msel_choice.h"

#include "game/audio/sound_calls.h"
#include "game/flow/game_state.h"
#include "game/score/image_constants_scene_tasks.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/menu_input.h"
#include "game/tasks/pad_input.h"

#include <algorithm>

namespace korvend::score {
namespace {

constexpr int32_t kTickedUnits = 3;

bool Pressed(uint32_t buttons) { return tasks::FindButtonPress(buttons, 0) >= 0; }

}  // namespace

void ReadMselChoiceInput(MselWork& work) {
  if ((work.flags & kMselChoiceInput) == 0u) return;
  const uint32_t held = tasks::PadStateSlot(0)->held;
  const int32_t was = work.selection;
  int32_t selection = was;
  // Left and right together cancel out, and a move past an end is clamped back, so neither raises
  // the flag nor plays the sound.
  if (Pressed(kMselLeftButtons) || (held & kMselLeftHeld) != 0u) --selection;
  if (Pressed(kMselRightButtons) || (held & kMselRightHeld) != 0u) ++selection;
  selection = std::clamp(selection, 0, kMselTypeCount - 1);
  work.selection = selection;
  if (selection != was) {
    work.flags = work.flags | kMselSelectionChanged;
    audio::PlaySound(kMselTypeSound);
  }
  if (!Pressed(kMselVariantButton)) return;
  int32_t variant = work.variant + 1;
  if (variant > kMselVariantCount - 1) variant = 0;
  if (variant < 0) variant = kMselVariantCount - 1;
  if (variant == work.variant) return;
  work.variant = variant;
  work.flags = work.flags | kMselVariantChanged;
  audio::PlaySound(kMselVariantSound);
}

void StepMselTimer(MselWork& work) {
  if (work.phase != kMselChoosing) return;
  if (tasks::FindCancelPress() >= 0) {
    tasks::PlayCancelSound();
    flow::SetGameResetFlag();
    // Makes up for the common decrement below. A confirm sets 1 instead, so the same decrement
    // gives 0, the value that ends the choice.
    work.timer = work.timer + 1;
  } else if (tasks::FindConfirmPress() >= 0) {
    work.timer = 1;
  }
  work.timer = work.timer - 1;
}

void UpdateMselSide(MselWork& work, int32_t previous_selection) {
  const int32_t selection = work.selection;
  if (selection == 0) {
    work.side = 0;
  } else if (selection == kMselTypeCount - 1) {
    work.side = 1;
  } else if (previous_selection == 0) {
    // A middle selection that was already the middle before this update matches no branch and
    // keeps its side.
    work.side = 1;
  } else if (previous_selection == kMselTypeCount - 1) {
    work.side = 0;
  }
}

void TickMselCountdown(int32_t previous_timer, int32_t timer) {
  const int32_t unit = tasks::ScaleByFrameFactorToInt(*kMselUnit);
  if (unit <= 0) return;
  // With a unit of 60, going from 180 to 179 takes the quotient from 3 to 2 and ticks, while 240
  // to 239 gives 3 and stays silent.
  const int32_t quotient = timer / unit;
  if (previous_timer / unit != quotient && quotient < kTickedUnits && timer > 0) audio::PlaySound(kMselTickSound);
}

}  // namespace korvend::score
