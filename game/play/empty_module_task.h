#pragma once
// A task of a module that does not exist yet: made with empty handlers and
// the option word its creator is given (2 = held while the task manager's
// hold byte is set, 0 = none), in the group of the game's module tasks.
// Result: 1 when the task was made, 0 (logged, naming the creator and the
// key) when the pool refused it.

#include <cstdint>

namespace korvend::play {

// `work_size` bytes of work area, zeroed, for a module whose record others
// already read.
uint32_t CreateEmptyModuleTask(uint32_t id, uint32_t options, const char* creator, uint32_t work_size = 0);
uint32_t CreateEmptyModuleTaggedTask(uint32_t tag, uint32_t options, const char* creator);

}  // namespace korvend::play
