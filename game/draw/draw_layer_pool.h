#pragma once
// The 19 draw layers and the pool of 1,024 entries they share. A layer is a
// circular list behind a sentinel entry; entries come from a fixed static
// pool with an allocation bitmap, so submission never calls the heap. The
// layers are emptied at the start of every update pass.

#include "game/draw/draw_item.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::draw {

inline constexpr int kDrawLayerCount = 19;
inline constexpr int kDrawLayerEntryCount = 1024;

// Entry kinds (+180). Submission writes only the first and the chained kind.
inline constexpr uint32_t kEntryItem = 0;
inline constexpr uint32_t kEntryBar = 1;
inline constexpr uint32_t kEntryOutline = 2;
inline constexpr uint32_t kEntryChained = 3;

struct DrawLayerEntry {
  GuestPtr<DrawLayerEntry> next;  // the layer's sentinel after the last entry
  GuestPtr<DrawLayerEntry> prev;
  DrawItem item;
  be_u32 kind;
};
KORVEND_RECORD_SIZE(DrawLayerEntry, 184);
KORVEND_FIELD_AT(DrawLayerEntry, next, 0);
KORVEND_FIELD_AT(DrawLayerEntry, prev, 4);
KORVEND_FIELD_AT(DrawLayerEntry, item, 8);
KORVEND_FIELD_AT(DrawLayerEntry, kind, 180);

// What submission copies into an entry: the item and its kind word.
struct DrawLayerRecord {
  DrawItem item;
  be_u32 kind;
};
KORVEND_RECORD_SIZE(DrawLayerRecord, 176);

// Virtual slots of the layers' class tables.
inline constexpr int kDrawLayerResetSlot = 0;
inline constexpr int kDrawLayerAllocSlot = 1;
inline constexpr int kDrawLayerReleaseSlot = 2;
inline constexpr int kDrawLayerClassSlotCount = 3;

struct DrawLayer {
  be_u32 class_table;
  DrawLayerEntry sentinel;  // next = first entry, prev = last; never drawn
  GuestPtr<DrawLayerEntry> head;  // always &sentinel
  be_u32 count;  // entries added since the last reset
};
KORVEND_RECORD_SIZE(DrawLayer, 196);
KORVEND_FIELD_AT(DrawLayer, class_table, 0);
KORVEND_FIELD_AT(DrawLayer, sentinel, 4);
KORVEND_FIELD_AT(DrawLayer, head, 188);
KORVEND_FIELD_AT(DrawLayer, count, 192);

struct DrawLayerEntryPool {
  DrawLayerEntry entries[kDrawLayerEntryCount];
  be_u32 in_use[kDrawLayerEntryCount / 32];  // entry k: bit k % 32 of word k / 32
};
KORVEND_RECORD_SIZE(DrawLayerEntryPool, 0x2E000 + 128);
KORVEND_FIELD_AT(DrawLayerEntryPool, in_use, 0x2E000);

inline constexpr uint32_t kDrawLayerEntryPoolAddress = 0x84AEA350;
extern GuestGlobal<DrawLayerEntryPool> gDrawLayerEntryPool;

// Builds every entry's item with the defaults and frees every entry.
void ConstructDrawLayerEntryPool(GuestPtr<DrawLayerEntryPool> pool);

// The lowest free entry of pool, now in use, or 0 when all are in use.
uint32_t AllocPoolEntry(GuestPtr<DrawLayerEntryPool> pool);

// The layers' class-table operations; both use the static pool, whatever the
// layer. A release outside the pool is ignored.
uint32_t AllocDrawLayerEntry(GuestPtr<DrawLayer> layer);
void ReleaseDrawLayerEntry(GuestPtr<DrawLayer> layer, uint32_t entry);

// Frees every entry of the static pool at once.
void FreeAllDrawLayerEntries();

}  // namespace korvend::draw
