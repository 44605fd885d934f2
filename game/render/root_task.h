#pragma once
// The root task's two handlers, given to the task manager at boot. The root
// heads the task list and runs while paused, so its update is the first
// handler of every update pass.
//
// Built only as far as the pad records need: the update gathers the input
// samples and builds the pad records from them. The quit-request test, the
// reset of the draw frame and the last module step belong to modules that do
// not exist yet.

#include <cstdint>

namespace korvend::render {

// The work pointer is 0 for the root.
void RootTaskUpdate(uint32_t work);
// Draws nothing.
void RootTaskDraw(uint32_t work);

}  // namespace korvend::render
