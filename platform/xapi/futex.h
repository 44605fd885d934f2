#pragma once
// Sleeping on a 32-bit word until another thread changes it: the one way the
// console's waits block. The word itself carries the state; a wake-up only
// says "look again", and a spurious one is harmless.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>

namespace korvend::xapi {

using Deadline = std::optional<std::chrono::steady_clock::time_point>;

// Blocks while `word` holds `seen`, until woken or `deadline` (none: no limit).
// False once the deadline has passed.
bool SleepWhileEqual(const std::atomic<uint32_t>& word, uint32_t seen, Deadline deadline);

void WakeOne(const std::atomic<uint32_t>& word);
void WakeAll(const std::atomic<uint32_t>& word);

}  // namespace korvend::xapi
