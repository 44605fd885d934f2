// The service manager's per-frame work: requests, steps and draws.

#include "game/core/service_list.h"
#include "game/core/service_manager.h"
#include "game/core/system_state.h"

namespace korvend::core {
namespace {

constexpr int32_t kTiersInStepOrder[] = {kServiceTierFirst, kServiceTierDefault, kServiceTierLast};
// The reverse of the step order, so tier 2 services finish before tier 0 ones; within a tier,
// start order still holds.
constexpr int32_t kTiersInFinishOrder[] = {kServiceTierLast, kServiceTierDefault, kServiceTierFirst};

void TakeRequest(ServiceObject& svc, int32_t request) {
  switch (request) {
    case kServiceRequestStart:
      svc.pending_phase = kServiceInit;
      svc.pending_state = kServiceActive;
      break;
    // The state goes back to active because StepService skips any other: a paused service told to
    // stop would otherwise never run its finish step.
    case kServiceRequestStop:
      svc.pending_phase = kServiceFinish;
      svc.pending_state = kServiceActive;
      break;
    // Pause, suspend and resume leave the pending phase alone, so a service paused in phase 2
    // resumes in phase 2.
    case kServiceRequestPause: svc.pending_state = kServicePaused; break;
    case kServiceRequestSuspend: svc.pending_state = kServiceSuspended; break;
    case kServiceRequestResume: svc.pending_state = kServiceActive; break;
  }
  svc.requested_state = kServiceRequestNone;
}

void EndFinishPhase(uint32_t service) {
  ServiceObject& svc = ServiceAt(service);
  svc.pending_state = kServiceInactive;
  if (svc.restart) {
    // The phase has to leave 3 before the commit below, because ApplyRequestedState holds requests
    // back in that phase. The service comes out in phase 1, state 1 and keeps its place in the
    // list.
    svc.phase = kServiceNotStarted;
    svc.state = kServiceInactive;
    svc.pending_phase = kServiceNotStarted;
    svc.requested_state = kServiceRequestStart;
    ApplyRequestedState(service);
    svc.restart = 0;
  } else {
    // Still phase 3 until the next commit, so shutdown pumps once more.
    svc.requested_state = kServiceRequestNone;
    // The next commit makes this phase 4, state 0, which the purge of that same update takes off
    // the list.
    svc.pending_phase = kServiceFinished;
  }
}

void TimedStep(ServiceManager& manager, uint32_t service) {
  int64_t start = GetCurrentTime();
  // While this is set, StartService makes the stepped service the parent of whatever it starts.
  // The object must outlive its own step, since the time is added to it afterwards.
  manager.current = service;
  StepService(service);
  manager.current = 0;
  ServiceAt(service).step_time_us += static_cast<uint32_t>(GetCurrentTime() - start);
}

bool IsDrawable(const ServiceObject& svc) {
  int32_t state = svc.state;
  int32_t phase = svc.phase;
  return (state == kServiceActive || state == kServicePaused) && phase != kServiceInit && phase != kServiceFinish;
}

bool SelectedByPass(const ServiceObject& svc, int32_t count, bool only_flagged) {
  // A pass of (1, false) takes every mode, (0, false) only services with a clear mode byte, and
  // (1, true) only those with it set.
  return svc.step_mode == 0 ? !only_flagged : count > 0;
}

void PurgeFinishedServices(ServiceManager& manager) {
  uint32_t manager_address = GuestPtrTo(&manager).address();
  ServiceNode* node = manager.sentinel.next.get();
  while (node != &manager.sentinel) {
    // Read before the node is freed, because its pool slot may be reused from then on.
    ServiceNode* next = node->next.get();
    const ServiceObject& svc = ServiceAt(node->service);
    // Phase 0 is kept, since a service that has not begun is inactive too. Only the node is
    // released, not the service object.
    if (svc.phase != kServiceNotStarted && svc.state == kServiceInactive) {
      node->previous->next = node->next;
      node->next->previous = node->previous;
      CallVirtual(manager_address, kManagerFreeNodeSlot, GuestPtrTo(node).address());
      --manager.count;
    }
    node = next;
  }
}

}  // namespace

void ApplyRequestedState(uint32_t service) {
  ServiceObject& svc = ServiceAt(service);
  ServiceManager* manager = FindServiceManager();
  int32_t phase = svc.phase;
  // A held request stays stored for a later commit. A stop asked for during init waits until init
  // is done, and the next update then takes it from phase 2.
  bool waits = phase == kServiceInit || phase == kServiceFinish || (manager && manager->draw_pass);
  int32_t request = svc.requested_state;
  if (!waits && request >= kServiceRequestStart && request <= kServiceRequestResume &&
      IsServiceTransitionAllowed(svc.state, request)) {
    TakeRequest(svc, request);
  }
  // The commit happens even when no request was taken; this is how the end of a finish phase takes
  // effect.
  svc.phase = svc.pending_phase;
  svc.state = svc.pending_state;
}

void StepService(uint32_t service) {
  ServiceObject& svc = ServiceAt(service);
  if (svc.state != kServiceActive) return;
  if (svc.phase == kServiceInit && CallVirtual<bool>(service, kServiceStepInitSlot)) {
    // Both fields are written because the next commit copies the pending phase over the phase;
    // with the phase alone set, the service would fall back to init.
    svc.pending_phase = kServiceRun;
    svc.phase = kServiceRun;
  }
  if (svc.phase == kServiceRun && CallVirtual<bool>(service, kServiceStepRunSlot)) {
    svc.pending_phase = kServiceFinish;
    svc.phase = kServiceFinish;
  }
  if (svc.phase == kServiceFinish && CallVirtual<bool>(service, kServiceStepFinishSlot)) EndFinishPhase(service);
}

void StepServicesPass(int32_t count, bool only_flagged) {
  ServiceManager* manager = FindServiceManager();
  if (!manager) return;
  // The list is walked again for each tier, so a tier 1 service started by a tier 0 step gets its
  // first step in this same pass.
  for (int32_t tier : kTiersInStepOrder) {
    ForEachListedService(*manager, [&](uint32_t service) {
      const ServiceObject& svc = ServiceAt(service);
      if (svc.tier == tier && svc.phase != kServiceFinish && SelectedByPass(svc, count, only_flagged)) {
        TimedStep(*manager, service);
      }
    });
  }
}

void PurgeFinishedServices() {
  if (ServiceManager* manager = FindServiceManager()) PurgeFinishedServices(*manager);
}

void UpdateServices() {
  ServiceManager* manager = FindServiceManager();
  if (!manager) return;
  ForEachListedService(*manager, [](uint32_t service) {
    ApplyRequestedState(service);
    ServiceAt(service).step_time_us = 0;
  });
  for (int32_t tier : kTiersInFinishOrder) {
    ForEachListedService(*manager, [&](uint32_t service) {
      const ServiceObject& svc = ServiceAt(service);
      if (svc.tier == tier && svc.phase == kServiceFinish) TimedStep(*manager, service);
    });
  }
  // Purging before the main pass frees nodes for the services that its steps may start.
  PurgeFinishedServices(*manager);
  StepServicesPass(1, false);
}

void DrawServices() {
  ServiceManager* manager = FindServiceManager();
  if (!manager) return;
  // While this is set, starts and stops are refused and stored requests wait, so phases and states
  // hold still during the walk.
  manager->draw_pass = 1;
  for (int32_t tier : kTiersInStepOrder) {
    ForEachListedService(*manager, [tier](uint32_t service) {
      ServiceObject& svc = ServiceAt(service);
      if (svc.tier != tier) return;
      int64_t start = GetCurrentTime();
      if (IsDrawable(svc)) CallVirtual(service, kServiceDrawSlot);
      // Written for services that were not drawn too, so no time from an earlier frame lingers.
      svc.draw_time_us = static_cast<uint32_t>(GetCurrentTime() - start);
    });
  }
  manager->draw_pass = 0;
}

// The draw flag is clear again here, so a handler may start services; these are in init and are
// not drawable yet.
void PostDrawServices() {
  ServiceManager* manager = FindServiceManager();
  if (!manager) return;
  for (int32_t tier : kTiersInStepOrder) {
    ForEachListedService(*manager, [tier](uint32_t service) {
      const ServiceObject& svc = ServiceAt(service);
      if (svc.tier == tier && IsDrawable(svc)) CallVirtual(service, kServicePostDrawSlot);
    });
  }
}

}  // namespace korvend::core
