#pragma once
// Keys 0, 1, 2 and 5 (the stage result, the panel boards and the score
// rank) before their boards exist: the activity shows nothing and ends
// itself 120 frames after its start, the time their callers wait through.

#include <cstdint>

namespace korvend::figures {

inline constexpr int32_t kResultStandInFrames = 120;

uint32_t StartResultActivityStandIn(uint32_t entry);
void InitResultActivityStandIn(uint32_t entry);
// One frame of the lifetime; the ending bit set when it has run out.
void UpdateResultActivityStandIn(uint32_t entry);

}  // namespace korvend::figures
