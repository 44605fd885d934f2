#pragma once
// The stage model file's load: the request the start-up load fills, read by
// every bank copy the registry makes at a stage start.

#include "game/data/load_request.h"
#include "generated/default/guest_global.h"

#include <cstdint>

namespace korvend::models {

inline constexpr uint32_t kModelPackageHeap = 4;

extern GuestGlobal<data::LoadRequest> gModelPackageRequest;  // 0x84A3F1F8
extern GuestGlobal<uint8_t> gModelPackageLoaded;             // 0x84A3F250

// Submits the request for the file the image's name word gives, then clears
// the loaded byte.
void AcquireModelRegistryData();
// 1 when the loaded byte is set; else, once the request is no longer busy,
// checks the file (a refused one is logged and let go), sets the byte and
// answers 1; 0 while busy.
uint32_t IsModelRegistryDataLoaded();
// Cancels the request and clears the loaded byte.
void ReleaseModelRegistryData();

// The initialiser row of the request and its exit stub.
void InitModelPackageRequest();
void ReleaseModelPackageRequest();

}  // namespace korvend::models
