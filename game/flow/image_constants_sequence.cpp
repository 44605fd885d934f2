#include "game/flow/image_constants_sequence.h"

namespace korvend::flow {
namespace {

constexpr int32_t kAny = -1;

consteval StagePackageRule Request(int32_t slot, int32_t type, int32_t variant) {
  return StagePackageRule{be_i32{slot}, 1, {}, be_i32{type}, be_i32{variant}};
}

consteval StagePackageRule Withhold(int32_t slot, int32_t type, int32_t variant) {
  return StagePackageRule{be_i32{slot}, 0, {}, be_i32{type}, be_i32{variant}};
}

}  // namespace

// Only packages the demo data holds, since the loader halts on a missing
// file, and none of the stage's own (20, 21, 22). The withheld ones are
// start-up packages the front end does not hold.
ImageConstant<StagePackageRules> StagePackageRuleTable{
    "StagePackageRuleTable", PinnedAt{0x8201E278},
    StagePackageRules{Request(24, kAny, kAny), Request(3, 0, kAny), Request(4, 1, kAny), Request(3, 2, kAny),
                      Withhold(36, 0, kAny), Withhold(39, 1, kAny), Withhold(42, 2, kAny), Request(4, 0, 0),
                      Request(4, 0, 1), Request(3, 1, 2), Request(4, 2, 3), Request(24, 1, kAny),
                      Request(24, 2, kAny), Request(3, kAny, 0), Request(4, kAny, 1)}};

}  // namespace korvend::flow
