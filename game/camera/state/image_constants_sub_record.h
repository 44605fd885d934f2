#pragma once
// The defaults of the save image's sub-record, in the title image: five
// words for +8..+27 and twelve bytes for +28..+39.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>

namespace korvend::camera {

using SubRecordWords = std::array<be_u32, 5>;
using SubRecordTailBytes = std::array<uint8_t, 12>;

extern ImageConstant<SubRecordWords> SubRecordDefaultWords;     // 0x82013964
extern ImageConstant<SubRecordTailBytes> SubRecordDefaultTail;  // 0x82013978

}  // namespace korvend::camera
