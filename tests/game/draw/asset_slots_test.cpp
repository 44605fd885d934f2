// Image banks: loading on the first reference and freeing on the last,
// their texture ids, the lookups, and the slot as it is left by a refused
// load, a failed allocation and malformed bank files.

#include "game/draw/asset_slots.h"
#include "game/memory/heap_set.h"
#include "game/memory/heap_stats.h"
#include "game/memory/inline_heap.h"
#include "game/memory/memory_api.h"
#include "tests/game/draw/texture_pack_fixture.h"
#include "tests/support/fresh_loader.h"
#include "tests/support/game_data_folder.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace korvend::draw::test {
namespace {

using tools::BankImage;
using tools::BuildImageBank;
using tools::BuildTexturePack;
using tools::MakePackTexture;
using tools::PackForm;
using tools::PackTextureSpec;
using tools::PutWord;

// A bank of `textures` 4 x 4 RGBA8 textures and the given images.
std::vector<uint8_t> Bank(uint32_t textures, const std::vector<BankImage>& images, int64_t texture_count = -1) {
  // An explicit texture_count makes the bank header disagree with the pack: Bank(3, images, 2)
  // packs three textures under a header that counts two.
  std::vector<PackTextureSpec> specs(textures, MakePackTexture(PackForm::kNew, 2, 4, 4, 1));
  return BuildImageBank(images, BuildTexturePack(PackForm::kNew, specs), texture_count);
}

class AssetSlotsTest : public TexturePackFixture {
 protected:
  void SetUp() override {
    TexturePackFixture::SetUp();
    // The clearing has to come first, since it would also wipe the bank numbers and requests set
    // up below.
    std::memset(GuestRecord<uint8_t>(gDrawAssetModule.address()), 0, sizeof(AssetSlot) * kAssetSlotCount);
    for (uint32_t bank = 0; bank < kAssetSlotCount; ++bank) {
      AssetSlotAt(bank).bank = bank;
      data::InitLoadRequest(SlotAddress(bank) + offsetof(AssetSlot, request));
    }
  }

  // 116 is the guest size of one AssetSlot, so bank 4 starts 464 bytes in. It has to agree with
  // the sizeof used to clear the array in SetUp.
  static uint32_t SlotAddress(uint32_t bank) { return gDrawAssetModule.address() + bank * 116; }
  static uint32_t Request(uint32_t bank) { return SlotAddress(bank) + offsetof(AssetSlot, request); }

  void WriteBank(uint32_t bank, const std::vector<uint8_t>& bytes) const {
    char name[32];
    std::snprintf(name, sizeof(name), "image/bank%02u.bnk", bank);
    folder_.Write(name, bytes);
  }

  // Runs loader passes until the bank's load has been handled.
  static void PumpUntilLoaded(uint32_t bank) {
    // The limit turns a load that never finishes into a test failure after at least two seconds of
    // sleeping, instead of a hang.
    for (int i = 0; i < 10'000 && IsAssetSlotLoading(bank) != 0; ++i) {
      data::PumpLoader();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // A fatal failure returns from this helper only; the calling test carries on with its next
    // statement.
    ASSERT_EQ(IsAssetSlotLoading(bank), 0) << "bank " << bank << " never finished loading";
  }

  void Load(uint32_t bank, const std::vector<uint8_t>& bytes) {
    // The file must exist before the acquire starts its load. The slot then holds one reference,
    // which the test has to release.
    WriteBank(bank, bytes);
    AcquireAssetSlot(bank);
    PumpUntilLoaded(bank);
  }

  // The data callback run by hand on a request that holds `bytes`, as the
  // loader runs it; the request keeps no buffer of the loader's.
  void LoadByHand(uint32_t bank, const std::vector<uint8_t>& bytes) {
    AssetSlot& slot = AssetSlotAt(bank);
    // Sets up a first acquire whose data has arrived: one reference, loading set, request ready.
    // The callback then runs on this thread without a loader pass, so results can be checked as
    // soon as it returns. The fields are assigned, not incremented, so a test can call this
    // repeatedly for one bank.
    slot.references = 1;
    slot.loading = 1;
    data::LoadRequest& request = data::LoadRequestAt(Request(bank));
    request.state = data::kLoadDataReady;
    request.data = Guest(bytes);
    request.size = static_cast<uint32_t>(bytes.size());
    OnAssetSlotLoaded(request.data, SlotAddress(bank));
  }

  static uint32_t GameHeapBlocksInUse() {
    uint32_t heap = (*core::gHeapSlots)[core::kGameHeapSlot];
    return GuestRecord<core::HeapStats>(core::InlineHeapStats(heap))->used_blocks;
  }

  static std::vector<uint32_t> TextureIds(uint32_t bank) {
    std::vector<uint32_t> ids;
    for (uint32_t record : ListWords(AssetSlotAt(bank).textures)) ids.push_back(record ? Record(record).id.get() : 0);
    return ids;
  }

  // Members are destroyed in reverse order, so the loader goes away while the data folder still
  // exists.
  korvend::test::GameDataFolder folder_;
  korvend::test::FreshLoader loader_;
};

TEST_F(AssetSlotsTest, BankStaysLoadedUntilItsLastRelease) {
  WriteBank(4, Bank(3, {{0, 0, 0, 4, 4}}));
  // The loader keeps its queue's storage from the first load on.
  AcquireAssetSlot(4);
  PumpUntilLoaded(4);
  ReleaseAssetSlot(4);
  uint32_t blocks_before = GameHeapBlocksInUse();

  AcquireAssetSlot(4);
  EXPECT_EQ(IsAssetSlotLoading(4), 1);
  // This second acquire arrives while the load is still under way; it must add a reference to the
  // same load, hence the count of 2 after one pump.
  AcquireAssetSlot(4);
  PumpUntilLoaded(4);
  EXPECT_EQ(AssetSlotAt(4).references, 2);
  EXPECT_NE(AssetSlotAt(4).block, 0u);
  EXPECT_FALSE(data::IsLoadRequestBusy(Request(4)));
  // A texture id is 0x80000000 with the bank in bits 16 and up and the index in the low half: bank
  // 4, texture 2 gives 0x80040002.
  EXPECT_EQ(TextureIds(4), (std::vector<uint32_t>{0x80040000, 0x80040001, 0x80040002}));

  ReleaseAssetSlot(4);
  EXPECT_EQ(AssetSlotAt(4).references, 1);
  EXPECT_NE(AssetSlotAt(4).block, 0u);
  EXPECT_EQ(Table().live_records, 3);

  ReleaseAssetSlot(4);
  EXPECT_EQ(AssetSlotAt(4).references, 0);
  EXPECT_EQ(AssetSlotAt(4).block, 0u);
  EXPECT_EQ(AssetSlotAt(4).textures, 0u);
  EXPECT_EQ(Table().live_records, 0);
  EXPECT_EQ(GlTexturesInUse(), 0u);
  EXPECT_EQ(GameHeapBlocksInUse(), blocks_before);

  ReleaseAssetSlot(4);
  EXPECT_EQ(AssetSlotAt(4).references, 0) << "a release without a reference ends at 0";
}

TEST_F(AssetSlotsTest, LookupsAnswerForLoadedBanksAndInRangeIndicesOnly) {
  std::vector<BankImage> images(7, BankImage{0, 0, 0, 4, 4});
  images[5] = {1, 12.0f, 20.0f, 31.9f, -2.5f, {1, 2, 3, 4}};
  images[6] = {9, 0, 0, 4, 4};  // a texture index past the bank's two
  Load(2, Bank(2, images));
  std::vector<uint32_t> textures = ListWords(AssetSlotAt(2).textures);
  uint32_t entries = GuestRecord<BankHeader>(AssetSlotAt(2).block)->entries;

  // The low half of an image id is the entry index and the bits above it the bank, so 0x00020005
  // is entry 5 of bank 2, 200 bytes into the 40-byte entries. With 0x10000000 set, the low half
  // picks a texture directly: entry 1 names texture 0, yet 0x10020001 gives texture 1.
  EXPECT_EQ(GetImageBankEntry(0x00020005), entries + 5 * 40);
  EXPECT_EQ(GuestRecord<ImageEntry>(GetImageBankEntry(0x00020005))->x, 12.0f);
  EXPECT_EQ(GuestRecord<ImageEntry>(GetImageBankEntry(0x00020005))->values[3], 4.0f);
  // Sizes are cut toward zero: 31.9 gives 31 rather than 32, and -2.5 gives -2, where rounding
  // down would give -3.
  EXPECT_EQ(GetImageEntryWidth(0x00020005), 31);
  EXPECT_EQ(GetImageEntryHeight(0x00020005), -2);
  EXPECT_EQ(GetImageTexture(0x00020005), textures[1]);
  EXPECT_EQ(GetImageTexture(0x10020001), textures[1]);
  EXPECT_EQ(GetImageTexture(0x80020000), textures[0]);

  struct Miss {
    const char* what;
    uint32_t id;
  };
  for (const Miss& miss : {Miss{"bank 13", 0x000D0000}, Miss{"bank 255", 0x00FF0000},
                           Miss{"bank not loaded", 0x00030000}, Miss{"entry past the count", 0x00020007},
                           Miss{"texture past the count", 0x10020002}, Miss{"entry's texture past", 0x00020006}}) {
    SCOPED_TRACE(miss.what);
    // Entry 6 exists and only its texture index, 9, is out of range, while 0x10020002 names a
    // texture rather than an entry. For these two only the texture lookup has to miss.
    if (miss.id != 0x00020006 && miss.id != 0x10020002) {
      EXPECT_EQ(GetImageBankEntry(miss.id), 0u);
      EXPECT_EQ(GetImageEntryWidth(miss.id), 0);
    }
    EXPECT_EQ(GetImageTexture(miss.id), 0u);
  }
  ReleaseAssetSlot(2);
}

TEST_F(AssetSlotsTest, DemoBankTwoHoldsTheWhiteFullViewImage) {
  Load(2, tools::BuildDemoBank(2));
  constexpr uint32_t kFullViewImage = 0x000203DF;
  EXPECT_EQ(GetImageEntryWidth(kFullViewImage), 8);
  EXPECT_EQ(GetImageEntryHeight(kFullViewImage), 8);
  uint32_t texture = GetImageTexture(kFullViewImage);
  ASSERT_NE(texture, 0u);
  EXPECT_EQ(Record(texture).id, 0x80020000u);
  // 0x3DF is entry 991, and the miss on the next id shows that it is the bank's last, which makes
  // 992 entries.
  EXPECT_EQ(GetImageBankEntry(kFullViewImage + 1), 0u);
  ReleaseAssetSlot(2);
}

TEST_F(AssetSlotsTest, PackEntriesPastTheHeaderCountAreNotCreated) {
  Load(4, Bank(3, {{0, 0, 0, 4, 4}}, 2));
  EXPECT_EQ(TextureIds(4), (std::vector<uint32_t>{0x80040000, 0x80040001}));
  EXPECT_EQ(Table().live_records, 2);
  EXPECT_THAT(log_.Texts("data", spdlog::level::warn),
              testing::Contains("image bank 4: its pack holds 3 textures, its header counts 2"));
  ReleaseAssetSlot(4);
  EXPECT_EQ(Table().live_records, 0);
}

TEST_F(AssetSlotsTest, FewerPackEntriesThanTheHeaderCountLeaveEmptyTextures) {
  // The single entry names texture 1, which the header counts but the pack does not hold. The list
  // keeps a 0 in that place, so the lookup passes the range check and still returns 0.
  Load(4, Bank(1, {{1, 0, 0, 4, 4}}, 2));
  EXPECT_EQ(TextureIds(4), (std::vector<uint32_t>{0x80040000, 0}));
  EXPECT_EQ(GetImageTexture(0x00040000), 0u);
  ReleaseAssetSlot(4);
}

TEST_F(AssetSlotsTest, RefusedLoadLeavesTheSlotNotLoadingAndNotLoaded) {
  // A halted loader refuses the request at once, so the test needs neither a file nor a pump. The
  // acquire still counts its reference, and the release below balances it.
  data::gResourceLoaderStorage->halted = 1;
  AcquireAssetSlot(7);
  EXPECT_EQ(IsAssetSlotLoading(7), 0);
  EXPECT_EQ(AssetSlotAt(7).references, 1);
  EXPECT_EQ(AssetSlotAt(7).block, 0u);
  EXPECT_THAT(log_.Texts("data", spdlog::level::err),
              testing::Contains("image bank 7 not loaded: the loader refused \"image\\bank07.bnk\""));
  ReleaseAssetSlot(7);
  EXPECT_EQ(AssetSlotAt(7).references, 0);
}

TEST_F(AssetSlotsTest, FailedBlockAllocationLeavesTheSlotNotLoading) {
  std::vector<uint32_t> taken;
  // Fills the game heap: blocks of 64 MiB are taken until one is refused, then the size is halved,
  // down to 64 bytes. After that no request of 64 bytes succeeds, and a bank needs more, with a
  // 32-byte header and a 40-byte entry before its tables and pack.
  for (uint32_t size = 64u << 20; size >= 64;) {
    uint32_t block = core::AllocFromHeap(core::kGameHeapSlot, size, 0, 0);
    if (block != 0) {
      taken.push_back(block);
    } else {
      size /= 2;
    }
  }
  LoadByHand(4, Bank(1, {{0, 0, 0, 4, 4}}));
  for (uint32_t block : taken) core::FreeToHeap(core::kGameHeapSlot, block);
  EXPECT_EQ(IsAssetSlotLoading(4), 0);
  EXPECT_EQ(AssetSlotAt(4).block, 0u);
  EXPECT_EQ(data::LoadRequestAt(Request(4)).state, data::kLoadIdle);
  EXPECT_THAT(log_.Texts("data", spdlog::level::err),
              testing::Contains(testing::StartsWith("image bank 4 not loaded: no memory for its")));
  EXPECT_EQ(Table().live_records, 0);
}

struct BankCorruption {
  const char* name;
  uint32_t offset;  // word to overwrite; 0xFFFFFFFF: cut the file to `value` bytes
  uint32_t value;
  const char* error;
};

TEST_F(AssetSlotsTest, MalformedBankFilesAreRefused) {
  // Two entries and one texture: entries at 32..112, texture table 112,
  // entry table 116, word table 124, bank part 132 bytes, pack after it.
  const BankCorruption cases[] = {
      {"cut header", 0xFFFFFFFF, 20, "bank part size"},
      {"bank size past the file", 4, 100000, "bank part size 100000"},
      {"bank size below the header", 4, 16, "bank part size 16"},
      {"entry count", 12, 1000, "image entry array"},
      {"entry array offset", 16, 120, "image entry array"},
      {"texture count", 8, 0x40000000, "texture offset table"},
      {"table overlapping the entries", 20, 60, "overlaps"},
      {"word table offset", 28, 0xFFFFFFF0, "entry word table"},
      {"pack cut", 0xFFFFFFFF, 136, "texture pack: pack header"},
      {"pack directory", 136, 50, "texture pack: pack directory"},
  };
  // Each case breaks one bound of the 132-byte bank part or of the pack behind it. 1000 entries of
  // 40 bytes need 40000 bytes; two entries moved to offset 120 would end at 200; a texture table
  // at 60 falls inside the entries at 32 to 112. 0x40000000 texture offsets of 4 bytes make a
  // product that is 0 in 32 bits, so the size check must not wrap. Cutting the file to 136 bytes
  // leaves four bytes of pack.
  for (const BankCorruption& c : cases) {
    SCOPED_TRACE(c.name);
    size_t logged = log_.Texts("data", spdlog::level::err).size();
    std::vector<uint8_t> bytes = Bank(1, {{0, 0, 0, 4, 4}, {0, 4, 0, 4, 4}});
    // The offsets and sizes in the table hold only for this layout, so the test stops here if the
    // builder lays the bank out differently.
    ASSERT_EQ(tools::GetWord(bytes, 4), 132u);
    if (c.offset == 0xFFFFFFFF) {
      bytes.resize(c.value);
    } else {
      PutWord(bytes, c.offset, c.value);
    }
    LoadByHand(4, bytes);
    EXPECT_EQ(IsAssetSlotLoading(4), 0);
    EXPECT_EQ(AssetSlotAt(4).block, 0u);
    EXPECT_EQ(GetImageBankEntry(0x00040000), 0u);
    EXPECT_EQ(Table().live_records, 0);
    std::vector<std::string> errors = log_.Texts("data", spdlog::level::err);
    // The log keeps the messages of earlier cases, so the count is compared with the one taken
    // before this load: exactly one new error.
    ASSERT_EQ(errors.size(), logged + 1);
    EXPECT_THAT(errors.back(), testing::AllOf(testing::StartsWith("image bank 4 not loaded: file refused: "),
                                              testing::HasSubstr(c.error)));
  }
}

TEST_F(AssetSlotsTest, BanksPastTwelveAreRefused) {
  AcquireAssetSlot(13);
  ReleaseAssetSlot(13);
  // Asking about a missing bank answers 0 and logs no error, since the list below must hold
  // exactly the acquire and release messages.
  EXPECT_EQ(IsAssetSlotLoading(13), 0);
  EXPECT_THAT(log_.Texts("data", spdlog::level::err),
              testing::ElementsAre("AcquireAssetSlot: image bank 13 does not exist (0..12)",
                                   "ReleaseAssetSlot: image bank 13 does not exist (0..12)"));
}

}  // namespace
}  // namespace korvend::draw::test
