#pragma once
// The memory sample reader's update (its slot 3) and region loading: the
// regions come from a region table at the data address or, without one,
// from the loop points of the block-stream header that starts the data
// ({0, s}, {s, e - s}, {e, n - e}, the middle one looping), else one
// region of the whole data. Regions are handed to queue 1 of the sound's
// span queue as spans of the data itself while more than four nodes are
// free; a region whose bytes lie outside the data makes the table count
// as absent.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint32_t kReaderFreeNodeReserve = 4;

void UpdateMemorySampleReader(uint32_t reader, uint32_t countOut);
// 1 with the region count in *countOut, else 0 (and *countOut 0).
uint32_t ReadMemoryRegionTable(uint32_t reader, uint32_t countOut);

std::span<const GuestFunctionDef> MemoryReaderGuestFunctions();

}  // namespace korvend::soundengine
