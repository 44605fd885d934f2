#pragma once
// The parameter-set spot: while the current set enables it, flare slot 0
// takes a source at a fixed distance along the direction of the set's own
// position or of the light entry 0's position: (p / |p| + K) x S.

#include <cstdint>

namespace korvend::object_pool {

// Step 8 of task 11's update; reads nothing of the work area. A position of
// length zero has no direction: the slot keeps what it had (logged once).
void UpdatePoolSpot();

}  // namespace korvend::object_pool
