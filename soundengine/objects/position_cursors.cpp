/*
 * Keeps 64-bit positions in guest memory records, each linked into its list by a node embedded in
 * the cursor, so walks turn node addresses back into cursor addresses. Creation gives a list its
 * first cursor; AdvancePositionCursors then moves each linked cursor by the same delta, and
 * GetFirstCursorPosition reads the one at the head. Teardown runs through the class tables: the
 * list unlinks and disposes of its cursors before it deletes itself. Nothing here takes a lock, so
 * callers have to order advances and reads themselves.
 */
#include "soundengine/objects/position_cursors.h"

#include "generated/default/guest_class.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/objects/objects_constants.h"

#include <cstddef>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kCursorAlignment = 4;

// Entry order is the slot numbering: the second entry of both tables has to stay the deleting
// function, because kCursorSlotDelete is used on lists and cursors alike.
GuestClassTable<2> kPositionCursorListTable{
    "kPositionCursorListTable",
    {GuestSlot<&DestroyPositionCursorList>(), GuestSlot<&DeletePositionCursorList>()}};
GuestClassTable<2> kPositionCursorTable{"kPositionCursorTable",
                                        {GuestSlot<&DisposePositionCursor>(), GuestSlot<&DeletePositionCursor>()}};

constexpr uint32_t kNodeOffset = offsetof(PositionCursor, node);

// The node sits 8 bytes into the record, so node 0x1008 belongs to cursor 0x1000. Callers test the
// node for 0 first, since 0 minus 8 would wrap to a nonzero address.
uint32_t CursorOfNode(uint32_t node) { return node - kNodeOffset; }
PositionCursor& Cursor(uint32_t cursor) { return *GuestRecord<PositionCursor>(cursor); }
PositionCursorList& List(uint32_t list) { return *GuestRecord<PositionCursorList>(list); }
uint32_t ListAddress(uint32_t list) { return list + offsetof(PositionCursorList, cursors); }

}  // namespace

uint32_t CreatePositionCursorList(uint32_t allocator) {
  const uint32_t list =
      AllocZeroedFromAllocator(sizeof(PositionCursorList), allocator, kTagPositionCursorList.address(), kCursorAlignment);
  if (list == 0u) {
    ReportEngineErrorByCode(kReportError, kTextCursorListNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  PositionCursorList& l = List(list);
  l.table = kPositionCursorListTable.address();
  l.cursors = EngineList{};
  l.allocator = allocator;
  const uint32_t cursor = CreatePositionCursor(allocator);
  if (cursor != 0u) PushListBack(ListAddress(list), cursor + kNodeOffset);
  return list;
}

uint32_t CreatePositionCursor(uint32_t allocator) {
  const uint32_t cursor =
      AllocZeroedFromAllocator(sizeof(PositionCursor), allocator, kTagPositionCursor.address(), kCursorAlignment);
  if (cursor == 0u) {
    ReportEngineErrorByCode(kReportError, kTextCursorNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  PositionCursor& c = Cursor(cursor);
  c.table = kPositionCursorTable.address();
  c.node = EngineListNode{};
  c.unused1 = 0u;
  c.position = 0u;
  return cursor;
}

void DestroyPositionCursorList(uint32_t list) {
  uint32_t node = List(list).cursors.head;
  while (node != 0u) {
    // Read before the dispose call, which ends in DeletePositionCursor freeing the block that
    // holds this node.
    const uint32_t next = GuestRecord<EngineListNode>(node)->next;
    UnlinkListNode(ListAddress(list), node);
    CallVirtual<void>(CursorOfNode(node), kCursorSlotDispose);
    node = next;
  }
  CallVirtual<uint32_t>(list, kCursorSlotDelete, 1u);
}

uint32_t DeletePositionCursorList(uint32_t list, uint32_t flags) {
  List(list).table = kPositionCursorListTable.address();
  if ((flags & 1u) != 0u) FreeTaggedBlock(list, sizeof(PositionCursorList));
  return list;
}

// With bit 0 clear the block stays allocated and only its table pointer is rewritten; with it set,
// the returned address no longer refers to a live cursor.
uint32_t DeletePositionCursor(uint32_t cursor, uint32_t flags) {
  Cursor(cursor).table = kPositionCursorTable.address();
  if ((flags & 1u) != 0u) FreeTaggedBlock(cursor, sizeof(PositionCursor));
  return cursor;
}

void DisposePositionCursor(uint32_t cursor) { CallVirtual<uint32_t>(cursor, kCursorSlotDelete, 1u); }

void AdvancePositionCursors(uint32_t list, int64_t delta) {
  for (uint32_t node = List(list).cursors.head; node != 0u; node = GuestRecord<EngineListNode>(node)->next) {
    PositionCursor& c = Cursor(CursorOfNode(node));
    // Unsigned arithmetic keeps overflow defined and still handles negative deltas: position 100
    // with delta -30 adds 2^64 - 30 and wraps to 70.
    c.position = uint64_t{c.position} + static_cast<uint64_t>(delta);
  }
}

int64_t GetFirstCursorPosition(uint32_t list) {
  const uint32_t node = List(list).cursors.head;
  return node != 0u ? static_cast<int64_t>(uint64_t{Cursor(CursorOfNode(node)).position}) : 0;
}

std::span<const GuestFunctionDef> PositionCursorGuestFunctions() {
  // Static because the returned span only points at the array.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CreatePositionCursorList), GUEST_FUNCTION(CreatePositionCursor),
      GUEST_FUNCTION(DestroyPositionCursorList), GUEST_FUNCTION(DeletePositionCursorList),
      GUEST_FUNCTION(DeletePositionCursor),     GUEST_FUNCTION(DisposePositionCursor),
      GUEST_FUNCTION(AdvancePositionCursors),   GUEST_FUNCTION(GetFirstCursorPosition),
  };
  return functions;
}

std::span<GuestGlobalBase* const> PositionCursorGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kPositionCursorListTable, &kPositionCursorTable};
  return globals;
}

}  // namespace korvend::soundengine
