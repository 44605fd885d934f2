#pragma once
// The demo recorder and player of the pad records. The player replaces the
// frame's sample 0 with the frames of a demo file, one frame per task pass;
// the stage code starts and stops it. Nothing in the title starts the
// recorder.
//
// A demo file is a plain sequence of 12-byte frames in little-endian order:
// u32 action bits, then analogue values 0, 1 and 3 quantised to s16, then two
// unused bytes. Bytes after the last whole frame are ignored.

#include "game/tasks/pad_input.h"

#include <cstdint>
#include <string_view>

namespace korvend::tasks {

// n < 0 stops the player and drops the demo; n >= 0 is LoadDemo(n).
void StartDemo(int32_t n);
// Holds the player and submits the load of demo file n; the player starts
// from the loader's callback.
void LoadDemo(int32_t n);
// The loader's completion callback: takes the demo data, puts its frames into
// the guest's byte order and makes the player active. 0: done. A file of
// only zero bytes is refused (logged with its name): it plays no input.
uint8_t OnDemoLoaded(uint32_t data, GuestPtr<PadInputModule> module);
uint32_t IsDemoLoaded();
// For the stage that plays the loaded demo for `frames` frames: a recording
// that ends before is refused (logged with its name and `played_by`, the
// stage) and plays no input. True when it was refused.
bool RefuseDemoShorterThan(int32_t frames, std::string_view played_by);
// While set, the player leaves sample 0 live and stays on its frame.
void SetDemoHold(uint32_t flag);

// Per pass, after the PadInputs records and before the GamePadInputs records.
void RecordDemoFrame(PadInputModule& module);
void PlayDemoFrame(PadInputModule& module);

}  // namespace korvend::tasks
