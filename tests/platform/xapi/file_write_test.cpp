// The write side of the file calls: confined to cache:\, with the game data
// folder's path rules, and the 32-bit size and pointer forms.

#include "generated/default/guest_string.h"
#include "platform/xapi/close_handle.h"
#include "platform/xapi/file.h"
#include "platform/xapi/last_error.h"
#include "tests/platform/xapi/xapi_test_support.h"
#include "tests/support/cache_device_folder.h"
#include "tests/support/game_data_folder.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace korvend::xapi {
namespace {

namespace fs = std::filesystem;

// Path texts take up to 0x400 bytes each, so the slots at 0x800 and 0xC00 do not overlap.
constexpr uint32_t kPathText = kScratchAddress + 0x800;
// MoveFileA needs two paths at the same time, hence a second slot.
constexpr uint32_t kSecondPath = kScratchAddress + 0xC00;
// There are 0x600 bytes from here to kPathText; longer test data would overwrite the path.
constexpr uint32_t kData = kScratchAddress + 0x200;
constexpr uint32_t kWord = kScratchAddress + 0x100;
constexpr uint32_t kHighWord = kScratchAddress + 0x108;

class FileWriteTest : public XapiTest {
 protected:
  // Returns the address so that it can stand directly in a call. Two paths in one call need
  // different slots: with a shared one, both arguments would point to whichever text was written
  // last.
  static uint32_t Path(const std::string& text, uint32_t at = kPathText) {
    WriteGuestString(at, text, 0x400);
    return at;
  }
  // Flags of 0 give a synchronous handle, which is why Write can pass no overlapped record.
  static uint32_t Create(const std::string& path, uint32_t access, uint32_t disposition) {
    return CreateFileA(Path(path), access, kFileShareRead, 0, disposition, 0, 0);
  }
  // Copies the bytes into guest memory first, as WriteFile takes a guest address. The number of
  // bytes written lands in kWord, where Written reads it.
  static uint32_t Write(uint32_t handle, const std::string& bytes) {
    std::memcpy(vela::GuestMemory::HostAddress(kData), bytes.data(), bytes.size());
    return WriteFile(handle, kData, static_cast<uint32_t>(bytes.size()), GuestPtr<be_u32>(kWord), {});
  }
  static uint32_t Written() { return *GuestPtr<be_u32>(kWord); }

  // GoogleTest builds a new fixture object for each test, so both folder objects are constructed
  // anew each time.
  test::GameDataFolder game_;
  test::CacheDeviceFolder cache_;
};

TEST_F(FileWriteTest, FilesOnTheCacheDeviceAreCreatedWrittenCutAndFlushed) {
  const uint32_t handle = Create("cache:\\Save.dat", kGenericRead | kGenericWrite, kCreateNew);
  ASSERT_NE(handle, kInvalidHandleValue);
  ASSERT_EQ(Write(handle, "hello world"), 1u);
  EXPECT_EQ(Written(), 11u);
  // The write left the pointer at 11. Moving it back to 5 makes SetEndOfFile cut "hello world"
  // down to "hello".
  EXPECT_EQ(SetFilePointer(handle, 5, {}, kFileBegin), 5u);
  ASSERT_EQ(SetEndOfFile(handle), 1u);
  ASSERT_EQ(FlushFileBuffers(handle), 1u);
  EXPECT_EQ(GetFileSize(handle, GuestPtr<be_u32>(kHighWord)), 5u);
  // The size is the return value, so a last error of 0 confirms that it is a size and not a
  // failure.
  EXPECT_EQ(GetLastError(), 0u);
  EXPECT_EQ(*GuestPtr<be_u32>(kHighWord), 0u);
  // The high word goes in and comes out.
  *GuestPtr<be_i32>(kHighWord) = 1;
  // High word 1 and low word 2 form position 0x100000002, far beyond the five bytes. Moving there
  // must not lengthen the file, as its content after the close shows.
  EXPECT_EQ(SetFilePointer(handle, 2, GuestPtr<be_i32>(kHighWord), kFileBegin), 2u);
  EXPECT_EQ(*GuestPtr<be_i32>(kHighWord), 1);
  // Without a high word, the failure shows as kInvalidFileSize in place of a position.
  EXPECT_EQ(SetFilePointer(handle, -10, {}, kFileBegin), kInvalidFileSize);
  EXPECT_EQ(GetLastError(), kErrorNegativeSeek);
  CloseHandle(handle);
  EXPECT_EQ(cache_.Read("Save.dat"), "hello");
  // An existing name is matched ignoring case; create-new refuses it.
  EXPECT_EQ(Create("cache:\\SAVE.DAT", kGenericWrite, kCreateNew), kInvalidHandleValue);
  EXPECT_EQ(GetLastError(), kErrorFileExists);
  // Opens the same file under another spelling and empties it; the stored name stays Save.dat.
  const uint32_t again = Create("cache:\\save.dat", kGenericWrite, kTruncateExisting);
  ASSERT_NE(again, kInvalidHandleValue);
  CloseHandle(again);
  EXPECT_EQ(cache_.Read("Save.dat"), "");
  // Create-always makes the file but not its missing parent directory.
  EXPECT_EQ(Create("cache:\\none\\x.dat", kGenericWrite, kCreateAlways), kInvalidHandleValue);
  EXPECT_EQ(GetLastError(), kErrorPathNotFound);
  // On the cache device, where writing is allowed, an unknown disposition is an invalid parameter
  // rather than a denied access.
  EXPECT_EQ(Create("cache:\\x.dat", kGenericWrite, 6), kInvalidHandleValue);
  EXPECT_EQ(GetLastError(), kErrorInvalidParameter);
  // A handle opened for reading writes nothing.
  const uint32_t reader = Create("cache:\\save.dat", kGenericRead, kOpenExisting);
  ASSERT_NE(reader, kInvalidHandleValue);
  EXPECT_EQ(Write(reader, "x"), 0u);
  EXPECT_EQ(GetLastError(), kErrorAccessDenied);
  EXPECT_EQ(SetEndOfFile(reader), 0u);
  CloseHandle(reader);
}

TEST_F(FileWriteTest, WritesOutsideTheCacheDeviceAreRefused) {
  game_.Write("data.bin", "data");
  // An existing game file, a new one, another device, and a path with no device: all are denied
  // before it matters whether the file exists.
  for (const char* path : {"game:\\data.bin", "game:\\new.bin", "d:\\new.bin", "new.bin"}) {
    EXPECT_EQ(Create(path, kGenericWrite, kOpenAlways), kInvalidHandleValue) << path;
    EXPECT_EQ(GetLastError(), kErrorAccessDenied) << path;
    EXPECT_EQ(CreateDirectoryA(Path(path), 0), 0u) << path;
    EXPECT_EQ(GetLastError(), kErrorAccessDenied) << path;
    EXPECT_EQ(DeleteFileA(Path(path)), 0u) << path;
    EXPECT_EQ(GetLastError(), kErrorAccessDenied) << path;
  }
  // The destination would be allowed, but a move also removes its source, and that one is game
  // data.
  EXPECT_EQ(MoveFileA(Path("game:\\data.bin"), Path("cache:\\data.bin", kSecondPath)), 0u);
  EXPECT_EQ(GetLastError(), kErrorAccessDenied);
  // Looks at the host folder directly, so a call that reported failure but still changed something
  // is noticed.
  EXPECT_EQ(fs::directory_iterator(game_.root())->path().filename(), "data.bin");
  EXPECT_FALSE(fs::exists(game_.root() / "new.bin"));
  // A game data handle takes no writes.
  const uint32_t handle = Create("game:\\data.bin", kGenericRead, kOpenExisting);
  ASSERT_NE(handle, kInvalidHandleValue);
  EXPECT_EQ(Write(handle, "x"), 0u);
  EXPECT_EQ(GetLastError(), kErrorAccessDenied);
  // Still the four bytes of "data" after the refused write.
  EXPECT_EQ(GetFileSize(handle, {}), 4u);
  CloseHandle(handle);
}

TEST_F(FileWriteTest, PathsThatLeaveTheCacheFolderAreRefused) {
  // The folder must exist before links can be placed in it.
  fs::create_directories(cache_.root());
  // The process id keeps test processes that run at the same time out of each other's folder.
  const fs::path outside = cache_.root().parent_path() / ("korvend_outside_" + std::to_string(getpid()));
  fs::create_directories(outside);
  fs::create_symlink(outside, cache_.root() / "link");
  // The target does not exist, so creating a file through this link would make target.dat outside
  // the cache folder.
  fs::create_symlink(outside / "target.dat", cache_.root() / "dangling.dat");
  const std::string long_name = "cache:\\" + std::string(kMaxPath, 'x');
  // The second path goes down one level and up two, so it ends outside although it starts inside.
  // The long name must stay last, because the error check after the loop sees only the final
  // call's error.
  for (const std::string& path : {std::string("cache:\\..\\escape.dat"), std::string("cache:\\a\\..\\..\\escape.dat"),
                                  std::string("cache:\\link\\escape.dat"), std::string("cache:\\/tmp/escape.dat"),
                                  std::string("cache:\\c:\\escape.dat"), std::string("cache:\\dangling.dat"), long_name}) {
    EXPECT_EQ(Create(path, kGenericWrite, kCreateAlways), kInvalidHandleValue) << path;
    EXPECT_EQ(CreateDirectoryA(Path(path), 0), 0u) << path;
  }
  EXPECT_EQ(GetLastError(), kErrorFilenameExcedRange);
  // Nothing may have been created through either link.
  EXPECT_TRUE(fs::is_empty(outside));
  fs::remove_all(outside);
}

TEST_F(FileWriteTest, DirectoriesAttributesDeletesAndRenames) {
  game_.Write("dir/file.bin", "x");
  // Game files report read-only, while the cache file further down reports normal.
  EXPECT_EQ(GetFileAttributesA(Path("game:\\dir\\file.bin")), kFileAttributeReadonly);
  EXPECT_EQ(GetFileAttributesA(Path("game:\\DIR")), kFileAttributeDirectory);
  // Climbing out of the folder looks the same as a missing name, even though `dir` exists inside.
  EXPECT_EQ(GetFileAttributesA(Path("game:\\..\\dir")), kInvalidFileAttributes);
  EXPECT_EQ(GetLastError(), kErrorFileNotFound);
  EXPECT_EQ(GetFileAttributesA(Path("cache:\\a")), kInvalidFileAttributes);
  ASSERT_EQ(CreateDirectoryA(Path("cache:\\a"), 0), 1u);
  EXPECT_EQ(CreateDirectoryA(Path("cache:\\a"), 0), 0u);
  EXPECT_EQ(GetLastError(), kErrorAlreadyExists);
  // One level is created per call: with `x` missing, `y` is refused.
  EXPECT_EQ(CreateDirectoryA(Path("cache:\\x\\y"), 0), 0u);
  EXPECT_EQ(GetLastError(), kErrorPathNotFound);
  EXPECT_EQ(GetFileAttributesA(Path("cache:\\A")), kFileAttributeDirectory);
  // Closed at once, as the test needs only an empty file with no open handle.
  CloseHandle(Create("cache:\\a\\f.dat", kGenericWrite, kCreateAlways));
  EXPECT_EQ(GetFileAttributesA(Path("cache:\\a\\f.dat")), kFileAttributeNormal);
  // Renames never replace; deletes take files only.
  CloseHandle(Create("cache:\\g.dat", kGenericWrite, kCreateAlways));
  EXPECT_EQ(MoveFileA(Path("cache:\\a\\f.dat"), Path("cache:\\g.dat", kSecondPath)), 0u);
  EXPECT_EQ(GetLastError(), kErrorAlreadyExists);
  // The same source as in the refused move, which must therefore have left it in place.
  ASSERT_EQ(MoveFileA(Path("cache:\\a\\f.dat"), Path("cache:\\h.dat", kSecondPath)), 1u);
  EXPECT_TRUE(fs::exists(cache_.root() / "h.dat"));
  // The directory is empty by now, so it is refused for being a directory and not for its
  // contents.
  EXPECT_EQ(DeleteFileA(Path("cache:\\a")), 0u);
  EXPECT_EQ(GetLastError(), kErrorAccessDenied);
  ASSERT_EQ(DeleteFileA(Path("cache:\\h.dat")), 1u);
  EXPECT_EQ(DeleteFileA(Path("cache:\\h.dat")), 0u);
  EXPECT_EQ(GetLastError(), kErrorFileNotFound);
}

}  // namespace
}  // namespace korvend::xapi
