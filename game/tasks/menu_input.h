#pragma once
// What menus and front-end screens ask of the input map: which enabled
// source pressed a button, confirm and cancel (which swap with the system's
// button layout), menu cursor steps with the repeating directions, and the
// menu sounds.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::tasks {

inline constexpr int32_t kNoSource = -1;

// The controller whose START was pressed this poll: the active user's, or
// with no active user the lowest connected one; -1 when none.
int32_t FindStartPress();

// The first enabled source (0 before 1) whose controller's pressed edges
// (repeat events when use_repeat is set) meet mask, or -1.
int32_t FindButtonPress(uint32_t mask, uint8_t use_repeat);
// The same against the held buttons.
int32_t FindButtonMaskPress(uint32_t mask);
int32_t FindConfirmPress();
int32_t FindCancelPress();

// Moves *cursor within 0..last by the sources' repeating up/down (left/right)
// events, up (left) winning; past an end it wraps when wrap is set and stops
// at the end otherwise. 1 when the cursor changed, 0 otherwise or for a null
// cursor.
int32_t StepMenuCursor(GuestPtr<be_i32> cursor, int32_t last, uint8_t wrap);
int32_t StepMenuCursorHorizontal(GuestPtr<be_i32> cursor, int32_t last, uint8_t wrap);

void PlayCursorSound();
void PlayConfirmSound();
void PlayCancelSound();

}  // namespace korvend::tasks
