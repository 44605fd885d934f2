#pragma once
// Walks of the service manager's list, shared by the manager's operations and
// its per-frame passes.

#include "game/core/service_manager.h"

namespace korvend::core {

// The manager, or null before the first acquire (then no service is listed).
inline ServiceManager* FindServiceManager() { return gServiceManager->get(); }

// Calls fn(service address) for every listed service in start order. The next
// node is read after each call, so services that a call starts are visited
// too; a call must not unlink nodes.
template <typename Fn>
void ForEachListedService(ServiceManager& manager, Fn&& fn) {
  for (ServiceNode* node = manager.sentinel.next.get(); node != &manager.sentinel; node = node->next.get()) {
    fn(uint32_t{node->service});
  }
}

// Whether a service in `state` may take `request`, the draw pass aside.
bool IsServiceTransitionAllowed(int32_t state, int32_t request);

inline ServiceObject& ServiceAt(uint32_t service) { return *GuestRecord<ServiceObject>(service); }

}  // namespace korvend::core
