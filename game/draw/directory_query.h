#pragma once
// The draw module's name directory: loaded when the draw services start,
// looked up by name afterwards.

#include <cstdint>

namespace korvend::draw {

// The directory's value for `name`, or -1: also while the directory is not
// loaded or was never requested.
int32_t QueryDirectoryFile(uint32_t name);

}  // namespace korvend::draw
