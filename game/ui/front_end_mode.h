#pragma once
// The front-end manager's record as the rest of the game asks it: start,
// stop and listed test, the mode word (which game choice the top menu ended
// with: 0 the main game, 1 and 3 the others, -1 no outcome), the outcome
// flag, the save-pending byte armed during the main game, the settled test
// of a cancelled menu, and the play tests on the mode word.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::ui {

// The manager's mode word and save-pending byte at their pinned addresses.
inline constexpr GuestPtr<be_i32> gFrontEndMode{0x825B32B8};
inline constexpr GuestPtr<uint8_t> gFrontEndArmByte{0x825B32B5};

void FrontEndManagerStart();
void FrontEndManagerStop();         // 0x8213C8D8
uint32_t FrontEndManagerIsListed();  // 0x8213C8E8
int32_t GetFrontEndMode();          // 0x8213C978
// 1 once per outcome (the flag is cleared), else 0.
uint32_t FrontEndTakeFlag();
// Both cursors 0, state 0, both flags 0, mode -1.
void FrontEndResetWords();
// Sets the save-pending byte, only in mode 0.
void FrontEndArmFlag();  // 0x8213C9C8
// 1 in application mode 7 with mode 0 (the main game), else 0.
uint32_t FrontEndIsInactive();  // 0x8213C9E8
// Its complement: 1 outside application mode 7 or with a mode other than 0.
uint32_t FrontEndIsActive();
// 1 in application mode 7 with mode 1 or 3, else 0.
uint32_t FrontEndModeIsOneOrThree();
// 0 while the manager is in its cancelled state 11 and busy, 1 there and
// idle, -1 in any other state.
int32_t FrontEndIsSettled();

}  // namespace korvend::ui
