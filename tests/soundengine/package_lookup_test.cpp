// Finding package entries by path, row and ID over directory and ID index
// tables written with the package writer.

#include "soundengine/files/package_lookup.h"
#include "tests/soundengine/package_fixture.h"
#include "tools/column_table_writer.h"
#include <cstdio>

namespace korvend::soundengine::test {
namespace {

using tools::IdIndexEntrySpec;
using tools::PackageEntrySpec;

class PackageLookupTest : public EngineTest, public PackageFixture {
 protected:
  // The default arena of 1 MiB is too small for the directory of 70000 rows, whose file names
  // alone come to 770000 characters.
  PackageLookupTest() : PackageFixture(0x800000) {}
  uint64_t ByPath(const char* path) { return FindPackageEntryByPath(package_, location_, arena_.Text(path)); }
  // The record is filled with 0xAB first, so a field that the lookup fails to write does not pass
  // for a zero. The result is returned as a copy and stays valid when later lookups run.
  PackageEntryInfo ById(uint32_t id, uint32_t expected) {
    const uint32_t info = arena_.Take(sizeof(PackageEntryInfo));
    std::memset(GuestRecord<uint8_t>(info), 0xAB, sizeof(PackageEntryInfo));
    EXPECT_EQ(FindPackageEntryById(package_, info, location_, id), expected) << id;
    return *GuestRecord<PackageEntryInfo>(info);
  }
};

// A leading separator is ignored in the path and in the directory, and a null directory counts as
// an empty one. The separator between directory and file does count: sfxhit.wav is not
// sfx/hit.wav. A path that ends early, such as sfx/hit, sorts before the entry, which is the order
// a sorted search relies on.
TEST_F(PackageLookupTest, PathsCompareIgnoringCaseAndSeparators) {
  struct Case {
    const char* path;
    const char* dir;
    const char* file;
    int32_t order;
  };
  const Case cases[] = {
      {"Sfx\\Hit.wav", "sfx", "HIT.WAV", 0}, {"/sfx/hit.wav", "sfx", "HIT.WAV", 0},
      {"sfx/hit.wav", "\\sfx", "hit.wav", 0}, {"hit.wav", "", "HIT.WAV", 0},
      {"\\hit.wav", "", "hit.wav", 0},        {"hit.wav", nullptr, "hit.wav", 0},
      {"sfxhit.wav", "sfx", "hit.wav", 1},    {"sfx/hit", "sfx", "hit.wav", -1},
      {"sfx/hit.wav", "", "hit.wav", 1},      {"a", "", "b", -1},
  };
  for (const Case& c : cases) {
    const uint32_t dir = c.dir != nullptr ? arena_.Text(c.dir) : 0u;
    EXPECT_EQ(ComparePathWithEntry(arena_.Text(c.path), dir, arena_.Text(c.file)), c.order) << c.path;
  }
  EXPECT_EQ(CompareFoldedChars('q', 'Q'), 0);
  EXPECT_EQ(CompareFoldedChars('\\', '/'), 0);
  EXPECT_EQ(CompareFoldedChars('b', 'A'), 1);
  EXPECT_EQ(CompareFoldedChars(0x80, 'a'), -1);  // signed bytes
}

TEST_F(PackageLookupTest, ADirectoryFindsItsEntriesSortedOrNotAndPlacesThemByVersion) {
  struct Case {
    bool sorted;
    uint16_t version;
    uint64_t data_base;
  };
  // Every case passes a data offset of 4096, but version 7 places entries from 2048 and version 8
  // from the header's offset. With position 0x10000 the entry at 64 is found at 65536 + 2048 + 64
  // = 67648 or at 65536 + 4096 + 64 = 69696.
  for (const Case c : {Case{true, 7, 2048}, Case{false, 7, 2048}, Case{true, 8, 4096}, Case{false, 8, 4096}}) {
    SetDirectory({{"music", "a.wav", 10, 20, 0, 1, "", 5}, {"sfx", "hit.wav", 30, 0, 64, 2, "u", 6},
                  {"sfx", "miss.wav", 0, 0, 128, 3, "", 7}},
                 c.sorted, c.version, 4096);
    Package().position = 0x10000;
    EXPECT_EQ(ByPath("SFX/Hit.wav"), 0x10000 + c.data_base + 64);
    EXPECT_EQ(Location().stored_size, 30u);
    EXPECT_EQ(Location().extracted_size, 30u);  // an extracted size of 0 is the stored size
    EXPECT_EQ(ByPath("music\\a.wav"), 0x10000 + c.data_base);
    EXPECT_EQ(Location().extracted_size, 20u);
    // An entry without stored bytes is still found and has a position; a path that is absent gives
    // 0 and clears the location.
    EXPECT_EQ(ByPath("sfx/miss.wav"), 0x10000 + c.data_base + 128);
    EXPECT_EQ(ByPath("sfx/none.wav"), 0u);
    EXPECT_EQ(Location().offset, 0u);
    EXPECT_EQ(Location().stored_size, 0u);
  }
  const uint32_t info = arena_.Take(sizeof(PackageEntryInfo));
  // The last case of the loop is still set up, so the base is 4096. A row read straight from the
  // directory does not include the package's position of 0x10000.
  ASSERT_EQ(ReadPackageDirectoryRow(package_ + offsetof(SoundPackage, directory), info, 1), 1u);
  const PackageEntryInfo& row = *GuestRecord<PackageEntryInfo>(info);
  EXPECT_EQ(row.offset, 4096u + 64u);  // relative to the package
  EXPECT_EQ(row.id, 2u);
  EXPECT_EQ(row.user_value, 6u);
  EXPECT_STREQ(GuestRecord<char>(row.user_text), "u");
  // The second read goes into the same guest record, and row is a reference to it, so the check
  // below sees the new values.
  ASSERT_EQ(ReadPackageDirectoryRow(package_ + offsetof(SoundPackage, directory), info, 2), 1u);
  EXPECT_EQ(row.user_value, 0u);  // no stored bytes
}

TEST_F(PackageLookupTest, RowsOutsideTheDirectoryOrPackagesWithoutOneFindNothing) {
  SetDirectory({{"", "a.wav", 10, 10, 8, 1, "", 0}}, true);
  EXPECT_NE(GetPackageEntryAtRow(package_, location_, 0), 0u);
  const uint32_t reports = gEngineReportState->passed;
  EXPECT_EQ(GetPackageEntryAtRow(package_, location_, 1), 0u);
  EXPECT_EQ(GetPackageEntryAtRow(package_, location_, 0xFFFFFFFFu), 0u);
  // Each of the two bad rows raises a report. 0xFFFFFFFF is -1 as a signed row, so the lower bound
  // is covered as well as the upper one.
  EXPECT_EQ(gEngineReportState->passed, reports + 2);
  EXPECT_EQ(Location().stored_size, 0u);
  // A row count above the table's own never reads past the table.
  Package().directory.row_count = 1000;
  EXPECT_EQ(ByPath("b.wav"), 0u);
  EXPECT_EQ(GetPackageEntryAtRow(package_, location_, 999), 0u);
  // The right count is put back so that the next miss can be due to the kind alone; the kind is
  // restored below for the same reason.
  Package().directory.row_count = 1;
  Package().kind = 17;
  EXPECT_EQ(ByPath("a.wav"), 0u);
  Package().kind = kSoundPackageKind;
  Package().header.directory = 0u;
  EXPECT_EQ(ByPath("a.wav"), 0u);
  // A sorted search of an empty directory finds nothing.
  SetDirectory({}, true);
  EXPECT_EQ(ByPath("a.wav"), 0u);
}

// Row numbers here do not fit in 16 bits: row 65536 must give 1048576, where a row cut to 16 bits
// would give row 0. The zero-padded names make the order of creation the sorted order.
TEST_F(PackageLookupTest, ASortedDirectoryOfMoreThan65535RowsFindsEveryPart) {
  constexpr uint32_t kRows = 70000;
  std::vector<PackageEntrySpec> entries(kRows);
  char name[16];
  for (uint32_t r = 0; r < kRows; ++r) {
    std::snprintf(name, sizeof(name), "f%06u.wav", r);
    entries[r] = {"d", name, 1, 1, r * 16ull, r, "", 0};
  }
  SetDirectory(entries, true);
  for (const uint32_t row : {0u, 1u, 32767u, 65535u, 65536u, 69999u}) {
    std::snprintf(name, sizeof(name), "d/f%06u.wav", row);
    EXPECT_EQ(ByPath(name), row * 16ull) << row;
  }
  // These two names sort after the last row and before the first, so the search has to stop
  // cleanly at both ends.
  EXPECT_EQ(ByPath("d/f070000.wav"), 0u);
  EXPECT_EQ(ByPath("d/a.wav"), 0u);
}

// Positions follow ID order across both tables, with each stored size rounded up to 2048. ID 1
// lies at 512 and its 100 bytes take 2048. ID 2 follows at 2560, and its 5000 bytes take 6144,
// which puts ID 3 at 8704 and ID 4 at 10752. The base of 512 is not itself aligned.
TEST_F(PackageLookupTest, IdIndexEntriesLieInIdOrderAtAlignedPositions) {
  SetIdIndex({{1, 100, 100, 11}, {3, 10, 0, 33}}, {{2, 5000, 6000, 22}, {4, 0, 0, 44}}, 2048, 512);
  Package().position = 0x100000;
  struct Case {
    uint32_t id;
    uint64_t offset;
    uint32_t stored, extracted, user;
  };
  for (const Case c : {Case{1, 512, 100, 100, 11}, Case{2, 512 + 2048, 5000, 6000, 22},
                       Case{3, 512 + 8192, 10, 0, 33}, Case{4, 512 + 8192 + 2048, 0, 0, 0}}) {
    const PackageEntryInfo info = ById(c.id, 1u);
    EXPECT_EQ(info.offset, 0x100000 + c.offset) << c.id;
    EXPECT_EQ(info.stored_size, c.stored);
    EXPECT_EQ(info.extracted_size, c.extracted);
    // ID 4 was written with the user value 44 but has no stored bytes, so 0 is reported.
    EXPECT_EQ(info.user_value, c.user);
    EXPECT_EQ(info.dir_text, 0u);
    EXPECT_EQ(Location().offset, info.offset);
  }
  // A failed lookup clears the record: the zeros below have replaced the 0xAB fill.
  const PackageEntryInfo absent = ById(5, 0u);
  EXPECT_EQ(absent.stored_size, 0u);
  EXPECT_EQ(absent.id, 0u);
  EXPECT_EQ(FindPackageEntryLocationById(package_, location_, 2), 1u);
  EXPECT_EQ(Location().stored_size, 5000u);
  Package().header.id_index = 0u;
  ById(1, 0u);
}

// Constant columns take no row bytes, so a table of them may claim any row
// count: over two billion such rows the sizes before an entry are one
// product (not cut to 32 bits) and a search looks at one row.
TEST_F(PackageLookupTest, ConstantRowsAreCountedAndSearchedWithoutAWalk) {
  // Table a is left empty here and replaced below, after the call that assigns the whole index.
  SetIdIndex({}, {{2, 10, 10, 22}}, 16, 512);
  using tools::TableConstant;
  using tools::TableInteger;
  Package().id_index.table_a = OpenTable(tools::WriteColumnTableClaimingRows(
      {"ids_a", 0, {TableConstant(2, "", TableInteger(1)), TableConstant(2, "", TableInteger(3)),
                    TableConstant(2, "", TableInteger(3)), TableConstant(4, "", TableInteger(0))}},
      0x7FFFFFFF));
  Package().id_index.count_a = 0x7FFFFFFF;
  const PackageEntryInfo info = ById(2, 1u);
  // All 0x7FFFFFFF rows of table a have ID 1 and 3 bytes, which round up to 16, and come before ID
  // 2. The offset is 512 + 34359738352 = 34359738864, far above what 32 bits hold.
  EXPECT_EQ(info.offset, 512u + uint64_t{0x7FFFFFFF} * 16u);
  EXPECT_EQ(info.stored_size, 10u);
  EXPECT_EQ(info.user_value, 22u);

  // The directory is marked unsorted, so a miss is the costly case: without the shortcut for
  // constant columns, it would compare every claimed row.
  SetDirectory({{"sfx", "a.wav", 10, 10, 8, 1, "", 0}}, false);
  Package().directory.table = OpenTable(tools::WriteColumnTableClaimingRows(
      {"directory", 0, {TableConstant(10, "dir", tools::TableText("sfx")), TableConstant(10, "file", tools::TableText("a.wav")),
                        TableConstant(6, "offset", TableInteger(100))}},
      0x7FFFFFFF));
  Package().directory.row_count = 0x7FFFFFFF;
  EXPECT_EQ(ByPath("sfx/b.wav"), 0u);
  EXPECT_NE(ByPath("sfx/a.wav"), 0u);
}

TEST_F(PackageLookupTest, IdModeOneFindsTheDirectoryRowThroughTheMap) {
  SetDirectory({{"sfx", "a.wav", 10, 10, 0, 7, "", 0}, {"sfx", "b.wav", 20, 40, 100, 9, "", 3}}, true, 8, 1024);
  SetIdMap({{7, 0}, {9, 1}, {12, 5}});
  // The map leads from ID 9 to row 1, which is b.wav, at the data offset of 1024 plus 100 = 1124.
  const PackageEntryInfo info = ById(9, 1u);
  EXPECT_STREQ(GuestRecord<char>(info.file_text), "b.wav");
  EXPECT_EQ(info.offset, 1124u);
  EXPECT_EQ(Location().extracted_size, 40u);
  ById(12, 0u);  // the map names a row the directory does not have
  ById(8, 0u);
}

TEST_F(PackageLookupTest, CallbackRecordsAreSetOnlyWithBothFunctions) {
  const uint32_t record = arena_.Take(12);
  SetCallbackTriple(record, 1, 2, 3);
  EXPECT_EQ(GuestRecord<be_u32>(record)[2], 3u);
  // With one function missing the whole record is cleared, so a reader does not find a context
  // without its functions.
  SetCallbackTriple(record, 1, 0, 3);
  EXPECT_EQ(GuestRecord<be_u32>(record)[0] + GuestRecord<be_u32>(record)[2], 0u);
  SetRecordReaderCallbacks(4, 5, 6);
  EXPECT_EQ(gRecordReaderCallbacks->context, 6u);
  // While the callbacks are set, self holds the record's own address; a call with a missing
  // function sets it back to 0 along with the rest.
  EXPECT_EQ(gRecordReaderCallbacks->self, gRecordReaderCallbacks.address());
  SetRecordReaderCallbacks(0, 5, 6);
  EXPECT_EQ(gRecordReaderCallbacks->function_b, 0u);
  EXPECT_EQ(gRecordReaderCallbacks->self, 0u);
}

}  // namespace
}  // namespace korvend::soundengine::test
