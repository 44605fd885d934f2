#pragma once
// The game's start-up and its per-frame update.
//
// Built only as far as the task manager needs: the start-up fills the frame
// record, creates the resource loader, installs the frame handlers and boots
// the job workers, the frame timer, the pad records, the task manager with
// its root task and the game clock; a frame is the frame timer's pacing and
// present, the task passes (skipped while the loader is halted), the test of
// the frame record's exit byte and the loader pump. The game's other tables
// and boot tasks do not exist yet.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::flow {

// The loader handle the start-up keeps (0x83BC3F10).
extern GuestGlobal<be_u32> gLoaderHandle;

// Called once by the application's start-up with the title's arguments.
void StartGame(int32_t argc, GuestPtr<GuestPtr<char>> argv);
// Starts the two job workers on hardware threads 2 and 4, the frame timer
// and the task manager, creates the boot tasks and last installs the frame
// timer's vertical-blank callback.
void BootGameTasks();
// The game's update of one frame, run by the loop handler.
void UpdateGameFrame();

}  // namespace korvend::flow
