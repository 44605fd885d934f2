#pragma once
// The screen effects' texture pack of the demo data folder
// (effect/screen.txp): 14 small textures, index 13 a tileable pattern.

#include <cstdint>
#include <vector>

namespace korvend::tools {

inline constexpr uint32_t kScreenEffectPackTextures = 14;
inline constexpr uint32_t kScreenEffectPatternIndex = 13;

std::vector<uint8_t> BuildScreenEffectPack();

}  // namespace korvend::tools
