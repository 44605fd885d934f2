/*
 * Shows that malloc gives distinct guest blocks even for size 0, and that free releases a block
 * once and logs an error for an address that is not a live block.
 */
#include "platform/crt/heap_functions.h"

#include "platform/runtime/guest_memory.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace korvend::crt {
namespace {

TEST(HeapFunctionsTest, BlocksAreCommittedApartAndFreedOnce) {
  vela::GuestMemory::Reserve();
  uint32_t empty = malloc(0);
  uint32_t block = malloc(6144);
  ASSERT_NE(empty, 0u) << "an empty request still gets a block";
  ASSERT_NE(block, 0u);
  EXPECT_NE(empty, block);
  EXPECT_TRUE(vela::GuestMemory::IsCommitted(block, 6144));
  std::memset(vela::GuestMemory::HostAddress(block), 0x5A, 6144);

  test::LogRecorder log;
  free(0);
  EXPECT_TRUE(log.Lines().empty()) << "free(0) does nothing";
  free(block);
  free(empty);
  EXPECT_TRUE(log.Lines().empty());
  // The block is gone by now, so neither its old address nor the one 16 bytes further on names a
  // live block, and each call logs one error.
  free(block);
  free(block + 16);
  EXPECT_EQ(log.Texts("crt", spdlog::level::err).size(), 2u) << "a second free and a stray address are refused";
}

}  // namespace
}  // namespace korvend::crt
