#pragma once
// The game's start-up and its per-frame update.
//
// The start-up fills the frame record, creates the resource loader and the
// global services every task relies on, installs the frame handlers and
// boots: the job workers, the frame timer, the game modules, the pad and
// player modules, the task manager with its root task, the fourteen boot
// tasks in their fixed order and last the frame timer's hook. A frame is
// the frame timer's pacing and present, the task passes (skipped while the
// loader is halted), the test of the frame record's end request and the
// loader pump.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::stage {

// The loader handle the start-up keeps (0x83BC3F10).
extern GuestGlobal<be_u32> gLoaderHandle;

// Called once by the application's start-up with the title's arguments.
int32_t StartGame(int32_t argc, GuestPtr<GuestPtr<char>> argv);
void BootGameTasks();
// The game's update of one frame, run by the loop handler.
void UpdateGameFrame();
// Stores the float zero of the title data (kZero) into both floats of `pair` and answers it.
float InitFloatPairDefault(GuestPtr<be_f32> pair);

}  // namespace korvend::stage
