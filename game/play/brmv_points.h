#pragma once
// The stage reference points of the current stage's point group. The
// posed-figure module that loads the groups does not exist yet: the current
// group is a placed table that nothing fills in the running program (every
// point at the origin; tests write it).

#include "game/math/matrix_stack.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::play {

struct BrmvPoint {
  uint8_t pad_0[4];
  be_f32 position[3];
};
KORVEND_RECORD_SIZE(BrmvPoint, 16);
KORVEND_FIELD_AT(BrmvPoint, position, 4);

inline constexpr uint32_t kBrmvPointCount = 16;
extern GuestGlobal<std::array<BrmvPoint, kBrmvPointCount>> gBrmvPoints;

// Copies point `index`'s position into out; an index past the group is
// refused and logged, leaving out as it was.
void GetBrmvPointPosition(uint32_t index, math::Vec3Ptr out);
// Point `index` of group `group`: until the groups are loaded, the placed
// table is read as the groups' table, six points a group (group x 6 +
// index); a point past the table is refused and logged, leaving out as it was.
void GetBrmvGroupPointPosition(uint32_t index, uint32_t group, math::Vec3Ptr out);

}  // namespace korvend::play
