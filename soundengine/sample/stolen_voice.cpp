#include "soundengine/sample/stolen_voice.h"

#include <mutex>

namespace korvend::soundengine {
namespace {

constexpr size_t kKeptOwners = 64;

std::mutex gOwnersLock;
std::vector<uint32_t> gOwners;

}  // namespace

void DetachStolenVoice(uint32_t sound) {
  std::lock_guard lock(gOwnersLock);
  if (gOwners.size() == kKeptOwners) gOwners.erase(gOwners.begin());
  gOwners.push_back(sound);
}

const std::vector<uint32_t>& StolenVoiceOwners() { return gOwners; }

void ClearStolenVoiceOwners() {
  std::lock_guard lock(gOwnersLock);
  gOwners.clear();
}

std::span<const GuestFunctionDef> StolenVoiceGuestFunctions() {
  static const GuestFunctionDef functions[] = {GUEST_FUNCTION(DetachStolenVoice)};
  return functions;
}

}  // namespace korvend::soundengine
