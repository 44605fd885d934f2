#include "game/data/crc32.h"

#include "platform/runtime/guest_memory.h"

#include <array>

namespace korvend::data {
namespace {

constexpr uint32_t kPolynomial = 0xEDB88320;

// Built at compile time rather than on first use: the checksum is called
// from any thread, and a table nobody has to build cannot be seen half-built.
constexpr std::array<uint32_t, 256> MakeTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t byte = 0; byte < 256; ++byte) {
    uint32_t crc = byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ kPolynomial : crc >> 1;
    table[byte] = crc;
  }
  return table;
}

constexpr std::array<uint32_t, 256> kTable = MakeTable();

}  // namespace

uint32_t Crc32(std::span<const uint8_t> bytes) {
  uint32_t crc = 0xFFFFFFFF;
  for (uint8_t byte : bytes) crc = kTable[(crc ^ byte) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

uint32_t Crc32(uint32_t data, uint32_t length) {
  return Crc32(std::span<const uint8_t>(vela::GuestMemory::HostAddress(data), length));
}

}  // namespace korvend::data
