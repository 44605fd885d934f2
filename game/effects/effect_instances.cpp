/*
 * Steps and draws one placed effect object through the instance record it owns. Both handlers get
 * the object's address, take record_index from it and call the routine stored in that record, so
 * the behaviour of an effect lives in its record and not here. The two sides communicate through
 * the object's flags: finishing sets a bit that the manager reads, and clearing the live bit hands
 * the object to its purge.
 */
#include "game/effects/effect_instances.h"

#include "game/core/job_workers.h"
#include "game/effects/effect_manager_records.h"
#include "game/effects/effect_step_time.h"
#include "game/effects/instance_records.h"
#include "game/effects/particle_format1.h"
#include "game/math/image_constants_math.h"
#include "game/settings/option_predicates.h"
#include "game/tasks/game_clock.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_pointer.h"

namespace korvend::effects {
namespace {

// Definitions drawn whatever the option says.
bool AlwaysDrawn(int32_t d) { return (d >= 10 && d <= 14) || (d >= 18 && d <= 26) || (d >= 73 && d <= 76); }

}  // namespace

void RunEffectInstance(uint32_t object) {
  core::WaitForJobs();
  PlacedEffectObject& o = *GuestRecord<PlacedEffectObject>(object);
  *gEffectStepTime = (o.descriptor_flags & kDescriptorFixedStep) != 0u ? static_cast<float>(*math::kOne) : tasks::GetGameClockRate();
  const int32_t index = o.record_index;
  if (index < 0 || index >= kInstanceRecordCount || (*gInstanceOwnerTable)[index].active == 0) return;
  InstanceRecord& r = InstanceRecordAt(index);
  // A record without an update routine yields 0 and therefore finishes on its first step.
  const int32_t result = r.update_routine != 0u ? CallGuest<int32_t>(r.update_routine.get(), index) : 0;
  const float old_clock = r.clock;
  const float new_clock = old_clock + EffectStepTime();
  r.clock = new_clock;
  // A step that crosses a whole number lands exactly on the next one. From 3.75, a step of 0.5
  // gives 4.25 and is set back to 4.0; a step of 2.5 also ends at 4.0.
  if (TruncateToInt32(new_clock) != TruncateToInt32(old_clock)) {
    r.clock = static_cast<float>(TruncateToInt32(old_clock)) + *math::kOne;
  }
  if (result == 0 && (o.flags & kEffectFinished) == 0u) {
    // The bit is set before the callback runs, so the callback sees a finished object and later
    // steps do not call it again.
    o.flags = o.flags | kEffectFinished;
    if (r.finish_callback != 0u) CallGuest<void>(r.finish_callback.get(), r.finish_argument.get());
  }
}

void DrawEffectInstance(uint32_t object) {
  const PlacedEffectObject& o = *GuestRecord<PlacedEffectObject>(object);
  const int32_t index = o.record_index;
  if ((o.descriptor_flags & kDescriptorHidden) != 0u || index < 0 || index >= kInstanceRecordCount) return;
  const InstanceRecord& r = InstanceRecordAt(index);
  if (!AlwaysDrawn(r.definition) && settings::OptionByteTenIsThree() != 0u) return;
  if (r.live_count > 0 && r.draw_routine != 0u) CallGuest<void>(r.draw_routine.get(), index);
}

// The object stays in the pool until the manager's purge, which runs its release handler and gives
// the node back.
void ClearObjectLiveFlag(uint32_t object) {
  if (object == 0u) return;
  EffectObject& o = *GuestRecord<EffectObject>(object);
  o.flags = o.flags & ~kEffectLive;
}

}  // namespace korvend::effects
