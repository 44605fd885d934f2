#include "soundengine/sample/sample_sound.h"

namespace korvend::soundengine {

void UpdateSampleSound(uint32_t /*sound*/) {}

}  // namespace korvend::soundengine
