#pragma once
// Constants of the ground's life: the layer callbacks' tile-object drives,
// the transition and the parameter-set spot.

#include "game/object_pool/ground/image_constants_ground_tables.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::object_pool {

// The layer's own chain object sits this far before the view (along -z).
extern ImageConstant<be_f32> kLayerObjectDepth;

// The layer callbacks' tuning: 0..2 the far start, ramp length and near
// end of the tuned depth fade, 3..5 those of the rescaled one; 6..20 the
// anchored effects' values by the player's scalar, 16 the coverage
// effect's reference distance.
inline constexpr uint32_t kLayerTuningCount = 21;
extern ImageConstant<std::array<be_f32, kLayerTuningCount>> kLayerTuning;
// The sloped depth fade: the far ramp beyond farStart, the near ramp from
// nearStart up to nearEnd, both at the slope per unit of depth.
struct SlopedDepthFade {
  be_f32 farStart;
  be_f32 slope;
  be_f32 nearStart;
  be_f32 nearEnd;
};
extern ImageConstant<SlopedDepthFade> kSlopedDepthFade;
// The rescaled fade's ramps are value x scale + offset.
extern ImageConstant<be_f32> kDepthFadeScale;
extern ImageConstant<be_f32> kDepthFadeOffset;
// A placed z times this is the depth the fades compare (ahead is positive).
extern ImageConstant<be_f32> kDepthFadeDepthFactor;

// The raised layer effect sits this far above the layer's placement.
extern ImageConstant<be_f32> kRaisedEffectHeight;
// The two seven-point rings: point m of ring k at origin k + m x step
// along x (the origins share their height).
struct RingPlacement {
  be_f32 origins[2][3];
  be_f32 step;
};
extern ImageConstant<RingPlacement> kRingPlacement;
// The coverage effect: its orientation (the translation column becomes
// the player's position), the distance the nearest proximity effect is
// reset to, and value A = ratio x ratioFactor + coverage x coverageFactor,
// value B = (scalar + 1) x scalarFactor + scalarAddend.
struct CoverageConstants {
  be_f32 orientation[16];
  be_f32 resetDistance;
  be_f32 ratioFactor;
  be_f32 coverageFactor;
  be_f32 scalarFactor;
  be_f32 scalarAddend;
};
extern ImageConstant<CoverageConstants> kCoverageConstants;

// The effect-populated layouts: the lane layouts' first overlay lift, view
// far distance and (sparse) layer lift; the lane spacing, height, far lane
// row depth, thinning threshold and the thinned lanes' extra height; the
// tile-object layout's pending reach (outside the special kind), spacing,
// odd-row shift, the special kind's two scales and the layer object's
// distance behind the view.
struct EffectLayerConstants {
  be_f32 overlayLift;
  be_f32 viewFar;
  be_f32 sparseLift;
  be_f32 layerObjectBack;
  be_f32 laneSpacing;
  be_f32 laneHeight;
  be_f32 laneRowDepth;
  be_f32 thinning;
  be_f32 laneExtraHeight;
  be_f32 pendingReach;
  be_f32 objectSpacing;
  be_f32 oddRowShift;
  be_f32 specialOddScale;
  be_f32 specialEvenScale;
};
extern ImageConstant<EffectLayerConstants> kEffectLayerConstants;
// The lane layouts' tiles: entry 5 r + (c mod 5) for tile (c, r).
struct LaneTileEntry {
  be_i32 spriteId;
  be_i32 overlaySprite;
  be_i32 transformSlotKey;
};
inline constexpr uint32_t kLaneTileEntryCount = 5 * 25;
extern ImageConstant<std::array<LaneTileEntry, kLaneTileEntryCount>> kLaneTileTable;
// The tile-object layout's one tile and its effect list.
struct TileObjectsTile {
  TileWords4 words;
  TileEffectList effects;
};
extern ImageConstant<TileObjectsTile> kTileObjectsTile;

// The spot's offset K added to the unit direction (the fourth component is
// not placed) and its distance S.
struct SpotConstants {
  be_f32 offset[4];
  be_f32 distance;
};
extern ImageConstant<SpotConstants> kSpotConstants;

// The layout transition: layer 2's fade-in step per pass, its fade-out
// time (in frames at the base rate), its drift along z while narrowed, its
// depth below game point B and the extra drops, narrowed and normal.
struct TransitionConstants {
  be_f32 fadeInStep;
  be_f32 fadeOutTime;
  be_f32 narrowDrift;
  be_f32 extraDepth;
  be_f32 narrowDrop;
  be_f32 normalDrop;
};
extern ImageConstant<TransitionConstants> kTransitionConstants;

// The depth-faded sprite: its height above the ground; full tilt
// (amount x scale) nearer than tiltNear, ramping to none at tiltFar; alpha
// full between alphaNearFull and alphaFarFull, ramping to none at
// alphaNearEnd and alphaFarEnd (view depths in front of the camera).
struct DepthSpriteConstants {
  be_f32 height;
  be_f32 tiltFar;
  be_f32 tiltNear;
  be_f32 tiltAmount;
  be_f32 tiltScale;
  be_f32 alphaFarEnd;
  be_f32 alphaFarFull;
  be_f32 alphaNearFull;
  be_f32 alphaNearEnd;
};
extern ImageConstant<DepthSpriteConstants> kDepthSpriteConstants;

}  // namespace korvend::object_pool
