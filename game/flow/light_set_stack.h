#pragma once
// The light-set stack: the light set that queued draws record and that the
// draw executors apply.

#include <cstdint>

namespace korvend::flow {

// The current light-set word. There is no light-set stack yet, so this is
// always 0.
uint32_t ContextStackGet();

}  // namespace korvend::flow
