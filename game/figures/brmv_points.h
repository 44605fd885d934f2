#pragma once
// The stage reference points: 3 groups of 6 points, recomputed every update
// pass from the game's point A by the 'BRMV' task (brmv_task.h). Gameplay
// code reads the points of the current stage's group or of a group it names.

#include "game/math/matrix_stack.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::figures {

inline constexpr uint32_t kBrmvGroupCount = 3;
inline constexpr uint32_t kBrmvPointsPerGroup = 6;
inline constexpr uint32_t kBrmvPointCount = kBrmvGroupCount * kBrmvPointsPerGroup;
inline constexpr uint32_t kBrmvFlagCount = 2;  // the player's status flag, 0 or 1
// The stage whose points are group 2's whatever the stage table says.
inline constexpr int32_t kBrmvSpecialStage = 19;

// How a point follows point A.
struct BrmvPointParams {
  be_u32 mode;  // 0 mirrored, 1 mirrored and limited, 2 projected, 3+ origin
  be_f32 factor_x;
  be_f32 damp_y;  // the y factor is 1 - damp_y
  be_f32 factor_z;
  be_f32 distance;  // mode 2
  be_f32 limit;     // mode 1
};
KORVEND_RECORD_SIZE(BrmvPointParams, 24);
KORVEND_FIELD_AT(BrmvPointParams, limit, 20);

using BrmvParamTable = std::array<std::array<std::array<BrmvPointParams, kBrmvPointsPerGroup>, kBrmvFlagCount>,
                                  kBrmvGroupCount>;

struct BrmvPoint {
  be_u32 params;  // address of the point's BrmvPointParams entry; 0 after init
  be_f32 position[3];
  be_f32 previous_position[3];
  be_f32 spare[6];
};
KORVEND_RECORD_SIZE(BrmvPoint, 52);
KORVEND_FIELD_AT(BrmvPoint, position, 4);
KORVEND_FIELD_AT(BrmvPoint, previous_position, 16);
KORVEND_FIELD_AT(BrmvPoint, spare, 28);

// Group-major: point i of group g is entry g x 6 + i.
using BrmvPointTable = std::array<BrmvPoint, kBrmvPointCount>;
extern GuestGlobal<BrmvPointTable> gBrmvPointTable;  // 0x84AE14B8

// The group of the current stage: 2 on stage 19, else the stage-table flag
// (0 or 1). The stage is read on every call.
uint32_t CurrentBrmvGroup();
// Copies the position of point `index` of the current stage's group into
// out, word for word. An index outside 0..5 is refused and logged, out left
// as it was.
void GetBrmvPointPosition(uint32_t index, math::Vec3Ptr out);
// The same for an explicit group; a group outside 0..2 is refused too.
void GetBrmvGroupPointPosition(uint32_t index, uint32_t group, math::Vec3Ptr out);

}  // namespace korvend::figures
