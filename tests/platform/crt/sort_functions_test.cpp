/*
 * Sorts 12-byte big-endian items in guest memory with qsort, which calls a comparator through its
 * guest address. An item carries its key, its index and the inverted index, so the checks can tell
 * an item that moved whole from one whose words were torn apart. The fixture installs the table
 * that holds the comparator and commits the buffer. g_calls counts comparisons across calls, so
 * both tests set it to 0 just before they sort.
 */
#include "platform/crt/sort_functions.h"

#include "generated/default/be.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/guest_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

namespace korvend::crt {
namespace {

constexpr uint32_t kBuffer = 0x40600000;

int g_calls = 0;

// Orders 12-byte items by their first big-endian word, descending.
int32_t CompareFirstWordDescending(uint32_t a, uint32_t b) {
  ++g_calls;
  uint32_t x = *reinterpret_cast<const be_u32*>(vela::GuestMemory::HostAddress(a));
  uint32_t y = *reinterpret_cast<const be_u32*>(vela::GuestMemory::HostAddress(b));
  // The larger key gives -1 and so goes first. The keys are compared and not subtracted, because a
  // 32-bit difference could wrap to the wrong sign.
  return x > y ? -1 : (x < y ? 1 : 0);
}

const GuestFunctionDef kComparators[] = {GUEST_FUNCTION(CompareFirstWordDescending)};

class SortFunctionsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { vela::GuestMemory::Reserve(); }

  void SetUp() override {
    static const GuestFunctionTable table = [] {
      const std::span<const GuestFunctionDef> lists[] = {kComparators};
      auto built = GuestFunctionTable::Build(lists);
      EXPECT_EQ(built.error, "");
      return std::move(built.table);
    }();
    InstallGuestFunctionTable(table);
    vela::GuestMemory::Commit(kBuffer, 0x10000, "sort buffer");
  }
  void TearDown() override { vela::GuestMemory::Decommit(kBuffer, 0x10000); }

  // Items {key, index, ~index} at kBuffer.
  static void Fill(const std::vector<uint32_t>& keys) {
    auto* items = reinterpret_cast<be_u32*>(vela::GuestMemory::HostAddress(kBuffer));
    for (uint32_t i = 0; i < keys.size(); ++i) {
      items[3 * i] = keys[i];
      items[3 * i + 1] = i;
      items[3 * i + 2] = ~i;
    }
  }
  static std::vector<uint32_t> Words(uint32_t count) {
    auto* items = reinterpret_cast<const be_u32*>(vela::GuestMemory::HostAddress(kBuffer));
    return std::vector<uint32_t>(items, items + count);
  }

  GuestThreadContext thread_;
};

TEST_F(SortFunctionsTest, SortsWholeItemsWithTheGuestComparator) {
  std::vector<uint32_t> keys;
  // 1009 is prime and does not divide 7919, so indexes below 1009 give different keys. Key 5 is
  // 39595 % 1009 = 244, which item 1000 then repeats.
  for (uint32_t i = 0; i < 1000; ++i) keys.push_back((i * 7919u) % 1009u);  // distinct keys
  keys.push_back(keys[5]);                                                    // and one duplicate
  Fill(keys);
  g_calls = 0;
  qsort(kBuffer, static_cast<uint32_t>(keys.size()), 12, GuestAddressOf<&CompareFirstWordDescending>());

  std::vector<uint32_t> words = Words(3 * static_cast<uint32_t>(keys.size()));
  std::vector<uint32_t> sorted = keys;
  // Ascending order over reverse iterators is descending order from the front, as the comparator
  // wants it.
  std::sort(sorted.rbegin(), sorted.rend());
  for (uint32_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(words[3 * i], sorted[i]) << i;
    // The index word leads back to the key the item started with. For the repeated key 244 either
    // index, 5 or 1000, passes, so the order of equal items is left open.
    EXPECT_EQ(keys[words[3 * i + 1]], words[3 * i]) << "item " << i << " moved whole";
    EXPECT_EQ(words[3 * i + 2], ~words[3 * i + 1]) << i;
  }
  // For 1001 items n log2 n is about 10,000, while comparing all pairs would take about 500,000
  // calls.
  EXPECT_LT(g_calls, 30000) << "n log n comparisons";
}

TEST_F(SortFunctionsTest, NothingToSortCallsNothing) {
  Fill({3, 1});
  g_calls = 0;
  qsort(kBuffer, 0, 12, GuestAddressOf<&CompareFirstWordDescending>());
  qsort(kBuffer, 1, 12, GuestAddressOf<&CompareFirstWordDescending>());
  qsort(kBuffer, 2, 0, GuestAddressOf<&CompareFirstWordDescending>());
  EXPECT_EQ(g_calls, 0);
  EXPECT_EQ(Words(6), (std::vector<uint32_t>{3, 0, ~0u, 1, 1, ~1u}));
}

}  // namespace
}  // namespace korvend::crt
