#pragma once
// The service step of a sample sound registered with the engine's update
// worker. No sample sound exists yet: nothing registers one, so the step
// has nothing to service.

#include <cstdint>

namespace korvend::soundengine {

void UpdateSampleSound(uint32_t sound);

}  // namespace korvend::soundengine
