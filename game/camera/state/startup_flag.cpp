/*
 * Holds a one-byte flag that goes from 0 to 1 on the first request and keeps a value that is
 * already non-zero.
 */
#include "game/camera/state/startup_flag.h"

namespace korvend::camera {

GuestGlobal<uint8_t> gStartupFlag{"StartupFlag", PinnedAt{0x83C51DEC}};

uint32_t GetStartupFlagByte() {
  if (*gStartupFlag == 0) *gStartupFlag = 1;
  // The result is the flag's guest address, not its value, so it is non-zero whatever the flag
  // holds.
  return gStartupFlag.address();
}

}  // namespace korvend::camera
