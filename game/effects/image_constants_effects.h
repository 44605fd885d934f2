#pragma once
// Data of the title image that the effect manager reads: the built-in draw
// entries, the start-up time scale, and the entry handed out once the entry
// list is full.

#include "game/effects/effect_manager_records.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::effects {

// Entries 0 and 1 are the beam strips, 2-7 glows and sparks; their images
// are those of the resident bank 7.
extern ImageConstant<std::array<BuiltinEffect, kBuiltinEffectCount>> kBuiltinEffectTable;
extern ImageConstant<be_f32> kEffectStartTimeScale;
extern ImageConstant<EffectEntryValue> kFallbackEffectEntry;

}  // namespace korvend::effects
