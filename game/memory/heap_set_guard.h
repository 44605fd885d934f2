#pragma once
// The guest-heap check on the heap set (see heap_guard.h): its three heaps
// are checked from the moment the set is made. Their quarantines begin with
// the game's start-up (the application framework's first step), so that
// what runs before it, the unit tests of every area among it, finds each
// freed block handed out again as the heaps hand it out without the check.

namespace korvend::core {

void CheckHeapSet();
void QuarantineHeapSet();

}  // namespace korvend::core
