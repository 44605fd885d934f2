#pragma once
// The game's start-up and its per-frame update.
//
// Built only as far as the application loop needs: the frame record, the
// game's tables, the frame timer, the task manager, the boot tasks and the
// loader do not exist yet. So the start-up installs the frame handlers and
// starts the job workers, and a frame is the present of the previous frame's
// drawing, which waits for the vertical blank and so paces the loop.

#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::flow {

// Called once by the application's start-up with the title's arguments.
void StartGame(int32_t argc, GuestPtr<GuestPtr<char>> argv);
// Starts the two job workers on hardware threads 2 and 4.
void BootGameTasks();
// The game's update of one frame, run by the loop handler.
void UpdateGameFrame();

}  // namespace korvend::flow
