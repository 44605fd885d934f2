#pragma once
// The slot bank's mode byte, which queued draws record.

#include <cstdint>

namespace korvend::play {

// The low 8 bits of the slot bank's mode word. There is no slot bank yet, so
// this is always 0.
uint32_t GetSlotBankMode();

}  // namespace korvend::play
