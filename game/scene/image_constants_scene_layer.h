#pragma once
// Title-image data of the scene layer's mode routines: the stage routines'
// tables and floats, the mode handler table, the layer effects' layout, the
// time windows and event codes, named by role. Values that other code shares
// live with their first owner and are used from there:
// - zero, one and the identity matrix are the maths area's;
// - the layer's near clip distance is the model update's
//   kSpeedFollowFraction (0x82008C14), the distance band's near one the draw
//   area's kDefaultLayer (0x82001400);
// - the no-layer time is the scene draw's kMirrorFactor (0x820012DC);
// - the layer object's draw layer (D1, 0x820090D8) is the flow area's
//   kPromptItemLayer;
// - the animation markers A1..A4 are the flow area's kIntroStartMarker,
//   kIntroEndMarker, kLoopStartMarker and kLoopEndMarker.

#include "game/core/image_text.h"
#include "game/scene/scene_layer_mode_table.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>

namespace korvend::scene {

// The layer view's far clip distance.
extern ImageConstant<be_f32> kLayerFarClip;
// The slot bank's level while the layer's scene object runs (L1).
extern ImageConstant<be_f32> kLayerSlotBankLevel;
// The node the layer's scene object draws from.
extern ImageConstant<core::ImageText<8>> kLayerObjectNode;
// Game point A of the placed objects: its x.
extern ImageConstant<be_f32> kPlacedGamePointX;
// The schedule's game point A: a point turned about Y.
extern ImageConstant<be_f32> kScheduleGamePointAngle;
extern ImageConstant<be_f32> kScheduleGamePointX;

// The stage routines' lookup table: rows {key, five words}, ended by key 0.
struct StageValueRow {
  be_i32 key;
  be_u32 values[5];
};
KORVEND_RECORD_SIZE(StageValueRow, 24);
inline constexpr size_t kStageValueRowCount = 5;  // the end row included
extern ImageConstant<std::array<StageValueRow, kStageValueRowCount>> StageValueTable;

// The placed objects' countdown period (frames between re-placements - 1).
extern ImageConstant<be_i32> kPlacedObjectPeriod;

// The view-follow effect's link values: its factor and, right after it, its
// scale.
extern ImageConstant<be_f32> kViewFollowFactor;
extern ImageConstant<std::array<be_f32, 3>> kViewFollowScale;

// One record of the timed effect schedule; frames compare with the layer
// frame.
struct EffectScheduleRecord {
  be_u32 kind;
  be_i32 start;
  be_i32 update;
  be_i32 stop;
  be_f32 position[3];
  be_f32 angles[3];  // about X, Y, Z
  be_f32 scale[3];
  be_f32 rate;
};
KORVEND_RECORD_SIZE(EffectScheduleRecord, 56);
KORVEND_FIELD_AT(EffectScheduleRecord, stop, 12);
KORVEND_FIELD_AT(EffectScheduleRecord, angles, 28);
KORVEND_FIELD_AT(EffectScheduleRecord, scale, 40);
KORVEND_FIELD_AT(EffectScheduleRecord, rate, 52);
inline constexpr size_t kEffectScheduleCount = 8;
extern ImageConstant<std::array<EffectScheduleRecord, kEffectScheduleCount>> EffectSchedule;

// The mode handler family's nodes (N1 with the bank, N2 of the first animated
// form, N4 of the third, N5 with the layer effects; N3 is kLayerObjectNode)
// and the slot bank's level beside the layer effects (L2).
extern ImageConstant<core::ImageText<8>> kLayerNodeWithBank;
extern ImageConstant<core::ImageText<8>> kLayerNodeAnimA;
extern ImageConstant<core::ImageText<8>> kLayerNodeAnimC;
extern ImageConstant<core::ImageText<8>> kLayerNodeWithEffects;
extern ImageConstant<be_f32> kLayerSlotBankLevelB;

// The mode handler table: one mode per start and exit family with its update
// and draw handlers, then the end row.
inline constexpr size_t kSceneLayerModeRowCount = 31;
extern SceneLayerModeTableGlobal<kSceneLayerModeRowCount> SceneLayerModeTable;

// The layer effects' layout: the field objects' positions, their shared
// instance position, the placement of the layer transform and the five ring
// records.
struct LayerRingRecord {
  be_f32 position[3];
  be_f32 second[3];
  be_f32 instance_position[3];
  uint8_t pad_36[8];
};
KORVEND_RECORD_SIZE(LayerRingRecord, 44);
KORVEND_FIELD_AT(LayerRingRecord, second, 12);
KORVEND_FIELD_AT(LayerRingRecord, instance_position, 24);

struct LayerEffectLayout {
  be_f32 field_positions[33][3];
  be_f32 instance_position[3];
  be_f32 placement[3];
  be_f32 angle_x;
  be_f32 angle_y;
  be_f32 angle_z;
  LayerRingRecord rings[5];
};
KORVEND_RECORD_SIZE(LayerEffectLayout, 652);
KORVEND_FIELD_AT(LayerEffectLayout, instance_position, 396);
KORVEND_FIELD_AT(LayerEffectLayout, placement, 408);
KORVEND_FIELD_AT(LayerEffectLayout, angle_x, 420);
KORVEND_FIELD_AT(LayerEffectLayout, angle_z, 428);
KORVEND_FIELD_AT(LayerEffectLayout, rings, 432);
extern ImageConstant<LayerEffectLayout> kLayerEffectLayout;

// The single timed effect object of a mode: created on start frame S,
// signalled on frame E, released on frame R.
struct TimedEffectRecord {
  be_u32 kind;
  be_i32 start;
  be_i32 signal;
  be_i32 release;
  be_f32 position[3];
  be_f32 angles[3];  // about X, Y, Z
  be_f32 scale[3];
};
KORVEND_RECORD_SIZE(TimedEffectRecord, 52);
KORVEND_FIELD_AT(TimedEffectRecord, release, 12);
KORVEND_FIELD_AT(TimedEffectRecord, position, 16);
KORVEND_FIELD_AT(TimedEffectRecord, angles, 28);
KORVEND_FIELD_AT(TimedEffectRecord, scale, 40);
extern ImageConstant<TimedEffectRecord> kLayerTimedEffect;

// The camera item's angle: K3 x atan((K1 x lens) / (K2 x channel 7)).
extern ImageConstant<be_f32> kCameraLensScale;     // K1
extern ImageConstant<be_f32> kCameraChannelScale;  // K2
extern ImageConstant<be_f32> kCameraAngleScale;    // K3

// A mode's time windows: a list ended by a negative start time.
struct ModeTimeWindow {
  be_f32 start;
  be_f32 end;
  be_u32 words[3];
};
KORVEND_RECORD_SIZE(ModeTimeWindow, 20);
KORVEND_FIELD_AT(ModeTimeWindow, words, 8);

struct ModeWindowEntry {
  be_i32 count;
  be_u32 windows;  // the first ModeTimeWindow
};
KORVEND_RECORD_SIZE(ModeWindowEntry, 8);

inline constexpr int32_t kModeWindowModes = 60;
inline constexpr size_t kModeWindowCount = 6;
// The mode window table with the windows it points to, as the image holds
// them.
struct ModeWindowData {
  ModeWindowEntry modes[kModeWindowModes];
  ModeTimeWindow windows[kModeWindowCount];
};

// Writes its own windows' addresses into its mode entries when the image
// loads.
class ModeWindowImage final : public GuestGlobal<ModeWindowData> {
 public:
  explicit ModeWindowImage(const char* name) : GuestGlobal<ModeWindowData>(name) {}
  void WriteInitialValue(uint8_t* host) const override;
};
extern ModeWindowImage ModeWindowTable;

inline constexpr size_t kLayerEventCodeCount = 12;
extern ImageConstant<std::array<be_u32, kLayerEventCodeCount>> LayerEventCodes;

}  // namespace korvend::scene
