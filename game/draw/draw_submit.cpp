/*
 * Copies a caller's item and its chain into pool entries on one layer, so the caller may change or
 * drop its own items afterwards. CopyForLayer fills in a missing source rectangle on the copy, and
 * SubmitDrawItem then relinks the copies to each other. SubmitDrawItemOnLayer adjusts the layer
 * first and follows the same path.
 */
#include "game/draw/draw_submit.h"

#include "game/core/float_truncation.h"
#include "game/draw/asset_slots.h"
#include "game/draw/draw_layers.h"
#include "game/draw/texture_table.h"
#include "game/math/image_constants_math.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace korvend::draw {
namespace {

void ResolveSource(DrawItem& item, uint32_t id) {
  if (ImageIdBank(id) >= kAssetSlotCount) return;
  if ((id & kImageIdTextureBits) != 0) {
    const GuestPtr<PackTexture> texture(GetImageTexture(id));
    if (!texture) return;
    item.source[0] = math::kZero.value();
    item.source[1] = math::kZero.value();
    item.source[2] = static_cast<float>(texture->width.get());
    item.source[3] = static_cast<float>(texture->height.get());
  } else {
    const GuestPtr<ImageEntry> entry(GetImageBankEntry(id));
    if (!entry) return;
    // Each value loses its fraction before the sum, and source holds two corners, not a size. An
    // entry with x = 10.7 and width 20.9 gives 10 and 30, where summing first would give 31.
    const int32_t x = core::TruncateSaturating<int32_t>(entry->x);
    const int32_t y = core::TruncateSaturating<int32_t>(entry->y);
    const int32_t w = core::TruncateSaturating<int32_t>(entry->width);
    const int32_t h = core::TruncateSaturating<int32_t>(entry->height);
    // The sums wrap as the console's integer adds do.
    item.source[0] = static_cast<float>(x);
    item.source[1] = static_cast<float>(y);
    item.source[2] = static_cast<float>(static_cast<int32_t>(static_cast<uint32_t>(x) + static_cast<uint32_t>(w)));
    item.source[3] = static_cast<float>(static_cast<int32_t>(static_cast<uint32_t>(y) + static_cast<uint32_t>(h)));
  }
  item.flags |= kDrawSourceSet;
}

DrawLayerRecord CopyForLayer(const DrawItem& item, uint32_t kind) {
  DrawLayerRecord record;
  std::memcpy(static_cast<void*>(&record.item), &item, sizeof(DrawItem));
  // A source the caller has already set is kept. If resolving fails, the copy is still queued with
  // its source unchanged and the flag clear.
  if ((record.item.flags & kDrawSourceSet) == 0) ResolveSource(record.item, record.item.image_id);
  record.kind = kind;
  return record;
}

}  // namespace

void SubmitDrawItem(GuestPtr<DrawItem> item) {
  const float layer_value = item->layer;
  const int32_t n = core::TruncateSaturating<int32_t>(layer_value);
  // NaN needs its own test because truncation turns it into an ordinary integer. Fractions are
  // dropped before the range test: 18.9 goes to layer 18, -0.5 goes to layer 0, and 19 is refused.
  if (std::isnan(layer_value) || n < 0 || n >= kDrawLayerCount) {
    VELA_LOG("draw", spdlog::level::warn, "draw item 0x{:08X} not queued: layer {} is outside 0..{}",
             item.address(), layer_value, kDrawLayerCount - 1);
    return;
  }
  if (item->target == kDrawTargetBase && (item->colour >> 24) == 0) return;

  DrawLayerRecord record = CopyForLayer(*item, kEntryItem);
  // Compares the untruncated value, so a layer of 0.5 lands on layer 0 without the flag. Chained
  // copies do not get it.
  if (record.item.layer == math::kZero.value()) record.item.flags |= kDrawPassOne;
  const GuestPtr<DrawLayer> target = DrawLayerAt(n);
  const GuestPtr<DrawLayerEntry> first = AddDrawLayerEntry(target, record);
  if (!first) return;

  // Each copy is linked to the next copy once that one is queued; the last
  // copy queued ends the chain, whatever the caller's item it was copied
  // from links to.
  DrawItem* prev = &first->item;
  GuestPtr<DrawItem> next = record.item.next;
  int chained = 0;
  for (; next && chained < kMaxChainedItems; ++chained) {
    record = CopyForLayer(*next, kEntryChained);
    const GuestPtr<DrawLayerEntry> copy = AddDrawLayerEntry(target, record);
    if (!copy) break;
    prev->next = GuestPtrTo(&copy->item);
    prev = &copy->item;
    // The link is read from the local record, which still holds the caller's pointer.
    next = record.item.next;
  }
  prev->next = GuestPtr<DrawItem>();
  if (next && chained == kMaxChainedItems) {
    VELA_LOG("draw", spdlog::level::warn, "draw item 0x{:08X}: chained items after the first {} not queued",
             item.address(), kMaxChainedItems);
  }
}

void SubmitDrawItemOnLayer(GuestPtr<DrawItem> item, float layer) {
  if (std::isnan(layer)) {
    VELA_LOG("draw", spdlog::level::warn, "draw item 0x{:08X} not queued: layer is NaN", item.address());
    return;
  }
  // 25.3 becomes 18 and -4 becomes 0. The whole number is written back to the caller's item, so
  // 0.5 becomes exactly 0 and earns kDrawPassOne.
  const int32_t n = std::clamp(core::TruncateSaturating<int32_t>(layer), 0, kDrawLayerCount - 1);
  item->layer = static_cast<float>(n);
  SubmitDrawItem(item);
}

void ResolveDrawItemSource(GuestPtr<DrawItem> item, uint32_t id) { ResolveSource(*item, id); }

}  // namespace korvend::draw
