#pragma once
// The save-content operations of the platform layer: one read or write of a
// profile's saved settings at a time, each started by the game and finished
// on the main thread in a later frame (StepContentTasks), where a read calls
// the game's completion routine.
//
// Built only as far as the settings need: one framed file per profile
// through the user content files; no content packages, devices, storage
// prompts or messages.

#include "game/services/framed_block.h"

#include <cstdint>

namespace korvend::services {

// Starts writing `size` bytes from `payload` as the saved content of `user`;
// the bytes are copied now, so the caller may change or reuse them at once.
// 1 when started; 0 (logged) while another operation runs, for a user
// outside 0..3 or an empty payload. `flag` selects nothing here.
uint32_t StartUserContentSave(uint32_t user, uint32_t payload, uint32_t size, uint8_t flag);
// Starts reading the saved content of `user` into `buffer` (at most `size`
// bytes). `completion`(ok, publish) is called in a later frame: ok only when
// the buffer was filled from a file that ValidateAndLoadSaveImage accepted,
// and then publish too. 1 when started, else 0 (logged). `option` and `flag`
// select nothing here.
uint32_t StartUserContentLoad(uint32_t user, uint32_t buffer, uint32_t size, uint32_t completion, uint8_t option,
                              uint8_t flag);
// Writes settings block A for `user`, `payload_size` bytes of it.
uint32_t StartSaveContentTask(uint32_t user, uint32_t payload_size);
// True unless an operation was started and has not finished.
bool IsContentTaskIdle();
// The routine a read's result passes through (handed over by the settings),
// kept as the save storage task's extra-content callback.
void SetContentResultFilter(uint32_t routine);

// Once per frame: finishes the operation started in an earlier frame.
void StepContentTasks();

}  // namespace korvend::services
