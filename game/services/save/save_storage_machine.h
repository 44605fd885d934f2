#pragma once
// The save storage task's update step and draw: the walk through the device
// choice, the listing, the questions, the read or write under the progress
// notice, the notices of failures and, after a load, the extra-content pass.

#include "game/services/save/save_storage_task.h"

#include <cstdint>

namespace korvend::services {

// The progress notice stays up this long after it opened, in save mode and
// when a load creates its save data.
inline constexpr uint32_t kSaveNoticeMinimumMs = 3500;

// 0 while running; 1 once the state passed 31 and the panel has closed.
uint32_t RunSaveStorageTask(uint32_t task);
// Opens the progress panel at the task's depth and notes when.
void OpenSaveProgressPanel(uint32_t task);
// The panel, the darkening beneath it and, while it is open, the notice text.
void DrawSaveStorageTask(uint32_t task);

// The task's millisecond clock: GetTickCount unless a test puts its own in;
// null puts GetTickCount back.
using SaveTickSource = uint32_t (*)();
void SetSaveStorageTickSource(SaveTickSource source);

}  // namespace korvend::services
