// Interned draw entries and their texture coordinates: one address per
// value, the textures of the image words, registration without task 13, the
// fallback once the 64 entries are taken, the flipped corners, and the eight
// built-in entries task 13 registers over bank 7.

#include "game/draw/asset_slots.h"
#include "game/effects/effect_entries.h"
#include "game/effects/image_constants_effects.h"
#include "platform/xapi/physical_memory.h"
#include "tests/game/effects/effect_manager_fixture.h"
#include "tests/support/log_recorder.h"

#include <array>

namespace korvend::effects::test {
namespace {

// Image words carry the bank in their upper 16 bits and the image index in the lower 16.
constexpr uint32_t kBank = 7;
constexpr uint32_t kImages = 7;  // bank 7 images 0-5 as the built-in table names them, and one more

// The fixture swaps a small made-up bank into slot 7 and puts the previous slot back afterwards,
// so expected texture words and coordinates follow from the numbers in InstallBank.
class EffectEntriesTest : public EffectManagerFixture {
 protected:
  void SetUp() override {
    saved_ = draw::AssetSlotAt(kBank);
    // The bank must be in place before the base SetUp, because that creates task 13, which
    // registers its built-in entries from these images.
    InstallBank();
    EffectManagerFixture::SetUp();
  }
  void TearDown() override {
    // Teardown runs in the reverse order: the tasks go first, then the slot gets its old contents
    // back, and the blocks are freed last, when the slot no longer points into them.
    EffectManagerFixture::TearDown();
    draw::AssetSlotAt(kBank) = saved_;
    for (uint32_t block : blocks_) xapi::XPhysicalFree(block);
  }

  uint32_t Guest(uint32_t size) {
    const uint32_t block = xapi::XPhysicalAlloc(size, 0, 0, 0x20000404);
    // The zero fill matters: tests read 0 from places that a call must leave unwritten. The block
    // is freed in TearDown.
    std::memset(GuestRecord<uint8_t>(block), 0, size);
    blocks_.push_back(block);
    return block;
  }
  uint32_t Words(std::initializer_list<int32_t> words) {
    const uint32_t block = Guest(4 * static_cast<uint32_t>(words.size()));
    be_i32* out = GuestRecord<be_i32>(block);
    for (int32_t w : words) *out++ = w;
    return block;
  }
  // Image i of the bank draws from texture i (texture word 0x100 + i) over
  // the rectangle (0.25, 0.5, 0.75, 1.0); the last image's texture is past
  // the list.
  void InstallBank() {
    // Header and image entries share one block, with the entries right behind the header.
    const uint32_t block = Guest(sizeof(draw::BankHeader) + kImages * sizeof(draw::ImageEntry));
    auto* header = GuestRecord<draw::BankHeader>(block);
    header->entry_count = kImages;
    header->entries = block + sizeof(draw::BankHeader);
    auto* entries = GuestRecord<draw::ImageEntry>(header->entries);
    for (uint32_t i = 0; i < kImages; ++i) {
      entries[i].texture = i;
      const float rect[4] = {0.25f, 0.5f, 0.75f, 1.0f};
      for (int k = 0; k < 4; ++k) entries[i].values[k] = rect[k];
    }
    // The list's length sits in the word before its first texture, so seven words are allocated
    // and the address is moved on by one. The length is 6, so image 6, which names texture 6,
    // falls just past the end.
    const uint32_t list = Guest(4 * kImages) + 4;
    GuestRecord<be_u32>(list)[-1] = kImages - 1;
    for (uint32_t i = 0; i + 1 < kImages; ++i) GuestRecord<be_u32>(list)[i] = 0x100 + i;
    draw::AssetSlotAt(kBank).block = block;
    draw::AssetSlotAt(kBank).textures = list;
  }
  // Image 1 of bank 7 becomes 0x70001.
  static constexpr int32_t Image(uint32_t i) { return static_cast<int32_t>((kBank << 16) | i); }
  static const EffectEntryValue& Value(uint32_t address) { return *GuestRecord<EffectEntryValue>(address); }
  // The entry's address is delivered through a guest variable rather than returned, so a fresh one
  // is made for each call and read back.
  uint32_t Register(uint32_t id, uint32_t images) {
    const uint32_t out = Guest(4);
    RegisterEffectEntry(out, id, images);
    return *GuestRecord<be_u32>(out);
  }

  draw::AssetSlot saved_{};
  std::vector<uint32_t> blocks_;
};

TEST_F(EffectEntriesTest, OneValueHasOneAddress) {
  const uint32_t images = Words({Image(1), Image(2)});
  const uint32_t first = Register(0x42, images);
  // The second word list lies at another address but holds the same images, so a match shows that
  // entries are compared by value.
  EXPECT_EQ(Register(0x42, Words({Image(1), Image(2)})), first);
  const EffectEntryValue& v = Value(first);
  EXPECT_EQ(v.flags, 0x42u);
  EXPECT_EQ(v.texture_slots[0], 0x101u);
  EXPECT_EQ(v.texture_slots[1], 0x102u);
  EXPECT_NE(Register(0x42, Words({Image(1), Image(3)})), first) << "another image is another entry";
  EXPECT_NE(Register(0x43, images), first);
}

TEST_F(EffectEntriesTest, MissingImagesGiveTextureZero) {
  // Four ways to have no texture: negative image words, a null list, an image whose texture lies
  // past the list, and an image index past the bank's seven entries. The id is stored in each
  // case.
  for (uint32_t images : {Words({-1, -5}), 0u, Words({Image(kImages - 1), Image(kImages)})}) {
    const EffectEntryValue& v = Value(Register(0x77, images));
    EXPECT_EQ(v.flags, 0x77u);
    EXPECT_EQ(v.texture_slots[0], 0u);
    EXPECT_EQ(v.texture_slots[1], 0u);
  }
}

TEST_F(EffectEntriesTest, WithoutTaskThirteenTheVariableKeepsItsValue) {
  // With the tasks gone, registration has to leave the variable at 0x1234. The last call also
  // passes a null variable, which must do no harm in this state.
  tasks::DestroyAllTasks();
  const uint32_t out = Words({0x1234});
  RegisterEffectEntry(out, 1, 0);
  EXPECT_EQ(*GuestRecord<be_u32>(out), 0x1234u);
  RegisterEffectEntry(0, 1, 0);
}

TEST_F(EffectEntriesTest, TheSixtyFifthValueGetsTheFallbackLoggedOnce) {
  // Emptying the list removes the built-in entries from SetUp; otherwise the 64 distinct ids below
  // would not all fit.
  EmptyEffectEntryList();
  std::vector<uint32_t> addresses;
  for (uint32_t id = 0; id < kEffectEntryCapacity; ++id) addresses.push_back(Register(id, 0));
  EXPECT_EQ(gEffectEntryList->node_count, 64u);
  korvend::test::LogRecorder log;
  // Two different new ids get the same fallback address but produce one warning between them. Id 5
  // is still found afterwards, so the search for an equal value must come before the check for
  // room.
  EXPECT_EQ(Register(1000, 0), kFallbackEffectEntry.address());
  EXPECT_EQ(Register(1001, 0), kFallbackEffectEntry.address());
  EXPECT_EQ(Register(5, 0), addresses[5]) << "a known value is still found";
  EXPECT_EQ(log.LinesAt(spdlog::level::warn).size(), 1u);
  EXPECT_EQ(Value(kFallbackEffectEntry.address()).flags, 0u);
}

TEST_F(EffectEntriesTest, CornersAreFlippedAgainstOne) {
  const uint32_t quads = Guest(64);
  // The cursors point at two quads 32 bytes apart, which is four corners of two floats each.
  const uint32_t cursors = Words({static_cast<int32_t>(quads), static_cast<int32_t>(quads + 32)});
  LoadEffectResourceList(cursors, Words({Image(0), -1}));
  // The rectangle runs from 0.25 to 0.75 across and 0.5 to 1.0 down. Flipping gives 1 - 0.5 = 0.5
  // and 1 - 1.0 = 0, so the corners go (0.25, 0.5), (0.75, 0.5), (0.75, 0), (0.25, 0).
  const std::array<float, 8> expected = {0.25f, 0.5f, 0.75f, 0.5f, 0.75f, 0.0f, 0.25f, 0.0f};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(GuestRecord<be_f32>(quads)[i], expected[i]) << i;
  for (int i = 8; i < 16; ++i) EXPECT_EQ(GuestRecord<be_f32>(quads)[i], 0.0f) << "-1 skips its cursor";

  korvend::test::LogRecorder log;
  // A -1 is a deliberate gap and stays silent, while an index past the bank is the one that warns.
  LoadEffectResourceList(cursors, Words({-1, Image(kImages)}));
  EXPECT_EQ(GuestRecord<be_f32>(quads)[8], 0.0f) << "no image, nothing written";
  EXPECT_EQ(log.LinesAt(spdlog::level::warn).size(), 1u);
}

TEST_F(EffectEntriesTest, TaskThirteenRegistersTheBuiltinEntriesOverTheirImages) {
  // Nothing is registered here: the task did it when SetUp created it, and the loop reads the
  // results from the work area.
  for (int32_t k = 0; k < kBuiltinEffectCount; ++k) {
    SCOPED_TRACE(k);
    const BuiltinEffect& builtin = (*kBuiltinEffectTable)[static_cast<size_t>(k)];
    const EffectEntryValue& v = Value(Work().entry_refs[k]);
    EXPECT_EQ(v.flags, builtin.entry_id);
    EXPECT_EQ(v.texture_slots[0], 0x100u + (builtin.images[0] & 0xFFFF));
    // Each entry owns 64 bytes, 32 for each of its two coordinate sets. For k = 3 the sets start
    // 192 and 224 bytes into the areas.
    EXPECT_EQ(Work().uv_slots[k][0], work_ + offsetof(EffectManagerWork, uv_areas) + 64 * k);
    EXPECT_EQ(Work().uv_slots[k][1], Work().uv_slots[k][0] + 32);
    EXPECT_EQ(Work().uv_areas[k].set[0][0], 0.25f);
    // A negative second image leaves its set at zero; otherwise it starts with the rectangle's
    // left edge, 0.25.
    EXPECT_EQ(Work().uv_areas[k].set[1][0], builtin.images[1] < 0 ? 0.0f : 0.25f);
  }
}

TEST_F(EffectEntriesTest, TheInitialiserRowClearsTheBitsAndItsStubPutsBackTheBaseClass) {
  // Both words are dirtied first so that the clearing can be seen.
  gEffectEntryList->used_bits[0] = 0xFFFFFFFF;
  gEffectEntryList->used_bits[1] = 5;
  InitEffectEntryList();
  EXPECT_EQ(gEffectEntryList->used_bits[0], 0u);
  EXPECT_EQ(gEffectEntryList->used_bits[1], 0u);
  EXPECT_EQ(gEffectEntryList->class_table, kEffectEntryListClass.address());
  RestoreEffectEntryListClass();
  EXPECT_EQ(gEffectEntryList->class_table, 0x8201A038u);
  EXPECT_EQ(kEffectPoolBaseClass.address(), 0x8201A038u);
  // The class pointer now names the base class, so the list is put back to its image state before
  // the tasks are torn down.
  EmptyEffectEntryList();
}

}  // namespace
}  // namespace korvend::effects::test
