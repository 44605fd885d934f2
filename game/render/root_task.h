#pragma once
// The root task's two handlers, given to the task manager at boot. The root
// heads the task list and runs while paused, so its update is the first
// handler of every update pass.

#include <cstdint>

namespace korvend::render {

// The work pointer is 0 for the root. Raises the exit request when the frame
// record's hold word is -1, then resets the draw frame, gathers the input
// samples, builds the pad records and latches the game-sequence state.
void RootTaskUpdate(uint32_t work);
// Draws nothing.
void RootTaskDraw(uint32_t work);

}  // namespace korvend::render
