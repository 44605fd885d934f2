#pragma once
// The light an owner carries (the player's, a node's, a slot's one-frame
// light) takes its description from a static key light of the pool. On the
// two stages with light tracks the key light is replaced by a blend of the
// track's keyframe lights at the owner's time value.

#include <cstdint>

namespace korvend::flow {

// Entry destination becomes, current and target, a copy of the key light or
// of a keyframe light; between two keyframes only its direction and colours
// are blended. A destination outside 0..254 is left alone. Returns key.
int32_t ApplyStageEntryTrack(int32_t destination, int32_t key, float time);

}  // namespace korvend::flow
