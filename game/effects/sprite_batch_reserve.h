#pragma once
// Reserving room in the live sprite batch: vertices of the current set with
// their six stream pointers, indices behind the cursor of the current set's
// half of the index array, and the material and program pair of a command.
// Without a live record nothing is reserved.

#include "game/effects/sprite_batch_records.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>

namespace korvend::effects {

// Set s starts at element 128,000 x s.
extern GuestGlobal<std::array<be_u16, kSpriteBatchSetCount * kSpriteBatchSetIndices>> gSpriteBatchIndices;

// The first of `count` new vertices of the current set, its six stream
// pointers written to `destination` (a BatchStreams; 0 reserves without
// them). -1 without a record, and -1 with the image's overflow message on
// standard error when the count would reach the capacity or go negative:
// the request is refused whole.
int32_t ReserveBatchVertices(uint32_t destination, int32_t count);
// The same in the given live record, the stream pointers (when `out` is not
// null) written in host memory.
int32_t ReserveLiveBatchVertices(SpriteBatchRecord& batch, BatchStreams* out, int32_t count);

// The address of the next free index of the current set; 0 without a record
// or once the set's 128,000 indices are used.
uint32_t GetBatchCursor();
// Adds count to the index count, stopping at the set's end (logged once a
// frame); nothing without a record.
void AdvanceBatchCursor(int32_t count);
// Forgets which frame's overflow was logged: a batch's init, whose frame
// count starts again at 0.
void ForgetLoggedIndexOverflowFrame();
// Indices left in the current set behind the cursor, 0 without a record.
int32_t BatchCursorRoom();

// Names the material in command +0 and its program pair's ids in +4 and +8:
// with the normal bit pair 1 when the attribute bit is set too, else pair 0;
// without it pair 2 for the capture bit, else pair 0. 1, or 0 with nothing
// written without a record or with a null command or material.
uint32_t SetBatchCommandMaterial(uint32_t command, uint32_t material);
// The same in the given live record for a command in host memory and a
// non-null material.
void SetLiveBatchCommandMaterial(const SpriteBatchRecord& batch, SpriteBatchCommand& out, uint32_t material);

}  // namespace korvend::effects
