#pragma once
// Guest memory for archive tests: the title image (heaps, the zlib version
// text), a guest context on the test thread, and an input and an output region
// whose ends are followed by memory that was never committed, so a read past
// an archive or a write past a destination faults at once.

#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/runtime/guest_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace korvend::data {

constexpr uint32_t kTestRegionSize = 0x200000;
constexpr uint32_t kTestInputRegion = 0x6C000000;
constexpr uint32_t kTestOutputRegion = 0x6C400000;
constexpr uint32_t kTestRecordRegion = 0x6C800000;  // directories and counters
constexpr uint32_t kTestRecordRegionSize = 0x1000;

class ArchiveTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    LoadTitleImage();
    static const bool committed = [] {
      vela::GuestMemory::Commit(kTestInputRegion, kTestRegionSize, "archive test input");
      vela::GuestMemory::Commit(kTestOutputRegion, kTestRegionSize, "archive test output");
      vela::GuestMemory::Commit(kTestRecordRegion, kTestRecordRegionSize, "archive test records");
      return true;
    }();
    (void)committed;
  }

  // Copies the bytes so that they end where the input region ends.
  static uint32_t PlaceInput(std::span<const uint8_t> bytes) {
    uint32_t at = kTestInputRegion + kTestRegionSize - static_cast<uint32_t>(bytes.size());
    if (!bytes.empty()) std::memcpy(GuestRecord<uint8_t>(at), bytes.data(), bytes.size());
    return at;
  }
  // A buffer of `size` bytes that ends where the output region ends.
  static uint32_t OutputBuffer(size_t size) {
    return kTestOutputRegion + kTestRegionSize - static_cast<uint32_t>(size);
  }
  static std::vector<uint8_t> Bytes(uint32_t at, size_t size) {
    const uint8_t* host = GuestRecord<uint8_t>(at);
    return {host, host + size};
  }
  static uint32_t PlaceText(uint32_t at, const std::string& text) {
    std::memcpy(GuestRecord<char>(at), text.c_str(), text.size() + 1);
    return at;
  }

  GuestThreadContext thread_;
};

// Deterministic text-like bytes: words from a small list, as game data text
// compresses.
inline std::vector<uint8_t> TextLikeBytes(size_t size, uint32_t seed) {
  static const char* const kWords[] = {"stage ", "actor ", "model ", "sprite ", "0.125 ", "\n", "light ", "\t"};
  std::vector<uint8_t> bytes;
  bytes.reserve(size);
  while (bytes.size() < size) {
    seed = seed * 1103515245u + 12345u;
    for (const char* c = kWords[(seed >> 16) % 8]; *c != 0 && bytes.size() < size; ++c) bytes.push_back(*c);
  }
  return bytes;
}

// Bytes that deflate hardly shrinks.
inline std::vector<uint8_t> NoisyBytes(size_t size, uint32_t seed) {
  std::vector<uint8_t> bytes(size);
  for (uint8_t& b : bytes) {
    seed = seed * 1103515245u + 12345u;
    b = static_cast<uint8_t>(seed >> 16);
  }
  return bytes;
}

}  // namespace korvend::data
