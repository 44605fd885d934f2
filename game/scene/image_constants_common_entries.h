#pragma once
// The effect entries of the common parts (the craft types and the generic
// ones): where the flag-0x400 feature keeps its model-bound sprays.

#include "game/scene/effect_entries.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::scene {

inline constexpr int32_t kCommonEffectEntryCount = 4;

// Kind 0 at the nose, held while the owner is hit (its model key by what
// hit it); the mounted kinds 3, 4 and 5 under the belly and the wings, held
// while the owner touches ground with that contact class (model key 5);
// then the end.
extern ImageConstant<std::array<InstanceEffectEntry, kCommonEffectEntryCount + 1>> CommonEffectEntries;

}  // namespace korvend::scene
