#include "soundengine/stream/stream_system.h"

namespace korvend::soundengine {

void ScheduleStreamSystem() {}

}  // namespace korvend::soundengine
