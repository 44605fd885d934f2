#include "game/object_pool/ground/image_constants_ground_life.h"

namespace korvend::object_pool {

ImageConstant<be_f32> kLayerObjectDepth{"LayerObjectDepth", be_f32{300.0f}};

namespace {

// The tuned fade is the scene-layer show's: its ground is turned to face the
// show's camera, which looks along +z, so the depth (-z) of its seven
// overlay rows of 8-unit tiles falls from 136 to 88 away from the camera (a
// few units more or less as the ground drifts). The two rows farthest from
// the camera come in over the 28 units below depth 100, the middle ones are
// full up to depth 124 and the two nearest go out over the 28 beyond it, so
// the window shows its overlays fading both ways. The rescaled fade
// suits the 8-unit demo tiles: in over the far 40 units, held until 40
// units ahead, out over the last 40.
std::array<be_f32, kLayerTuningCount> AuthoredTuning() {
  const float values[kLayerTuningCount] = {
      124.0f, 28.0f, 100.0f,  // tuned fade
      120.0f, 40.0f, 40.0f,   // rescaled fade
      0.5f,   0.5f,           // anchored C: value B
      0.2f,   0.1f,           // anchored C: pitch
      1.0f,   0.0f,           // anchored C: value A
      0.5f,   0.5f,           // anchored B: value B
      1.0f,   0.0f,           // anchored B: value A
      64.0f,                  // coverage reference distance
      0.5f,   0.5f,           // anchored A: value B
      1.0f,   0.0f,           // anchored A: value A
  };
  std::array<be_f32, kLayerTuningCount> t{};
  for (uint32_t i = 0; i < kLayerTuningCount; ++i) t[i] = values[i];
  return t;
}

// The coverage effect lies flat at the player, unturned.
CoverageConstants AuthoredCoverage() {
  CoverageConstants c{};
  for (int i = 0; i < 4; ++i) c.orientation[5 * i] = 1.0f;
  c.resetDistance = 100000.0f;
  c.ratioFactor = 0.5f;
  c.coverageFactor = 0.5f;
  c.scalarFactor = 0.5f;
  c.scalarAddend = 0.0f;
  return c;
}

}  // namespace

ImageConstant<std::array<be_f32, kLayerTuningCount>> kLayerTuning{"LayerTuning", AuthoredTuning()};
ImageConstant<SlopedDepthFade> kSlopedDepthFade{"SlopedDepthFade",
                                                 {be_f32{120.0f}, be_f32{0.025f}, be_f32{0.0f}, be_f32{40.0f}}};
// The rescaled ramps reach a quarter at their outer ends.
ImageConstant<be_f32> kDepthFadeScale{"DepthFadeScale", be_f32{0.75f}};
ImageConstant<be_f32> kDepthFadeOffset{"DepthFadeOffset", be_f32{0.25f}};
ImageConstant<be_f32> kDepthFadeDepthFactor{"DepthFadeDepthFactor", be_f32{-1.0f}};

}  // namespace korvend::object_pool

namespace korvend::object_pool {

ImageConstant<be_f32> kRaisedEffectHeight{"RaisedLayerEffectHeight", be_f32{12.0f}};
// Two rings of points 16 units apart, 48 and 96 units ahead.
ImageConstant<RingPlacement> kRingPlacement{
    "RingPlacement",
    {{{be_f32{-48.0f}, be_f32{2.0f}, be_f32{-48.0f}}, {be_f32{-48.0f}, be_f32{2.0f}, be_f32{-96.0f}}}, be_f32{16.0f}}};
ImageConstant<CoverageConstants> kCoverageConstants{"CoverageConstants", AuthoredCoverage()};

}  // namespace korvend::object_pool

namespace korvend::object_pool {
namespace {

constexpr int32_t kPlainTile = 0x00140003;
constexpr int32_t kMarkedTile = 0x00160003;

EffectLayerConstants AuthoredEffectLayers() {
  EffectLayerConstants k{};
  k.overlayLift = 0.5f;
  k.viewFar = 4000.0f;
  k.sparseLift = 0.25f;
  k.layerObjectBack = 40.0f;
  k.laneSpacing = 1.6f;  // five lanes across an 8-unit tile
  k.laneHeight = 0.5f;
  k.laneRowDepth = -4.0f;
  k.thinning = 0.5f;
  k.laneExtraHeight = 1.0f;
  k.pendingReach = 0.8f;
  k.objectSpacing = 0.5f;
  k.oddRowShift = 0.25f;
  k.specialOddScale = 0.5f;
  k.specialEvenScale = 0.5f;
  return k;
}

std::array<LaneTileEntry, kLaneTileEntryCount> AuthoredLaneTiles() {
  std::array<LaneTileEntry, kLaneTileEntryCount> t{};
  for (uint32_t i = 0; i < kLaneTileEntryCount; ++i) {
    const int32_t n = static_cast<int32_t>(i % 3u);
    t[i] = {be_i32{kPlainTile + n}, be_i32{i % 5u == 2u ? kMarkedTile + n : -1}, be_i32{0}};
  }
  return t;
}

}  // namespace

ImageConstant<EffectLayerConstants> kEffectLayerConstants{"EffectLayerConstants", AuthoredEffectLayers()};
ImageConstant<std::array<LaneTileEntry, kLaneTileEntryCount>> kLaneTileTable{"LaneTileTable", AuthoredLaneTiles()};
// The spot sits 1,000 units out along the set's direction, lifted a little.
ImageConstant<SpotConstants> kSpotConstants{
    "SpotConstants", {{be_f32{0.0f}, be_f32{0.05f}, be_f32{0.0f}, be_f32{0.0f}}, be_f32{1000.0f}}};
// Layer 2 fades in over 30 passes and out over one time unit (60 frames),
// 2 units under game point B and a further 1 (narrowed) or 0.5 (normal)
// down.
ImageConstant<TransitionConstants> kTransitionConstants{
    "TransitionConstants",
    {be_f32{1.0f / 30.0f}, be_f32{1.0f}, be_f32{-0.5f}, be_f32{2.0f}, be_f32{1.0f}, be_f32{0.5f}}};
// Half a unit up, tilted up to 0.3 rad nearer than 40 units, none beyond
// 120; seen between 20 and 150 units, fading over 10 near and 50 far.
ImageConstant<DepthSpriteConstants> kDepthSpriteConstants{
    "DepthSpriteConstants",
    {be_f32{0.5f}, be_f32{120.0f}, be_f32{40.0f}, be_f32{0.6f}, be_f32{0.5f}, be_f32{200.0f}, be_f32{150.0f},
     be_f32{20.0f}, be_f32{10.0f}}};
ImageConstant<TileObjectsTile> kTileObjectsTile{
    "TileObjectsTile", {{{be_i32{kPlainTile}, be_i32{kMarkedTile}, be_i32{-1}, be_i32{0}}}, {be_i32{0}, {}}}};

}  // namespace korvend::object_pool
