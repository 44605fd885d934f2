#include "game/data/crc32.h"

#include "game/data/crc32_update.h"
#include "generated/default/guest_atomic.h"
#include "platform/runtime/guest_memory.h"

#include <mutex>

namespace korvend::data {
namespace {

constexpr uint16_t kCrc16Polynomial = 0x1021;
constexpr uint32_t kCrc32Polynomial = 0xEDB88320;

// Builders may race only with each other: the checksum itself is computed by
// UpdateCrc32 and never reads the guest tables.
std::mutex gBuildLock;

void BuildTablesLocked() {
  BuildCrc16Table();
  BuildCrc32Table();
  AtomicStore(*gCrcTablesReady, 1);
}

}  // namespace

GuestGlobal<CrcTable> gCrc16Table{"Crc16Table", PinnedAt{0x84AE0CA8}};
GuestGlobal<CrcTable> gCrc32Table{"Crc32Table", PinnedAt{0x84AE10B0}};
GuestGlobal<be_u32> gCrcTablesReady{"CrcTablesReady", PinnedAt{0x84AE14B4}};

void BuildCrc16Table() {
  CrcTable& table = *gCrc16Table;
  for (uint32_t i = 0; i < 256; ++i) {
    uint16_t r = static_cast<uint16_t>(i << 8);
    for (int bit = 0; bit < 8; ++bit) {
      r = static_cast<uint16_t>((r & 0x8000) ? (r << 1) ^ kCrc16Polynomial : r << 1);
    }
    table[i] = r;
  }
}

void BuildCrc32Table() {
  CrcTable& table = *gCrc32Table;
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t r = i;
    for (int bit = 0; bit < 8; ++bit) r = (r & 1) ? (r >> 1) ^ kCrc32Polynomial : r >> 1;
    table[i] = r;
  }
}

void InitCrcTables() {
  std::lock_guard lock(gBuildLock);
  BuildTablesLocked();
}

uint32_t Crc32(uint32_t data, int32_t length) {
  if (AtomicLoad(*gCrcTablesReady) == 0) {
    std::lock_guard lock(gBuildLock);
    if (AtomicLoad(*gCrcTablesReady) == 0) BuildTablesLocked();
  }
  if (length <= 0) return 0xFFFFFFFF;
  // The standard CRC-32 ends with a complement; undoing it leaves the
  // register as it stands after the last byte.
  const uint8_t* bytes = vela::GuestMemory::HostAddress(data);
  return ~UpdateCrc32(0, bytes, static_cast<size_t>(length));
}

}  // namespace korvend::data
