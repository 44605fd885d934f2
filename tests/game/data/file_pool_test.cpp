/*
 * Drives the file pool from listing a name to reading the file back. A name must first be in the
 * pool's list, then a reservation fixes the file's stored size, and pieces are copied in until
 * that size is reached, when the file becomes an entry of the archive directory. Some tests go
 * through the loader-side calls, which take whole paths and work on the global pool, and others
 * call the reserve and copy steps beneath them with the pool's address. Paths and input bytes pass
 * through fixed scratch areas in guest memory that each helper call overwrites.
 */
#include "game/data/file_pool.h"

#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "game/data/archive_directory.h"
#include "game/data/path_file_name.h"
#include "game/data/string_object.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/runtime/guest_memory.h"
#include "tools/archive_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace korvend::data {
namespace {

constexpr uint32_t kTestRegion = 0x6C100000;
constexpr uint32_t kTestRegionSize = 0x10000;
constexpr uint32_t kPathAddress = kTestRegion;
constexpr uint32_t kStringA = kTestRegion + 0x400;
constexpr uint32_t kStringB = kTestRegion + 0x440;
// Input bytes have 0x7000 bytes of room here before they would run into the read-back area at
// kReadAddress.
constexpr uint32_t kDataAddress = kTestRegion + 0x1000;
constexpr uint32_t kReadAddress = kTestRegion + 0x8000;
constexpr uint32_t kPoolBufferSize = 0x10000;

// The length comes from the object's size field and not from a terminator, so a wrong size fails
// the comparison even when the characters are right.
std::string GuestString(uint32_t object) {
  const char* text = reinterpret_cast<const char*>(vela::GuestMemory::HostAddress(StringObjectText(object)));
  return {text, GuestRecord<StringObject>(object)->size};
}

std::vector<uint8_t> GuestBytes(uint32_t address, uint32_t size) {
  const uint8_t* host = vela::GuestMemory::HostAddress(address);
  return {host, host + size};
}

class FilePoolTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    LoadTitleImage();
    vela::GuestMemory::Commit(kTestRegion, kTestRegionSize, "file pool test");
  }
  // The buffer is allocated but not handed to the pool, which stays disabled until a test calls
  // Enable().
  void SetUp() override {
    ConstructFilePool(pool_);
    buffer_ = core::AllocFromHeap(core::kGameHeapSlot, kPoolBufferSize, 0, 0);
    ASSERT_NE(buffer_, 0u);
  }
  void TearDown() override { DestroyFilePool(pool_); }

  FilePool& Pool() { return *gFilePool; }
  void Enable() { Pool().buffer_base = buffer_; }

  // The appended slot is raw storage, so the string object has to be constructed before text is
  // assigned. The element's address is used at once, since a later append may move the array.
  void ListName(const std::string& name) {
    uint32_t element = AppendGrowableArray(pool_ + offsetof(FilePool, names), sizeof(StringObject));
    ConstructStringObject(element);
    AssignStringObject(element, Text(name), static_cast<uint32_t>(name.size()));
  }
  // Every call writes to the same address, so a returned pointer holds its text only until the
  // next call. Two results cannot be used as arguments of one call.
  static uint32_t Text(const std::string& text) {
    WriteGuestString(kPathAddress, text, 0x400);
    return kPathAddress;
  }
  static uint32_t Data(const std::vector<uint8_t>& bytes) {
    std::memcpy(vela::GuestMemory::HostAddress(kDataAddress), bytes.data(), bytes.size());
    return kDataAddress;
  }
  int32_t Reserve(const std::string& name, uint32_t stored_size, uint32_t unpacked_size = 0) {
    return ReservePoolEntry(pool_, Text(name), stored_size, unpacked_size);
  }
  // An offset of -1 places the piece after the bytes collected so far; any other value used here
  // is a position within the entry.
  int32_t Copy(const std::string& name, const std::vector<uint8_t>& bytes, int32_t offset = -1) {
    uint32_t data = Data(bytes);
    return CopyIntoPoolEntry(pool_, Text(name), data, static_cast<uint32_t>(bytes.size()), offset);
  }
  // The pool's own address serves as the directory, so the ordinary archive functions can count,
  // find and read pooled files.
  uint32_t Directory() const { return pool_; }
  // Pools a whole file through the loader-side calls.
  void PoolFile(const std::string& path, const std::vector<uint8_t>& bytes, uint32_t unpacked_size = 0) {
    // A failed ASSERT leaves only this helper, and the calling test carries on.
    ASSERT_EQ(BeginPooledFile(Text(path), static_cast<uint32_t>(bytes.size()), unpacked_size), 1);
    uint32_t data = Data(bytes);
    ASSERT_EQ(AppendPooledData(Text(path), data, static_cast<uint32_t>(bytes.size()), -1), 1);
  }

  GuestThreadContext thread_;
  // The loader-side calls take no pool argument, so the fixture uses the global pool to let both
  // kinds of call act on the same record.
  uint32_t pool_ = gFilePool.address();
  uint32_t buffer_ = 0;
};

// Backslash, slash and colon all count as separators, and whichever comes last wins:
// "data/sub\\mixed/file.txt" gives "file.txt". A path that ends in a separator gives an empty
// name.
TEST_F(FilePoolTest, PathFileNameIsWhatFollowsTheLastSeparator) {
  struct Case {
    std::string path;
    std::string file_name;
  };
  const Case cases[] = {
      {"game:\\data\\stage01.bin", "stage01.bin"},
      {"data/sub\\mixed/file.txt", "file.txt"},
      {"d:file.bin", "file.bin"},
      {"plain.bin", "plain.bin"},
      {"folder\\", ""},
      {"", ""},
      {"x/a_file_name_longer_than_the_inline_buffer.bin", "a_file_name_longer_than_the_inline_buffer.bin"},
  };
  for (const Case& c : cases) {
    ConstructStringObject(kStringA);
    ConstructStringObject(kStringB);
    AssignStringObject(kStringA, Text(c.path), static_cast<uint32_t>(c.path.size()));
    // The destination's old text must go even when the result is empty.
    AssignStringObject(kStringB, Text("old text"), 8);
    GetPathFileName(kStringB, kStringA);
    EXPECT_EQ(GuestString(kStringB), c.file_name) << c.path;
    DestroyStringObject(kStringA);
    DestroyStringObject(kStringB);
  }
}

TEST_F(FilePoolTest, ADisabledPoolRefusesAndChangesNothing) {
  ListName("file.bin");
  // The snapshot follows ListName, which itself changes the record. With the name listed, the
  // refusals below can only come from the missing buffer.
  FilePool before = Pool();
  EXPECT_EQ(BeginPooledFile(Text("game:\\file.bin"), 4, 0), 0);
  EXPECT_EQ(AppendPooledData(Text("game:\\file.bin"), Data({1, 2, 3, 4}), 4, -1), 0);
  EXPECT_EQ(std::memcmp(&before, &Pool(), sizeof(FilePool)), 0);
}

TEST_F(FilePoolTest, PiecesCompleteAnEntryThatReadsBackThroughTheDirectory) {
  Enable();
  ListName("plain.bin");
  ListName("packed.bin");
  std::vector<uint8_t> plain = {'p', 'o', 'o', 'l', 'e', 'd', '!', '?', 9, 10};
  ASSERT_EQ(BeginPooledFile(Text("game:\\data\\plain.bin"), 10, 0), 1);
  // The three calls spell the path differently but share the file name "plain.bin", which is what
  // ties the pieces together. After 4 of 10 bytes there is no entry yet; the next 6 complete it.
  EXPECT_EQ(AppendPooledData(Text("data/plain.bin"), Data({plain.begin(), plain.begin() + 4}), 4, -1), 1);
  EXPECT_EQ(GetArchiveEntryCount(Directory()), 0u);
  EXPECT_EQ(AppendPooledData(Text("plain.bin"), Data({plain.begin() + 4, plain.end()}), 6, -1), 1);
  // A gzip member stays packed in the pool and inflates when read.
  std::vector<uint8_t> text(300, 'z');
  std::vector<uint8_t> member = tools::BuildGzipMember(text);
  PoolFile("x:packed.bin", member, static_cast<uint32_t>(text.size()));

  ASSERT_EQ(GetArchiveEntryCount(Directory()), 2u);
  // Usage counts stored bytes, so the packed file adds its member's size and not its 300 unpacked
  // bytes. Its data starts at buffer_ + 10, directly behind the plain file.
  EXPECT_EQ(Pool().bytes_in_use, 10u + member.size());
  EXPECT_EQ(Pool().pending.data, 0u);
  EXPECT_EQ(GetArchiveEntryData(Directory(), 0), buffer_);
  EXPECT_EQ(GetArchiveEntryData(Directory(), 1), buffer_ + 10);
  EXPECT_EQ(GetArchiveEntryOffset(Directory(), 1), 0u);
  ASSERT_EQ(ReadArchiveEntry(Directory(), kReadAddress, FindArchiveEntry(Directory(), Text("PLAIN.BIN"))), 1);
  EXPECT_EQ(GuestBytes(kReadAddress, 10), plain);
  ASSERT_EQ(ReadArchiveEntry(Directory(), kReadAddress, 1), 1);
  EXPECT_EQ(GuestBytes(kReadAddress, 300), text);
}

TEST_F(FilePoolTest, OnlyListedNamesNotYetPooledInAnyCaseAreReserved) {
  Enable();
  ListName("file.bin");
  ListName("FILE.BIN");
  std::string longest(127, 'n');
  std::string too_long(128, 'n');
  ListName(longest);
  ListName(too_long);
  EXPECT_EQ(Reserve("other.bin", 4), 0);
  EXPECT_EQ(Reserve("File.bin", 4), 0);  // the list compares exactly
  EXPECT_EQ(Reserve(too_long, 4), 0);
  EXPECT_EQ(Pool().pending.data, 0u);
  // 127 characters is the longest name accepted; the 128-character one was refused although it is
  // listed.
  EXPECT_EQ(Reserve(longest, 4), 1);
  EXPECT_EQ(std::string(Pool().pending.name), longest);

  // This reservation replaces the pending one for the longest name, which therefore never becomes
  // an entry.
  ASSERT_EQ(Reserve("file.bin", 2), 1);
  ASSERT_EQ(Copy("file.bin", {7, 8}), 1);
  // Pooled already, so the case twin from the list is not pooled again.
  EXPECT_EQ(Reserve("FILE.BIN", 2), 0);
  EXPECT_EQ(GetArchiveEntryCount(Directory()), 1u);
}

TEST_F(FilePoolTest, CapacityIsCheckedWithoutWrapping) {
  Enable();
  ListName("file.bin");
  // With 100 bytes left, 101 are refused and exactly 100 fit. Only reservations are made, so
  // nothing is written at the resulting address.
  Pool().bytes_in_use = kFilePoolLimit - 100;
  EXPECT_EQ(Reserve("file.bin", 101), 0);
  EXPECT_EQ(Reserve("file.bin", 100), 1);
  EXPECT_EQ(Pool().pending.data, buffer_ + kFilePoolLimit - 100);
  // A refusal also drops the file that was pending.
  Pool().bytes_in_use = 16;
  // In 32 bits 16 + 0xFFFFFFF8 wraps to 8, which a plain sum check would accept.
  EXPECT_EQ(Reserve("file.bin", 0xFFFFFFF8u), 0);
  EXPECT_EQ(Pool().pending.data, 0u);
}

TEST_F(FilePoolTest, APieceThatPassesTheExpectedSizeAbandonsTheFile) {
  struct Case {
    const char* what;
    uint32_t first_size;
    uint32_t second_size;
    int32_t second_offset;
  };
  // Each second piece breaks the limit of 10 in its own way: 6 + 6 is 12; 4 + 0xFFFFFFFE wraps to
  // 2; and 4 bytes at offset 8 end at 12 although only 6 would have been collected.
  const Case cases[] = {
      {"more bytes than expected", 6, 6, -1},
      {"a size that wraps the count", 4, 0xFFFFFFFEu, -1},
      {"a piece placed past the end", 2, 4, 8},
  };
  Enable();
  for (const Case& c : cases) {
    // Resetting also empties the name list, so the name is listed again for each case, while the
    // buffer stays and keeps the pool enabled.
    ResetFilePool(pool_);
    ListName("file.bin");
    ASSERT_EQ(Reserve("file.bin", 10), 1) << c.what;
    ASSERT_EQ(CopyIntoPoolEntry(pool_, Text("file.bin"), Data(std::vector<uint8_t>(16, 1)), c.first_size, -1), 1)
        << c.what;
    // A known pattern behind the 10-byte entry shows whether the refused piece wrote past its end.
    std::memset(vela::GuestMemory::HostAddress(buffer_ + 10), 0xAB, 16);
    EXPECT_EQ(CopyIntoPoolEntry(pool_, Text("file.bin"), kDataAddress, c.second_size, c.second_offset), 0) << c.what;
    EXPECT_EQ(Pool().pending.data, 0u) << c.what;
    EXPECT_EQ(Pool().collected, 0u) << c.what;
    EXPECT_EQ(Pool().expected_size, 0u) << c.what;
    EXPECT_EQ(GuestBytes(buffer_ + 10, 16), std::vector<uint8_t>(16, 0xAB)) << c.what;
    // Once the file is abandoned, even a single byte that would have fitted is refused until a new
    // reservation is made.
    EXPECT_EQ(Copy("file.bin", {1}), 0) << c.what;
    EXPECT_EQ(GetArchiveEntryCount(Directory()), 0u) << c.what;
  }
}

TEST_F(FilePoolTest, PiecesAtOffsetsFillTheEntryInAnyOrder) {
  Enable();
  ListName("file.bin");
  ASSERT_EQ(Reserve("file.bin", 6), 1);
  // The second half arrives first. Completion goes by the number of bytes collected, 3 and then 6,
  // and the refused piece for another name adds nothing.
  EXPECT_EQ(Copy("file.bin", {4, 5, 6}, 3), 1);
  EXPECT_EQ(Copy("other.bin", {1}, 0), 0);
  EXPECT_EQ(Copy("file.bin", {1, 2, 3}, 0), 1);
  ASSERT_EQ(GetArchiveEntryCount(Directory()), 1u);
  EXPECT_EQ(GuestBytes(buffer_, 6), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
}

TEST_F(FilePoolTest, ResetDropsPooledFilesAndNamesButKeepsOtherEntriesAndTheBuffer) {
  Enable();
  ListName("a.bin");
  ListName("b.bin");
  PoolFile("a.bin", {1});
  // An entry added straight to the array, between two pooled files, stands for one the pool did
  // not create. The reset has to remove its neighbours on both sides, which moves it from index 1
  // to 0.
  uint32_t kept = AppendGrowableArray(pool_ + kArchiveEntriesAt, sizeof(ArchiveEntry));
  std::strcpy(GuestRecord<ArchiveEntry>(kept)->name, "from an archive");
  PoolFile("b.bin", {2});
  ASSERT_EQ(Reserve("a.bin", 1), 0);

  ResetFilePool(pool_);
  ASSERT_EQ(GetArchiveEntryCount(Directory()), 1u);
  EXPECT_EQ(FindArchiveEntry(Directory(), Text("from an archive")), 0);
  EXPECT_EQ(GrowableArrayCount(pool_ + offsetof(FilePool, names), sizeof(StringObject)), 0u);
  EXPECT_EQ(Pool().bytes_in_use, 0u);
  EXPECT_EQ(Pool().unused_marker, -1);
  EXPECT_EQ(Pool().buffer_base, buffer_);
}

}  // namespace
}  // namespace korvend::data
