#pragma once
// The selection scene's choice: the type and variant buttons, the timer's
// confirm and cancel, the side of the last move and the countdown's tick.

#include "game/score/msel_work.h"

#include <cstdint>

namespace korvend::score {

inline constexpr uint32_t kMselLeftButtons = 0x88000;
inline constexpr uint32_t kMselRightButtons = 0x22000;
inline constexpr uint32_t kMselVariantButton = 0x1;
inline constexpr uint32_t kMselLeftHeld = 0x80;
inline constexpr uint32_t kMselRightHeld = 0x40;
inline constexpr uint32_t kMselTypeSound = 0x10016;
inline constexpr uint32_t kMselVariantSound = 0x10019;
inline constexpr uint32_t kMselTickSound = 0x1000F;

// While choice input is open: left and right (pressed, or held on
// controller 0) move the selection within 0..2, the variant button steps
// the variant 0..3 round; each change sets its flag and plays its sound.
void ReadMselChoiceInput(MselWork& work);
// While choosing, one update off the timer: a cancel requests the game
// reset and leaves the timer as it was, a confirm ends the choice now.
void StepMselTimer(MselWork& work);
// The ends give their side; the middle takes the side it was reached from.
void UpdateMselSide(MselWork& work, int32_t previous_selection);
// The tick as the timer crosses below 3, 2 and 1 times the unit (never at 0).
void TickMselCountdown(int32_t previous_timer, int32_t timer);

}  // namespace korvend::score
