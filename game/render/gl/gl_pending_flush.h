#pragma once
// The flush of pending GL state (shader constants, program choice) that runs
// just before each draw.

namespace korvend::render {

// Nothing is pending yet: the constant uploads and the program choice that
// this flush runs are still to come.
void FlushPendingGpuState();

}  // namespace korvend::render
