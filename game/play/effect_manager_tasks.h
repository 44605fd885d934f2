#pragma once
// The task of the effect manager (13, with its
// tagged task 'EOSO'), which the loading screen creates for the figure's
// model instance and its aura.
//
// Built only as far as today's callers need: the modules do not exist yet,
// so each creator makes its task with empty handlers and the given option
// word (2 = held while the task manager's hold byte is set, 0 = none).
// Result: 1 when every task was made, 0 (logged) when the pool refused one.

#include <cstdint>

namespace korvend::play {

inline constexpr uint32_t kEffectManagerTaskId = 13;
inline constexpr uint32_t kEffectManagerTag = 0x4F534F45;  // 'EOSO'

uint32_t CreateEffectManagerTask(uint32_t options);

}  // namespace korvend::play
