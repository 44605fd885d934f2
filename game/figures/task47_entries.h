#pragma once
// Task 47's keyed entries, as far as the loading and decision screens start
// and end theirs and the stage events wait for theirs. Task 47 and the
// entries' handlers do not exist yet: a start only takes an entry for its
// key, a mark only sets the entry's end bit, and an entry counts as done
// when marked or once its activity has run a settable number of frames
// (120 unless set), each query of the running entry standing for one frame
// (its callers ask once per update).

#include <cstdint>
#include <optional>

namespace korvend::figures {

inline constexpr int32_t kTask47EntryCount = 8;
// Bits of an entry's first byte.
inline constexpr uint8_t kTask47EntryInUse = 0x80;
inline constexpr uint8_t kTask47EntryEnded = 0x20;

inline constexpr int32_t kTask47DefaultRunFrames = 120;

// Takes a free entry for `key` unless one already has it (an entry that is
// done starts again); with every entry taken the start is refused and
// logged.
void StartTask47Entry(uint32_t key);
// Sets the end bit of the entry with `key`; no entry, nothing.
void MarkTask47Entry(uint32_t key);
// 1 when no entry has `key`, its end bit is set or its activity has run its
// frames; else 0, and the query counts one frame of the activity.
uint32_t IsTask47EntryDone(uint32_t key);
// The frames an activity runs from the next start on.
void SetTask47EntryRunFrames(int32_t frames);

// The first byte of the entry with `key`, if one has it.
std::optional<uint8_t> GetTask47EntryFlags(uint32_t key);
// Frees every entry (tests and the task's absence between runs).
void ClearTask47Entries();

}  // namespace korvend::figures
