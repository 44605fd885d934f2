/*
 * Paces the warnings of a wait on a group voice: starting sets a first deadline, the waiter then
 * polls, and a poll before the deadline returns without reading the voice.
 */
#include "soundengine/groups/voice_wait_log.h"

#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"
#include "soundengine/groups/group_voice.h"

namespace korvend::soundengine {
namespace {

constexpr auto kVoiceWaitLogInterval = std::chrono::seconds(1);

}  // namespace

VoiceWaitLog StartVoiceWaitLog() { return VoiceWaitLog{std::chrono::steady_clock::now() + kVoiceWaitLogInterval}; }

bool LogVoiceWaitIfDue(VoiceWaitLog& log, uint32_t voice) {
  if (std::chrono::steady_clock::now() < log.nextLine) return false;
  const GroupVoice& v = *GuestRecord<GroupVoice>(voice);
  VELA_LOG("sound", spdlog::level::warn, "group voice 0x{:08X} (ids {}, {}, {}, key {}) has not ended yet, state {}",
           voice, uint32_t{v.firstId}, uint32_t{v.secondId}, uint32_t{v.thirdId}, uint32_t{v.fourthId},
           uint32_t{v.state});
  // Steps from the old deadline, not from now: a line written at 1.2 s leaves the next due at 2 s.
  log.nextLine += kVoiceWaitLogInterval;
  return true;
}

}  // namespace korvend::soundengine
