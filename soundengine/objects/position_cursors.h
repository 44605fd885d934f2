#pragma once
// A list of signed 64-bit sample positions that advance together: the
// engine's render advances them by each pass's frames and the voice owner
// reads the first one as its clock's time.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"
#include "soundengine/graph/engine_list.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// Slot 0 of the cursor class disposes of it; slot 1 of both classes is the
// deleting destructor (flags, bit 0 frees).
inline constexpr uint32_t kCursorSlotDispose = 0;
inline constexpr uint32_t kCursorSlotDelete = 1;

struct PositionCursorList {
  be_u32 table;
  EngineList cursors;  // nodes at PositionCursor::node
  be_u32 allocator;
};
KORVEND_RECORD_SIZE(PositionCursorList, 20);

struct PositionCursor {
  be_u32 table;
  be_u32 unused0;
  EngineListNode node;
  be_u32 unused1;
  be_u32 unused2;
  be_u64 position;
};
KORVEND_RECORD_SIZE(PositionCursor, 32);
KORVEND_FIELD_AT(PositionCursor, node, 8);
KORVEND_FIELD_AT(PositionCursor, position, 24);

// A list holding one cursor at 0 (none when that cursor got no memory), or
// 0 reported with code -3.
uint32_t CreatePositionCursorList(uint32_t allocator);
uint32_t CreatePositionCursor(uint32_t allocator);
// Unlinks and disposes of every cursor, then deletes and frees the list.
void DestroyPositionCursorList(uint32_t list);
uint32_t DeletePositionCursorList(uint32_t list, uint32_t flags);
uint32_t DeletePositionCursor(uint32_t cursor, uint32_t flags);
// Slot 0 of the cursor class: deletes and frees it.
void DisposePositionCursor(uint32_t cursor);
// Adds delta to every cursor, wrapping.
void AdvancePositionCursors(uint32_t list, int64_t delta);
// The first cursor's position; 0 for a list without cursors.
int64_t GetFirstCursorPosition(uint32_t list);

std::span<const GuestFunctionDef> PositionCursorGuestFunctions();
std::span<GuestGlobalBase* const> PositionCursorGuestGlobals();

}  // namespace korvend::soundengine
