// Name directories from the writer, loaded the way a directory's load request
// delivers them: the block ends at the last committed byte, so a read past it
// faults, and it is converted by the request's completion callback.

#include "game/data/load_request.h"
#include "game/data/name_directory.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/runtime/guest_memory.h"
#include "tests/support/log_recorder.h"
#include "tools/name_directory_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace korvend::data {
namespace {

using tools::DirectoryForm;
using tools::DirectoryHash;
using tools::DirectoryName;
using tools::DirectoryOptions;
using Bytes = std::vector<uint8_t>;

constexpr uint32_t kBlockRegion = 0x6D000000;
constexpr uint32_t kBlockRegionSize = 0x10000;
constexpr uint32_t kRecordRegion = 0x6D100000;
constexpr uint32_t kRequest = kRecordRegion;
constexpr uint32_t kPathText = kRecordRegion + 0x100;
constexpr uint32_t kNameText = kRecordRegion + 0x200;
constexpr int32_t kNotFound = -1;

class NameDirectoryTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    vela::GuestMemory::Reserve();
    static const bool committed = [] {
      vela::GuestMemory::Commit(kBlockRegion, kBlockRegionSize, "directory test block");
      vela::GuestMemory::Commit(kRecordRegion, 0x1000, "directory test records");
      return true;
    }();
    (void)committed;
  }

  static Bytes Build(const std::vector<DirectoryName>& names, const DirectoryOptions& options) {
    tools::BuiltDirectory built = tools::BuildNameDirectory(names, options);
    EXPECT_EQ(built.error, "");
    return built.bytes;
  }

  // Places the first `size` bytes so that they end where the block region
  // ends and runs the completion callback with a request of that size. The
  // loader's buffers hold at least 2,048 bytes, so a block shorter than the
  // empty directory's 32-byte header still gets room for it.
  static uint32_t Load(const Bytes& bytes, size_t size) {
    uint32_t block = kBlockRegion + kBlockRegionSize - static_cast<uint32_t>(std::max<size_t>(size, 32));
    std::memcpy(GuestRecord<uint8_t>(block), bytes.data(), size);
    LoadRequest& request = *GuestRecord<LoadRequest>(kRequest);
    request = LoadRequest{};
    std::memcpy(GuestRecord<char>(kPathText), "sprite\\names.bin", 17);
    request.path = kPathText;
    request.size = static_cast<uint32_t>(size);
    EXPECT_EQ(OnDirectoryLoaded(block, kRequest), 0u);
    return block;
  }
  static uint32_t Load(const Bytes& bytes) { return Load(bytes, bytes.size()); }

  static int32_t Lookup(uint32_t block, const std::string& name) {
    std::memcpy(GuestRecord<char>(kNameText), name.c_str(), name.size() + 1);
    return LookupNameDirectory(block, kNameText, kNotFound);
  }
  static std::string NameOf(uint32_t block, int32_t value) {
    uint32_t name = FindDirectoryNameByValue(block, value);
    return name == 0 ? "(none)" : GuestRecord<const char>(name);
  }

  test::LogRecorder log_;
};

const std::vector<DirectoryName> kBucketedNames = {
    {"zeta", 7},      {"apple", 10},   {"apricot", 11},  {"alpha", 7},   {"0start", 12},
    {"\x7F" "del", 13}, {"+plus", 14}, {"\x80high", 15}, {"~tilde", 16},
};

TEST_F(NameDirectoryTest, BucketedFormsFindNamesByFirstByteAndWholeName) {
  for (DirectoryForm form : {DirectoryForm::kHeaded, DirectoryForm::kHeaderless}) {
    SCOPED_TRACE(form == DirectoryForm::kHeaded ? "headed" : "headerless");
    uint32_t block = Load(Build(kBucketedNames, {.form = form}));
    EXPECT_EQ(log_.TextsAtOrAbove(spdlog::level::warn), std::vector<std::string>{});
    if (form == DirectoryForm::kHeaded) {
      EXPECT_EQ(std::memcmp(GuestRecord<char>(block), "DHBD", 4), 0);
    }

    struct Case {
      std::string name;
      int32_t value;
    };
    const Case cases[] = {
        {"apricot", 11},  // the second entry of its bucket, by full-name comparison
        {"apple", 10},   {"zeta", 7},   {"0start", 12}, {"~tilde", 16},
        {"apx", kNotFound},       // same first byte, differs after it
        {"appl", kNotFound},      // a prefix is not the name
        {"\x7F" "del", 13},       // 0x7F searches the all-entries bucket
        {"+plus", kNotFound},     // stored, but 0x2B has no bucket
        {"\x80high", kNotFound},  // stored, but bytes from 0x80 have none
        {"", kNotFound},
    };
    for (const Case& c : cases) EXPECT_EQ(Lookup(block, c.name), c.value) << c.name;

    EXPECT_EQ(NameOf(block, 7), "alpha");  // stored first: entries are sorted by first byte
    EXPECT_EQ(NameOf(block, 14), "+plus");
    EXPECT_EQ(NameOf(block, 99), "(none)");
  }
}

TEST_F(NameDirectoryTest, BucketedLookupReachesAllEntriesWithByte7F) {
  // 0x7F searches bucket 79, so it compares against every entry.
  uint32_t block = Load(Build({{"\x7F", 1}, {"\x7F" "a", 2}, {"b", 3}}, {}));
  EXPECT_EQ(Lookup(block, "\x7F" "a"), 2);
  EXPECT_EQ(Lookup(block, "\x7F"), 1);
  EXPECT_EQ(Lookup(block, "b"), 3);
}

// The game's probe order for m = 8, organisation 2: the one-byte names a, i,
// q and y all hash to home slot 1, so they land at 1, 1+1, 1+4 and, after 1+9
// wraps onto 2, on the linear sweep at 1+9+1 = 3 (mod 8).
TEST_F(NameDirectoryTest, HashedDirectoryProbesQuadraticallyThenLinearly) {
  Bytes bytes = Build({{"a", 1}, {"i", 2}, {"q", 3}, {"y", 4}}, {.form = DirectoryForm::kHashed, .slot_count = 8});
  auto slot_name = [&](uint32_t slot) { return static_cast<char>(bytes[bytes[32 + 8 * slot]]); };
  EXPECT_EQ(std::string({slot_name(1), slot_name(2), slot_name(5), slot_name(3)}), "aiqy");

  uint32_t block = Load(bytes);
  for (auto [name, value] : {std::pair{"a", 1}, {"i", 2}, {"q", 3}, {"y", 4}}) EXPECT_EQ(Lookup(block, name), value);
  EXPECT_EQ(Lookup(block, "d"), kNotFound);  // home slot 4 is empty
  EXPECT_EQ(Lookup(block, "b"), kNotFound);  // home 2 is taken by "i"; the probes reach an empty slot
  EXPECT_EQ(NameOf(block, 3), "q");

  // The search ends at the first empty slot: without "i" at 1+1, "q" at 1+4
  // is never reached.
  Bytes without_i = bytes;
  std::fill_n(without_i.begin() + 32 + 8 * 2, 8, 0);
  block = Load(without_i);
  EXPECT_EQ(Lookup(block, "q"), kNotFound);
  EXPECT_EQ(Lookup(block, "a"), 1);
}

TEST_F(NameDirectoryTest, HashedDirectoriesOfEitherHashFindEveryName) {
  struct Case {
    DirectoryHash hash;
    uint32_t slots;
  };
  // "ab"/"ba" and "ac"/"ca" share byte sums; small tables force long probes;
  // bytes from 0x80 hash unsigned.
  const std::vector<DirectoryName> names = {
      {"ab", 1}, {"ba", 2}, {"ac", 3}, {"\xC3\xA9t\xC3\xA9", 4}, {"ca", 6}, {"sprite_01", -5}};
  for (Case c : {Case{DirectoryHash::kByteSum, 6}, Case{DirectoryHash::kByteSum, 64}, Case{DirectoryHash::kTimes31, 6},
                 Case{DirectoryHash::kTimes31, 7}, Case{DirectoryHash::kTimes31, 1000}}) {
    SCOPED_TRACE(testing::Message() << "hash " << static_cast<int>(c.hash) << ", " << c.slots << " slots");
    uint32_t block = Load(Build(names, {.form = DirectoryForm::kHashed, .hash = c.hash, .slot_count = c.slots}));
    for (const DirectoryName& name : names) EXPECT_EQ(Lookup(block, name.name), name.value) << name.name;
    EXPECT_EQ(FindNameInHashedDirectory(block, kNameText, kNotFound), -5);  // the last name looked up
    EXPECT_EQ(Lookup(block, "bb"), kNotFound);
    EXPECT_EQ(NameOf(block, -5), "sprite_01");
  }
}

TEST_F(NameDirectoryTest, MissingBlockNameOrEntriesFindNothing) {
  std::memcpy(GuestRecord<char>(kNameText), "a", 2);
  EXPECT_EQ(LookupNameDirectory(0, kNameText, 42), 42);
  EXPECT_EQ(FindNameInHashedDirectory(0, kNameText, 42), 42);
  EXPECT_EQ(FindDirectoryNameByValue(0, 1), 0u);
  FixupDirectoryBlock(0);

  uint32_t headed = Load(Build({{"a", 1}}, {}));
  EXPECT_EQ(LookupNameDirectory(headed, 0, 42), 42);
  EXPECT_EQ(FindNameInHashedDirectory(headed, kNameText, 42), 42);  // a bucketed directory is not hashed

  // A hashed block with no slots, converted without the load's check, must
  // not divide by its slot count.
  Bytes no_slots = Build({}, {.form = DirectoryForm::kHashed, .slot_count = 0});
  uint32_t raw = kBlockRegion + kBlockRegionSize - static_cast<uint32_t>(no_slots.size());
  std::memcpy(GuestRecord<uint8_t>(raw), no_slots.data(), no_slots.size());
  FixupDirectoryBlock(raw);
  EXPECT_EQ(Lookup(raw, "a"), kNotFound);
  EXPECT_EQ(FindDirectoryNameByValue(raw, 0), 0u);

  for (DirectoryForm form : {DirectoryForm::kHeaded, DirectoryForm::kHeaderless}) {
    uint32_t empty = Load(Build({}, {.form = form}));
    EXPECT_EQ(Lookup(empty, "a"), kNotFound);
    EXPECT_EQ(FindDirectoryNameByValue(empty, 0), 0u);
  }
  EXPECT_TRUE(log_.Texts("data", spdlog::level::err).empty());
  // The empty headerless form is all zero bytes, as a blanked file is: the
  // one word said is that warning.
  EXPECT_THAT(log_.TextsAtOrAbove(spdlog::level::warn),
              testing::ElementsAre(testing::HasSubstr("is all zero bytes; it finds nothing")));
}

void PutWord(Bytes& bytes, size_t at, uint32_t value) {
  for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Headed bucketed layout from the writer: header, buckets at 32, entries at
// 672, names from 672 + 8n. Hashed: slots at 32.
constexpr size_t kBucketA = 32 + 8 * ('a' - 0x30);
constexpr size_t kAllBucket = 32 + 8 * 79;
constexpr size_t kFirstEntry = 672;

TEST_F(NameDirectoryTest, BlocksThatDoNotFitAreRefusedAndFindNothing) {
  const Bytes headed = Build({{"apple", 10}, {"apricot", 11}, {"b", 12}}, {});
  const Bytes hashed = Build({{"apple", 10}, {"b", 12}}, {.form = DirectoryForm::kHashed, .slot_count = 4});
  const size_t apple_slot = 32 + 8 * (tools::DirectoryNameHash(DirectoryHash::kTimes31, "apple") % 4);
  struct Case {
    const char* what;
    const Bytes& base;
    std::function<void(Bytes&)> damage;
    const char* reason;
    size_t cut = 0;  // bytes the request's size leaves out
  };
  const Case cases[] = {
      {"no slots", hashed, [](Bytes& b) { PutWord(b, 16, 0); }, "slot count 0 of a hashed directory"},
      {"negative slots", hashed, [](Bytes& b) { PutWord(b, 16, 0xFFFFFFFF); }, "slot count -1"},
      {"slots past the end", hashed, [](Bytes& b) { PutWord(b, 16, 400); }, "slot table at offset 32 (3200 bytes)"},
      {"slot name outside", hashed, [&](Bytes& b) { PutWord(b, apple_slot, 5000); }, "name offset 5000 lies outside"},
      {"slot name in the header", hashed, [&](Bytes& b) { PutWord(b, apple_slot, 20); }, "overlaps the header"},
      {"table past the end", headed, [](Bytes& b) { PutWord(b, 12, 0x7FFFFFF0); }, "bucket table at offset"},
      {"table over the header", headed, [](Bytes& b) { PutWord(b, 12, 16); }, "overlaps the header"},
      {"too many entries", headed, [](Bytes& b) { PutWord(b, kAllBucket, 50); }, "entry array at offset 672"},
      {"entries over the table", headed, [](Bytes& b) { PutWord(b, kAllBucket + 4, 600); }, "overlaps the bucket"},
      {"entries at 0", headed, [](Bytes& b) { PutWord(b, kBucketA + 4, 0); }, "bucket 49 holds 2 entries at offset 0"},
      {"run outside the array", headed, [](Bytes& b) { PutWord(b, kBucketA, 4); }, "bucket 49: 4 entries"},
      {"run off entry bounds", headed, [](Bytes& b) { PutWord(b, kBucketA + 4, kFirstEntry + 4); }, "bucket 49"},
      {"name outside", headed, [](Bytes& b) { PutWord(b, kFirstEntry, 0x10000); }, "entry 0: name offset 65536"},
      {"name on the entries", headed, [](Bytes& b) { PutWord(b, kFirstEntry, kFirstEntry + 2); }, "overlaps the entry"},
      {"unterminated name", headed, [](Bytes&) {}, "entry 2: the name at offset", 1},
      {"short header", headed, [](Bytes&) {}, "too short for the 32-byte header", headed.size() - 20},
      {"short bucket table", Build({}, {.form = DirectoryForm::kHeaderless}), [](Bytes&) {},
       "bucket table at offset 0 (640 bytes) passes", 1},
      {"three bytes", headed, [](Bytes&) {}, "3 bytes hold no directory", headed.size() - 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bytes = c.base;
    c.damage(bytes);
    log_.Clear();
    uint32_t block = Load(bytes, bytes.size() - c.cut);
    std::vector<std::string> errors = log_.Texts("data", spdlog::level::err);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::StartsWith("name directory \"sprite\\names.bin\""));
    EXPECT_THAT(errors[0], testing::HasSubstr(c.reason));
    // The block holds just the empty directory now.
    EXPECT_EQ(std::memcmp(GuestRecord<char>(block), "DHBD", 4), 0);
    EXPECT_EQ(GuestRecord<DirectoryHeader>(block)->organisation, kDirectoryEmpty);
    EXPECT_EQ(Lookup(block, "apple"), kNotFound);
    EXPECT_EQ(Lookup(block, "b"), kNotFound);
    EXPECT_EQ(FindDirectoryNameByValue(block, 10), 0u);
  }
}

// A blanked file is a headerless directory of empty buckets: it is taken and
// finds nothing, and the warning names it.
TEST_F(NameDirectoryTest, AllZeroBlockFindsNothingAndIsNamed) {
  uint32_t block = Load(Bytes(2048, 0));
  EXPECT_EQ(Lookup(block, "a"), kNotFound);
  EXPECT_TRUE(log_.Texts("data", spdlog::level::err).empty());
  EXPECT_THAT(log_.Texts("data", spdlog::level::warn),
              testing::ElementsAre("name directory \"sprite\\names.bin\" is all zero bytes; it finds nothing"));
  log_.Clear();
  Load(Build({{"a", 1}}, {}));
  EXPECT_TRUE(log_.Texts("data", spdlog::level::warn).empty());
}

TEST_F(NameDirectoryTest, CompletionCallbackRunsThroughTheFunctionTable) {
  LoadTitleImage();
  GuestThreadContext thread;
  Bytes bytes = Build({{"a", 1}}, {});
  uint32_t block = kBlockRegion + kBlockRegionSize - static_cast<uint32_t>(bytes.size());
  std::memcpy(GuestRecord<uint8_t>(block), bytes.data(), bytes.size());
  LoadRequest& request = *GuestRecord<LoadRequest>(kRequest);
  request = LoadRequest{};
  request.size = static_cast<uint32_t>(bytes.size());
  EXPECT_EQ(CallGuest<uint32_t>(GuestAddressOf<&OnDirectoryLoaded>(), block, kRequest), 0u);
  EXPECT_EQ(Lookup(block, "a"), 1);
}

TEST_F(NameDirectoryTest, BlockWithoutItsRequestIsRefused) {
  Bytes bytes = Build({{"a", 1}}, {});
  uint32_t block = kBlockRegion + kBlockRegionSize - static_cast<uint32_t>(bytes.size());
  std::memcpy(GuestRecord<uint8_t>(block), bytes.data(), bytes.size());
  EXPECT_EQ(OnDirectoryLoaded(block, 0), 0u);
  EXPECT_THAT(log_.Texts("data", spdlog::level::err),
              testing::ElementsAre(testing::HasSubstr("no load request to give the block's size")));
  EXPECT_EQ(Lookup(block, "a"), kNotFound);
}

}  // namespace
}  // namespace korvend::data
