#pragma once
// The one-byte start-up flag right after the live save sub-record, set once
// while the application starts.

#include "generated/default/guest_global.h"

#include <cstdint>

namespace korvend::camera {

extern GuestGlobal<uint8_t> gStartupFlag;  // 0x83C51DEC

// Sets the flag when it is clear and answers its address.
uint32_t GetStartupFlagByte();

}  // namespace korvend::camera
