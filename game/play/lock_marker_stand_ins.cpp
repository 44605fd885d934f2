#include "game/play/lock_marker_stand_ins.h"

#include <cstddef>

namespace korvend::play {
namespace {
constexpr size_t kKeptRecords = 256;
std::vector<uint32_t> gRecords;
}  // namespace

uint32_t SetRecordFlagByte(uint32_t record) {
  if (record == 0u) return 0;
  if (gRecords.size() == kKeptRecords) gRecords.erase(gRecords.begin());
  gRecords.push_back(record);
  return 0;
}

const std::vector<uint32_t>& GetFlaggedRecords() { return gRecords; }
void ClearFlaggedRecords() { gRecords.clear(); }

}  // namespace korvend::play
