/*
 * Holds a keyed activity open for a fixed number of frames with nothing to show. It installs init
 * and update alone; the exit and draw words stay 0, which the task skips.
 */
#include "game/figures/activities/result_activity_stand_in.h"

#include "game/figures/activities/keyed_activity_records.h"
#include "generated/default/function_table.h"

#include <cstring>

namespace korvend::figures {

uint32_t StartResultActivityStandIn(uint32_t entry) {
  if (entry == 0u) return 0;
  Task47Entry& e = *GuestRecord<Task47Entry>(entry);
  e.init = GuestAddressOf<&InitResultActivityStandIn>();
  e.update = GuestAddressOf<&UpdateResultActivityStandIn>();
  return 1;
}

void InitResultActivityStandIn(uint32_t entry) {
  Task47Entry& e = *GuestRecord<Task47Entry>(entry);
  std::memset(static_cast<void*>(&e.body), 0, sizeof(ActivityBody));
  e.body.key = e.key.get();
  e.body.lifetime = kResultStandInFrames;
}

void UpdateResultActivityStandIn(uint32_t entry) {
  Task47Entry& e = *GuestRecord<Task47Entry>(entry);
  e.body.lifetime = e.body.lifetime.get() - 1;
  // Init and the first update share a pass, so 120 becomes 119 there and the 120th pass sets the
  // bit.
  if (e.body.lifetime.get() <= 0) e.state = e.state.get() | kTask47Ending;
}

}  // namespace korvend::figures
