// The default file functions on a game data folder and a cache device of
// the test's own, and the calls through a file-function table.

#include "platform/xapi/file.h"
#include "soundengine/files/default_file_functions.h"
#include "soundengine/files/engine_file.h"
#include "soundengine/files/file_calls.h"
#include "soundengine/files/file_texts.h"
#include "tests/soundengine/file_fixture.h"

#include <filesystem>

namespace korvend::soundengine::test {
namespace {

namespace fs = std::filesystem;

// Opens files through the engine's default functions and checks both the guest record and the real
// files in the folders behind game: and cache:.
class DefaultFileFunctionTest : public FileLayerTest {
 protected:
  // The opened record, or 0.
  uint32_t Open(const char* path, int32_t creation_mode, int32_t access_mode) {
    // The result word lives in guest memory, because the opened record is handed back through an
    // address.
    const uint32_t out = Word();
    if (OpenEngineFile(arena_.Text(path), creation_mode, access_mode, out) != 0) return 0u;
    return ReadWord(out);
  }
  static EngineFile& File(uint32_t file) { return *GuestRecord<EngineFile>(file); }
};

TEST_F(DefaultFileFunctionTest, ReadsAreClampedToTheFileAndTheCapacity) {
  const std::vector<uint8_t> bytes = CountingBytes(120);
  game_.Write("sound/data.bin", bytes);
  const uint32_t file = Open("game:\\sound\\data.bin", kCreateOpenExisting, kAccessRead);
  ASSERT_NE(file, 0u);
  EXPECT_EQ(File(file).size, 120);
  const uint32_t buffer = arena_.Take(200);
  const uint32_t count = Word();
  struct Read {
    int64_t offset;
    int32_t requested;
    int32_t capacity;
    int64_t moved;
  };
  // In order: a plain read, one cut by the end of the file (120 - 100 = 20), one cut by the
  // capacity, one at the end, one past it, one before the start and one of no bytes. The last four
  // move nothing and still count as success.
  for (const Read& r : {Read{0, 50, 200, 50}, Read{100, 50, 200, 20}, Read{10, 100, 30, 30}, Read{120, 10, 200, 0},
                        Read{500, 10, 200, 0}, Read{-10, 10, 200, 0}, Read{0, 0, 200, 0}}) {
    // Refilled for every case, so that the check behind the last byte read does not see data from
    // an earlier case.
    std::memset(GuestRecord<uint8_t>(buffer), 0xEE, 200);
    EXPECT_EQ(ReadEngineFileAt(file, r.offset, r.requested, buffer, r.capacity), 0) << r.offset;
    // The read itself returns only a status; the number of bytes has to be fetched separately, as
    // a 64-bit value.
    ASSERT_EQ(GetLastReadCount(file, count), 0);
    EXPECT_EQ(ReadWide(count), r.moved) << r.offset << " " << r.requested;
    if (r.moved > 0) {
      EXPECT_EQ(GuestBytes(buffer, r.moved), std::vector<uint8_t>(bytes.begin() + r.offset,
                                                                   bytes.begin() + r.offset + r.moved));
    }
    // Never a byte past what was read (nor past the capacity).
    EXPECT_EQ(GuestRecord<uint8_t>(buffer)[r.moved], 0xEE) << r.offset;
  }
  // A read at or past the end makes no system call: the handle is not even
  // looked at.
  const uint32_t handle = File(file).handle;
  // A handle that belongs to no file: a system call on it would fail, so success shows that none
  // was made.
  File(file).handle = 0x7777u;
  EXPECT_EQ(ReadEngineFileAt(file, 120, 10, buffer, 200), 0);
  // The real handle has to be back before the close, which would otherwise leave the file open.
  File(file).handle = handle;
  EXPECT_EQ(CloseEngineFile(file), 0);
  EXPECT_EQ(OpenRecords(), 0);
  EXPECT_EQ(Passed(), 0u);
}

TEST_F(DefaultFileFunctionTest, WritesGrowTheFileAndCreateOnlyTheLeadingDirectories) {
  const uint32_t file = Open("cache:\\a\\b\\c.dat", kCreateOpenAlwaysToo, kAccessWrite);
  ASSERT_NE(file, 0u);
  EXPECT_TRUE(fs::is_directory(cache_.root() / "a"));
  EXPECT_TRUE(fs::is_directory(cache_.root() / "a" / "b"));
  EXPECT_TRUE(fs::is_regular_file(cache_.root() / "a" / "b" / "c.dat"));
  // The device prefix must not be taken for a directory name.
  EXPECT_FALSE(fs::exists(cache_.root() / "cache:"));
  const uint32_t source = arena_.Text("0123456789");
  const uint32_t count = Word();
  // Writes 012345 at offset 4, which grows the file to 10 bytes and leaves the first four as
  // zeros.
  ASSERT_EQ(WriteEngineFileAt(file, 4, 6, source, 10), 0);
  EXPECT_EQ(File(file).size, 10);
  ASSERT_EQ(WriteEngineFileAt(file, 0, 4, source, 2), 0);  // the capacity limits it
  ASSERT_EQ(GetLastWriteCount(file, count), 0);
  EXPECT_EQ(ReadWide(count), 2);
  // The two-byte write at the start lies inside the file, so the size stays the same.
  EXPECT_EQ(File(file).size, 10);
  // A write before the start fails rather than landing at the file pointer.
  EXPECT_EQ(WriteEngineFileAt(file, -1, 4, source, 10), kEngineErrorState);
  ASSERT_EQ(GetLastWriteCount(file, count), 0);
  // A failed write leaves -1 as its count, so it cannot be confused with a write of 0 bytes.
  EXPECT_EQ(ReadWide(count), -1);
  EXPECT_EQ(ReportTexts(), std::vector<std::string>{Text(kTextWriteFileFailed)});
  // Drops the expected report, so the check at the end sees only what comes after this point.
  gSeenReports.clear();
  ASSERT_EQ(FlushEngineFile(file), 0);
  // The literal is split so that the digits after \0 are not read as part of an octal escape, and
  // the length is given because the text contains zero bytes.
  EXPECT_EQ(cache_.Read("a/b/c.dat"), std::string("01\0\0" "012345", 10));
  ASSERT_EQ(SetEngineFileSize(file, 3), 0);
  EXPECT_EQ(File(file).size, 3);
  const uint32_t handle = Word();
  ASSERT_EQ(GetEngineFileHandle(file, handle), 0);
  EXPECT_EQ(ReadWord(handle), File(file).handle);
  // The out address is optional here; a null one is accepted without an error.
  EXPECT_EQ(GetEngineFileHandle(file, 0u), 0);
  CloseEngineFile(file);
  // The cut to 3 bytes keeps the two written characters and one byte of the zero gap.
  EXPECT_EQ(cache_.Read("a/b/c.dat"), std::string("01\0", 3));
  EXPECT_EQ(ReportTexts(), std::vector<std::string>{});
}

TEST_F(DefaultFileFunctionTest, CreationModesMapToTheirDispositions) {
  // Modes 3 and 10 open existing files only; a missing one is not retried and
  // creates no directory.
  for (const int32_t mode : {kCreateOpenExisting, kCreateOpenExistingToo}) {
    // Each mode starts with an empty list, so exactly one report per failed open can be checked.
    gSeenReports.clear();
    EXPECT_EQ(Open("cache:\\x\\missing.dat", mode, kAccessRead), 0u) << mode;
    EXPECT_FALSE(fs::exists(cache_.root() / "x")) << mode;
    EXPECT_EQ(ReportTexts(), std::vector<std::string>{Text(kTextOpenFileFailed)}) << mode;
    // The directory x is missing too, so the error names the path and not the file.
    EXPECT_EQ(gSeenReports[0].value1, xapi::kErrorPathNotFound);
  }
  EXPECT_EQ(OpenRecords(), 0);
  // Creation modes in order: 2 creates a new file and refuses an existing one,
  // 1 empties it, 4 and 0 keep it, 5 empties an existing file only.
  uint32_t file = Open("cache:\\m.dat", kCreateNewMode, kAccessWrite);
  ASSERT_NE(file, 0u);
  WriteEngineFileAt(file, 0, 5, arena_.Text("hello"), 5);
  CloseEngineFile(file);
  // The same call that created the file fails now that it exists.
  EXPECT_EQ(Open("cache:\\m.dat", kCreateNewMode, kAccessWrite), 0u);
  // None of these four modes may touch the content: each open has to find the 5 bytes of hello
  // again.
  for (const int32_t mode : {kCreateOpenAlways, kCreateOpenAlwaysToo, kCreateOpenExisting, kCreateOpenExistingToo}) {
    file = Open("cache:\\m.dat", mode, kAccessReadWrite);
    ASSERT_NE(file, 0u) << mode;
    EXPECT_EQ(File(file).size, 5) << mode;
    CloseEngineFile(file);
  }
  file = Open("cache:\\m.dat", kCreateAlwaysMode, kAccessWrite);
  ASSERT_NE(file, 0u);
  // This mode also succeeds on an existing file, but empties it.
  EXPECT_EQ(File(file).size, 0);
  CloseEngineFile(file);
  // n.dat does not exist, and this mode never creates a file.
  EXPECT_EQ(Open("cache:\\n.dat", kCreateTruncateExisting, kAccessWrite), 0u);
  // 6 is not one of the creation modes and is refused like a failed open.
  EXPECT_EQ(Open("cache:\\n.dat", 6, kAccessWrite), 0u);
  EXPECT_EQ(OpenRecords(), 0);
}

TEST_F(DefaultFileFunctionTest, RefusedPathsFailCleanly) {
  game_.Write("data.bin", "abc");
  // The game data folder is read-only, as the disc is.
  EXPECT_EQ(Open("game:\\data.bin", kCreateOpenAlwaysToo, kAccessWrite), 0u);
  EXPECT_EQ(gSeenReports.back().value1, xapi::kErrorAccessDenied);
  EXPECT_EQ(Open("game:\\new.bin", kCreateAlwaysMode, kAccessWrite), 0u);
  EXPECT_FALSE(fs::exists(game_.root() / "new.bin"));
  // Paths that leave either folder look like missing files.
  for (const char* path : {"game:\\..\\data.bin", "cache:\\..\\escape.dat", "cache:\\/tmp/escape.dat"}) {
    EXPECT_EQ(Open(path, kCreateOpenAlwaysToo, kAccessWrite), 0u) << path;
  }
  EXPECT_FALSE(fs::exists(cache_.root().parent_path() / "escape.dat"));
  // A path of 260 characters or more is refused before any copy.
  const std::string long_path = "cache:\\" + std::string(240, 'd') + "\\" + std::string(20, 'f');
  EXPECT_EQ(CreateDirectoriesForPath(arena_.Text(long_path)), kEngineErrorState);
  EXPECT_EQ(Open(long_path.c_str(), kCreateOpenAlwaysToo, kAccessWrite), 0u);
  EXPECT_EQ(gSeenReports.back().value1, xapi::kErrorFilenameExcedRange);
  // A directory iterator equals the end iterator only when the folder is empty, so none of the
  // refused paths left even a directory behind.
  EXPECT_EQ(fs::directory_iterator(cache_.root()), fs::directory_iterator());
  EXPECT_EQ(OpenRecords(), 0);
  // A missing argument.
  gSeenReports.clear();
  EXPECT_EQ(OpenEngineFile(0u, 3, 0, Word()), kEngineErrorState);
  EXPECT_EQ(OpenEngineFile(arena_.Text("x"), 3, 0, 0u), kEngineErrorState);
  EXPECT_EQ(FileExists(0u, Word()), kEngineErrorState);
  EXPECT_EQ(DeleteEngineFile(0u), kEngineErrorState);
  EXPECT_EQ(RenameEngineFile(arena_.Text("x"), 0u), kEngineErrorState);
  // One report for each of the five calls above.
  EXPECT_EQ(ReportTexts().size(), 5u);
}

TEST_F(DefaultFileFunctionTest, ExistsDeleteAndRenameOnTheCacheDevice) {
  game_.Write("dir/file.bin", "x");
  const uint32_t flag = Word();
  struct Exists {
    const char* path;
    uint32_t flag;
  };
  const uint32_t file = Open("cache:\\old.dat", kCreateAlwaysMode, kAccessWrite);
  ASSERT_NE(file, 0u);
  CloseEngineFile(file);
  // The lookup ignores case, and only regular files count: a directory and the bare device root
  // both answer 0.
  for (const Exists& e : {Exists{"game:\\dir\\file.bin", 1}, Exists{"game:\\DIR\\FILE.BIN", 1}, Exists{"game:\\dir", 0},
                          Exists{"game:\\nothing", 0}, Exists{"cache:\\old.dat", 1}, Exists{"cache:\\", 0}}) {
    *GuestRecord<be_u32>(flag) = 7u;
    EXPECT_EQ(FileExists(arena_.Text(e.path), flag), 0) << e.path;
    // The flag was set to 7 before the call, so a 0 here was really written.
    EXPECT_EQ(ReadWord(flag), e.flag) << e.path;
  }
  EXPECT_EQ(RenameEngineFile(arena_.Text("cache:\\old.dat"), arena_.Text("cache:\\new.dat")), 0);
  EXPECT_TRUE(fs::exists(cache_.root() / "new.dat"));
  EXPECT_EQ(Passed(), 0u);
  // Fails because old.dat has already been moved away.
  EXPECT_EQ(RenameEngineFile(arena_.Text("cache:\\old.dat"), arena_.Text("cache:\\new.dat")), kEngineErrorState);
  // The source lies on the read-only game folder, so it cannot be moved to the cache.
  EXPECT_EQ(RenameEngineFile(arena_.Text("game:\\dir\\file.bin"), arena_.Text("cache:\\f.bin")), kEngineErrorState);
  EXPECT_EQ(DeleteEngineFile(arena_.Text("cache:\\new.dat")), 0);
  EXPECT_FALSE(fs::exists(cache_.root() / "new.dat"));
  EXPECT_EQ(DeleteEngineFile(arena_.Text("cache:\\new.dat")), kEngineErrorState);
  EXPECT_EQ(DeleteEngineFile(arena_.Text("game:\\dir\\file.bin")), kEngineErrorState);
  // The refused delete and the refused rename both left the file in place.
  EXPECT_TRUE(fs::exists(game_.root() / "dir" / "file.bin"));
  // Four failures give four reports in call order: two renames, then two deletes. The successful
  // calls in between add none.
  EXPECT_EQ(ReportTexts(), (std::vector<std::string>{Text(kTextRenameFileFailed), Text(kTextRenameFileFailed),
                                                     Text(kTextDeleteFileFailed), Text(kTextDeleteFileFailed)}));
  EXPECT_EQ(gSeenReports.back().value1, xapi::kErrorAccessDenied);
}

// A table with every entry empty but Close, which fails.
int32_t FailingClose(uint32_t /*file*/) { return -1; }
// Registers FailingClose as a guest function, which gives it the guest address that a table slot
// needs.
constexpr GuestFunctionDef kTableFunctions[] = {GUEST_FUNCTION(FailingClose)};

// Tests the calls that go through a file-function table, including tables that lack entries.
class FileCallTest : public FileLayerTest {
 protected:
  // Loads the title with the extra function; without this GuestAddressOf would have no address for
  // FailingClose.
  static void SetUpTestSuite() { LoadTitleWithRecorder(kTableFunctions); }
};

TEST_F(FileCallTest, EmptyEntriesAnswerMinusOneWithTheirOutWordsInTheFailureState) {
  // Nothing is stored in the table until the Close slot near the end, so every call before that
  // meets an empty entry.
  const uint32_t table = arena_.Take(4 * kFileFunctionSlots);
  const uint32_t out = Word();
  *GuestRecord<be_i64>(out) = 5;
  EXPECT_EQ(CallGetSize(table, 1u, out), kEngineErrorState);
  // The out word held 5 before the call. Sizes and counts become -1 on failure, whereas flags and
  // the opened file become 0.
  EXPECT_EQ(ReadWide(out), -1);
  *GuestRecord<be_i64>(out) = 5;
  EXPECT_EQ(CallGetReadCount(table, 1u, out), kEngineErrorState);
  EXPECT_EQ(ReadWide(out), -1);
  *GuestRecord<be_i64>(out) = 5;
  EXPECT_EQ(CallGetWriteCount(table, 1u, out), kEngineErrorState);
  EXPECT_EQ(ReadWide(out), -1);
  // These three share one signature, so a loop can cover them; the 1u stands in for a path or a
  // file, which an empty entry never looks at.
  for (auto call : {&CallExists, &CallIsReadDone, &CallIsWriteDone}) {
    *GuestRecord<be_u32>(out) = 5u;
    EXPECT_EQ(call(table, 1u, out), kEngineErrorState);
    EXPECT_EQ(ReadWord(out), 0u);
  }
  *GuestRecord<be_u32>(out) = 5u;
  EXPECT_EQ(CallOpen(table, arena_.Text("x"), 3, 0, out), kEngineErrorState);
  EXPECT_EQ(ReadWord(out), 0u);
  EXPECT_EQ(CallRead(table, 1u, 0, 1, out, 1), kEngineErrorState);
  EXPECT_EQ(CallWrite(table, 1u, 0, 1, out, 1), kEngineErrorState);
  EXPECT_EQ(CallFlush(table, 1u), kEngineErrorState);
  EXPECT_EQ(CallClose(table, 1u), kEngineErrorState);
  GuestRecord<be_u32>(table)[kFileCloseSlot] = GuestAddressOf<&FailingClose>();
  // The entry returns -1, but the caller still gets 0: a failure inside Close is not passed on,
  // while a missing Close entry is an error.
  EXPECT_EQ(CallClose(table, 1u), 0);
  EXPECT_EQ(Passed(), 0u);
}

TEST_F(FileCallTest, SizeByPathOpensOnlyExistingFilesAndClosesThem) {
  game_.Write("empty.bin", "");
  game_.Write("ten.bin", "0123456789");
  game_.Write("dir/inner.bin", "x");
  // An empty file answers 0, which stays distinct from the -1 for a directory or a missing file.
  EXPECT_EQ(QueryFileSizeByPath(arena_.Text("game:\\empty.bin")), 0);
  // A name without a device is looked up in the game data folder.
  EXPECT_EQ(QueryFileSizeByPath(arena_.Text("ten.bin")), 10);
  EXPECT_EQ(QueryFileSizeByPath(arena_.Text("game:\\dir")), -1);
  // A missing file is not opened: nothing is reported.
  EXPECT_EQ(QueryFileSizeByPath(arena_.Text("game:\\missing.bin")), -1);
  EXPECT_EQ(Passed(), 0u);
  // The query opens a record to read the size, so it has to close it again on every path.
  EXPECT_EQ(OpenRecords(), 0);

  const uint32_t device = Word();
  const uint32_t table = Word();
  EXPECT_EQ(SelectFileFunctions(arena_.Text("d:\\x"), device, table), 0);
  EXPECT_EQ(ReadWord(device), 0u);
  EXPECT_EQ(ReadWord(table), GetDefaultFileFunctionTable());
  // Without an address for the table the call fails and reports it.
  EXPECT_EQ(SelectFileFunctions(arena_.Text("x"), device, 0u), kEngineErrorState);
  // The device word changed from 0 to 1, so it is written even when the call fails for want of a
  // table address.
  EXPECT_EQ(ReadWord(device), 1u);
  EXPECT_EQ(ReportTexts(), std::vector<std::string>{Text(kTextNoFileTablePointer)});
}

}  // namespace
}  // namespace korvend::soundengine::test
