#include "game/audio/object_sounds.h"

namespace korvend::audio {
namespace {

constexpr size_t kKeptCalls = 256;

std::vector<ObjectSoundCall> gCalls;

void Keep(const ObjectSoundCall& call) {
  if (gCalls.size() == kKeptCalls) gCalls.erase(gCalls.begin());
  gCalls.push_back(call);
}

}  // namespace

void ReleaseObjectSound(uint32_t slot) {
  if (slot == 0u) return;
  be_u32& handle = *GuestRecord<be_u32>(slot);
  if (handle == 0u) return;
  Keep({handle, true, {}});
  handle = 0u;
}

void SoundHelperForward(uint32_t handle, GuestPtr<be_f32> position) {
  ObjectSoundCall call{handle, false, {}};
  if (position) {
    for (uint32_t i = 0; i < 3; ++i) call.position[i] = position[i];
  }
  Keep(call);
}

const std::vector<ObjectSoundCall>& ObjectSoundCalls() { return gCalls; }
void ClearObjectSoundCalls() { gCalls.clear(); }

}  // namespace korvend::audio
