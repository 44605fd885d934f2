#include "game/app_modes/activity_pairs.h"

namespace korvend::app_modes {

ImageConstant<std::array<ActivityPair, kActivityPairCount>> ActivityPairTable{
    "ActivityPairTable", PinnedAt{0x825371F0},
    {{{be_i32{0}, be_i32{1}}, {be_i32{1}, be_i32{2}}, {be_i32{kActivityTableEnd}, be_i32{0}}}}};

int32_t LookupActivityValue(int32_t key) {
  if (key < 0) return 0;
  // The end pair bounds the walk; the table's own size only guards it.
  for (const ActivityPair& pair : *ActivityPairTable) {
    if (pair.key == kActivityTableEnd) return 0;
    if (pair.key == key) return pair.value;
  }
  return 0;
}

}  // namespace korvend::app_modes
