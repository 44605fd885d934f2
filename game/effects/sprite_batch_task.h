#pragma once
// Task 41, the sprite batch: its 176-byte work area is the live record that
// writers reserve vertices in. The init publishes the record and creates one
// buffer object per stream; every task pass clears the counts, and the
// frame's first pass flips the set; the exit deletes the buffers and
// unpublishes the record.

#include "game/effects/sprite_batch_records.h"

#include <cstdint>

namespace korvend::effects {

inline constexpr uint32_t kSpriteBatchTaskId = 41;
inline constexpr int32_t kSpriteBatchTaskGroup = 6;

// Task 41 in group 6 with the three handlers and no draw handler, the given
// option bits, its init run at once, running while paused. A refused task is
// logged.
void CreateSpriteBatchTask(uint32_t options);

// A stream block or buffer name that is missing (the heap or the buffer
// table refused it) leaves the record unpublished, logged: every
// reservation then fails as without the task.
void SpriteBatchInit(uint32_t record);
void SpriteBatchUpdate(uint32_t record);
void SpriteBatchExit(uint32_t record);

// The published record, or null while task 41 does not exist.
SpriteBatchRecord* LiveSpriteBatch();

}  // namespace korvend::effects
