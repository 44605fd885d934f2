#pragma once
// A service that stays listed and does nothing until it is stopped: for
// checks that only ask whether a service is listed (the front-end manager's
// listed test) without running that service's own screens. Its run step is
// a guest function of the test's own (kIdleServiceFunctions), which the
// installed function table must hold.

#include "game/core/service_manager.h"
#include "game/core/service_object.h"
#include "game/memory/memory_api.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_pointer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace korvend::test {

inline bool IdleServiceRun(uint32_t /*service*/) { return false; }

inline constexpr GuestFunctionDef kIdleServiceFunctions[] = {GUEST_FUNCTION(IdleServiceRun)};

// Rebuilds `service` as a bare service named `name` of the idle class (its
// table on the game heap) and starts it: false when the start is refused.
// A listed service is left as it is.
inline bool StartIdleService(uint32_t service, std::string_view name) {
  if (core::IsServiceListed(service)) return true;
  const uint32_t table = core::OperatorNew(4 * core::kServiceClassSlotCount);
  be_u32* slots = GuestRecord<be_u32>(table);
  const uint32_t steps[] = {GuestAddressOf<&core::DestroyBaseObject>(), GuestAddressOf<&core::ServiceStepDone>(),
                            GuestAddressOf<&IdleServiceRun>(),          GuestAddressOf<&core::ServiceStepDone>(),
                            GuestAddressOf<&core::ServiceDrawNothing>(), GuestAddressOf<&core::ServiceDrawNothing>()};
  static_assert(std::size(steps) == core::kServiceClassSlotCount);
  for (uint32_t i = 0; i < core::kServiceClassSlotCount; ++i) slots[i] = steps[i];
  core::ConstructService(service);
  core::ServiceObject& svc = *GuestRecord<core::ServiceObject>(service);
  svc.class_table = table;
  std::memset(svc.name, 0, sizeof(svc.name));
  std::memcpy(svc.name, name.data(), std::min(name.size(), sizeof(svc.name) - 1));
  return core::StartService(service, service + offsetof(core::ServiceObject, name));
}

}  // namespace korvend::test
