#pragma once
// Task 'GSCT', the decision screen: eleven scene objects play in, show the
// player's value and a score-board statistic, follow the variant flag, the
// category and the player counter, and play a yes or no exit once the player
// has decided. The game-sequence step that creates it kills it on leaving.

#include "game/flow/gsct_work.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::flow {

inline constexpr uint32_t kGsctTag = 0x54435347;  // 'GSCT'
inline constexpr int32_t kGsctGroup = 6;
inline constexpr uint32_t kGsctTask47Key = 3;

using GsctWorkPtr = GuestPtr<GsctWork>;

uint32_t CreateGsctTask();
void KillGsctTask();

void GsctInit(GsctWorkPtr work);
void GsctTaskUpdate(GsctWorkPtr work);
void GsctTaskExit(GsctWorkPtr work);
void GsctTaskDraw(GsctWorkPtr work);

// The player values as of this update, and how they moved since the last.
struct GsctInputs {
  bool variant_changed;
  bool category_changed;
  bool counter_rose;
};

// The draw's alpha: from frame 10 up by the ramp step before the decision,
// down from the unit after it; kept within zero and the unit.
float GsctScreenAlpha(const GsctWork& work);

// Where a number goes: at the second part, as wide as the gap to the first
// part; without either part, at the first part's x (or zero) on the zero
// line, 19 wide.
struct GsctNumberPlace {
  float x;
  float y;
  int32_t width;
};
GsctNumberPlace PlaceGsctNumber(scene::SceneHandlePtr frame, uint32_t first_part, uint32_t second_part);

// Reads the variant flag, the category and the player counter into the work
// area.
void ReadGsctPlayerValues(GsctWork& work);
// Runs the slots' state machines in their fixed order (gsct_slots.cpp).
void RunGsctSlots(GsctWork& work, const GsctInputs& inputs);

}  // namespace korvend::flow
