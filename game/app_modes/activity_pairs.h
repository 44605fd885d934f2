#pragma once
// The key-to-value pairs of the keyed activities.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::app_modes {

struct ActivityPair {
  be_i32 key;  // kActivityTableEnd ends the table
  be_i32 value;
};
KORVEND_RECORD_SIZE(ActivityPair, 8);

inline constexpr int32_t kActivityTableEnd = -1;
inline constexpr size_t kActivityPairCount = 3;  // the end pair included

extern ImageConstant<std::array<ActivityPair, kActivityPairCount>> ActivityPairTable;  // 0x825371F0

// The value of the first pair whose key equals `key`; 0 for a negative key,
// which reads nothing, or a key the table does not hold.
int32_t LookupActivityValue(int32_t key);

}  // namespace korvend::app_modes
