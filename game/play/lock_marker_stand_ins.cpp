/*
 * Keeps the latest flagged records and marker placements in two bounded lists and answers marker
 * creation with a preset value.
 */
#include "game/play/lock_marker_stand_ins.h"

#include <cstddef>

namespace korvend::play {
namespace {
constexpr size_t kKeptRecords = 256;
std::vector<uint32_t> gRecords;
std::vector<LockMarkerPlacement> gPlacements;
uint32_t gMarkerAnswer = 0;
}  // namespace

// A null record is not listed, repeated records are listed each time, and the result is 0 either
// way.
uint32_t SetRecordFlagByte(uint32_t record) {
  if (record == 0u) return 0;
  if (gRecords.size() == kKeptRecords) gRecords.erase(gRecords.begin());
  gRecords.push_back(record);
  return 0;
}

const std::vector<uint32_t>& GetFlaggedRecords() { return gRecords; }
void ClearFlaggedRecords() { gRecords.clear(); }

// Gives the same answer to each call, 0 until one is set, and records nothing.
uint32_t CreateLockMarker(int32_t) { return gMarkerAnswer; }
void SetCreateLockMarkerAnswer(uint32_t marker) { gMarkerAnswer = marker; }

void SetLockMarker(uint32_t marker, float x, float y, float z, int32_t count) {
  // The oldest entry goes before the new one is added, so the list stays in call order and never
  // passes 256.
  if (gPlacements.size() == kKeptRecords) gPlacements.erase(gPlacements.begin());
  gPlacements.push_back({marker, x, y, z, count});
}
const std::vector<LockMarkerPlacement>& GetLockMarkerPlacements() { return gPlacements; }
void ClearLockMarkerPlacements() { gPlacements.clear(); }

}  // namespace korvend::play
