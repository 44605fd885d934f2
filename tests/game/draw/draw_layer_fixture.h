#pragma once
// What the submission, pool and fade tests share: the title image, a guest
// thread, the module and the pool freshly built before each test, and the
// entries a layer holds.

#include "game/draw/asset_slots.h"
#include "game/draw/draw_item.h"
#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/xapi/physical_memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace korvend::draw::test {

// Zeroed guest memory that lives until the program ends.
inline uint32_t GuestBytes(uint32_t size) {
  uint32_t address = xapi::XPhysicalAlloc(size, 0, 0, 0x20000404);
  std::memset(GuestRecord<uint8_t>(address), 0, size);
  return address;
}

inline GuestPtr<DrawItem> NewItem() {
  GuestPtr<DrawItem> item{GuestBytes(sizeof(DrawItem))};
  InitDrawItem(item);
  return item;
}

inline GuestPtr<DrawLayerEntryPool> Pool() { return GuestPtrTo(gDrawLayerEntryPool.get()); }

// Layer n's entries from the first, each back link checked on the way.
inline std::vector<GuestPtr<DrawLayerEntry>> LayerEntries(int32_t n) {
  const GuestPtr<DrawLayerEntry> sentinel = DrawLayerAt(n)->head;
  std::vector<GuestPtr<DrawLayerEntry>> entries;
  GuestPtr<DrawLayerEntry> prev = sentinel;
  for (GuestPtr<DrawLayerEntry> e = sentinel->next; e != sentinel; e = e->next) {
    EXPECT_EQ(e->prev, prev) << "back link of entry " << entries.size();
    entries.push_back(e);
    prev = e;
    if (entries.size() > kDrawLayerEntryCount) break;
  }
  EXPECT_EQ(sentinel->prev, prev) << "the sentinel's last link";
  return entries;
}

inline size_t QueuedCount() {
  size_t count = 0;
  for (int32_t n = 0; n < kDrawLayerCount; ++n) count += LayerEntries(n).size();
  return count;
}

class DrawLayerFixture : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  // The pool is built over zeroed memory, as the image holds it at start.
  void SetUp() override {
    std::memset(static_cast<void*>(gDrawLayerEntryPool.get()), 0, sizeof(DrawLayerEntryPool));
    ConstructDrawLayerEntryPool(Pool());
    ConstructDrawAssetModule(GuestPtrTo(gDrawAssetModule.get()));
  }

  GuestThreadContext thread_;
};

}  // namespace korvend::draw::test
