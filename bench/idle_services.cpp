/*
 * Keeps services in their run phase by giving them a copied class table whose run slot points at a
 * step that always returns false. The services share that one copy, so it must outlive them.
 * Teardown therefore stops them, runs updates until none is finishing, clears the list and
 * releases the manager before any memory is freed.
 */
#include "bench/idle_services.h"

#include "game/memory/memory_api.h"
#include "game/core/service_manager.h"
#include "game/core/service_object.h"
#include "generated/default/function_table.h"
#include "generated/default/title_image.h"

#include <cstddef>

namespace korvend::core {
namespace {

// A run step that never ends, so the services stay in their run phase.
bool StayRunning(uint32_t /*service*/) { return false; }

constexpr GuestFunctionDef kBenchFunctions[] = {GUEST_FUNCTION(StayRunning)};

}  // namespace

void InstallIdleServiceFunctions() {
  LoadTitleImage();
  static const GuestFunctionTable table = TitleFunctionsWith(kBenchFunctions);
  InstallGuestFunctionTable(table);
}

IdleServices::IdleServices(int count) {
  AcquireServiceManager(0);
  class_table_ = OperatorNew(4 * kServiceClassSlotCount);
  be_u32* slots = GuestRecord<be_u32>(class_table_);
  // Copying first leaves the title's own class table untouched when the run slot is replaced.
  for (uint32_t i = 0; i < kServiceClassSlotCount; ++i) slots[i] = (*kServiceObjectClass)[i];
  slots[kServiceStepRunSlot] = GuestAddressOf<&StayRunning>();
  for (int i = 0; i < count; ++i) {
    uint32_t service = OperatorNew(sizeof(ServiceObject));
    ConstructService(service);
    GuestRecord<ServiceObject>(service)->class_table = class_table_;
    // The remainder spreads the services evenly: five of them go to tiers 0, 1, 2, 0, 1.
    StartServiceInTier(service, service + offsetof(ServiceObject, name), i % 3);
    services_.push_back(service);
  }
}

IdleServices::~IdleServices() {
  StopAllServices();
  do {
    UpdateServices();
  } while (AnyServiceFinishing());
  ClearServiceList();
  ReleaseServiceManager(0);
  for (uint32_t service : services_) OperatorDelete(service);
  OperatorDelete(class_table_);
}

}  // namespace korvend::core
