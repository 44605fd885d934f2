// Content packages as host folders: names from outside never reach past the
// content folder, a replacing write commits only whole on its last close,
// files that are not regular files are refused without waiting on them,
// failed metadata writes say which file and why, and listings are bounded,
// survive damaged metadata and clear the temporaries a killed write left.

#include "platform/xam/content_package.h"

#include "generated/default/guest_string.h"
#include "platform/runtime/guest_memory.h"
#include "platform/xam/content_device.h"
#include "platform/xam/user_content.h"
#include "platform/xapi/close_handle.h"
#include "platform/xapi/file.h"
#include "platform/xapi/last_error.h"
#include "tests/support/log_recorder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace korvend::xam {
namespace {

// Fixed places in the committed guest block, one for each kind of argument. Texts to write have
// 0x400 bytes before they would reach kCount, and the listing test also puts its request at
// kScratch + 0x900, between kCount and kListing.
constexpr uint32_t kScratch = 0x40420000;
constexpr uint32_t kRecord = kScratch;
constexpr uint32_t kRoot = kScratch + 0x200;
constexpr uint32_t kPath = kScratch + 0x300;
constexpr uint32_t kBytes = kScratch + 0x400;
constexpr uint32_t kCount = kScratch + 0x800;
constexpr uint32_t kListing = kScratch + 0x1000;

class ContentPackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vela::GuestMemory::Reserve();
    vela::GuestMemory::Commit(kScratch, 0x10000, "content package test");
    std::filesystem::remove_all(root_);
    SetUserContentFolder(root_ / "content");
    // Packages are opened under this root name, which is why guest paths in the tests begin with
    // "save:".
    WriteGuestString(kRoot, "save", 16);
  }
  void TearDown() override {
    // Runs whether or not a package is still open, so its result is ignored. It comes before the
    // content folder is cleared and deleted, so a package left open is closed while its files
    // exist.
    XContentClose(kRoot, {});
    SetUserContentFolder({});
    std::filesystem::remove_all(root_);
  }

  // Fills the one record at kRecord and returns its address; the next call overwrites it. Clearing
  // the record first supplies the closing zero for short names, and the min() keeps a long name
  // within its field, where it then has no zero.
  GuestPtr<XContentData> Record(const std::string& name) {
    XContentData& record = *GuestPtr<XContentData>(kRecord);
    record = XContentData{};
    record.device_id = kHardDriveDevice;
    record.content_type = kContentTypeSavedGame;
    std::memcpy(record.file_name, name.data(), std::min<size_t>(name.size(), kContentNameBytes));
    return GuestPtr<XContentData>(kRecord);
  }

  // Returns the handle, or kInvalidHandleValue on failure. The path always goes to kPath, so only
  // the latest one is there.
  uint32_t Open(const std::string& path, uint32_t access, uint32_t disposition) {
    WriteGuestString(kPath, path, 64);
    return xapi::CreateFileA(kPath, access, 0, 0, disposition, 0, 0);
  }

  // A failed ASSERT here ends this helper but not the calling test, which goes on to its own
  // checks.
  void WriteWhole(uint32_t file, const std::string& text) {
    std::memcpy(vela::GuestMemory::HostAddress(kBytes), text.data(), text.size());
    ASSERT_EQ(xapi::WriteFile(file, kBytes, static_cast<uint32_t>(text.size()), GuestPtr<be_u32>(kCount), {}), 1u);
  }

  // A missing file reads as an empty string.
  std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // Where "save:\game.sav" of package SAVE lands on the host: the game's own files lie in "files",
  // with the package's metadata one level above.
  std::filesystem::path DataFile() { return root_ / "content/user0/00000001/SAVE/files/game.sav"; }

  std::filesystem::path root_ =
      std::filesystem::temp_directory_path() / ("korvend_content_package_" + std::to_string(getpid()));
};

TEST_F(ContentPackageTest, NamesFromOutsideNeverLeaveTheContentFolder) {
  // Covers the parent and current folder, an empty name, both kinds of slash, an absolute path, a
  // drive prefix and a hidden name.
  for (const char* name : {"..", ".", "", "a/b", "a\\b", "/etc", "c:x", ".hidden"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(XContentCreate(0, kRoot, Record(name), kContentFlagCreateAlways, {}, {}, {}),
              xapi::kErrorInvalidParameter);
  }
  // The root name is checked as well as the package name. It must be set back afterwards, because
  // the remaining steps and TearDown use "save".
  WriteGuestString(kRoot, "..", 16);
  EXPECT_EQ(XContentCreate(0, kRoot, Record("SAVE"), kContentFlagCreateAlways, {}, {}, {}),
            xapi::kErrorInvalidParameter);
  WriteGuestString(kRoot, "save", 16);
  ASSERT_EQ(XContentCreate(0, kRoot, Record("SAVE"), kContentFlagCreateAlways, {}, {}, {}), xapi::kErrorSuccess);
  // These go through an open package, so the file calls have to refuse them themselves; "save:\"
  // and "save:.." show that a path without a usable file name is refused too.
  for (const char* path : {"save:\\..\\escape", "save:\\sub\\file", "save:..", "save:\\", "save:/../escape"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(Open(path, xapi::kGenericWrite, xapi::kCreateAlways), xapi::kInvalidHandleValue);
  }
  std::error_code error;
  EXPECT_FALSE(std::filesystem::exists(root_ / "content/user0/00000001/escape", error));
  EXPECT_FALSE(std::filesystem::exists(root_ / "escape", error));
  // SAVE is the one entry, so none of the refused names left a folder behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_ / "content/user0/00000001"), {}), 1);
}

TEST_F(ContentPackageTest, AReplacingWriteCommitsOnlyWholeOnItsClose) {
  ASSERT_EQ(XContentCreate(0, kRoot, Record("SAVE"), kContentFlagCreateAlways, {}, {}, {}), xapi::kErrorSuccess);
  uint32_t first = Open("save:\\game.sav", xapi::kGenericWrite, xapi::kCreateAlways);
  ASSERT_NE(first, xapi::kInvalidHandleValue);
  WriteWhole(first, "first save");
  EXPECT_FALSE(std::filesystem::exists(DataFile())) << "nothing before the close";
  xapi::CloseHandle(first);
  EXPECT_EQ(Slurp(DataFile()), "first save");

  // Opening for replacement doesn't touch the existing file: the new bytes stay apart until the
  // handle is closed.
  uint32_t second = Open("save:\\game.sav", xapi::kGenericWrite, xapi::kCreateAlways);
  WriteWhole(second, "second save, stopped");
  EXPECT_EQ(Slurp(DataFile()), "first save") << "a write stopped before its close leaves the previous file";
  uint32_t reader = Open("save:\\game.sav", xapi::kGenericRead, xapi::kOpenExisting);
  ASSERT_NE(reader, xapi::kInvalidHandleValue);
  // A reader opened during the write sees the committed file, the ten bytes of "first save", and
  // not the longer text in progress.
  EXPECT_EQ(xapi::GetFileSize(reader, {}), 10u);
  xapi::CloseHandle(reader);
  // The writer's close puts the new content in place, so the file is read again only after it.
  xapi::CloseHandle(second);
  EXPECT_EQ(Slurp(DataFile()), "second save, stopped");
  EXPECT_EQ(XContentClose(kRoot, {}), xapi::kErrorSuccess);
  EXPECT_EQ(Open("save:\\game.sav", xapi::kGenericRead, xapi::kOpenExisting), xapi::kInvalidHandleValue)
      << "the root is gone with the package";
}

TEST_F(ContentPackageTest, ListingsComeTenAtATimeWithDamagedNamesEmpty) {
  const std::filesystem::path saves = root_ / "content/user0/00000001";
  // The packages are made directly on the host and have no metadata at first. Three-digit numbers
  // make name order and number order agree, so PKG100 comes first and PKG101 second in the
  // listing.
  for (int i = 0; i < 12; ++i) std::filesystem::create_directories(saves / ("PKG" + std::to_string(100 + i)) / "files");
  // The last two bytes are the UTF-8 form of U+00E9, which must arrive as the single unit 0xE9 at
  // index 3. The next package's name ends in a lead byte without its continuation.
  std::ofstream(saves / "PKG100/display_name") << "Caf\xC3\xA9";
  std::ofstream(saves / "PKG101/display_name") << "bad \xC3";
  // A hidden folder among the packages. It must not be listed, or the counts below would add up to
  // 13.
  std::filesystem::create_directories(saves / ".." / "00000001" / ".stray");
  ASSERT_EQ(XContentCreateEnumerator(0, kHardDriveDevice, kContentTypeSavedGame, 0, 10, {}, GuestPtr<be_u32>(kCount)),
            xapi::kErrorSuccess);
  const uint32_t handle = *GuestPtr<be_u32>(kCount);
  // Twelve packages at ten a call: ten, then two, then none with kErrorNoMoreFiles.
  const uint32_t sizes[] = {10, 2, 0};
  for (uint32_t expected : sizes) {
    XOverlapped& request = *GuestPtr<XOverlapped>(kScratch + 0x900);
    request = XOverlapped{};
    // The buffer has room for twelve records, so the limit of ten comes from the enumerator and
    // not from the space offered.
    EXPECT_EQ(XEnumerate(handle, kListing, 12 * kContentRecordBytes, {}, GuestPtr<XOverlapped>(kScratch + 0x900)),
              xapi::kErrorIoPending);
    EXPECT_EQ(uint32_t{request.internal_high}, expected);
    EXPECT_EQ(uint32_t{request.internal_low}, expected == 0 ? kErrorNoMoreFiles : xapi::kErrorSuccess);
    if (expected == 10) {
      const auto* records = GuestPtr<XContentData>(kListing).get();
      EXPECT_STREQ(records[0].file_name, "PKG100");
      EXPECT_EQ(uint16_t{records[0].display_name[3]}, 0xE9);
      EXPECT_EQ(uint16_t{records[1].display_name[0]}, 0) << "damaged UTF-8 lists the package with no name";
    }
  }
  xapi::CloseHandle(handle);
}

// Whether some warning of the io category holds every one of `parts`.
bool Warned(const test::LogRecorder& log, const std::vector<std::string>& parts) {
  for (const std::string& text : log.Texts("io", spdlog::level::warn)) {
    bool all = true;
    for (const std::string& part : parts) all = all && text.find(part) != std::string::npos;
    if (all) return true;
  }
  return false;
}

TEST_F(ContentPackageTest, APackageFileThatIsNoRegularFileIsRefusedAtOnceAndLogged) {
  struct Case {
    const char* name;
    std::function<std::filesystem::path(const std::filesystem::path&)> make;  // the host file it puts in place
    bool write;
    const char* reason;
  };
  // Opening a pipe to read normally waits until someone opens it to write, which is the wait that
  // the time limit below would catch.
  const auto pipe = [](const std::filesystem::path& at) {
    EXPECT_EQ(::mkfifo(at.c_str(), 0644), 0);
    return at;
  };
  const auto folder = [](const std::filesystem::path& at) {
    std::filesystem::create_directories(at);
    return at;
  };
  // The target is an ordinary readable file, so following the link would succeed. Its relative
  // name is resolved in the link's own folder.
  const auto link = [](const std::filesystem::path& at) {
    std::ofstream(at.parent_path() / "elsewhere") << "not a save";
    std::filesystem::create_symlink("elsewhere", at);
    return at;
  };
  // A replacing write goes to the file's name plus ".tmp" first. The returned path is the pipe's,
  // since that is the host file the warning must name.
  const auto temporary_pipe = [pipe](const std::filesystem::path& at) { return pipe(at.string() + ".tmp"); };
  const Case cases[] = {
      {"a pipe read", pipe, false, "refused: a pipe"},
      {"a folder read", folder, false, "refused: a folder"},
      {"a link read", link, false, "not opened: Too many levels of symbolic links"},
      {"a pipe where the write's temporary goes", temporary_pipe, true, "not opened: No such device or address"},
      {"a folder written over", folder, true, "refused: a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(root_);
    // The package must exist before the obstacle is made, because mkfifo and the other helpers
    // need its "files" folder.
    ASSERT_EQ(XContentCreate(0, kRoot, Record("SAVE"), kContentFlagCreateAlways, {}, {}, {}), xapi::kErrorSuccess);
    const std::filesystem::path host = c.make(DataFile());
    test::LogRecorder log;
    // The handle and the last error of the thread that opened it.
    std::future<std::pair<uint32_t, uint32_t>> opened = std::async(std::launch::async, [&] {
      // The last error is read on the thread that made the call, as it belongs to that thread; the
      // pair carries it out with the handle.
      const uint32_t handle = c.write ? Open("save:\\game.sav", xapi::kGenericWrite, xapi::kCreateAlways)
                                      : Open("save:\\game.sav", xapi::kGenericRead, xapi::kOpenExisting);
      return std::pair(handle, xapi::GetLastError());
    });
    // A stuck open would also block get() and the future's destructor. So the failure is noted and
    // the pipe's other end is opened briefly, which lets the waiting open return and the test end.
    if (opened.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
      ADD_FAILURE() << "the open waits on " << host;
      ::close(::open(host.c_str(), O_RDWR | O_NONBLOCK));  // the other end, so the open returns
    }
    const auto [handle, error] = opened.get();
    EXPECT_EQ(handle, xapi::kInvalidHandleValue);
    // Closes a handle that should not have been given, so it can't stay open into the next case.
    if (handle != xapi::kInvalidHandleValue) xapi::CloseHandle(handle);
    EXPECT_NE(error, xapi::kErrorSuccess);
    // One warning has to carry the guest path, the host path and the reason together.
    EXPECT_TRUE(Warned(log, {"save:\\game.sav", host.string(), c.reason}));
  }
}

TEST_F(ContentPackageTest, AMetadataFileNotWrittenIsNamedWithTheErrorOfTheCallThatFailed) {
  struct Case {
    const char* folder_at;  // a folder where the write needs a file
    const char* failure;
  };
  // The texts tell two steps apart: a folder at the ".tmp" name stops the making of the temporary
  // ("File exists"), and one at the final name stops the move onto it ("Is a directory"). In the
  // last case display_name is written without trouble and creator fails after it.
  const Case cases[] = {
      {"display_name.tmp", "/display_name not written: File exists"},
      {"display_name", "/display_name not written: Is a directory"},
      {"creator", "/creator not written: Is a directory"},
  };
  const std::filesystem::path package = root_ / "content/user0/00000001/SAVE";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder_at);
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(package / "files");
    // A save already in the package shows that a failed create-always doesn't cost the data that
    // was there.
    std::ofstream(DataFile()) << "previous save";
    std::filesystem::create_directories(package / c.folder_at);
    test::LogRecorder log;
    EXPECT_EQ(XContentCreate(0, kRoot, Record("SAVE"), kContentFlagCreateAlways, {}, {}, {}),
              xapi::kErrorAccessDenied);
    EXPECT_TRUE(Warned(log, {"content package " + package.string() + " not created: " + package.string() + c.failure}));
    // "Success" is the text for error number zero, which would appear if the message were built
    // from an error that was not kept from the failing call.
    EXPECT_FALSE(Warned(log, {"Success"}));
    EXPECT_EQ(Slurp(DataFile()), "previous save");
  }
}

TEST_F(ContentPackageTest, AListingOfSavedGamesRemovesOnlyTheMetadataTemporariesAKilledWriteLeft) {
  const std::filesystem::path package = root_ / "content/user0/00000001/SAVE";
  std::filesystem::create_directories(package / "files");
  // Each file holds its own name, so the check at the end can tell that a kept file is unchanged
  // and not merely present.
  for (const char* name : {"display_name", "display_name.tmp", "creator.tmp", "notes.tmp", "files/game.sav"}) {
    std::ofstream(package / name) << name;
  }
  // The target is a file that stays. Since exists() follows links, a link left behind would still
  // be noticed below; a dangling one would look removed.
  std::filesystem::create_symlink("display_name", package / "thumbnail.tmp");  // the link goes, not its file
  test::LogRecorder log;
  // Creating the enumerator is enough to clear the leftovers: its handle is closed without a
  // single record being read.
  ASSERT_EQ(XContentCreateEnumerator(0, kHardDriveDevice, kContentTypeSavedGame, 0, 10, {}, GuestPtr<be_u32>(kCount)),
            xapi::kErrorSuccess);
  xapi::CloseHandle(*GuestPtr<be_u32>(kCount));
  for (const char* gone : {"display_name.tmp", "creator.tmp", "thumbnail.tmp"}) {
    EXPECT_FALSE(std::filesystem::exists(package / gone)) << gone;
    EXPECT_TRUE(log.Contains("content package: leftover " + (package / gone).string() + " removed")) << gone;
  }
  // The name notes.tmp ends like a temporary but matches no metadata file, so it must stay, as
  // must the finished display_name and the game's data.
  for (const char* kept : {"display_name", "notes.tmp", "files/game.sav"}) EXPECT_EQ(Slurp(package / kept), kept);
}

}  // namespace
}  // namespace korvend::xam
