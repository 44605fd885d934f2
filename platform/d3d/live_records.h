#pragma once
// Which guest addresses hold a live runtime record: one bit per 16 bytes of
// the guest space, so a handle check never touches guest memory that may not
// be committed. Bits are set and cleared atomically; readers take no lock.

#include <atomic>
#include <cstdint>

namespace korvend::d3d {

// Records start on 16-byte boundaries (the allocator aligns them to 32).
constexpr uint32_t kRecordGranule = 16;

void MarkRecordLive(uint32_t address);
void MarkRecordDead(uint32_t address);

// The bitmap, reserved when the first record is marked live; null before.
extern std::atomic<std::atomic<uint64_t>*> gLiveRecordBits;

// Inline: every handle check that is not remembered reads it.
inline bool IsRecordLive(uint32_t address) {
  if (address % kRecordGranule != 0) return false;
  std::atomic<uint64_t>* bits = gLiveRecordBits.load(std::memory_order_acquire);
  if (bits == nullptr) return false;
  uint32_t granule = address / kRecordGranule;
  return (bits[granule / 64].load(std::memory_order_acquire) >> (granule % 64)) & 1;
}

// How many records have died so far. While it is unchanged, a record found
// live earlier is live still, so a check may be remembered until it moves.
// Inline: every device call's check reads it.
extern std::atomic<uint64_t> gRecordDeaths;
inline uint64_t RecordDeaths() { return gRecordDeaths.load(std::memory_order_acquire); }

}  // namespace korvend::d3d
