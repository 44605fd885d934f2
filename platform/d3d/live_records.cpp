/*
 * Keeps the bitmap of live records and the count of deaths that lets callers remember a check.
 */
#include "platform/d3d/live_records.h"

#include "platform/runtime/fatal.h"

#include <sys/mman.h>

namespace korvend::d3d {
namespace {

// 2^32 / 16 gives 2^28 granules, held in 2^22 words of 8 bytes.
constexpr uint64_t kGranules = (1ull << 32) / kRecordGranule;
constexpr uint64_t kWords = kGranules / 64;

// 32 MiB of address space; only the pages of words ever set become resident.
std::atomic<uint64_t>* LiveBits() {
  static std::atomic<uint64_t>* bits = [] {
    void* map = mmap(nullptr, kWords * sizeof(uint64_t), PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (map == MAP_FAILED) vela::FatalError("the runtime's live-record map could not be reserved");
    auto* reserved = static_cast<std::atomic<uint64_t>*>(map);
    // The release store pairs with the acquire load in IsRecordLive.
    gLiveRecordBits.store(reserved, std::memory_order_release);
    return reserved;
  }();
  return bits;
}

}  // namespace

std::atomic<std::atomic<uint64_t>*> gLiveRecordBits{nullptr};
std::atomic<uint64_t> gRecordDeaths{0};

void MarkRecordLive(uint32_t address) {
  // Address 0x1230 is granule 291, which is bit 35 of word 4.
  uint32_t granule = address / kRecordGranule;
  LiveBits()[granule / 64].fetch_or(1ull << (granule % 64), std::memory_order_release);
}

void MarkRecordDead(uint32_t address) {
  uint32_t granule = address / kRecordGranule;
  LiveBits()[granule / 64].fetch_and(~(1ull << (granule % 64)), std::memory_order_release);
  // Counted after the bit is cleared, so a reader that sees the new count also sees the cleared
  // bit.
  gRecordDeaths.fetch_add(1, std::memory_order_release);
}

}  // namespace korvend::d3d
