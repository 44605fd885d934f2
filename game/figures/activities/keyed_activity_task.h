#pragma once
// Task 47: up to three keyed activities at once. Other modules start an
// activity by its key, poll whether it is done and mark it to end; the
// key's row of the handler table installs the entry's init, update, exit
// and draw handlers. The task is made at boot and lives for the whole run.

#include "game/figures/activities/keyed_activity_records.h"

#include <cstdint>
#include <optional>

namespace korvend::figures {

inline constexpr uint32_t kKeyedActivityTaskId = 47;
inline constexpr int32_t kKeyedActivityTaskGroup = 6;

// Makes task 47 (group 6) with its four handlers and `options`: 1, or 0
// (logged) when the pool refused it.
uint32_t CreateKeyedActivityTask(uint32_t options);
void InitKeyedActivityTask(uint32_t work);
// Each entry in use: its init once (the started bit also without one), its
// update, and the end in the same pass when its ending bit is set.
void UpdateKeyedActivityTask(uint32_t work);
// Every entry in use ended; the entry count is left as it is.
void ExitKeyedActivityTask(uint32_t work);
// Each entry whose in-use bit is set, also before its init ran.
void DrawKeyedActivityTask(uint32_t work);
// The entry's exit handler, then its handler words and state bits cleared.
void EndTask47Entry(uint32_t entry);

// The in-use entry with `key`, or 0 (also without the task).
uint32_t FindTask47Entry(int32_t key);
// 1 when an entry was taken for `key`; 0 without the task, before its init,
// while the key runs or with all three entries in use.
uint32_t StartTask47Entry(int32_t key);  // 0x8220DA78
// Sets the ending bit of the key's entry; the next update pass ends it.
void MarkTask47Entry(int32_t key);  // 0x8220DB70
// 1 when no entry runs `key` or its ending bit is set, else 0.
uint32_t IsTask47EntryDone(int32_t key);

// The top byte of the key's state word (kTask47EntryInUse, ...), if an
// entry in use has the key.
inline constexpr uint8_t kTask47EntryInUse = 0x80;
inline constexpr uint8_t kTask47EntryStarted = 0x40;
inline constexpr uint8_t kTask47EntryEnded = 0x20;
std::optional<uint8_t> GetTask47EntryFlags(int32_t key);
// Task 47's work area, or 0 without the task.
uint32_t KeyedActivityWorkArea();

}  // namespace korvend::figures
