/*
 * Spaces out the warnings of a wait loop: the caller starts a log, then in each round offers it a
 * chance to write and pauses. The steady clock is used, so changes of the system time do not shift
 * the deadline.
 */
#include "soundengine/objects/instance_wait_log.h"

#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"
#include "soundengine/groups/sound_owners.h"

#include <thread>

namespace korvend::soundengine {
namespace {

constexpr auto kInstanceWaitLogInterval = std::chrono::seconds(1);

}  // namespace

InstanceWaitLog StartInstanceWaitLog() {
  return InstanceWaitLog{std::chrono::steady_clock::now() + kInstanceWaitLogInterval};
}

bool LogInstanceWaitIfDue(InstanceWaitLog& log, uint32_t instance) {
  if (std::chrono::steady_clock::now() < log.nextLine) return false;
  const SoundInstance& i = *GuestRecord<SoundInstance>(instance);
  VELA_LOG("sound", spdlog::level::warn, "sound instance {} (0x{:08X}) has not stopped yet, state {}",
           uint32_t{i.instanceId}, instance, uint32_t{i.state});
  // Moves on from the previous deadline and not from the present time, so that small delays
  // between rounds do not add up.
  log.nextLine += kInstanceWaitLogInterval;
  return true;
}

void PauseInstanceWait() { std::this_thread::sleep_for(kInstanceWaitPause); }

}  // namespace korvend::soundengine
