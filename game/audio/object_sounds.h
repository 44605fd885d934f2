#pragma once
// What the actor pool asks of the sound player's object sounds: releasing
// the sound a handle slot holds, and moving a sound to a view-space point.
//
// Built only as far as that caller needs: nothing plays yet, so a release
// empties the slot, and both keep their calls (the last 256) for the tests.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <array>
#include <cstdint>
#include <vector>

namespace korvend::audio {

// The sound of the handle at `slot` (a guest word) released; the slot is 0
// afterwards. A null slot or an empty one does nothing.
void ReleaseObjectSound(uint32_t slot);
void SoundHelperForward(uint32_t handle, GuestPtr<be_f32> position);

struct ObjectSoundCall {
  uint32_t handle;
  bool released;  // else moved to `position`
  std::array<float, 3> position;
};
const std::vector<ObjectSoundCall>& ObjectSoundCalls();
void ClearObjectSoundCalls();

}  // namespace korvend::audio
