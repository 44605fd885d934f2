#pragma once
// The boot task 'SYRD', the save block copy.
//
// Built only as far as the boot needs: the save block copy does not exist
// yet, so the task is made in group 6 with empty handlers and no work area.
// Result: 1 when made, 0 (logged) when the pool refused it.

#include "game/tasks/task_record.h"

#include <cstdint>

namespace korvend::score {

inline constexpr uint32_t kSyrdTag = tasks::MakeTaskTag("SYRD");
inline constexpr int32_t kSyrdTaskGroup = 6;

uint32_t CreateSyrdTask();

}  // namespace korvend::score
