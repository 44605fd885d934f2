/*
 * Tracks the load with two bytes: acquiring and releasing both clear them, and the query latches
 * ready the first time it finds busy clear. Once ready is set, busy is no longer looked at.
 */
#include "game/play/model_registry_data.h"

namespace korvend::play {

GuestGlobal<ModelRegistryData> gModelRegistryData{"ModelRegistryData"};

void AcquireModelRegistryData() {
  gModelRegistryData->ready = 0;
  gModelRegistryData->busy = 0;
}

uint32_t IsModelRegistryDataLoaded() {
  if (gModelRegistryData->ready != 0) return 1;
  if (gModelRegistryData->busy != 0) return 0;
  gModelRegistryData->ready = 1;
  return 1;
}

void ReleaseModelRegistryData() {
  gModelRegistryData->busy = 0;
  gModelRegistryData->ready = 0;
}

}  // namespace korvend::play
