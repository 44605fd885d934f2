/*
 * Supplies the data that decides which routines run for a scene-layer mode and what they place,
 * when and where. A mode id picks a row of SceneLayerModeTable, whose handlers start, update, draw
 * and end the mode; a null slot means the mode has no routine for that step. The same id indexes
 * the time windows in ModeWindowTable. Schedules and effect records hold frame numbers and
 * placements as literals, while the effect layout is computed from a grid rule. The window table
 * is filled when the image loads, because its entries hold addresses inside the table itself.
 */
#include "game/scene/image_constants_scene_layer.h"

#include "game/scene/layer_effect_schedule.h"
#include "game/scene/layer_effects.h"
#include "game/scene/layer_item_handlers.h"
#include "game/scene/layer_object_handlers.h"
#include "game/scene/layer_stage_routines.h"
#include "game/scene/layer_timelines.h"
#include "generated/default/guest_class.h"

#include <cstddef>
#include <cstring>

namespace korvend::scene {

ImageConstant<be_f32> kLayerFarClip{"kLayerFarClip", PinnedAt{0x820090BC}, be_f32{20000.0f}};
ImageConstant<be_f32> kLayerSlotBankLevel{"kLayerSlotBankLevel", PinnedAt{0x820090C8}, be_f32{0.5f}};
ImageConstant<core::ImageText<8>> kLayerObjectNode{"kLayerObjectNode", PinnedAt{0x820090DC},
                                                   core::MakeImageText<8>("layer")};
ImageConstant<be_f32> kPlacedGamePointX{"kPlacedGamePointX", PinnedAt{0x820090F4}, be_f32{100.0f}};
ImageConstant<be_f32> kScheduleGamePointAngle{"kScheduleGamePointAngle", PinnedAt{0x82009104}, be_f32{0.5f}};
ImageConstant<be_f32> kScheduleGamePointX{"kScheduleGamePointX", PinnedAt{0x8200238C}, be_f32{50.0f}};

// The last row is value-initialised, so its key is 0 and ends the table. New rows go before it and
// raise kStageValueRowCount. Keys are not unique: 2 heads both the second and the fourth row.
ImageConstant<std::array<StageValueRow, kStageValueRowCount>> StageValueTable{
    "StageValueTable",
    PinnedAt{0x8252DDF8},
    {StageValueRow{be_i32{1}, {be_u32{10}, be_u32{11}, be_u32{12}, be_u32{13}, be_u32{14}}},
     StageValueRow{be_i32{2}, {be_u32{20}, be_u32{21}, be_u32{22}, be_u32{23}, be_u32{24}}},
     StageValueRow{be_i32{3}, {be_u32{30}, be_u32{31}, be_u32{32}, be_u32{33}, be_u32{34}}},
     StageValueRow{be_i32{2}, {be_u32{40}, be_u32{41}, be_u32{42}, be_u32{43}, be_u32{44}}},
     StageValueRow{}}};

// The stored value is one less than the interval, so 3 stands for a re-placement every 4 frames.
// Its four bytes end exactly where StageValueTable begins.
ImageConstant<be_i32> kPlacedObjectPeriod{"kPlacedObjectPeriod", PinnedAt{0x8252DDF4}, be_i32{3}};

// The factor takes four bytes, so the scale pinned at the next address follows without a gap. The
// two addresses have to move together to keep that adjacency.
ImageConstant<be_f32> kViewFollowFactor{"kViewFollowFactor", PinnedAt{0x8252E96C}, be_f32{0.1f}};
ImageConstant<std::array<be_f32, 3>> kViewFollowScale{"kViewFollowScale", PinnedAt{0x8252E970},
                                                      {be_f32{1.0f}, be_f32{1.0f}, be_f32{1.0f}}};

namespace {

// Builds one schedule row from the values that differ between rows. The turn goes into the middle
// angle, the one about Y; the X and Z angles stay 0 and the scale stays 1 on all three axes.
constexpr EffectScheduleRecord ScheduleRecord(uint32_t kind, int32_t start, int32_t update, int32_t stop,
                                              float x, float y, float z, float turn, float rate) {
  return EffectScheduleRecord{be_u32{kind},  be_i32{start},
                              be_i32{update}, be_i32{stop},
                              {be_f32{x}, be_f32{y}, be_f32{z}},
                              {be_f32{0.0f}, be_f32{turn}, be_f32{0.0f}},
                              {be_f32{1.0f}, be_f32{1.0f}, be_f32{1.0f}},
                              be_f32{rate}};
}

}  // namespace

// Rows are ordered by start frame, and each has its update 60 frames after its start and its stop
// later still. Their spans overlap, so several effects can be live at once: frame 200 lies inside
// the first three rows (60 to 240, 90 to 270 and 180 to 420).
ImageConstant<std::array<EffectScheduleRecord, kEffectScheduleCount>> EffectSchedule{
    "EffectSchedule",
    PinnedAt{0x8252E568},
    {ScheduleRecord(0x02200000, 60, 120, 240, 0.0f, 10.0f, -50.0f, 0.0f, 1.0f),
     ScheduleRecord(0x02200000, 90, 150, 270, 20.0f, 10.0f, -50.0f, 0.5f, 1.0f),
     ScheduleRecord(0x02210000, 180, 240, 420, -20.0f, 5.0f, -80.0f, 1.0f, 0.5f),
     ScheduleRecord(0x02210000, 300, 360, 540, 0.0f, 5.0f, -100.0f, 1.5f, 1.0f),
     ScheduleRecord(0x02200000, 480, 540, 720, 30.0f, 15.0f, -60.0f, 2.0f, 2.0f),
     ScheduleRecord(0x02200000, 600, 660, 840, -30.0f, 15.0f, -60.0f, 2.5f, 1.0f),
     ScheduleRecord(0x02210000, 720, 780, 960, 0.0f, 20.0f, -120.0f, 3.0f, 1.0f),
     ScheduleRecord(0x02210000, 900, 960, 1200, 10.0f, 20.0f, -140.0f, 0.0f, 1.0f)}};

ImageConstant<core::ImageText<8>> kLayerNodeWithBank{"kLayerNodeWithBank", core::MakeImageText<8>("bank")};
ImageConstant<core::ImageText<8>> kLayerNodeAnimA{"kLayerNodeAnimA", core::MakeImageText<8>("anim_a")};
ImageConstant<core::ImageText<8>> kLayerNodeAnimC{"kLayerNodeAnimC", core::MakeImageText<8>("anim_c")};
// Seven letters and the terminator use the full width of eight; a longer node name needs a wider
// text.
ImageConstant<core::ImageText<8>> kLayerNodeWithEffects{"kLayerNodeWithEffects", core::MakeImageText<8>("effects")};
ImageConstant<be_f32> kLayerSlotBankLevelB{"kLayerSlotBankLevelB", be_f32{0.75f}};

// Mode ids stay below 60: only modes 0..59 have time windows.
SceneLayerModeTableGlobal<kSceneLayerModeRowCount> SceneLayerModeTable{"SceneLayerModeTable", {{
    {1, {GuestSlot<&StartLayerObjectWithBank>(), GuestSlot<&UpdateLayerObject>(), GuestSlot<&DrawLayerObject>(),
         GuestSlot<&ExitLayerSceneObjectB>(), nullptr}},
    {2, {GuestSlot<&StartLayerObjectWithEffects>(), GuestSlot<&UpdateLayerObjectAndEffects>(),
         GuestSlot<&DrawLayerObject>(), GuestSlot<&EndLayerObjectEffects>(), nullptr}},
    {3, {GuestSlot<&StartLayerAnimObjectA>(), GuestSlot<&UpdateLayerObjectAtOrigin>(), GuestSlot<&DrawLayerObject>(),
         GuestSlot<&ExitLayerSceneObject>(), nullptr}},
    {4, {GuestSlot<&InitLayerSceneObject>(), GuestSlot<&UpdateLayerObject>(), GuestSlot<&DrawLayerObject>(),
         GuestSlot<&ExitLayerSceneObjectB>(), nullptr}},
    {5, {GuestSlot<&StartLayerAnimObjectC>(), GuestSlot<&UpdateLayerTimelineA>(), GuestSlot<&DrawLayerObject>(),
         GuestSlot<&EndLayerObjectEffects>(), nullptr}},
    {6, {GuestSlot<&StartLayerAnimObjectD>(), GuestSlot<&UpdateLayerTimelineB>(), GuestSlot<&DrawLayerObject>(),
         GuestSlot<&EndLayerObjectEffects>(), nullptr}},
    {7, {GuestSlot<&StartLayerPreset29>(), GuestSlot<&UpdateViewFollowEffect>(), nullptr,
         GuestSlot<&ExitViewFollowEffect>(), nullptr}},
    {8, {GuestSlot<&StartLayerPreset13>(), GuestSlot<&CopyLayerViewRange>(), GuestSlot<&DrawLayerTimedSprite>(),
         GuestSlot<&EndLayerPreset>(), nullptr}},
    {9, {GuestSlot<&StartLayerLinkSlots13>(), GuestSlot<&UpdateTimedEffectSchedule>(), nullptr,
         GuestSlot<&EndLayerLinkSlots13>(), nullptr}},
    {10, {GuestSlot<&StartLayerLinkSlots6>(), nullptr, nullptr, GuestSlot<&EndLayerLinkSlots6>(), nullptr}},
    {11, {GuestSlot<&StartLayerEffectsOnly>(), GuestSlot<&UpdateLayerBankTimeline>(), nullptr,
          GuestSlot<&ExitPlacedObjectsLayer>(), nullptr}},
    {12, {GuestSlot<&PrepareLayerItems012>(), nullptr, nullptr, nullptr, nullptr}},
    {13, {GuestSlot<&PrepareLayerItem0Variant3>(), nullptr, nullptr, nullptr, nullptr}},
    {14, {GuestSlot<&PrepareLayerItem0Variant1>(), nullptr, nullptr, nullptr, nullptr}},
    {15, {GuestSlot<&PrepareLayerItem1Variant2>(), nullptr, nullptr, nullptr, nullptr}},
    {16, {GuestSlot<&ShowLayerItems41To43>(), nullptr, nullptr, nullptr, nullptr}},
    {17, {GuestSlot<&PrepareSavedChoiceItems3>(), nullptr, nullptr, nullptr, nullptr}},
    {18, {GuestSlot<&PrepareSavedChoiceItems6>(), nullptr, nullptr, nullptr, nullptr}},
    {19, {GuestSlot<&DisableLayerEntryByGameValue>(), nullptr, nullptr, nullptr, nullptr}},
    {20, {GuestSlot<&ShowLayerEntries012>(), GuestSlot<&UpdateLayerDistanceBands>(), nullptr, nullptr, nullptr}},
    {21, {GuestSlot<&InitLayerLinkSlots13>(), GuestSlot<&UpdateTimedEffectSchedule>(), nullptr,
          GuestSlot<&ExitLayerLinkSlots13>(), nullptr}},
    {22, {GuestSlot<&InitLayerLinkSlots6>(), nullptr, nullptr, GuestSlot<&ExitLayerLinkSlots6>(), nullptr}},
    {23, {GuestSlot<&RestartLayerInstance2>(), GuestSlot<&ApplyLayerViewClipRange>(), nullptr, nullptr, nullptr}},
    {24, {GuestSlot<&RestartLayerInstances012>(), GuestSlot<&ApplyLayerViewClipRange>(), nullptr, nullptr, nullptr}},
    {25, {GuestSlot<&RestartLayerInstance22>(), nullptr, nullptr, nullptr, nullptr}},
    {26, {GuestSlot<&ShowLayerEntry22>(), nullptr, nullptr, nullptr, nullptr}},
    {27, {GuestSlot<&ShowLayerEntryByGameValue>(), nullptr, nullptr, nullptr, nullptr}},
    {28, {GuestSlot<&SetSceneLayerMarker>(), nullptr, nullptr, nullptr, nullptr}},
    {29, {GuestSlot<&StartLayerEffectsOnly>(), GuestSlot<&UpdateLayerEffectEntries>(), nullptr,
          GuestSlot<&ExitPlacedObjectsLayer>(), nullptr}},
    {30, {GuestSlot<&StartLayerPreset29>(), GuestSlot<&UpdateLayerTimedEffect>(), nullptr,
          GuestSlot<&ExitViewFollowEffect>(), nullptr}},
    {0, {}},
}}};

// The layer effects.
namespace {

// Three rows of eleven field objects in front of the scene.
LayerEffectLayout MakeLayerEffectLayout() {
  // Zeroes the whole record first, so the components not assigned below, such as the X and Z of a
  // ring's second vector and the padding, are 0 in the image.
  LayerEffectLayout layout{};
  for (int i = 0; i < 33; ++i) {
    // The remainder is the column, centred on the sixth: 0 gives x -200, 5 gives 0 and 10 gives
    // 200. The index has to stay signed, as the subtraction goes negative for the first five
    // columns.
    layout.field_positions[i][0] = static_cast<float>(i % 11 - 5) * 40.0f;
    // The division is done in integers before the cast, so all eleven objects of a row share one
    // height: 0, 15 or 30.
    layout.field_positions[i][1] = static_cast<float>(i / 11) * 15.0f;
    // Each row lies 60 further back than the one before, at -100, -160 and -220. The last object,
    // index 32, therefore ends up at (200, 30, -220).
    layout.field_positions[i][2] = -100.0f - static_cast<float>(i / 11) * 60.0f;
  }
  layout.instance_position[0] = 0.0f;
  layout.instance_position[1] = 1.0f;
  layout.instance_position[2] = 0.0f;
  layout.placement[0] = 0.0f;
  layout.placement[1] = -20.0f;
  layout.placement[2] = 50.0f;
  layout.angle_x = 0.0f;
  layout.angle_y = 0.25f;
  layout.angle_z = 0.0f;
  for (int j = 0; j < 5; ++j) {
    LayerRingRecord& ring = layout.rings[j];
    // Spreads the five rings evenly about the centre, at x -240, -120, 0, 120 and 240.
    ring.position[0] = static_cast<float>(j - 2) * 120.0f;
    ring.position[1] = 40.0f;
    ring.position[2] = -300.0f;
    ring.second[1] = 1.0f;
    ring.instance_position[1] = 1.0f;
  }
  return layout;
}

}  // namespace

// The layout's 652 bytes end at 0x8252E564, four bytes before the pinned EffectSchedule. Growing
// the record by more than one float would make the two overlap.
ImageConstant<LayerEffectLayout> kLayerEffectLayout{"LayerEffectLayout", PinnedAt{0x8252E2D8},
                                                    MakeLayerEffectLayout()};

// The object lives for 270 frames: created on 30, signalled on 150 and released on 300, which
// leaves 150 frames between the signal and the release.
ImageConstant<TimedEffectRecord> kLayerTimedEffect{
    "TimedEffectRecord",
    TimedEffectRecord{be_u32{0x02200000},
                      be_i32{30},
                      be_i32{150},
                      be_i32{300},
                      {be_f32{0.0f}, be_f32{20.0f}, be_f32{-80.0f}},
                      {be_f32{0.0f}, be_f32{0.5f}, be_f32{0.0f}},
                      {be_f32{2.0f}, be_f32{2.0f}, be_f32{2.0f}}}};

// Skip test, time windows and camera keys.
ImageConstant<be_f32> kCameraLensScale{"kCameraLensScale", be_f32{0.5f}};
ImageConstant<be_f32> kCameraChannelScale{"kCameraChannelScale", be_f32{1.0f}};
// Doubles the arctangent because kCameraLensScale halves the lens value first. With a lens of 2
// and a channel value of 1, the ratio is 1, its arctangent is 45 degrees and the result is 90
// degrees.
ImageConstant<be_f32> kCameraAngleScale{"kCameraAngleScale", be_f32{2.0f}};

// Assembles the table in a local record and copies it to the host memory in one step. The table's
// own address must already be assigned when this runs, since the mode entries are derived from it.
void ModeWindowImage::WriteInitialValue(uint8_t* host) const {
  // This is an image address rather than a host pointer, because the entries store 32-bit words.
  // The 60 mode entries of 8 bytes put the first window 480 bytes into the table.
  const uint32_t windows = address() + static_cast<uint32_t>(offsetof(ModeWindowData, windows));
  // The address is a plain integer, so stepping from window to window has to be scaled by the
  // record size by hand.
  constexpr uint32_t kWindowSize = sizeof(ModeTimeWindow);
  // Zeroing gives every mode not set below a count of 0 and a window address of 0.
  ModeWindowData data{};
  // Mode 2 hands two item choices over in turn; mode 5 one late window.
  data.windows[0] = {be_f32{0.0f}, be_f32{120.0f}, {be_u32{0x01000000}, be_u32{0}, be_u32{0}}};
  // Starts at 120, exactly where the previous window ends, so there is no gap between the two
  // choices.
  data.windows[1] = {be_f32{120.0f}, be_f32{480.0f}, {be_u32{0x02000000}, be_u32{0}, be_u32{0}}};
  // The negative start ends mode 2's list. Each list needs its own end window, or a walk would run
  // on into the next mode's windows.
  data.windows[2] = {be_f32{-1.0f}, be_f32{0.0f}, {}};
  data.windows[3] = {be_f32{300.0f}, be_f32{900.0f}, {be_u32{0x03000000}, be_u32{0}, be_u32{0}}};
  data.windows[4] = {be_f32{-1.0f}, be_f32{0.0f}, {}};
  // The count leaves out the end window: mode 2 has three records in the array but a count of 2.
  data.modes[2] = {be_i32{2}, be_u32{windows}};
  // Skips mode 2's two windows and their end window, 3 x 20 = 60 bytes, to reach windows[3].
  // Adding a window to mode 2 shifts this index.
  data.modes[5] = {be_i32{1}, be_u32{windows + 3 * kWindowSize}};
  std::memcpy(host, &data, sizeof(data));
}

// Has no pinned address, so the window addresses cannot be written as literals and are worked out
// at load time.
ModeWindowImage ModeWindowTable{"ModeWindowTable"};

// Position and code agree only up to 6; after that the codes skip values, so index 7 holds 8 and
// index 11 holds 0xFF. An index must not be used in place of its code.
ImageConstant<std::array<be_u32, kLayerEventCodeCount>> LayerEventCodes{
    "LayerEventCodes",
    {be_u32{0}, be_u32{1}, be_u32{2}, be_u32{3}, be_u32{4}, be_u32{5}, be_u32{6}, be_u32{8}, be_u32{10}, be_u32{12},
     be_u32{16}, be_u32{0xFF}}};

}  // namespace korvend::scene
