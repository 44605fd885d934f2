// Submission onto the draw layers: the queued copies, their chain, the
// items that are not queued, the pool running out, and the source rectangle
// resolved from a packed image id.

#include "draw_layer_fixture.h"
#include "game/draw/draw_submit.h"
#include "game/draw/texture_table.h"
#include "game/math/image_constants_math.h"
#include "tests/support/log_recorder.h"

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace korvend::draw::test {
namespace {

using DrawSubmitTest = DrawLayerFixture;

// Takes pool entries until only `left` are free.
void FillPool(uint32_t left) {
  std::vector<uint32_t> taken;
  // AllocPoolEntry gives 0 once the pool is empty, which ends the loop with every entry that was
  // free now in taken.
  for (uint32_t entry = AllocPoolEntry(Pool()); entry != 0; entry = AllocPoolEntry(Pool())) taken.push_back(entry);
  // Guards the index below, which would wrap round if fewer than left entries had been taken.
  ASSERT_GE(taken.size(), left);
  for (uint32_t i = 0; i < left; ++i) ReleaseDrawLayerEntry(DrawLayerAt(0), taken[taken.size() - 1 - i]);
}

GuestPtr<DrawItem> ChainOf(int length, float layer) {
  GuestPtr<DrawItem> first = NewItem();
  first->layer = layer;
  // The length includes the first item, so ChainOf(3, ...) appends two. Each of those carries its
  // place in the chain as its image id, by which its copy can be recognised.
  for (int i = 1; i < length; ++i) {
    GuestPtr<DrawItem> sub = NewItem();
    sub->image_id = static_cast<uint32_t>(i);
    EXPECT_EQ(AppendDrawSubItem(first, sub), 1) << i;
  }
  return first;
}

TEST_F(DrawSubmitTest, ItemOnLayerZeroValueMarksOnlyTheQueuedCopyForPassOne) {
  GuestPtr<DrawItem> item = NewItem();
  item->layer = math::kZero.value();
  SubmitDrawItem(item);
  // The same item goes in twice: if the first submit had set the flag on the caller's item, the
  // copy on layer 5 would carry it too.
  item->layer = 5.0f;
  SubmitDrawItem(item);

  auto zero = LayerEntries(0);
  ASSERT_EQ(zero.size(), 1u);
  EXPECT_EQ(zero[0]->item.flags & kDrawPassOne, kDrawPassOne);
  EXPECT_EQ(zero[0]->kind, kEntryItem);
  EXPECT_EQ(item->flags & kDrawPassOne, 0u) << "the caller's item";
  auto five = LayerEntries(5);
  ASSERT_EQ(five.size(), 1u);
  EXPECT_EQ(five[0]->item.flags & kDrawPassOne, 0u);
  EXPECT_EQ(DrawLayerAt(5)->count, 1u);
}

TEST_F(DrawSubmitTest, ChainedItemsAreQueuedBehindTheFirstAndLinkedToEachOthersCopies) {
  GuestPtr<DrawItem> first = ChainOf(3, 4.0f);
  const GuestPtr<DrawItem> second = first->next;
  // Had this been used, the second item would have gone to layer 0 and been marked for pass one.
  second->layer = math::kZero.value();  // ignored on a chained item
  SubmitDrawItem(first);

  auto entries = LayerEntries(4);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(DrawLayerAt(4)->count, 3u);
  EXPECT_EQ(entries[0]->kind, kEntryItem);
  EXPECT_EQ(entries[1]->kind, kEntryChained);
  EXPECT_EQ(entries[2]->kind, kEntryChained);
  // The copies link to each other and not to the caller's items, so the queue does not depend on
  // what the caller does with its chain afterwards.
  EXPECT_EQ(entries[0]->item.next, GuestPtrTo(&entries[1]->item));
  EXPECT_EQ(entries[1]->item.next, GuestPtrTo(&entries[2]->item));
  EXPECT_EQ(entries[2]->item.next, GuestPtr<DrawItem>());
  EXPECT_EQ(entries[1]->item.image_id, 1u);
  EXPECT_EQ(entries[1]->item.flags & kDrawPassOne, 0u);
  EXPECT_EQ(first->next, second) << "the caller's chain is left as it was";
}

TEST_F(DrawSubmitTest, AlphaZeroIsSkippedOnlyOnTheBaseTarget) {
  struct Case {
    uint32_t colour;
    uint32_t target;
    size_t queued;
  };
  // Colour and target are set on the first item only, and they decide for the chain of two: either
  // both are queued or neither is. Alpha 1 is enough to be queued, even with a black colour.
  const Case cases[] = {
      {0x00FFFFFF, kDrawTargetBase, 0},
      {0x00FFFFFF, kDrawTargetFirst, 2},
      {0x01000000, kDrawTargetBase, 2},
  };
  for (const Case& c : cases) {
    ResetDrawLayers();
    GuestPtr<DrawItem> item = ChainOf(2, 1.0f);
    item->colour = c.colour;
    item->target = c.target;
    SubmitDrawItem(item);
    EXPECT_EQ(LayerEntries(1).size(), c.queued) << std::hex << c.colour << " target " << c.target;
  }
}

TEST_F(DrawSubmitTest, SubmitOnLayerHoldsTheIntegerPartToTheLayers) {
  struct Case {
    float layer;
    int32_t used;
  };
  // The fraction is cut off towards zero and the result held to 0..18: -3.5 gives 0, 7.99 gives 7
  // and 40 gives 18. The value 1e20 does not fit an int32_t and still has to end on the last
  // layer.
  const Case cases[] = {{-3.5f, 0}, {-0.5f, 0}, {7.99f, 7}, {18.9f, 18}, {40.0f, 18}, {1e20f, 18}};
  for (const Case& c : cases) {
    ResetDrawLayers();
    GuestPtr<DrawItem> item = NewItem();
    SubmitDrawItemOnLayer(item, c.layer);
    // The layer actually used is written back to the caller's item.
    EXPECT_EQ(item->layer, static_cast<float>(c.used)) << c.layer;
    EXPECT_EQ(LayerEntries(c.used).size(), 1u) << c.layer;
  }
}

TEST_F(DrawSubmitTest, LayerOutsideTheLayersIsNotQueuedAndLogged) {
  korvend::test::LogRecorder log;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // SubmitDrawItem does not clamp: 19 is one past the last layer, 1e10 does not fit an int32_t and
  // NaN has no integer part.
  for (float layer : {-1.0f, 19.0f, 1e10f, nan}) {
    GuestPtr<DrawItem> item = ChainOf(2, layer);
    SubmitDrawItem(item);
  }
  // NaN is refused here as well, although this function holds other values to the nearest layer.
  SubmitDrawItemOnLayer(NewItem(), nan);
  EXPECT_EQ(QueuedCount(), 0u);
  // Four from the loop and one from the call after it: a refused chain of two is logged once, not
  // once per item.
  EXPECT_EQ(log.Texts("draw", spdlog::level::warn).size(), 5u);

  GuestPtr<DrawItem> item = NewItem();
  item->layer = -0.5f;  // integer part 0
  SubmitDrawItem(item);
  EXPECT_EQ(LayerEntries(0).size(), 1u);
}

TEST_F(DrawSubmitTest, ChainedCopyThatFindsNoEntryEndsTheChainAtTheLastCopy) {
  // Enough for the first item and one chained copy, so it is the third item that finds no entry.
  FillPool(2);
  SubmitDrawItem(ChainOf(3, 2.0f));
  auto entries = LayerEntries(2);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0]->item.next, GuestPtrTo(&entries[1]->item));
  // A copied link left in place would lead the layer walk out of the queue and into the caller's
  // memory.
  EXPECT_EQ(entries[1]->item.next, GuestPtr<DrawItem>()) << "not the caller's third item";
}

TEST_F(DrawSubmitTest, FirstItemThatFindsNoEntryDropsItsChainAndLeavesTheLayerAsItWas) {
  GuestPtr<DrawItem> earlier = NewItem();
  earlier->layer = 2.0f;
  // Queued before the pool is emptied, so that the layer has something the failed submit could
  // damage.
  SubmitDrawItem(earlier);
  FillPool(0);
  SubmitDrawItem(ChainOf(3, 2.0f));
  auto entries = LayerEntries(2);
  ASSERT_EQ(entries.size(), 1u);
  // The dropped chain must not have been hung on the item that was already there.
  EXPECT_EQ(entries[0]->item.next, GuestPtr<DrawItem>());
  EXPECT_EQ(DrawLayerAt(2)->count, 1u);
}

TEST_F(DrawSubmitTest, AtMostThreeChainedItemsAreQueuedHoweverTheCallerLinkedThem) {
  korvend::test::LogRecorder log;
  // Five items in a row, then a chain that loops back on itself.
  GuestPtr<DrawItem> row = ChainOf(4, 6.0f);
  // The fifth item is linked by hand, without AppendDrawSubItem, and must be cut off: one first
  // item and three chained ones are queued.
  row->next->next->next->next = NewItem();
  GuestPtr<DrawItem> loop = ChainOf(2, 7.0f);
  // Two items that lead back to each other give four copies, first, second, first, second, and the
  // last copy's link is cleared.
  loop->next->next = loop;

  SubmitDrawItem(row);
  SubmitDrawItem(loop);
  for (int32_t n : {6, 7}) {
    auto entries = LayerEntries(n);
    ASSERT_EQ(entries.size(), 4u) << n;
    EXPECT_EQ(entries[3]->item.next, GuestPtr<DrawItem>()) << n;
  }
  // One warning for each chain that was cut short.
  EXPECT_EQ(log.Texts("draw", spdlog::level::warn).size(), 2u);
}

TEST_F(DrawSubmitTest, RecordsQueueWithTheirKindWhileThePoolLasts) {
  korvend::test::LogRecorder log;
  const GuestPtr<DrawLayerRecord> record{GuestBytes(sizeof(DrawLayerRecord))};
  InitDrawItem(GuestPtrTo(&record->item));
  record->kind = kEntryOutline;
  const GuestPtr<DrawLayerEntry> entry = QueueDrawItemOnLayer(9, record);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->kind, kEntryOutline);
  EXPECT_EQ(LayerEntries(9), std::vector<GuestPtr<DrawLayerEntry>>{entry});
  // One below the first layer and one past the last: both give a null entry and a warning.
  for (int32_t n : {-1, kDrawLayerCount}) EXPECT_FALSE(QueueDrawItemOnLayer(n, record)) << n;
  EXPECT_EQ(log.Texts("draw", spdlog::level::warn).size(), 2u);

  record->kind = kEntryBar;
  // Success returns the record's own kind, so kNoDrawLayerEntry is how a caller learns that the
  // pool was empty.
  EXPECT_EQ(AppendDrawLayerEntry(DrawLayerAt(9), record), kEntryBar);
  FillPool(0);
  EXPECT_EQ(AppendDrawLayerEntry(DrawLayerAt(9), record), kNoDrawLayerEntry);
  EXPECT_EQ(LayerEntries(9).size(), 2u);
  EXPECT_EQ(DrawLayerAt(9)->count, 2u);
}

// Bank 5 loaded by hand: two image entries and a one-texture list.
class DrawSourceTest : public DrawLayerFixture {
 protected:
  void SetUp() override {
    DrawLayerFixture::SetUp();
    // One block holds the header with its two image entries right behind it, which is where
    // header.entries points.
    const uint32_t block = GuestBytes(sizeof(BankHeader) + 2 * sizeof(ImageEntry));
    BankHeader& header = *GuestRecord<BankHeader>(block);
    header.entry_count = 2;
    header.texture_count = 1;
    header.entries = block + sizeof(BankHeader);
    ImageEntry& entry = GuestRecord<ImageEntry>(header.entries)[1];
    // The fractions are chosen so that cutting before adding and adding before cutting give
    // different edges.
    entry.x = 10.7f;
    entry.y = 20.2f;
    entry.width = 30.9f;
    entry.height = -4.5f;

    texture_ = GuestBytes(sizeof(PackTexture));
    GuestRecord<PackTexture>(texture_)->width = 64;
    GuestRecord<PackTexture>(texture_)->height = 32;
    const uint32_t list = GuestBytes(12);
    GuestRecord<be_u32>(list)[0] = 1;  // the list's length word
    GuestRecord<be_u32>(list)[1] = texture_;

    AssetSlot& slot = AssetSlotAt(5);
    slot.block = block;
    // The slot points past the length word at the first texture, so the length is found four bytes
    // before the address.
    slot.textures = list + 4;
  }
  void TearDown() override {
    // The slots are shared state outside the fixture, so the block built by hand is taken out
    // again before another test looks at bank 5.
    AssetSlotAt(5).block = 0;
    AssetSlotAt(5).textures = 0;
  }

  uint32_t texture_ = 0;
};

TEST_F(DrawSourceTest, ImageIdsFillTheRectangleOfTheQueuedCopy) {
  struct Case {
    uint32_t id;
    bool resolved;
    std::array<float, 4> source;
  };
  // The low half of an id is the index, the bank stands above it, and 0x10000000 selects a whole
  // texture in place of an image entry. For entry 1 the right edge is 10 + 30 = 40 and the bottom
  // is 20 - 4 = 16; adding first would give 41 and 15.
  const Case cases[] = {
      {0x00050001, true, {10.0f, 20.0f, 40.0f, 16.0f}},  // each value truncated, then summed
      {0x10050000, true, {0.0f, 0.0f, 64.0f, 32.0f}},    // a whole texture
      {0x00050002, false, {}},                           // past the entry count
      {0x10050001, false, {}},                           // past the texture list
      {0x000D0001, false, {}},                           // bank 13
      {0x00060001, false, {}},                           // a bank that is not loaded
  };
  for (const Case& c : cases) {
    ResetDrawLayers();
    GuestPtr<DrawItem> item = NewItem();
    item->image_id = c.id;
    item->layer = 3.0f;
    SubmitDrawItem(item);
    auto entries = LayerEntries(3);
    ASSERT_EQ(entries.size(), 1u);
    const DrawItem& copy = entries[0]->item;
    EXPECT_EQ((copy.flags & kDrawSourceSet) != 0, c.resolved) << std::hex << c.id;
    // An id that cannot be resolved leaves the rectangle at zero, but the item is queued all the
    // same.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(copy.source[i], c.source[i]) << std::hex << c.id << " corner value " << i;
    EXPECT_EQ(copy.texture, 0u) << "the texture stays to be found from the id";
    EXPECT_EQ(item->flags & kDrawSourceSet, 0u) << "the caller's item";
  }
}

TEST_F(DrawSourceTest, ARectangleAlreadySetIsKept) {
  GuestPtr<DrawItem> item = NewItem();
  item->image_id = 0x00050001;
  // The id would resolve to 10, 20, 40, 16, so the stored 0 and 5 survive only if the flag stops
  // the lookup.
  item->flags = kDrawSourceSet;
  item->source[2] = 5.0f;
  SubmitDrawItem(item);
  auto entries = LayerEntries(static_cast<int32_t>(item->layer.get()));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]->item.source[0], 0.0f);
  EXPECT_EQ(entries[0]->item.source[2], 5.0f);
}

}  // namespace
}  // namespace korvend::draw::test
