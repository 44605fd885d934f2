#pragma once
// Single bytes and words of the live save sub-record, as gameplay reads them.

#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::camera {

// Copies the four settings words +8..+23 to `dest` (16 bytes); nothing for null.
void GetSubRecordWords(GuestPtr<uint8_t> dest);
uint32_t IsSceneFlagSet();              // byte +10 non-zero
uint32_t IsSubRecordByteFourteenTwo();  // byte +14 is 2
// Byte +24 non-zero: at the end of start-up the game passes the start screen by.
uint32_t IsSceneByteSet();
uint32_t GetSubRecordByteTwentyFive();  // the saved player index, 0..255

}  // namespace korvend::camera
