#pragma once
// System notifications: the console tells a title about system events through
// listeners that the title polls. A notification id carries its area in bits
// 25 and up; a listener receives the areas whose bit (1 << area) is in its mask.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::xam {

// The system area (area 0, mask bit 1).
constexpr uint32_t kNotifyAreaSystem = 1;

// System notifications that titles act on.
constexpr uint32_t kNotifySystemUi = 9;                 // param 1: system interface shown, 0: hidden
constexpr uint32_t kNotifySigninChanged = 10;
constexpr uint32_t kNotifyStorageDevicesChanged = 11;
constexpr uint32_t kNotifyProfileSettingsChanged = 14;  // param: 1 << user whose profile changed

// A handle in the shared object table (closed with the kernel's handle
// close); 0 with kErrorInvalidParameter when the mask names no area.
uint32_t XNotifyCreateListener(uint64_t area_mask);

// Takes the oldest queued notification of the listener (match_id 0) or the
// oldest with that id, stores its id and parameter and returns 1. Returns 0
// when none matches, and for an unknown handle with kErrorInvalidHandle.
uint32_t XNotifyGetNext(uint32_t listener, uint32_t match_id, GuestPtr<be_u32> id, GuestPtr<be_u32> param);

// Queues a notification for every listener of its area (the system's side of
// the calls above; also what tests script).
void PostNotification(uint32_t id, uint32_t param);

}  // namespace korvend::xam
