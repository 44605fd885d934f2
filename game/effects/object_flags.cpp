#include "game/effects/object_flags.h"

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

namespace korvend::effects {

uint32_t IsObjectFlagSet(uint32_t object) {
  if (object == 0) return 1;
  return (*GuestRecord<be_u32>(object) & kObjectFinishedFlag) != 0 ? 1u : 0u;
}

}  // namespace korvend::effects
