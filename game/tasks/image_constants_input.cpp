#include "game/tasks/image_constants_input.h"

namespace korvend::tasks {
namespace {

using namespace core;  // PadButtons

// The action bits the presets hand out. The ten assignable actions come
// first; the rest are fixed per preset. Bits that the pad records drop (0x10
// and the top bits) are not used, and 0x00100000 / 0x00200000 stay free for
// the trigger axis of preset 3. START sends bit 0x1, which the pad records
// keep as it is: the player's pad check opens the front end on it and the
// pad scan's toggle mask pauses and resumes on it.
constexpr uint32_t kAssignableActions[kAssignableMappingCount] = {
    0x00000800, 0x00000002, 0x00000004, 0x00000008, 0x00000020,
    0x00000040, 0x00000080, 0x00000100, 0x00000200, 0x00000400,
};
constexpr uint32_t kActPause = 0x00000001;
constexpr uint32_t kActBack = 0x00001000;
constexpr uint32_t kActMoveUp = 0x00002000;
constexpr uint32_t kActMoveDown = 0x00004000;
constexpr uint32_t kActMoveLeft = 0x00008000;
constexpr uint32_t kActMoveRight = 0x00010000;
constexpr uint32_t kActLookUp = 0x02000000;
constexpr uint32_t kActLookDown = 0x04000000;
constexpr uint32_t kActLookLeft = 0x08000000;
constexpr uint32_t kActLookRight = 0x10000000;

// Assignable entries: face buttons, shoulders, triggers, stick clicks. Fixed
// entries: start, back, the d-pad, then each stick's up, down, left, right.
constexpr uint32_t kMasks[kInputMappingCount] = {
    PadA,        PadB,          PadX,          PadY,
    PadLB,       PadRB,         PadLT,         PadRT,
    PadLThumb,   PadRThumb,     PadStart,      PadBack,
    PadUp,       PadDown,       PadLeft,       PadRight,
    PadLStickUp, PadLStickDown, PadLStickLeft, PadLStickRight,
    PadRStickUp, PadRStickDown, PadRStickLeft, PadRStickRight,
};

// Each stick's four entries: up, down, left, right.
using StickActions = uint32_t[4];
constexpr StickActions kMove = {kActMoveUp, kActMoveDown, kActMoveLeft, kActMoveRight};
constexpr StickActions kLook = {kActLookUp, kActLookDown, kActLookLeft, kActLookRight};
// A stick whose vertical axis is an analogue value looks sideways only.
constexpr StickActions kLookSideways = {0, 0, kActLookLeft, kActLookRight};

constexpr InputPreset MakePreset(const StickActions& left, const StickActions& right, bool triggers_are_axis) {
  uint32_t bits[kInputMappingCount] = {};
  for (int i = 0; i < kAssignableMappingCount; ++i) bits[i] = kAssignableActions[i];
  if (triggers_are_axis) bits[6] = bits[7] = 0;
  bits[10] = kActPause;
  bits[11] = kActBack;
  for (int i = 0; i < 4; ++i) {
    bits[12 + i] = kMove[i];
    bits[16 + i] = left[i];
    bits[20 + i] = right[i];
  }
  InputPreset preset{};
  for (int i = 0; i < kInputMappingCount; ++i) preset[i] = InputMapEntry{kMasks[i], bits[i]};
  return preset;
}

// 0: the left stick moves, the right stick looks.
// 1: as 0, but the right stick's vertical axis is analogue value 3.
// 2: the sticks swap: the right one moves, the left one's vertical axis is
//    value 3 and its horizontal axis looks.
// 3: as 0, with the right trigger as an axis; neither trigger has a default
//    action.
constexpr InputPresetTable kPresets = {
    MakePreset(kMove, kLook, false),
    MakePreset(kMove, kLookSideways, false),
    MakePreset(kLookSideways, kMove, false),
    MakePreset(kMove, kLook, true),
};

}  // namespace

ImageConstant<InputPresetTable> kInputPresetTable{"kInputPresetTable", PinnedAt{0x8208CD78}, kPresets};

// Sticks and triggers come out in -1..1 and 0..1.
ImageConstant<be_f32> kStickScale{"kStickScale", be_f32{1.0f / 32768.0f}};
// By default value 0 keeps the stick's sense and value 1 turns it round, so
// that down is positive as on the screen; each axis option swaps its factor.
ImageConstant<be_f32> kAxisFactorA{"kAxisFactorA", be_f32{-1.0f}};
ImageConstant<be_f32> kVibrationMaxLevel{"kVibrationMaxLevel", be_f32{1.0f}};
ImageConstant<be_f32> kAxisDeadZone{"kAxisDeadZone", be_f32{0.25f}};
// The right trigger's travel spans 1 (released) to -1 (fully pressed); past
// either half it adds the high or the low action bit.
ImageConstant<be_f32> kTriggerAxisScale{"kTriggerAxisScale", be_f32{-2.0f}};
ImageConstant<be_f32> kTriggerDeadZone{"kTriggerDeadZone", be_f32{0.125f}};
ImageConstant<be_f32> kTriggerHighThreshold{"kTriggerHighThreshold", be_f32{0.5f}};
ImageConstant<be_f32> kTriggerLowThreshold{"kTriggerLowThreshold", be_f32{-0.5f}};

}  // namespace korvend::tasks
