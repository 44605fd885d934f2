// Archives built by the archive writer, parsed from guest memory where the
// block's last byte is the last committed byte, and read entry by entry.

#include "game/data/archive_directory.h"
#include "game/data/growable_array.h"
#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "archive_test_support.h"
#include "tests/support/log_recorder.h"
#include "tools/archive_writer.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>

namespace korvend::data {
namespace {

constexpr uint32_t kDirectory = kTestRecordRegion;
// The name text shares the record region with the directory, 0x100 bytes further on, so that
// placing a name to look up does not overwrite the directory.
constexpr uint32_t kNameText = kTestRecordRegion + 0x100;

// Each test works on one directory record at a fixed guest address. It is constructed before and
// destroyed after the test, so entry storage does not pass from one test to the next; within a
// test, Parse may be called repeatedly on the same record.
class ArchiveDirectoryTest : public ArchiveTest {
 protected:
  void SetUp() override { ConstructArchiveDirectory(kDirectory); }
  void TearDown() override { DestroyArchiveDirectory(kDirectory); }

  static tools::BuiltArchive Build(tools::ArchiveKind kind, const std::vector<tools::ArchiveFile>& files) {
    tools::BuiltArchive built = tools::BuildArchive(kind, files);
    EXPECT_EQ(built.error, "");
    return built;
  }
  static int32_t Parse(std::span<const uint8_t> bytes) {
    return ParseArchiveHeader(kDirectory, PlaceInput(bytes), static_cast<uint32_t>(bytes.size()));
  }
  static int32_t Find(const std::string& name) { return FindArchiveEntry(kDirectory, PlaceText(kNameText, name)); }
  // The entry's bytes through ReadArchiveEntry, in a buffer of exactly the
  // size the callers give it; nullopt when refused.
  static std::optional<std::vector<uint8_t>> Read(int32_t index) {
    // A length of 0 marks an entry stored without compression, whose output size is then its
    // stored size.
    uint32_t size = GetArchiveEntryLength(kDirectory, index);
    if (size == 0) size = GetArchiveEntryStoredSize(kDirectory, index);
    uint32_t destination = OutputBuffer(size);
    if (ReadArchiveEntry(kDirectory, destination, index) != 1) return std::nullopt;
    return Bytes(destination, size);
  }
};

// The first letter differs from the rest, so a name read from a shifted position does not compare
// equal. The length must be at least 1, because front() needs a character.
std::string LongName(size_t length) {
  std::string name(length, 'n');
  name.front() = 'L';
  return name;
}

// Covers a one-byte file, a name with a folder and mixed case, the longest accepted name of 127
// characters and a file of 70000 bytes, which does not fit a 16-bit size.
TEST_F(ArchiveDirectoryTest, PlainArchiveEntriesReadBackByteForByte) {
  std::vector<tools::ArchiveFile> files = {
      {.name = "a", .data = {0x42}},
      {.name = "dir\\Second.TXT", .data = TextLikeBytes(1000, 1)},
      {.name = LongName(127), .data = NoisyBytes(70000, 2)},
      {.name = "three", .data = {1, 2, 3}},
  };
  tools::BuiltArchive built = Build(tools::ArchiveKind::kPlain, files);
  ASSERT_EQ(Parse(built.bytes), 1);

  const ArchiveDirectory& directory = *GuestRecord<ArchiveDirectory>(kDirectory);
  EXPECT_EQ(directory.magic, kArchiveMagicPlain);
  // Placing the same bytes again yields the address that Parse used, so this checks that the
  // directory points at the block itself and not at a copy.
  EXPECT_EQ(directory.base, PlaceInput(built.bytes));
  ASSERT_EQ(GetArchiveEntryCount(kDirectory), files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i].name);
    auto index = static_cast<int32_t>(i);
    EXPECT_EQ(Find(files[i].name), index);
    EXPECT_EQ(GetArchiveEntryOffset(kDirectory, index), built.data_offsets[i]);
    EXPECT_EQ(GetArchiveEntryStoredSize(kDirectory, index), files[i].data.size());
    EXPECT_EQ(GetArchiveEntryLength(kDirectory, index), 0u);
    // Stored offsets count from the start of the block, so an entry's data lies at base plus
    // offset.
    EXPECT_EQ(GetArchiveEntryData(kDirectory, index), directory.base + built.data_offsets[i]);
    EXPECT_EQ(Read(index), files[i].data);
  }
}

// Both kinds of entry share one archive, so the choice between copying and unpacking is made per
// entry. "tiny" matters because a gzip member is larger than its single byte of data, and
// "fields.txt" because all optional header fields come before its stream.
TEST_F(ArchiveDirectoryTest, CompressedArchiveHoldsPlainAndGzipEntries) {
  tools::GzipOptions every_field{.flags = tools::kGzipAllFlags};
  std::vector<tools::ArchiveFile> files = {
      {.name = "plain.bin", .data = NoisyBytes(3000, 3)},
      {.name = "packed.txt", .data = TextLikeBytes(200000, 4), .compress = true},
      {.name = "fields.txt", .data = TextLikeBytes(5000, 5), .compress = true, .gzip = every_field},
      {.name = "tiny", .data = {9}, .compress = true},
  };
  tools::BuiltArchive built = Build(tools::ArchiveKind::kCompressed, files);
  ASSERT_EQ(Parse(built.bytes), 1);
  ASSERT_EQ(GetArchiveEntryCount(kDirectory), files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i].name);
    auto index = static_cast<int32_t>(i);
    // For a packed entry this is the unpacked size, which Read uses for the output buffer; 0 tells
    // it that the entry is plain.
    EXPECT_EQ(GetArchiveEntryLength(kDirectory, index), files[i].compress ? files[i].data.size() : 0u);
    EXPECT_EQ(Read(index), files[i].data);
  }
}

TEST_F(ArchiveDirectoryTest, LookupIgnoresCaseAndOutOfRangeIndicesGiveZero) {
  std::vector<tools::ArchiveFile> files = {
      {.name = "upper.txt", .data = {1}},
      {.name = "Twin.dat", .data = {2}},
      {.name = "TWIN.DAT", .data = {3}},
  };
  ASSERT_EQ(Parse(Build(tools::ArchiveKind::kPlain, files).bytes), 1);
  EXPECT_EQ(Find("UPPER.TXT"), 0);
  EXPECT_EQ(Find("twin.dat"), 1);
  EXPECT_EQ(Find("TWIN.DAT"), 1);
  EXPECT_EQ(Find("upper"), -1);
  EXPECT_EQ(Find("x\\upper.txt"), -1);

  uint32_t destination = OutputBuffer(16);
  // These are the two nearest indices outside the range: -1, which is also what a failed lookup
  // returns, and 3, the entry count.
  for (int32_t index : {-1, 3}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(GetArchiveEntryOffset(kDirectory, index), 0u);
    EXPECT_EQ(GetArchiveEntryStoredSize(kDirectory, index), 0u);
    EXPECT_EQ(GetArchiveEntryLength(kDirectory, index), 0u);
    EXPECT_EQ(GetArchiveEntryData(kDirectory, index), 0u);
    EXPECT_EQ(ReadArchiveEntry(kDirectory, destination, index), 0);
  }
}

// Clearing drops the base, the directory size and the entries but keeps the allocated storage for
// the next parse. The magic is left over from the last archive, so it does not show that a
// directory is loaded; the entry count does.
TEST_F(ArchiveDirectoryTest, ClearKeepsMagicAndStorageAndReadsNothing) {
  ASSERT_EQ(Parse(Build(tools::ArchiveKind::kPlain, {{.name = "a", .data = {1}}}).bytes), 1);
  const ArchiveDirectory& directory = *GuestRecord<ArchiveDirectory>(kDirectory);
  uint32_t storage = directory.entries_begin;
  ClearArchiveDirectory(kDirectory);
  EXPECT_EQ(directory.base, 0u);
  EXPECT_EQ(directory.directory_size, 0u);
  EXPECT_EQ(directory.magic, kArchiveMagicPlain);
  EXPECT_EQ(directory.entries_begin, storage);
  EXPECT_EQ(GetArchiveEntryCount(kDirectory), 0u);
  EXPECT_EQ(Find("a"), -1);
  // A block address of 0 is refused before the magic is touched, even with a plausible size.
  EXPECT_EQ(ParseArchiveHeader(kDirectory, 0, 100), 0);
  EXPECT_EQ(directory.magic, kArchiveMagicPlain);
}

void PutWord(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  // Archive words are big-endian: 0x20 is written as 00 00 00 20. The four bytes must already
  // exist.
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// Damage is caught at two points. A broken header or directory makes the parse fail and leaves no
// entries, while a bad data range or gzip member still parses and is refused only when that entry
// is read.
TEST_F(ArchiveDirectoryTest, DamagedArchivesAndEntriesAreRefused) {
  // One compressed entry named "e": its directory record runs from 12 to 26
  // (unpacked size at 22), its gzip member starts at 26.
  const std::vector<uint8_t> data = TextLikeBytes(4000, 6);
  const tools::BuiltArchive good =
      Build(tools::ArchiveKind::kCompressed, {{.name = "e", .data = data, .compress = true}});
  // The header takes 12 bytes, the name with its terminator 2 and the three words 12, which makes
  // 26. The fixed offsets in the rows depend on this, so a change in the writer's layout stops the
  // test here.
  ASSERT_EQ(good.data_offsets[0], 26u);
  const size_t member = 26;
  // The only member also ends the block, so its trailer can be addressed from here: the CRC at end
  // - 8 and the length at end - 4.
  const size_t end = good.bytes.size();
  using Bytes = std::vector<uint8_t>;
  // The counts tell the two stages apart: 0 and 0 for a refused parse, 1 and 1 for an entry that
  // is listed. Only the undamaged row sets readable.
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
    int32_t parsed;
    uint32_t entries;
    bool readable = false;
  };
  // The directory size counts from byte 8, so it may be at most end - 8 and the row with end - 7
  // is one too many. A size of 4 covers only the word at 8 and leaves no entries. Adding 8 to
  // 0xFFFFFFFC wraps around in 32 bits, as does 0xFFFFFFF0 + 0x20, so a plain sum would look small
  // enough.
  const Case cases[] = {
      {"undamaged", [](Bytes&) {}, 1, 1, true},
      {"archive magic", [](Bytes& b) { b[3] = 'X'; }, 0, 0},
      {"block shorter than the header", [](Bytes& b) { b.resize(11); }, 0, 0},
      {"directory size past the block", [&](Bytes& b) { PutWord(b, 4, static_cast<uint32_t>(end - 7)); }, 0, 0},
      {"directory size near 4 GiB", [](Bytes& b) { PutWord(b, 4, 0xFFFFFFFC); }, 0, 0},
      {"directory size 4: empty", [](Bytes& b) { PutWord(b, 4, 4); }, 1, 0},
      {"directory size 0: empty", [](Bytes& b) { PutWord(b, 4, 0); }, 1, 0},
      {"entry record passes a block cut after the directory start",
       [](Bytes& b) { b.resize(20); PutWord(b, 4, 12); }, 0, 0},
      {"name without terminator in the block", [](Bytes& b) { b.resize(13); PutWord(b, 4, 5); }, 0, 0},
      {"data offset past the block", [&](Bytes& b) { PutWord(b, 14, static_cast<uint32_t>(end)); }, 1, 1},
      {"stored size past the block", [&](Bytes& b) { PutWord(b, 18, static_cast<uint32_t>(end - member + 1)); }, 1, 1},
      {"offset plus size wraps", [](Bytes& b) { PutWord(b, 14, 0xFFFFFFF0); PutWord(b, 18, 0x20); }, 1, 1},
      {"gzip magic", [&](Bytes& b) { b[member + 1] = 0x8C; }, 1, 1},
      {"gzip method not deflate", [&](Bytes& b) { b[member + 2] = 7; }, 1, 1},
      {"gzip reserved flag bit", [&](Bytes& b) { b[member + 3] |= 0x20; }, 1, 1},
      {"gzip name runs to the end of the member", [&](Bytes& b) {
         // Ten fixed header bytes and two name bytes without a zero make up the whole member. The
         // stored size is set to 12 to match, so the range check passes and the search for the
         // name's end is what must stop.
         b.resize(member + 12); b[member + 3] = tools::kGzipName; b[member + 10] = 'n'; b[member + 11] = 'm';
         PutWord(b, 18, 12); }, 1, 1},
      {"gzip extra field longer than the member", [&](Bytes& b) {
         // The extra field claims 65535 bytes, far more than this member holds.
         b[member + 3] = tools::kGzipExtra; b[member + 10] = 0xFF; b[member + 11] = 0xFF; }, 1, 1},
      {"trailer CRC", [&](Bytes& b) { b[end - 8] ^= 1; }, 1, 1},
      {"trailer length", [&](Bytes& b) { b[end - 4] ^= 1; }, 1, 1},
      {"trailer missing", [&](Bytes& b) { b.resize(end - 8); PutWord(b, 18, static_cast<uint32_t>(end - 8 - member)); },
       1, 1},
      {"unpacked size above the output (short output)",
       [&](Bytes& b) { PutWord(b, 22, static_cast<uint32_t>(data.size() + 1)); }, 1, 1},
      {"unpacked size below the output", [&](Bytes& b) { PutWord(b, 22, static_cast<uint32_t>(data.size() - 1)); }, 1,
       1},
      {"corrupt deflate stream", [&](Bytes& b) { b[member + 10] = 0xFF; }, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row damages a fresh copy, so the changes do not add up.
    Bytes bytes = good.bytes;
    c.damage(bytes);
    // A recorder per row keeps the refusal message of one row from satisfying the check of
    // another.
    test::LogRecorder log;
    EXPECT_EQ(Parse(bytes), c.parsed);
    EXPECT_EQ(GetArchiveEntryCount(kDirectory), c.entries);
    if (c.parsed == 0) {
      EXPECT_FALSE(log.Lines().empty()) << "a refusal names its reason";
    }
    // Without entries there is nothing to read, and the parse result has already been compared.
    if (c.entries == 0) continue;
    std::optional<Bytes> read = Read(0);
    EXPECT_EQ(read.has_value(), c.readable);
    if (c.readable) {
      EXPECT_EQ(read, data);
    }
  }
}

// A directory whose entries the game heap cannot hold is refused with its
// reason; nothing is thrown and no storage is kept.
TEST_F(ArchiveDirectoryTest, DirectoryTooLargeForMemoryIsRefused) {
  // The files are empty, so the block itself stays small and it is the number of entries that
  // demands the memory.
  std::vector<tools::ArchiveFile> files;
  for (int i = 0; i < 10000; ++i) files.push_back({.name = fmt::format("e{:07d}", i), .data = {}});
  tools::BuiltArchive built = Build(tools::ArchiveKind::kPlain, files);
  // Leave the game heap less than the 1.4 MB the entries need.
  std::vector<uint32_t> taken;
  // Takes blocks of 1 MiB until the heap returns 0. Smaller pieces may remain, but none that could
  // hold the entries in one run.
  for (uint32_t block; (block = core::AllocFromHeap(core::kGameHeapSlot, 0x100000, 0, 0)) != 0;) taken.push_back(block);
  test::LogRecorder log;
  int32_t parsed = Parse(built.bytes);
  // The results are copied out first and the blocks freed before anything is compared, because a
  // failing ASSERT leaves the function at once and would keep the heap full for later tests.
  uint32_t storage = GuestRecord<ArchiveDirectory>(kDirectory)->entries_begin;
  for (uint32_t block : taken) core::FreeToHeap(core::kGameHeapSlot, block);
  EXPECT_EQ(parsed, 0);
  EXPECT_EQ(storage, 0u);
  EXPECT_EQ(GetArchiveEntryCount(kDirectory), 0u);
  std::vector<std::string> errors = log.Texts("data", spdlog::level::err);
  // Asserts the count because the next line reads errors[0].
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("no memory to hold its directory past"), std::string::npos) << errors[0];
  // With the memory back, the same archive is held.
  EXPECT_EQ(Parse(built.bytes), 1);
  EXPECT_EQ(GetArchiveEntryCount(kDirectory), 10000u);
}

TEST_F(ArchiveDirectoryTest, NameOf128BytesIsRefusedAnd127Accepted) {
  for (size_t length : {127u, 128u}) {
    SCOPED_TRACE(length);
    // Built by hand: the writer refuses names past the format's limit.
    std::vector<uint8_t> bytes = {'F', 'A', 'r', 'c', 0, 0, 0, 0, 0, 0, 0, 0};
    std::string name = LongName(length);
    bytes.insert(bytes.end(), name.begin(), name.end());
    // The first zero ends the name, the next four bytes are the data offset 0 and the last four
    // the stored size 1. A plain archive's record has no word for the unpacked size.
    bytes.insert(bytes.end(), {0, 0, 0, 0, 0, 0, 0, 0, 1});
    // The size counts everything after byte 8. For the 127-character name that is 12 + 127 + 9 - 8
    // = 140.
    PutWord(bytes, 4, static_cast<uint32_t>(bytes.size() - 8));
    test::LogRecorder log;
    EXPECT_EQ(Parse(bytes), length == 127 ? 1 : 0);
    EXPECT_EQ(GetArchiveEntryCount(kDirectory), length == 127 ? 1u : 0u);
  }
}

// An entry with its own data pointer does not depend on the archive block. The earlier parse and
// clear leave a directory with base 0 and no entries, so the bytes can only come from that
// pointer.
TEST_F(ArchiveDirectoryTest, PooledEntryIsReadFromItsDataPointer) {
  ASSERT_EQ(Parse(Build(tools::ArchiveKind::kPlain, {{.name = "a", .data = {1}}}).bytes), 1);
  ClearArchiveDirectory(kDirectory);
  const std::vector<uint8_t> data = {5, 6, 7, 8, 9};
  uint32_t held = PlaceInput(data);
  // Adds the entry straight to the directory's array, without a parse. Its length is not set here,
  // and Read counts on it being 0 to fall back to the stored size.
  ArchiveEntry& entry =
      *GuestRecord<ArchiveEntry>(AppendGrowableArray(kDirectory + kArchiveEntriesAt, sizeof(ArchiveEntry)));
  std::strcpy(entry.name, "pooled");
  entry.stored_size = static_cast<uint32_t>(data.size());
  // Holds a full guest address, not an offset from base.
  entry.data = held;
  EXPECT_EQ(GetArchiveEntryData(kDirectory, 0), held);
  EXPECT_EQ(Read(0), data);
}

}  // namespace
}  // namespace korvend::data
