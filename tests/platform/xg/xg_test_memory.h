#pragma once
// A committed guest region for the graphics utility tests: headers at the
// start, texel buffers further on, all zero at the start of every test.

#include "platform/runtime/guest_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace korvend::test {

class XgMemoryTest : public testing::Test {
 protected:
  static constexpr uint32_t kRegion = 0x40000000;
  static constexpr uint32_t kRegionSize = 0x00400000;
  static constexpr uint32_t kHeader = kRegion;
  static constexpr uint32_t kSecondHeader = kRegion + 0x100;
  static constexpr uint32_t kRecord = kRegion + 0x200;
  static constexpr uint32_t kTexels = kRegion + 0x10000;

  static void SetUpTestSuite() {
    vela::GuestMemory::Reserve();
    vela::GuestMemory::Commit(kRegion, kRegionSize, "graphics utility test region");
  }
  void SetUp() override { std::memset(Host(kRegion), 0, kRegionSize); }

  static uint8_t* Host(uint32_t address) { return vela::GuestMemory::HostAddress(address); }
};

}  // namespace korvend::test
