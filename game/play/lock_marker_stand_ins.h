#pragma once
// The lock marker holder's release of a node's lock marker, as the node
// manager calls it when a node is retired or switched off.
//
// Built only as far as that caller needs: no marker holder exists yet, so
// nothing is marked; each non-null record asked for is kept (the last 256).

#include <cstdint>
#include <vector>

namespace korvend::play {

// Asks the marker `record` (0: none) to go; always 0, the cleared link.
uint32_t SetRecordFlagByte(uint32_t record);
const std::vector<uint32_t>& GetFlaggedRecords();
void ClearFlaggedRecords();

}  // namespace korvend::play
