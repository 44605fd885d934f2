#pragma once
// The lock marker holder's calls the node manager makes: a marker made for a
// locked node, placed with its count each frame, and released when the node
// is retired, switched off or loses the lock.
//
// Built only as far as those callers need: no marker holder exists yet, so
// no marker is made (0, the holder's "none free") unless a test sets the
// answer; each placement and each non-null release is kept (the last 256).

#include <cstdint>
#include <vector>

namespace korvend::play {

// Asks the marker `record` (0: none) to go; always 0, the cleared link.
uint32_t SetRecordFlagByte(uint32_t record);
const std::vector<uint32_t>& GetFlaggedRecords();
void ClearFlaggedRecords();

// A marker of `type`: the answer set (0 at start).
uint32_t CreateLockMarker(int32_t type);
void SetCreateLockMarkerAnswer(uint32_t marker);
struct LockMarkerPlacement {
  uint32_t marker;
  float x, y, z;
  int32_t count;
};
void SetLockMarker(uint32_t marker, float x, float y, float z, int32_t count);
const std::vector<LockMarkerPlacement>& GetLockMarkerPlacements();
void ClearLockMarkerPlacements();

}  // namespace korvend::play
