#pragma once
// The saved player index: byte +25 of the live save sub-record.

#include <cstdint>

namespace korvend::camera {

uint32_t GetSubRecordByteTwentyFive();

}  // namespace korvend::camera
