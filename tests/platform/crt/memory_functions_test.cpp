/*
 * Runs memset and memcpy on a committed guest buffer, with a look at the returned address, a
 * zero-length copy and a copy whose ranges overlap.
 */
#include "platform/crt/memory_functions.h"

#include "platform/runtime/guest_memory.h"

#include <gtest/gtest.h>

#include <string_view>

namespace korvend::crt {
namespace {

constexpr uint32_t kBuffer = 0x40500000;

std::string_view GuestBytes(uint32_t address, size_t size) {
  return {reinterpret_cast<const char*>(vela::GuestMemory::HostAddress(address)), size};
}

TEST(MemoryFunctionsTest, FillAndCopyGuestBytesEvenOverlapping) {
  vela::GuestMemory::Reserve();
  vela::GuestMemory::Commit(kBuffer, 0x1000, "crt buffer");

  EXPECT_EQ(memset(kBuffer, 0x141, 8), kBuffer);  // the low byte only
  EXPECT_EQ(GuestBytes(kBuffer, 9), std::string_view("AAAAAAAA\0", 9));

  memcpy(kBuffer, uint32_t{0}, 0);  // nothing to copy: the null source is not read
  memset(kBuffer + 2, '-', 2);
  // The buffer holds AA--AAAA here, and its first six bytes move up by one. A plain forward byte
  // copy would reread what it had just written and leave nothing but As.
  EXPECT_EQ(memcpy(kBuffer + 1, kBuffer, 6), kBuffer + 1);
  EXPECT_EQ(GuestBytes(kBuffer, 8), "AAA--AAA");

  vela::GuestMemory::Decommit(kBuffer, 0x1000);
}

}  // namespace
}  // namespace korvend::crt
