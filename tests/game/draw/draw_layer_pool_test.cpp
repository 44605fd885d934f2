// The layer entry pool, its bit search, the layers' class tables and the
// module's construction, reset and exit-time destruction.

#include "draw_layer_fixture.h"
#include "game/draw/find_clear_bit.h"
#include "game/draw/image_constants_draw.h"
#include "game/math/image_constants_math.h"
#include "generated/default/guest_class.h"

#include <array>
#include <cstring>

namespace korvend::draw::test {
namespace {

using DrawLayerPoolTest = DrawLayerFixture;

// The pool's entries start at its own address. An index equal to the entry count is allowed and
// gives the first address past the last entry.
uint32_t EntryAddress(uint32_t k) { return kDrawLayerEntryPoolAddress + k * sizeof(DrawLayerEntry); }

void ExpectDefaultItem(const DrawItem& item) {
  EXPECT_EQ(item.colour, 0xFFFFFFFFu);
  EXPECT_EQ(item.scale[0], math::kOne.value());
  EXPECT_EQ(item.scale[1], math::kOne.value());
  EXPECT_EQ(item.scale[2], 0.0f);
  EXPECT_EQ(item.layer, kDefaultLayer.value());
  EXPECT_EQ(item.image_id, 0u);
  EXPECT_EQ(item.next, GuestPtr<DrawItem>());
}

// An empty layer is a ring of one: head points at the sentinel inside the layer, and the sentinel
// links to itself. Of the pool, the first and last entries are checked, which catches a
// construction loop that stops short at either end.
TEST_F(DrawLayerPoolTest, ConstructionLeavesEveryLayerEmptyWithItsClassAndDefaultItems) {
  for (int32_t n = 0; n < kDrawLayerCount; ++n) {
    SCOPED_TRACE(n);
    const DrawLayer& layer = *DrawLayerAt(n);
    EXPECT_EQ(layer.class_table, kDrawLayerClass.address());
    EXPECT_EQ(layer.head.address(), GuestPtrTo(&layer.sentinel).address());
    EXPECT_EQ(layer.count, 0u);
    EXPECT_TRUE(LayerEntries(n).empty());
    ExpectDefaultItem(layer.sentinel.item);
  }
  ExpectDefaultItem(Pool()->entries[0].item);
  ExpectDefaultItem(Pool()->entries[kDrawLayerEntryCount - 1].item);
  EXPECT_EQ(Pool()->entries[0].kind, 0u);
}

// A full pool answers with a null address. By then each word of the bitmap is all ones, so the
// entry count fills whole words with no spare bits.
TEST_F(DrawLayerPoolTest, AllocationsComeInAscendingOrderUntilThePoolIsFull) {
  for (uint32_t k = 0; k < kDrawLayerEntryCount; ++k) ASSERT_EQ(AllocPoolEntry(Pool()), EntryAddress(k)) << k;
  EXPECT_EQ(AllocPoolEntry(Pool()), 0u);
  for (const be_u32& word : Pool()->in_use) EXPECT_EQ(word, 0xFFFFFFFFu);
}

TEST_F(DrawLayerPoolTest, ReleaseFreesTheEntryHoldingTheAddressAndIgnoresAddressesOutsideThePool) {
  const GuestPtr<DrawLayer> layer = DrawLayerAt(0);
  // Drains the pool, so that a later allocation can only return an entry released in between. The
  // entries are taken but not linked into the layer.
  while (AllocDrawLayerEntry(layer) != 0) {
  }
  ReleaseDrawLayerEntry(layer, EntryAddress(5));
  EXPECT_EQ(AllocDrawLayerEntry(layer), EntryAddress(5));

  // Just past the last entry, just before the first, and null: no change.
  for (uint32_t outside : {EntryAddress(kDrawLayerEntryCount), kDrawLayerEntryPoolAddress - 4, 0u}) {
    // As the pool is still full here, any bit cleared by mistake would show as a successful
    // allocation.
    ReleaseDrawLayerEntry(layer, outside);
    EXPECT_EQ(AllocDrawLayerEntry(layer), 0u) << std::hex << outside;
  }

  // An address inside an entry is rounded down to that entry: 100 bytes into entry 7 still frees
  // entry 7.
  ReleaseDrawLayerEntry(layer, EntryAddress(7) + 100);
  EXPECT_EQ(AllocDrawLayerEntry(layer), EntryAddress(7));
}

// Layer 3 receives entry 0 because the layers share one pool. Once released, entry 0 is again the
// lowest free one and comes back before entry 2.
TEST_F(DrawLayerPoolTest, TheLayersReachThePoolThroughTheirClassTable) {
  const uint32_t layer = DrawLayerAt(3).address();
  EXPECT_EQ(CallVirtual<uint32_t>(layer, kDrawLayerAllocSlot), EntryAddress(0));
  EXPECT_EQ(CallVirtual<uint32_t>(layer, kDrawLayerAllocSlot), EntryAddress(1));
  CallVirtual<void>(layer, kDrawLayerReleaseSlot, EntryAddress(0));
  EXPECT_EQ(CallVirtual<uint32_t>(layer, kDrawLayerAllocSlot), EntryAddress(0));
}

TEST_F(DrawLayerPoolTest, ResetEmptiesEveryLayerAndFreesEveryEntry) {
  DrawLayerRecord record{};
  // One entry per layer is linked and the loop below takes the rest unlinked, so the reset has to
  // empty the lists and also free entries that no layer holds.
  for (int32_t n = 0; n < kDrawLayerCount; ++n) ASSERT_TRUE(AddDrawLayerEntry(DrawLayerAt(n), record));
  while (AllocPoolEntry(Pool()) != 0) {
  }
  ResetDrawLayers();
  for (int32_t n = 0; n < kDrawLayerCount; ++n) {
    EXPECT_EQ(DrawLayerAt(n)->count, 0u);
    EXPECT_TRUE(LayerEntries(n).empty()) << n;
  }
  for (uint32_t k = 0; k < kDrawLayerEntryCount; ++k) ASSERT_EQ(AllocPoolEntry(Pool()), EntryAddress(k)) << k;
}

TEST_F(DrawLayerPoolTest, TheInitialiserTableEntriesBuildThePoolAndTheModule) {
  // With every byte at 0xFF the in-use bits all read as taken. Entry 0 can be allocated at the end
  // only if the constructor clears the bitmap itself.
  std::memset(static_cast<void*>(Pool().get()), 0xFF, sizeof(DrawLayerEntryPool));
  // Wipes the class tables that SetUp wrote, so the check below sees only what the module's
  // constructor puts there.
  std::memset(static_cast<void*>(gDrawAssetModule->layers), 0, sizeof(gDrawAssetModule->layers));
  ConstructDrawLayerEntryPoolGlobal();
  ConstructDrawAssetModuleGlobal();
  for (int32_t n = 0; n < kDrawLayerCount; ++n) EXPECT_EQ(DrawLayerAt(n)->class_table, kDrawLayerClass.address());
  ExpectDefaultItem(Pool()->entries[17].item);
  EXPECT_EQ(AllocPoolEntry(Pool()), EntryAddress(0));
}

TEST_F(DrawLayerPoolTest, TheExitDestructorPutsEveryLayerBackToTheBaseClass) {
  DestroyDrawAssetModule();
  for (int32_t n = 0; n < kDrawLayerCount; ++n) {
    EXPECT_EQ(DrawLayerAt(n)->class_table, kDrawLayerBaseClass.address()) << n;
  }
  // The base class still hands out entries.
  EXPECT_EQ(CallVirtual<uint32_t>(DrawLayerAt(0).address(), kDrawLayerAllocSlot), EntryAddress(0));
}

// These tests do without the fixture, so they load the title image themselves before taking guest
// memory.
TEST(FindClearBitTest, FindsTheLowestClearBitAtOrAfterTheStart) {
  LoadTitleImage();
  // 128 bytes are 32 words, or 1,024 bits, which is the map size when no third argument is given.
  const uint32_t bitmap = GuestBytes(128);
  be_u32* words = GuestRecord<be_u32>(bitmap);
  struct Case {
    const char* name;
    std::array<uint32_t, 3> first_words;  // words 0..2; the rest all set
    int32_t first;
    int32_t expected;
  };
  // Bits count from the lowest of each word. In "next word", 0xFFFFFFF7 leaves bit 3 of word 1
  // clear, giving 32 + 3 = 35. In "skips to a later word", word 2 is 0x0000FFFF, so its bit 16 is
  // the first clear one: 64 + 16 = 80. Starts outside the map give -1.
  const Case cases[] = {
      {"empty map", {0, 0, 0}, 0, 0},
      {"bit 0 taken", {0x1, 0, 0}, 0, 1},
      {"bits below the start count as taken", {0, 0, 0}, 37, 37},
      {"next word", {0xFFFFFFFF, 0xFFFFFFF7, 0}, 0, 35},
      {"skips to a later word", {0, 0xFFFFFFFF, 0x00010000 - 1}, 33, 80},
      {"all set", {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}, 0, -1},
      {"start past the map", {0, 0, 0}, 1024, -1},
      {"negative start", {0, 0, 0}, -1, -1},
  };
  for (const Case& c : cases) {
    for (int w = 0; w < 32; ++w) words[w] = w < 3 ? c.first_words[w] : 0xFFFFFFFFu;
    EXPECT_EQ(FindClearBit(bitmap, c.first), c.expected) << c.name;
  }
  // Only the top bit of word 31 is clear: 31 * 32 + 31 = 1023. Words 0 to 2 are still zero from
  // the last case but lie before the start.
  words[31] = 0x7FFFFFFF;
  EXPECT_EQ(FindClearBit(bitmap, 1000), 1023) << "the map's last bit";
}

// Full words are passed over several at a time: a single clear bit anywhere
// in a 5,120-bit map (the sprite nodes' size), from any start word, is found
// exactly where it is, and none before the start.
TEST(FindClearBitTest, ASingleClearBitIsFoundWhereverTheFullWordsBeforeItEnd) {
  LoadTitleImage();
  constexpr int32_t kBits = 5120;
  const uint32_t bitmap = GuestBytes(kBits / 8);
  be_u32* words = GuestRecord<be_u32>(bitmap);
  // A step of 31 moves the clear bit down one position within the word each time, so all 32
  // positions occur and no word is left out.
  for (int32_t clear = 0; clear < kBits; clear += 31) {
    for (int32_t w = 0; w < kBits / 32; ++w) words[w] = 0xFFFFFFFFu;
    words[clear / 32] = ~(1u << (clear % 32));
    // The starts mix word boundaries with places inside a word, such as 100, which is bit 4 of
    // word 3. A clear bit at 93 lies in that same word but below the start, so the answer is -1.
    for (int32_t first : {0, 32, 100, 2047, kBits - 1}) {
      EXPECT_EQ(FindClearBit(bitmap, first, kBits), first <= clear ? clear : -1)
          << "clear bit " << clear << ", start " << first;
    }
  }
}

}  // namespace
}  // namespace korvend::draw::test
