#pragma once
// The first two damage sources of the hit step: a collision contact of this
// frame and a hit found through the record's model instance.
//
// Built only as far as the hit step needs: how either damage is measured is
// not known yet, so both answer 0 (no damage) unless a test sets an answer.

#include "game/player/player_steps.h"

#include <cstdint>

namespace korvend::player {

int32_t GetContactHitDamage(RecordPtr record);
int32_t GetModelHitDamage(RecordPtr record);

// The answers of the two sources for both records (index 0 or 1), 0 after
// a clear.
void SetHitSourceDamageForTest(int32_t index, int32_t contact, int32_t model);
void ClearHitSourceDamage();

}  // namespace korvend::player
