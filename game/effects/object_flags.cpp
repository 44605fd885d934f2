/*
 * Answers whether an effect is over, so that an owner holding no object does not wait for one.
 */
#include "game/effects/object_flags.h"

#include "game/effects/effect_manager_records.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

namespace korvend::effects {

uint32_t IsObjectFlagSet(uint32_t object) {
  if (object == 0) return 1;
  return (GuestRecord<EffectObject>(object)->flags & kEffectFinished) != 0u ? 1u : 0u;
}

}  // namespace korvend::effects
