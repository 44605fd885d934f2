#pragma once
// Title-image data of the figure data files and the animation players: the
// files' names, the players' float constants, the start-command factors,
// the solver's node pairs, the pools' owner tag and the start-command table.

#include "game/core/image_text.h"
#include "game/math/image_constants_math.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::figures {

// Formatted with one integer, kRigAnimFileNumber.
extern ImageConstant<core::ImageText<32>> RigAnimFileNameFormat;
inline constexpr int32_t kRigAnimFileNumber = 0;
extern ImageConstant<core::ImageText<16>> RigDescFileNameFormat;
extern ImageConstant<core::ImageText<16>> RigAnimNameFileName;

// The players' floor (the lowest time, a cleared blend) and unit (speeds,
// rates, a whole blend) are the maths area's zero and one.
inline ImageConstant<be_f32>& RigFloatFloor = math::kZero;
inline ImageConstant<be_f32>& RigFloatUnit = math::kOne;
// A mark that is not set (below the floor).
extern ImageConstant<be_f32> RigFloatUnset;
// The factors of start commands 1 and 3, whose lists hold whole numbers.
extern ImageConstant<be_f32> RigAnimScaleA;
extern ImageConstant<be_f32> RigAnimScaleB;
// Words s and s + 1 are the solver's root and yaw node for skeleton
// selector s; the players of this module use selector 0.
extern ImageConstant<std::array<be_u32, 2>> kRigSolverNodeTable;
// The owner tag of the pose-entry and player pools.
extern ImageConstant<core::ImageText<16>> kRigPosePoolAllocTag;

// The start-command table: (animation number, command list) pairs ending
// with key -1, and the lists they name. A list is 8-byte commands (code,
// value) ending with code -1, or with code 5 whose value word is the first
// word of the animation's events: records of opcode, time (frames, signed)
// and, for opcodes 6 to 10, a payload.
struct RigAnimCommandPair {
  be_i32 key;
  be_u32 list;
};
KORVEND_RECORD_SIZE(RigAnimCommandPair, 8);

inline constexpr uint32_t kRigAnimCommandPairs = 4;
inline constexpr uint32_t kRigAnimCommandWords = 48;
struct RigAnimCommandData {
  RigAnimCommandPair pairs[kRigAnimCommandPairs];
  be_u32 words[kRigAnimCommandWords];
};

class RigAnimCommandTableImage final : public GuestGlobal<RigAnimCommandData> {
 public:
  using GuestGlobal::GuestGlobal;
  void WriteInitialValue(uint8_t* host) const override;
};
extern RigAnimCommandTableImage RigAnimCommandTable;

}  // namespace korvend::figures
