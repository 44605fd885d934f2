/*
 * Runs SelectNeediestStream on the registered stream system, and does nothing while gStreamSystem
 * holds 0.
 */
#include "soundengine/stream/stream_system.h"

#include "soundengine/stream/stream_buffer_pool.h"

namespace korvend::soundengine {

void ScheduleStreamSystem() {
  const uint32_t system = *gStreamSystem;
  if (system != 0u) SelectNeediestStream(system);
}

}  // namespace korvend::soundengine
