#pragma once
// Requests on the player module's flag word: other screens ask the pause
// machine to pause, resume or step. Requests are taken only while the word's
// bit 31 says that the stage's players accept them.

#include <cstdint>

namespace korvend::effects {

inline constexpr uint32_t kPlayerRequestsOpen = 0x80000000;
inline constexpr uint32_t kPauseModeBit = 0x02;
inline constexpr uint32_t kStepRequestBit = 0x08;
inline constexpr uint32_t kEnterRequestBit = 0x10;
inline constexpr uint32_t kLeaveRequestBit = 0x20;

// 0 (nothing changed) while bit 31 is clear; else 1 after kind 0 sets the
// enter request, 1 the leave request, 2 the step request, 3 the leave
// request in the pause mode and the enter request outside it; any other kind
// sets nothing.
uint32_t PostPlayerModuleRequest(uint32_t kind);

}  // namespace korvend::effects
