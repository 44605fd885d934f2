// Write watches: every way guest bytes change shows on the watch of the
// range holding them, and nothing else does.

#include "platform/runtime/guest_memory.h"
#include "platform/runtime/guest_memory_fill.h"
#include "platform/runtime/guest_write_watch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <string>
#include <thread>

namespace vela {
namespace {

// Four pages, the watch over the middle two; the first and last are
// neighbours. A range in the physical window's seam too.
constexpr uint32_t kPages = 0x41000000;
constexpr uint32_t kWatched = kPages + 0x1000;
constexpr uint64_t kWatchedSize = 0x2000;
constexpr uint32_t kSeam = kPhysicalWindowStart - 0x1000;

void Poke(uint32_t guest, uint8_t value) { *reinterpret_cast<volatile uint8_t*>(GuestMemory::HostAddress(guest)) = value; }
uint8_t Peek(uint32_t guest) { return *reinterpret_cast<volatile uint8_t*>(GuestMemory::HostAddress(guest)); }

class GuestWriteWatchTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { GuestMemory::Reserve(); }
  void SetUp() override { GuestMemory::Commit(kPages, 0x4000, "watch test"); }
  void TearDown() override { GuestMemory::Decommit(kPages, 0x4000); }
};

TEST_F(GuestWriteWatchTest, EachWayTheBytesChangeShowsAndTheWriteLands) {
  struct Case {
    const char* name;
    std::function<void()> change;
    bool shows;
  };
  const Case kCases[] = {
      {"nothing", [] {}, false},
      {"a read", [] { (void)Peek(kWatched + 0x10); }, false},
      {"a write to the neighbour pages", [] { Poke(kPages, 1), Poke(kWatched + kWatchedSize, 2); }, false},
      {"a write to the first byte", [] { Poke(kWatched, 7); }, true},
      {"a write to the last byte", [] { Poke(kWatched + kWatchedSize - 1, 7); }, true},
      {"a write on another thread", [] { std::thread([] { Poke(kWatched + 0x1800, 7); }).join(); }, true},
      {"a fill", [] { FillCommittedGuestMemory(kWatched, kWatchedSize, 0xCD); }, true},
      {"a decommit and commit",
       [] {
         GuestMemory::Decommit(kWatched, kWatchedSize);
         GuestMemory::Commit(kWatched, kWatchedSize, "watch test");
       },
       true},
      {"a host write announced", [] { NoteHostWrite(GuestMemory::HostAddress(kWatched + 0x1000), 1); }, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    uint64_t watch = WatchGuestWrites(kWatched, kWatchedSize);
    ASSERT_NE(watch, 0u);
    c.change();
    EXPECT_EQ(GuestWrittenSince(kWatched, kWatchedSize, watch), c.shows);
  }
  // The writes went ahead and the pages are writable again.
  uint64_t watch = WatchGuestWrites(kWatched, kWatchedSize);
  Poke(kWatched + 3, 0x5A);
  Poke(kWatched + 3, 0x5B);
  EXPECT_EQ(Peek(kWatched + 3), 0x5B);
  EXPECT_TRUE(GuestWrittenSince(kWatched, kWatchedSize, watch));
}

// Two watches over one page: a write after both shows on both, a write
// before the second only on the first.
TEST_F(GuestWriteWatchTest, WatchesOverOnePageEachSeeTheWritesAfterThem) {
  uint64_t first = WatchGuestWrites(kWatched, 0x10);
  Poke(kWatched + 0x20, 1);
  uint64_t second = WatchGuestWrites(kWatched + 0x40, 0x10);
  EXPECT_TRUE(GuestWrittenSince(kWatched, 0x10, first)) << "a page is watched whole";
  EXPECT_FALSE(GuestWrittenSince(kWatched + 0x40, 0x10, second));
  Poke(kWatched + 0x60, 2);
  EXPECT_TRUE(GuestWrittenSince(kWatched + 0x40, 0x10, second));
}

TEST_F(GuestWriteWatchTest, NoWatchOverMemoryNotCommittedAndAWatchAcrossTheWindowSeam) {
  EXPECT_EQ(WatchGuestWrites(kPages + 0x3000, 0x2000), 0u) << "runs past the committed pages";
  EXPECT_TRUE(GuestWrittenSince(kWatched, kWatchedSize, 0)) << "without a watch anything may have changed";
  GuestMemory::Commit(kSeam, 0x2000, "seam");
  uint64_t watch = WatchGuestWrites(kSeam, 0x2000);
  ASSERT_NE(watch, 0u);
  EXPECT_FALSE(GuestWrittenSince(kSeam, 0x2000, watch));
  Poke(kPhysicalWindowStart + 0x10, 9);
  EXPECT_TRUE(GuestWrittenSince(kSeam, 0x2000, watch));
  EXPECT_EQ(Peek(kPhysicalWindowStart + 0x10), 9);
  GuestMemory::Decommit(kSeam, 0x2000);
}

// A read system call into watched memory cannot take the fault: announced
// first, it lands.
TEST_F(GuestWriteWatchTest, AnAnnouncedReadSystemCallLandsInWatchedMemory) {
  char path[] = "/tmp/korvend-watch-XXXXXX";
  int file = mkstemp(path);
  ASSERT_GE(file, 0);
  unlink(path);
  const std::string text = "texels";
  ASSERT_EQ(write(file, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  uint8_t* host = GuestMemory::HostAddress(kWatched);
  uint64_t watch = WatchGuestWrites(kWatched, kWatchedSize);
  EXPECT_LT(pread(file, host, text.size(), 0), 0) << "unannounced, the kernel refuses to write";
  NoteHostWrite(host, text.size());
  EXPECT_EQ(pread(file, host, text.size(), 0), static_cast<ssize_t>(text.size()));
  close(file);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(host), text.size()), text);
  EXPECT_TRUE(GuestWrittenSince(kWatched, kWatchedSize, watch));
}

}  // namespace
}  // namespace vela
