/*
 * Keeps each layer as a circular doubly linked list around its sentinel and adds entries at the
 * end. AppendDrawLayerEntry and QueueDrawItemOnLayer copy the caller's record and pass it to
 * AddDrawLayerEntry, which does the linking. A layer needs ConstructDrawLayer before its first
 * entry, because insertion uses both the class table and the head.
 */
#include "game/draw/draw_layers.h"

#include "game/draw/asset_slots.h"
#include "game/draw/image_constants_draw.h"
#include "generated/default/guest_class.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::draw {
namespace {

void EmptyLayer(DrawLayer& layer) {
  const GuestPtr<DrawLayerEntry> sentinel = GuestPtrTo(&layer.sentinel);
  layer.head = sentinel;
  layer.count = 0;
  layer.sentinel.next = sentinel;
  layer.sentinel.prev = sentinel;
}

}  // namespace

GuestPtr<DrawLayerEntry> AddDrawLayerEntry(GuestPtr<DrawLayer> layer, const DrawLayerRecord& record) {
  const GuestPtr<DrawLayerEntry> entry(CallVirtual<uint32_t>(layer.address(), kDrawLayerAllocSlot));
  // Leaves before any link or the count has changed, so a full pool does not disturb the list.
  if (!entry) return entry;
  const GuestPtr<DrawLayerEntry> sentinel = layer->head;
  const GuestPtr<DrawLayerEntry> last = sentinel->prev;
  entry->next = sentinel;
  entry->prev = last;
  layer->count += 1;
  sentinel->prev = entry;
  // In an empty layer last is the sentinel itself, so this sets its next and the entry becomes
  // both first and last.
  last->next = entry;
  std::memcpy(static_cast<void*>(&entry->item), &record.item, sizeof(DrawItem));
  entry->kind = record.kind.get();
  return entry;
}

GuestPtr<DrawLayer> DrawLayerAt(int32_t n) { return GuestPtrTo(&gDrawAssetModule->layers[n]); }

void ConstructDrawLayer(GuestPtr<DrawLayer> layer) {
  InitDrawItem(GuestPtrTo(&layer->sentinel.item));
  EmptyLayer(*layer);
  layer->class_table = kDrawLayerClass.address();
}

void ResetDrawLayer(GuestPtr<DrawLayer> /*layer*/) {}

void ResetDrawLayers() {
  for (DrawLayer& layer : gDrawAssetModule->layers) {
    CallVirtual<void>(GuestPtrTo(&layer).address(), kDrawLayerResetSlot);
    EmptyLayer(layer);
  }
  // The lists and the bitmap are cleared together: an entry freed but still linked could be handed
  // out again while its old list reaches it.
  FreeAllDrawLayerEntries();
}

uint32_t AppendDrawLayerEntry(GuestPtr<DrawLayer> layer, GuestPtr<DrawLayerRecord> record) {
  const DrawLayerRecord copy = *record;
  return AddDrawLayerEntry(layer, copy) ? copy.kind.get() : kNoDrawLayerEntry;
}

GuestPtr<DrawLayerEntry> QueueDrawItemOnLayer(int32_t n, GuestPtr<DrawLayerRecord> record) {
  // Checked here because DrawLayerAt indexes the array with n as given.
  if (n < 0 || n >= kDrawLayerCount) {
    VELA_LOG("draw", spdlog::level::warn, "draw item not queued: layer {} is outside 0..{}", n, kDrawLayerCount - 1);
    return GuestPtr<DrawLayerEntry>();
  }
  const DrawLayerRecord copy = *record;
  return AddDrawLayerEntry(DrawLayerAt(n), copy);
}

}  // namespace korvend::draw
