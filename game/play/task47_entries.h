#pragma once
// Task 47's keyed entries, as far as the loading and decision screens start
// and end theirs. Task 47 and the entries' handlers do not exist yet: a start
// only takes an entry for its key, and a mark only sets the entry's end bit.

#include <cstdint>
#include <optional>

namespace korvend::play {

inline constexpr int32_t kTask47EntryCount = 8;
// Bits of an entry's first byte.
inline constexpr uint8_t kTask47EntryInUse = 0x80;
inline constexpr uint8_t kTask47EntryEnded = 0x20;

// Takes a free entry for `key` unless one already has it; with every entry
// taken the start is refused and logged.
void StartTask47Entry(uint32_t key);
// Sets the end bit of the entry with `key`; no entry, nothing.
void MarkTask47Entry(uint32_t key);

// The first byte of the entry with `key`, if one has it.
std::optional<uint8_t> GetTask47EntryFlags(uint32_t key);
// Frees every entry (tests and the task's absence between runs).
void ClearTask47Entries();

}  // namespace korvend::play
