#pragma once
// The model-registry module's data file, as far as the start-up load task
// needs it.
//
// Built only as far as today's callers need: the module and its data file
// do not exist yet, so a load is in place as soon as it starts. The busy
// byte stands for the request: whoever holds the load sets it again.

#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::play {

struct ModelRegistryData {
  uint8_t ready;  // set once IsModelRegistryDataLoaded saw the load end
  uint8_t busy;   // 1 while the data request is still loading
  uint8_t pad_2[2];
};
KORVEND_RECORD_SIZE(ModelRegistryData, 4);

extern GuestGlobal<ModelRegistryData> gModelRegistryData;

// Submits the data load and clears the ready byte.
void AcquireModelRegistryData();
// 1 when ready; else, once the request is no longer busy, sets ready and
// answers 1; 0 while it is busy.
uint32_t IsModelRegistryDataLoaded();
// Cancels the data request and clears the ready byte.
void ReleaseModelRegistryData();

}  // namespace korvend::play
