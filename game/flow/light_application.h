#pragma once
// Loading a light set into the renderer: the main light into GL light 0 and
// the vertex and fragment program parameters 1, 2, 4 and 5; the point lights
// into GL lights 1 and 2 and vertex parameters 6..9. A main entry that is not
// a directional light leaves what the last one set; a point light that is off
// or not a point light clears its fall-off (parameter 8 or 9), which the
// vertex program reads as no light.

#include <cstdint>

namespace korvend::flow {

void ApplyLightSet(uint32_t light_set);

}  // namespace korvend::flow
