#include "game/object_pool/ground/image_constants_ground_effects.h"

#include "game/object_pool/ground/blink_point_groups.h"
#include "game/object_pool/ground/pool_row_table_layers.h"
#include "game/object_pool/ground/pool_tile_effects.h"
#include "game/object_pool/ground/tile_effect_kinds.h"
#include "generated/default/function_table.h"

#include <cmath>
#include "game/object_pool/ground/track_search.h"

namespace korvend::object_pool {

ImageConstant<std::array<be_i32, 1>> kStageZeroTracks{"StageZeroTracks",
                                                      std::array<be_i32, 1>{be_i32{kDemoGroundTrackEntry}}};

namespace {

// The demo ground's plain tiles (package slot 20) in turn down the rows,
// each with the marked tile (slot 22) of the same element as its second
// variant; no base sprite, no transform slot.
PoolRowTable AuthoredRowTable() {
  PoolRowTable table{};
  for (uint32_t r = 0; r < table.size(); ++r) {
    const auto element = static_cast<int32_t>(3 + r % 3u);
    table[r] = {be_i32{0x00140000 + element}, be_i32{0x00160000 + element}, be_i32{-1}, be_i32{0}};
  }
  return table;
}

// Six points in a ring half a unit above the tile, pulsing one after the
// other, each a small glow of the blink slots' entries.
std::array<BlinkPoint, kDemoBlinkPointCount> AuthoredBlinkPoints() {
  std::array<BlinkPoint, kDemoBlinkPointCount> points{};
  for (uint32_t i = 0; i < points.size(); ++i) {
    BlinkPoint& p = points[i];
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(points.size());
    p.index = static_cast<int32_t>(i);
    p.mode = kBlinkPulse;
    p.position[0] = 2.5f * std::cos(a);
    p.position[1] = 0.5f;
    p.position[2] = 2.5f * std::sin(a);
    p.drawParams[0] = p.drawParams[1] = 1.5f;
    p.phase = 10.0f * static_cast<float>(i);
  }
  return points;
}

std::array<TileEffectEntry, 2> AuthoredGroundEffects() {
  return {TileEffectEntry{be_i32{kTileEffectBlinkGroupKind}, be_u32{kDemoBlinkPointCount},
                          be_u32{kDemoBlinkPoints.address()}},
          TileEffectEntry{be_i32{kTileEffectProximityKind}, be_u32{0}, be_u32{kDemoProximityOffset.address()}}};
}

// Kind 0 the blink-point groups, kinds 1 to 6 the effect-object families
// (none of them draws; the quiet emitter set has no update either).
TileEffectKindTable AuthoredKinds() {
  TileEffectKindTable table{};
  table[kTileEffectBlinkGroupKind] = {GuestAddressOf<&CreateBlinkPointGroup>(),
                                      GuestAddressOf<&UpdateBlinkPointGroup>(), GuestAddressOf<&DrawBlinkPointGroup>()};
  table[kTileEffectEmitterSetKind] = {GuestAddressOf<&CreateEmitterSetEffect>(),
                                      GuestAddressOf<&UpdateEmitterSetEffect>(), 0};
  table[kTileEffectQuietEmitterSetKind] = {GuestAddressOf<&CreateQuietEmitterSetEffect>(), 0, 0};
  table[kTileEffectRaisedEmitterKind] = {GuestAddressOf<&CreateRaisedEmitterEffect>(),
                                         GuestAddressOf<&UpdateRaisedEmitterEffect>(), 0};
  table[kTileEffectTileFollowKind] = {GuestAddressOf<&CreateTileFollowEffect>(),
                                      GuestAddressOf<&UpdateTileFollowEffect>(), 0};
  table[kTileEffectProximityKind] = {GuestAddressOf<&CreateProximityEffect>(),
                                     GuestAddressOf<&UpdateProximityEffect>(), 0};
  table[kTileEffectOffsetStateKind] = {GuestAddressOf<&CreateOffsetStateEffect>(),
                                       GuestAddressOf<&UpdateOffsetStateEffect>(), 0};
  return table;
}

StageTrackTable AuthoredTracks() {
  StageTrackTable table{};
  table[kTrackedStage].count = 1;
  table[kTrackedStage].tracks = GuestPtr<be_i32>(kStageZeroTracks.address());
  return table;
}

}  // namespace

ImageConstant<be_f32> kTrackSearchFactor{"TrackSearchFactor", be_f32{0.1f}};
ImageConstant<be_f32> kTrackSmallestStep{"TrackSmallestStep", be_f32{0.01f}};
ImageConstant<be_f32> kTrackMaxDistanceSquared{"TrackMaxDistanceSquared", be_f32{250000.0f}};
ImageConstant<be_f32> kDefaultViewFar{"PoolDefaultViewFar", be_f32{1000.0f}};
ImageConstant<PoolRowTable> kPoolRowTable{"PoolRowTable", AuthoredRowTable()};
ImageConstant<std::array<BlinkPoint, kDemoBlinkPointCount>> kDemoBlinkPoints{"DemoBlinkPoints",
                                                                             AuthoredBlinkPoints()};
ImageConstant<std::array<be_f32, 3>> kDemoProximityOffset{"DemoProximityOffset",
                                                          std::array<be_f32, 3>{be_f32{0.0f}, be_f32{1.0f}, be_f32{0.0f}}};
LinkedImageConstant<std::array<TileEffectEntry, 2>> kDemoGroundEffects{"DemoGroundEffects", &AuthoredGroundEffects};
LinkedImageConstant<TileEffectKindTable> kTileEffectKindTable{"TileEffectKindTable", &AuthoredKinds};
// Built-in entries 2 and 3 in turn: the demo manager's two glow quads.
ImageConstant<std::array<be_i32, kBlinkSlotCount>> kBlinkSlotTable{
    "BlinkSlotTable", std::array<be_i32, kBlinkSlotCount>{be_i32{2}, be_i32{3}, be_i32{2}, be_i32{3}, be_i32{2},
                                                          be_i32{3}, be_i32{2}, be_i32{3}}};
// A bounce climbs from R to U in 31 updates and turns back; a pulse lights
// at full level and fades out over 31 units.
ImageConstant<be_f32> kRaisedEmitterHeight{"RaisedEmitterHeight", be_f32{4.0f}};
ImageConstant<be_f32> kBlinkStep{"BlinkStep", be_f32{1.0f / 31.0f}};
ImageConstant<be_f32> kBlinkBounceFactor{"BlinkBounceFactor", be_f32{-1.0f}};
ImageConstant<be_f32> kBlinkPulseLength{"BlinkPulseLength", be_f32{31.0f}};
LinkedImageConstant<StageTrackTable> kStageTrackTable{"StageTrackTable", &AuthoredTracks};

}  // namespace korvend::object_pool
