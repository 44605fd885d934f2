#pragma once
// Writes sample data with a region table in front: a column table whose
// rows are the regions (column 0 a data block naming the region's bytes,
// which follow the table; column 1, when asked for, a byte that is 1 on the
// looping region), then the sample bytes. The regions are consecutive
// slices of the sample bytes, in order.

#include <cstdint>
#include <span>
#include <vector>

namespace korvend::tools {

struct SampleRegion {
  uint32_t size = 0;
  bool loops = false;
};

struct SampleDataSpec {
  std::vector<uint8_t> samples;
  std::vector<SampleRegion> regions;  // their sizes add up to at most the samples'
  bool loopColumn = true;
};

std::vector<uint8_t> WriteSampleData(const SampleDataSpec& spec);
// Bytes of the region table alone (the sample bytes start there).
uint32_t SampleDataTableBytes(const SampleDataSpec& spec);

}  // namespace korvend::tools
