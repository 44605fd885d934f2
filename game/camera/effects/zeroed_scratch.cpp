/*
 * Clears scratch bytes through memset; a size of 0 writes nothing.
 */
#include "game/camera/effects/zeroed_scratch.h"

#include <cstring>

namespace korvend::camera {

void ZeroScratch(uint8_t* bytes, size_t size) { std::memset(bytes, 0, size); }

}  // namespace korvend::camera
