// A save facing damage: a data file that is no save of this task (a pipe, a
// folder, a link, empty, far too long) gives the unreadable notice at once
// with the file and the reason logged; a damaged thumbnail entry in the
// task's resource archive is logged and the save is written with an empty
// thumbnail; a compressed one is inflated to its stated size; a write that
// fails says so.

#include "tests/game/services/save_storage_fixture.h"

#include "game/data/archive_directory.h"
#include "platform/runtime/guest_memory.h"
#include "tests/support/log_recorder.h"
#include "tools/archive_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace korvend::services {
namespace {

using testing_support::SaveStorageMachineTest;

// Puts damaged thumbnail archives and unusable data files before the save task and checks the
// notices, the log and what is left on disk. Archives are built whole and then patched in single
// header words, so each case has one known fault. A damaged thumbnail costs only the thumbnail,
// while a bad data file ends the load with a notice. The tests step the fixture until a box opens
// or the task is idle, answer it and step on.
constexpr char kEntryName[] = "thumb.png";

// A file that is missing or cannot be opened gives an empty string, the same as an empty file.
std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Whether some warning holds every one of `parts`.
bool Warned(const test::LogRecorder& log, const std::vector<std::string>& parts) {
  for (const std::string& text : log.TextsAtOrAbove(spdlog::level::warn)) {
    bool all = true;
    // The parts must all be in one warning. Parts spread over several lines do not count.
    for (const std::string& part : parts) all = all && text.find(part) != std::string::npos;
    if (all) return true;
  }
  return false;
}

class SaveDamageTest : public SaveStorageMachineTest {
 protected:
  void TearDown() override {
    if (archive_ != 0u) core::OperatorDelete(archive_);
    SaveStorageMachineTest::TearDown();
  }

  // The archive as the task's resource request delivers it: parsed into the
  // task's resource directory by the start step (the load itself has its own
  // tests).
  void UseResourceArchive(const std::vector<uint8_t>& bytes) {
    // A test may install several archives in turn. The previous block is released here and the
    // last one in the tear-down.
    if (archive_ != 0u) core::OperatorDelete(archive_);
    archive_ = core::OperatorNew(static_cast<uint32_t>(bytes.size()));
    std::memcpy(vela::GuestMemory::HostAddress(archive_), bytes.data(), bytes.size());
    // The directory is parsed over this block and the save reads the entry later, so the block
    // must stay allocated after this call.
    data::ParseArchiveHeader(GuestPtrTo(&gSaveStorageTask->resource_directory[0]).address(), archive_,
                             static_cast<uint32_t>(bytes.size()));
  }
  std::filesystem::path Package() { return root_ / "content/user0/00000001/KORVENDSAVE"; }

  uint32_t archive_ = 0;
};

// The 8 signature bytes and 300 more make 308, the size behind the 307, 308 and 309 in the
// warnings below. The remainders run from 0 to 6 and repeat, so the data compresses.
std::vector<uint8_t> Image() {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (int i = 0; i < 300; ++i) png.push_back(static_cast<uint8_t>(i * 13 % 7));
  return png;
}

// The words after entry 0's name: offset, stored size and, in "FArC", the
// unpacked size.
enum EntryWord { kOffset = 0, kStored = 4, kUnpacked = 8, kDirectorySize = -1 };

// One patch to a built archive. The new word is computed from the old one, so a case can halve or
// shift a size without knowing it.
struct Damage {
  EntryWord word;
  std::function<uint32_t(uint32_t)> value;  // from the word as built
};

// Patches the words after a valid build, so the rest of the archive stays intact. kUnpacked is
// meant for compressed archives only: a plain entry has no such word.
std::vector<uint8_t> Archive(std::vector<uint8_t> data, bool compress, std::vector<Damage> damage = {}) {
  const tools::ArchiveFile file{kEntryName, std::move(data), compress};
  const tools::ArchiveKind kind = compress ? tools::ArchiveKind::kCompressed : tools::ArchiveKind::kPlain;
  tools::BuiltArchive built = tools::BuildArchive(kind, std::span<const tools::ArchiveFile>(&file, 1));
  EXPECT_EQ(built.error, "");
  std::vector<uint8_t>& bytes = built.bytes;
  // The entry's name starts at byte 12, and sizeof counts its closing zero: 12 + 10 = 22. The
  // offset is therefore at 22, the stored size at 26 and the unpacked size at 30.
  const size_t words = 12 + sizeof(kEntryName);
  for (const Damage& d : damage) {
    // kDirectorySize is no offset into the entry but a mark for the header word at byte 4.
    const size_t at = d.word == kDirectorySize ? 4 : words + d.word;
    // The words are big-endian, so the bytes 00 00 01 2C read as 300. The loop below writes them
    // back in the same order.
    const uint32_t was = uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 |
                         bytes[at + 3];
    const uint32_t now = d.value(was);
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(now >> (24 - 8 * i));
  }
  return bytes;
}

// Bound with its first argument fixed, it ignores the word as built and gives the fixed value.
uint32_t Set(uint32_t value, uint32_t) { return value; }

TEST_F(SaveDamageTest, ADamagedThumbnailEntryIsLoggedAndTheSaveIsWrittenWithAnEmptyOne) {
  using std::placeholders::_1;
  const std::vector<uint8_t> image = Image();
  struct Case {
    const char* name;
    std::vector<uint8_t> archive;
    std::vector<uint8_t> thumbnail;
    const char* warning;  // nullptr: none
  };
  const std::vector<uint8_t> zeros(4 << 20, 0);
  // The sizes cover both directions. A member that yields more or less than its stated size is
  // refused, even by one byte, and a stated size above a thumbnail's limit is refused whatever the
  // member holds. 1 << 30 is the 1073741824 in the warning.
  const Case cases[] = {
      {"a plain entry", Archive(image, false), image, nullptr},
      {"a gzip member, inflated", Archive(image, true), image, nullptr},
      {"a stored size past the archive", Archive(image, false, {{kStored, std::bind(Set, 0xFFFFFFF0, _1)}}), {},
       "stored size 4294967280 pass the archive's"},
      {"an offset past the archive", Archive(image, false, {{kOffset, std::bind(Set, 0xFFFFFFF0, _1)}}), {},
       "offset 4294967280 and stored size"},
      {"a plain entry larger than a thumbnail", Archive(std::vector<uint8_t>(20000, 7), false), {},
       "its 20000 bytes are more than a thumbnail's 16384"},
      {"4 MiB of zeros stated as 300 bytes", Archive(zeros, true, {{kUnpacked, std::bind(Set, 300, _1)}}), {},
       "does not inflate to its stated 300"},
      {"4 MiB of zeros as stated", Archive(zeros, true), {}, "its stated unpacked size 4194304 is more than"},
      {"a member stating 1 GiB", Archive(image, true, {{kUnpacked, std::bind(Set, 1u << 30, _1)}}), {},
       "its stated unpacked size 1073741824 is more than"},
      {"a member cut in half", Archive(image, true, {{kStored, [](uint32_t size) { return size / 2; }}}), {},
       "does not inflate to its stated 308"},
      {"a member stated one byte long", Archive(image, true, {{kUnpacked, [](uint32_t size) { return size + 1; }}}),
       {}, "does not inflate to its stated 309"},
      {"a member stated one byte short", Archive(image, true, {{kUnpacked, [](uint32_t size) { return size - 1; }}}),
       {}, "does not inflate to its stated 307"},
      {"a directory size of 0", Archive(image, false, {{kDirectorySize, std::bind(Set, 0, _1)}}), {},
       "save\\save_task.arc: it has no entries"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts without a package, so the data file and the thumbnail found below were
    // written by this case's save.
    std::filesystem::remove_all(root_ / "content");
    boxes_.clear();
    test::LogRecorder log;
    Save(0);
    // Comes after the save has been started and before the first step, so the task finds the
    // archive in its directory when it gets to the thumbnail.
    UseResourceArchive(c.archive);
    ASSERT_TRUE(RunUntilBoxOrIdle());
    // A damaged thumbnail is a matter for the log only. The player is shown no box for it.
    EXPECT_TRUE(boxes_.empty()) << (boxes_.empty() ? "" : boxes_.back().text);
    if (xam::IsMessageBoxOpen()) Answer(0);
    ASSERT_TRUE(RunUntilBoxOrIdle());
    EXPECT_EQ(std::filesystem::file_size(DataFile()), kPayloadSize + 16) << "the save itself is written";
    const std::string thumbnail = Slurp(Package() / "thumbnail");
    EXPECT_EQ(std::vector<uint8_t>(thumbnail.begin(), thumbnail.end()), c.thumbnail);
    if (c.warning != nullptr) {
      EXPECT_TRUE(Warned(log, {"save\\save_task.arc", c.warning}));
    } else {
      // The two sound archives must give no warning at all, not just none about the thumbnail.
      EXPECT_EQ(log.TextsAtOrAbove(spdlog::level::warn), std::vector<std::string>{});
    }
  }
}

// Opens the pipe's other end when the test is stuck on it, so a fault fails
// the test instead of hanging it.
class PipeWatch {
 public:
  explicit PipeWatch(std::filesystem::path pipe)
      : watcher_([this, pipe = std::move(pipe)] {
          std::unique_lock lock(mutex_);
          if (done_cv_.wait_for(lock, std::chrono::seconds(20), [this] { return done_; })) return;
          // Opening the pipe for reading and writing supplies the writer a blocked reader waits
          // for, and closing it at once gives that reader the end of the file. The flag is set
          // first, under the lock, so stuck() cannot miss it.
          stuck_ = true;
          ::close(::open(pipe.c_str(), O_RDWR | O_NONBLOCK));
        }) {}
  // Sets the flag under the lock and then wakes the watcher, so a finished test does not wait out
  // the 20 seconds. The join is required, since destroying a running std::thread ends the program.
  ~PipeWatch() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    done_cv_.notify_one();
    watcher_.join();
  }
  bool stuck() {
    std::lock_guard lock(mutex_);
    return stuck_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_cv_;
  bool done_ = false;
  bool stuck_ = false;
  // Declared last because members are initialised in order: the thread uses the mutex, the
  // condition and both flags as soon as it starts.
  std::thread watcher_;
};

TEST_F(SaveDamageTest, ADataFileThatIsNoSaveGivesItsNoticeAtOnceWithTheFileAndTheReasonLogged) {
  struct Case {
    const char* name;
    // Creates the object at the data file's path. The folder above it already exists when this is
    // called.
    std::function<void(const std::filesystem::path&)> make;
    const char* notice;
    std::string reason;
  };
  const Case cases[] = {
      {"a pipe", [](const std::filesystem::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); },
       "text 758 focus 0", "refused: a pipe"},
      {"a folder", [](const std::filesystem::path& at) { std::filesystem::create_directories(at); },
       "text 758 focus 0", "refused: a folder"},
      {"a link",
       [](const std::filesystem::path& at) {
         std::ofstream(at.parent_path() / "elsewhere") << "not a save";
         // The target is relative to the link's own folder and does exist, so the refusal is about
         // the link itself and not about a missing file.
         std::filesystem::create_symlink("elsewhere", at);
       },
       "text 758 focus 0", "not opened: Too many levels of symbolic links"},
      {"an empty file", [](const std::filesystem::path& at) { std::ofstream{at}; }, "text 758 focus 0",
       "not read: it is empty"},
      {"a file of 300 MiB", [](const std::filesystem::path& at) {
         std::ofstream{at};
         // Growing the file sets its size to 314572800 bytes without writing that much data. This
         // case alone gets notice 757 instead of 758.
         std::filesystem::resize_file(at, 300u << 20);
       },
       "text 757 focus 0", "refused: 314572800 bytes, more than the 80 of a save"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(root_ / "content");
    std::filesystem::create_directories(DataFile().parent_path());
    c.make(DataFile());
    // symlink_status looks at the link and not at its target, so the comparison at the end would
    // notice a link replaced by a plain file.
    const auto kind = std::filesystem::symlink_status(DataFile()).type();
    boxes_.clear();
    test::LogRecorder log;
    ASSERT_EQ(StartUserContentLoad(0, payload_, kPayloadSize, testing_support::RecordingListenerAddress(), 0, 0), 1u);
    {
      // The watch covers just the read. The block ends it before the box is answered, and stuck()
      // has to be asked while it still exists.
      PipeWatch watch(DataFile());
      ASSERT_TRUE(RunUntilBoxOrIdle());
      EXPECT_FALSE(watch.stuck()) << "the read waited on the file";
    }
    EXPECT_EQ(Answer(0), c.notice);
    ASSERT_TRUE(RunUntilBoxOrIdle());
    EXPECT_FALSE(Busy());
    // The space after the path makes the match end at the full file name, so a longer name
    // beginning the same way does not pass.
    EXPECT_TRUE(Warned(log, {DataFile().string() + " ", c.reason}));
    EXPECT_EQ(std::filesystem::symlink_status(DataFile()).type(), kind) << "the file is left as it was";
  }
}

// A load that finds no save data and makes it fails on a write: its notice
// says the data could not be written.
TEST_F(SaveDamageTest, ALoadWhoseNewSaveDataCannotBeWrittenSaysSo) {
  std::filesystem::create_directories(root_ / "content/user0");
  // A plain file stands where the package's parent folder belongs, so creating the package below
  // it fails with "Not a directory".
  std::ofstream(root_ / "content/user0/00000001") << "no folder";
  test::LogRecorder log;
  Load(1);
  ASSERT_TRUE(RunUntilBoxOrIdle());
  // The first box reports that no data was found, and button 0 goes on to make it. The failing
  // write then brings the second box.
  EXPECT_EQ(Answer(0), "text 734 focus 0");
  ASSERT_TRUE(RunUntilBoxOrIdle());
  EXPECT_EQ(Answer(0), "text 752 focus 0");
  // The notice has a minimum time on screen, so the fixture's clock is moved past it before the
  // task can finish.
  now_ += kSaveNoticeMinimumMs;
  ASSERT_TRUE(RunUntilBoxOrIdle());
  EXPECT_FALSE(Busy());
  EXPECT_TRUE(Warned(log, {"content package " + Package().string() + " not created: ", "Not a directory"}));
}

}  // namespace
}  // namespace korvend::services
