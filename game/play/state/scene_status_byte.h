#pragma once
// The scene byte of the live camera and effect settings (+24 of the live
// save sub-record): when set at the end of start-up the game passes the
// start screen by.

#include <cstdint>

namespace korvend::play {

inline constexpr uint32_t kSceneStatusByteOffset = 24;

uint32_t IsSceneByteSet();

}  // namespace korvend::play
