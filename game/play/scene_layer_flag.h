#pragma once
// Whether the scene-layer task (39) is active: bit 0 of its work record's
// first word; 0 when the task or its work record does not exist.

#include <cstdint>

namespace korvend::play {

inline constexpr uint32_t kSceneLayerTaskId = 39;

uint32_t IsSceneLayerFlagSet();

}  // namespace korvend::play
