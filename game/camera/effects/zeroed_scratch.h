#pragma once
// The families' guest scratch starts zeroed. The fill is out of line, where
// its size is unknown, so that it is the C library's vector fill: inline, the
// compiler makes it a string store, which costs several times more at these
// few hundred bytes.

#include <cstddef>
#include <cstdint>

namespace korvend::camera {

void ZeroScratch(uint8_t* bytes, size_t size);

}  // namespace korvend::camera
