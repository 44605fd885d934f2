#pragma once
// Constants of the track search and of the tile effect kinds.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include "game/object_pool/ground/blink_point_groups.h"
#include "game/object_pool/ground/pool_tile_effects.h"

#include <array>

namespace korvend::object_pool {

// The track search's factor: the first step's share of a track's length,
// the depth tolerance, and the step's reduction per pass.
extern ImageConstant<be_f32> kTrackSearchFactor;
// The search of a track ends once its step falls below this.
extern ImageConstant<be_f32> kTrackSmallestStep;
// A track point farther than this (squared) from the query is not taken.
extern ImageConstant<be_f32> kTrackMaxDistanceSquared;

// The far distance a released layout gives the view back (the view's own
// default).
extern ImageConstant<be_f32> kDefaultViewFar;

// The stage whose ground follows the demo track, and that track's
// sprite-animation entry.
inline constexpr int32_t kTrackedStage = 0;
inline constexpr int32_t kDemoGroundTrackEntry = 229;
// The demo ground's effect cell (its quad entry shows the plain tile) and
// the list it carries: a pulsing blink-point group and a proximity effect.
inline constexpr uint32_t kGroundEffectCell = 6;
inline constexpr uint32_t kDemoBlinkPointCount = 6;
extern LinkedImageConstant<std::array<TileEffectEntry, 2>> kDemoGroundEffects;
extern ImageConstant<std::array<BlinkPoint, kDemoBlinkPointCount>> kDemoBlinkPoints;
extern ImageConstant<std::array<be_f32, 3>> kDemoProximityOffset;

// Stage 0's one track, over that entry.
extern ImageConstant<std::array<be_i32, 1>> kStageZeroTracks;

}  // namespace korvend::object_pool
