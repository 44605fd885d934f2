#pragma once
// Which guest addresses hold a live runtime record: one bit per 16 bytes of
// the guest space, so a handle check never touches guest memory that may not
// be committed. Bits are set and cleared atomically; readers take no lock.

#include <cstdint>

namespace korvend::d3d {

// Records start on 16-byte boundaries (the allocator aligns them to 32).
constexpr uint32_t kRecordGranule = 16;

void MarkRecordLive(uint32_t address);
void MarkRecordDead(uint32_t address);
bool IsRecordLive(uint32_t address);

// How many records have died so far. While it is unchanged, a record found
// live earlier is live still, so a check may be remembered until it moves.
uint64_t RecordDeaths();

}  // namespace korvend::d3d
