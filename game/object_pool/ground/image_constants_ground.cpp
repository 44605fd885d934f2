// The ground pool's static data: the layout table and its records, the
// screen-effect table and the constants of the tint, the row fade and the
// transition test.

#include "game/object_pool/ground/pool_effect_layers.h"
#include "game/object_pool/ground/pool_layout_routines.h"
#include "game/object_pool/ground/pool_look.h"
#include "game/object_pool/ground/pool_records.h"
#include "game/object_pool/ground/pool_tile_effects.h"
#include "game/screen_effects/effect_kinds.h"
#include "generated/default/function_table.h"

#include <bit>
#include <cstring>

namespace korvend::object_pool {
namespace {

// The demo's stages with a ground of their own: stage 0 (the demo stage),
// 23 (the scene-layer show's) and 26 (the figure show's).
constexpr int32_t kDemoStage = 0;
constexpr int32_t kSceneShowStage = 23;
constexpr int32_t kFigureShowStage = 26;
constexpr int32_t kGroundPackage = 24;
// The class refill's tiles (slot 40), which stage 0's ground draws from.
constexpr int32_t kClassGroundPackage = 40;
// The colour the global tint keeps outside the demo stages.
constexpr uint32_t kNeutralTint = 0xFBFBFB;
// The scene-layer show's ground moves by the show's game point A, some 50 to
// 100 units a frame, while its tiles are 8 units and a scroll wraps one tile
// an update: it drifts at a thirty-second of that, under half a tile a frame,
// so it stays under the show's camera.
constexpr float kShowGroundSpeed = 1.0f / 32.0f;
// The show's camera stands at z = -200 and looks along +z, the other way
// from the stages' ground: the show's ground is turned about, its rows
// running away from the camera from 136 units before the origin, so the
// band fade's overlay window (the first five columns of the first seven
// rows) lies in the near middle of the view, left of its centre.
constexpr float kShowGroundHeading = 180.0f;
constexpr int32_t kShowGroundColumnOrigin = 8;
constexpr int32_t kShowGroundRowOrigin = 17;
// The transition's extra layers make ten effect objects a tile, each of up
// to 32 particle sprites: a grid of three columns by two rows, ahead of the
// player, holds 60 of the effect pool's 1,024 objects and under 2,000 of the
// frame's 4,352 sprites.
constexpr int32_t kExtraLayerColumns = 3;
constexpr int32_t kExtraLayerRows = 2;
constexpr int32_t kExtraLayerColumnOrigin = 1;
constexpr int32_t kExtraLayerRowOrigin = 0;
// The slot window, the origin's column and one either side, both rows.
constexpr int32_t kExtraLayerSlotColumns = 2;
constexpr int32_t kExtraLayerSlotRows = 2;
// The parameter set stage 0 plays under (with and without task 11) asks for
// the glow.
constexpr uint32_t kDemoStageParamKey = 5;

PoolLayoutEntry Entry(int32_t layout, std::array<int32_t, 3> packages, uint32_t set_up = 0) {
  PoolLayoutEntry e{};
  e.layoutIndex = layout;
  for (size_t i = 0; i < packages.size(); ++i) e.spritePackages[i] = packages[i];
  e.setUpFunction = set_up;
  return e;
}

// The demo's grounds: stage 0 lays package 40's tiles by their weighted
// classes and refills its wrapped rows the same way, the scene-layer show
// lays packages 20 and 22's tiles in the band fade's rows, whose overlays
// fade with depth, the figure show one
// tile everywhere through the five-column map, every 13th cell with the
// demo's tile effects; the transition's extra layers lay packages 20 and
// 22's lane tiles, each with its ten lane effects (all of them, or with two
// lanes thinned).
PoolLayoutTable AuthoredLayouts() {
  PoolLayoutTable table{};
  for (int32_t stage = 0; stage < kPoolStageLayoutCount; ++stage) {
    table[static_cast<size_t>(stage)] = Entry(stage, {kPoolNoPackage, kPoolNoPackage, kPoolNoPackage});
  }
  table[kDemoStage] = Entry(kDemoStage, {kClassGroundPackage, 21, 22}, GuestAddressOf<&InitClassPickLayer>());
  table[kSceneShowStage] = Entry(kSceneShowStage, {kGroundPackage, 20, 22}, GuestAddressOf<&InitBandFadeLayer>());
  table[kFigureShowStage] = Entry(kFigureShowStage, {kGroundPackage, 20, 22}, GuestAddressOf<&InitFiveColumnMapLayer>());
  // The transition's extra layers hold the ground packages themselves, so
  // they stay on show while the stage's packages are released and taken
  // again.
  table[kPoolSpecialRecord] = Entry(-1, {20, kPoolNoPackage, 22}, GuestAddressOf<&InitScalarEffectLayer>());
  table[kPoolSpecialRecordB] =
      Entry(kPoolSpecialLayoutB, {20, kPoolNoPackage, 22}, GuestAddressOf<&InitSparseEffectLayer>());
  return table;
}

// An empty layout: no grid, the neutral tint.
PoolLayoutRecord EmptyRecord() {
  PoolLayoutRecord r{};
  r.tintColour = kNeutralTint;
  return r;
}

// A full grid of 25 x 25 tiles of 8 units, 20 rows shown ahead of the
// player, content fading out between 40 and 160 units.
PoolLayoutRecord GroundRecord(uint32_t tint) {
  PoolLayoutRecord r{};
  r.pitchX = 8.0f;
  r.pitchZ = 8.0f;
  r.gridColumns = kPoolGridSize;
  r.gridRows = kPoolGridSize;
  r.shownColumns = kPoolGridSize;
  r.shownRows = 20;
  r.tileDrawColumns = kPoolGridSize;
  r.tileDrawRows = 20;
  r.slotColumns = 5;
  r.slotRows = 5;
  r.columnOrigin = 12;
  r.rowOrigin = 2;
  r.speed = 1.0f;
  r.heading = 0.0f;
  r.rowValueA[0] = -40.0f;
  r.rowValueA[1] = -160.0f;
  r.tintColour = tint;
  r.rowValueAOn = 0x01000000;
  r.rowValueB[0] = -40.0f;
  r.rowValueB[1] = -120.0f;
  r.tileDrawHeight = 0.0f;
  return r;
}

PoolLayoutRecordTable AuthoredRecords() {
  PoolLayoutRecordTable records{};
  records.fill(EmptyRecord());
  // The demo stage's ground takes its tint from the parameter set's fog.
  records[kDemoStage] = GroundRecord(0xFFFFFF);
  records[kSceneShowStage] = GroundRecord(0xE8F0FF);
  records[kSceneShowStage].speed = kShowGroundSpeed;
  records[kSceneShowStage].heading = kShowGroundHeading;
  records[kSceneShowStage].columnOrigin = kShowGroundColumnOrigin;
  records[kSceneShowStage].rowOrigin = kShowGroundRowOrigin;
  records[kFigureShowStage] = GroundRecord(0xFFF4E0);
  // The transition's extra layers: small lane grids, all of them shown and
  // drawn, tinted as the layout they replace once it is released.
  PoolLayoutRecord extra = GroundRecord(0xFFFFFF);
  extra.gridColumns = extra.shownColumns = extra.tileDrawColumns = kExtraLayerColumns;
  extra.gridRows = extra.shownRows = extra.tileDrawRows = kExtraLayerRows;
  extra.columnOrigin = kExtraLayerColumnOrigin;
  extra.rowOrigin = kExtraLayerRowOrigin;
  extra.slotColumns = kExtraLayerSlotColumns;
  extra.slotRows = kExtraLayerSlotRows;
  records[kPoolSpecialRecord] = records[kPoolSpecialRecordB] = extra;
  return records;
}

ScreenEffectRequestBlock AuthoredRequests() {
  ScreenEffectRequestBlock block{};
  screen_effects::ScreenEffectRequest& glow = block[0];
  glow.kind = screen_effects::kGlowKind;
  glow.frames = 1;
  // A faint warm bloom: the intensity, then the colour it scales and the
  // alpha, and two blur passes a texel apart (the glow runs every frame the
  // pool lives, so it stays cheap).
  glow.params[0] = std::bit_cast<uint32_t>(0.12f);
  const float colour[3] = {1.0f, 0.9f, 0.7f};
  for (int c = 0; c < 3; ++c) glow.params[1 + c] = std::bit_cast<uint32_t>(colour[c]);
  glow.params[4] = std::bit_cast<uint32_t>(1.0f);
  glow.params[5] = 2;
  glow.params[6] = std::bit_cast<uint32_t>(1.0f);
  return block;
}

}  // namespace

void ScreenEffectTableImage::WriteInitialValue(uint8_t* host) const {
  ScreenEffectTable table{};
  table[kDemoStageParamKey].count = 1;
  table[kDemoStageParamKey].requests = GuestPtr<screen_effects::ScreenEffectRequest>(requests_.address());
  std::memcpy(host, &table, sizeof(table));
}

LinkedImageConstant<PoolLayoutTable> kPoolLayoutTable{"PoolLayoutTable", &AuthoredLayouts};
ImageConstant<PoolLayoutRecordTable> kPoolLayoutRecords{"PoolLayoutRecords", AuthoredRecords()};
// Degrees into the matrix stack's radians.
ImageConstant<be_f32> kPoolHeadingAngleFactor{"PoolHeadingAngleFactor", be_f32{0.017453292f}};
ImageConstant<be_f32> kPoolNearEpsilon{"PoolNearEpsilon", be_f32{1.0e-4f}};
ImageConstant<ScreenEffectRequestBlock> kScreenEffectRequests{"PoolScreenEffectRequests", AuthoredRequests()};
ScreenEffectTableImage kScreenEffectTable{"PoolScreenEffectTable", kScreenEffectRequests};
ImageConstant<be_f64> kPoolTintBase{"PoolTintBase", be_f64{2.718281828459045}};
// A fog channel of x gives the tint 1 - e^(-x (x + 1)): a full channel
// (x = 1) 0.86, which the stage set's glow lifts to a pale sky again, and a
// dark fog darkens the frame.
ImageConstant<be_f32> kPoolTintOffset{"PoolTintOffset", be_f32{1.0f}};
ImageConstant<be_f32> kPoolRangeFloor{"PoolRangeFloor", be_f32{-1000.0f}};
ImageConstant<be_f64> kPoolRangeMargin{"PoolRangeMargin", be_f64{0.5}};
ImageConstant<be_f32> kPoolFadeTolerance{"PoolFadeTolerance", be_f32{1.0e-3f}};

}  // namespace korvend::object_pool
