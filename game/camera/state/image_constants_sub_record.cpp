#include "game/camera/state/image_constants_sub_record.h"

namespace korvend::camera {

// Everything off, the three-way setting (byte +14, the third byte of the
// second word) at its top value 2, which is also what every load sets.
ImageConstant<SubRecordWords> SubRecordDefaultWords{
    "SubRecordDefaultWords", PinnedAt{0x82013964},
    SubRecordWords{be_u32(0), be_u32(0x00000200), be_u32(0), be_u32(0), be_u32(0)}};
ImageConstant<SubRecordTailBytes> SubRecordDefaultTail{"SubRecordDefaultTail", PinnedAt{0x82013978},
                                                       SubRecordTailBytes{}};

}  // namespace korvend::camera
