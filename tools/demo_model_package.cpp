// The demo stage model file. Names are spelled in mixed case on purpose: the
// registry looks sprites up by the lower-cased name.

#include "tools/model_package_writer.h"

#include <cstdio>

namespace korvend::tools {
namespace {

constexpr uint32_t kLoop = 0x08;
constexpr uint32_t kToGroup1 = 0x100;
constexpr uint32_t kFaceView = 0x01;
constexpr uint32_t kTurnZ = 0x02;
constexpr uint32_t kFaceViewY = 0x20;
constexpr uint32_t kRoll = 0x80;
constexpr uint32_t kFadeTrack = 10;
constexpr uint32_t kFirstShaderTrack = 11;
constexpr uint32_t kSpriteListTrack = 27;
constexpr float kLength = 60.0f;
// Bank 2's models up to the ground layers' last effect (0x2A).
constexpr int kModelCount = 0x2B;
// The ground layers' effect objects make bank 2's models 0x0D (fixed),
// 0x10 (raised), 0x1C, 0x1E and 0x2A (anchored C, A and B) and 0x1D
// (coverage).
constexpr int kLayerEffectModels[] = {0x0D, 0x10, 0x1C, 0x1D, 0x1E, 0x2A};

StageTrackSpec Ramp(uint32_t channel, float from, float to) { return {channel, {{0.0f, from}, {kLength, to}}}; }

StageNodeSpec Sprite(const char* name, float x) {
  StageNodeSpec node;
  node.name = name;
  node.position = {x, 0.0f, 0.0f};
  return node;
}

std::string SpriteName(int model) {
  static const char* const kPackages[] = {"Pkg05", "PKG10", "pkg15", "Pkg03"};
  char name[16];
  std::snprintf(name, sizeof(name), "%s_%02d", kPackages[model % 4], model % 3);
  return name;
}

// A spinning, bobbing sprite with a child, looping in group 0. It binds no
// transform slot: a binding's code follows where the bank copy lands.
StageModelSpec Prop(int model) {
  StageNodeSpec root = Sprite(SpriteName(model).c_str(), 0.0f);
  root.flags = kLoop;
  root.tracks = {Ramp(4, 0.0f, 6.2831853f), Ramp(1, 0.0f, 0.5f)};
  root.children.push_back(Sprite(SpriteName(model + 1).c_str(), 1.0f));
  StageModelSpec spec;
  spec.groups[0] = {0.0f, kLength, {root}};
  spec.bound_radius = 1.0f;
  return spec;
}

StageTrackSpec Constant(uint32_t channel, float value) { return {channel, {{0.0f, value}}}; }

StageNodeSpec SpriteAt(const char* name, float x, float y, uint32_t flags) {
  StageNodeSpec node = Sprite(name, x);
  node.position[1] = y;
  node.flags = flags;
  return node;
}

// The prop placed first in stage 0 with a ring of children that show the
// draw paths: facing the view (fading in and out), turning about Z, standing
// upright to the view, rolling to it, with shader parameters, and a sprite
// list of "spark00".."spark02" cycled by its list factor.
// The ring's children stand this far apart, so their two-unit sprites
// show side by side.
constexpr float kRing = 2.2f;

StageModelSpec ShowcaseProp(int model) {
  StageModelSpec spec = Prop(model);
  std::vector<StageNodeSpec>& children = spec.groups[0].roots[0].children;
  children[0].flags = kFaceView;
  children[0].position[0] = kRing;
  children[0].tracks = {{kFadeTrack, {{0.0f, 0.0f}, {kLength / 2, 0.8f}, {kLength, 0.0f}}}};
  children.push_back(SpriteAt("Pkg10_01", -kRing, 0.0f, kTurnZ));
  children.push_back(SpriteAt("Pkg15_02", 0.0f, kRing, kFaceViewY));
  children.push_back(SpriteAt("Pkg03_00", 0.0f, -kRing, kRoll));
  StageNodeSpec shaded = SpriteAt("Pkg05_02", kRing, kRing, 0);
  for (uint32_t k = 0; k < 8; ++k) shaded.tracks.push_back(Constant(kFirstShaderTrack + k, 0.125f * static_cast<float>(k)));
  children.push_back(shaded);
  StageNodeSpec list = SpriteAt("Spark", -kRing, -kRing, 0);
  list.frame_count = 3;
  list.tracks = {Ramp(kSpriteListTrack, 0.0f, 3.0f)};
  children.push_back(list);
  return spec;
}

// Group 0 plays once and continues with group 1, which loops.
StageModelSpec TwoGroups(int model) {
  StageModelSpec spec = Prop(model);
  spec.groups[0].roots[0].flags = kToGroup1;
  StageNodeSpec loop = Sprite(SpriteName(model + 2).c_str(), 0.0f);
  loop.flags = kLoop | kFaceView;
  loop.tracks = {Ramp(6, 1.0f, 2.0f)};
  spec.groups[1] = {0.0f, kLength, {loop}};
  return spec;
}

// Starts in group 1 (present), which ends into group 0's loop.
StageModelSpec StartsInGroupOne(int model) {
  StageModelSpec spec = Prop(model);
  StageNodeSpec once = Sprite(SpriteName(model).c_str(), 0.0f);
  once.tracks = {Ramp(0, -1.0f, 1.0f)};
  spec.groups[1] = {0.0f, 30.0f, {once}};
  return spec;
}

// Three frames shown one at a time, four time units each.
StageModelSpec FrameSequence() {
  StageNodeSpec sequence;
  sequence.flags = 0x04000000 | kLoop;
  sequence.frame_count = 3;
  for (int frame = 0; frame < 3; ++frame) sequence.children.push_back(Sprite(SpriteName(frame).c_str(), 0.0f));
  StageModelSpec spec;
  spec.groups[0] = {0.0f, kLength, {sequence}};
  spec.bound_radius = 1.0f;
  return spec;
}

// Every track kind once, and kind 31, which the registry skips.
StageModelSpec EveryTrackKind(int model) {
  StageNodeSpec node = Sprite(SpriteName(model).c_str(), 0.0f);
  node.flags = kLoop;
  for (uint32_t kind = 0; kind < 30; ++kind) {
    const float rest = kind >= 6 && kind <= 9 ? 1.0f : 0.25f;
    node.tracks.push_back(Ramp(kind, rest, kind == 26 ? 3.0f : rest));
  }
  node.tracks.push_back(Ramp(31, 0.0f, 1.0f));
  StageModelSpec spec;
  spec.groups[0] = {0.0f, kLength, {node}};
  spec.bound_radius = 1.0f;
  return spec;
}

// A ground layer's effect: one view-facing sprite of the ground package
// that swells and shrinks in a loop.
StageModelSpec LayerEffect(int model) {
  char name[16];
  std::snprintf(name, sizeof(name), "Pkg20_%02d", model % 3);
  StageNodeSpec glow = Sprite(name, 0.0f);
  glow.flags = kLoop | kFaceView;
  glow.tracks = {{6, {{0.0f, 1.0f}, {kLength / 2, 1.5f}, {kLength, 1.0f}}}};
  StageModelSpec spec;
  spec.groups[0] = {0.0f, kLength, {glow}};
  spec.bound_radius = 1.5f;
  return spec;
}

bool IsLayerEffectModel(int model) {
  for (int m : kLayerEffectModels) {
    if (m == model) return true;
  }
  return false;
}

// The ground's proximity marker (model 24, which the tile effects place
// over their tiles): a wide sprite standing above the tile, facing the view
// and pulsing its fade, over a spinning ring sprite at the tile itself.
constexpr int kProximityMarkerModel = 0x18;
constexpr float kMarkerScale = 3.0f;

StageModelSpec ProximityMarker() {
  StageNodeSpec root = SpriteAt("Pkg05_02", 0.0f, kMarkerScale, kFaceView | kLoop);
  root.scale = {kMarkerScale, kMarkerScale, kMarkerScale};
  root.tracks = {{kFadeTrack, {{0.0f, 1.0f}, {kLength / 2, 0.4f}, {kLength, 1.0f}}}};
  StageNodeSpec ring = SpriteAt("PKG10_00", 0.0f, -1.0f, kTurnZ);
  ring.scale = {0.5f, 0.5f, 0.5f};
  ring.tracks = {Ramp(4, 0.0f, 6.2831853f)};
  root.children.push_back(ring);
  StageModelSpec spec;
  spec.groups[0] = {0.0f, kLength, {root}};
  spec.bound_radius = 2.0f * kMarkerScale;
  return spec;
}

}  // namespace

std::vector<StageModelSpec> DemoModelPackage() {
  std::vector<StageModelSpec> models;
  for (int model = 0; model < kModelCount; ++model) {
    if (IsLayerEffectModel(model)) {
      models.push_back(LayerEffect(model));
      continue;
    }
    switch (model) {
      case 0: models.push_back(ShowcaseProp(model)); break;
      case 1: models.push_back(StartsInGroupOne(model)); break;
      case 2: models.push_back(TwoGroups(model)); break;
      case 3: models.push_back(FrameSequence()); break;
      case 4: models.push_back(EveryTrackKind(model)); break;
      case kProximityMarkerModel: models.push_back(ProximityMarker()); break;
      default: models.push_back(Prop(model)); break;
    }
  }
  return models;
}

}  // namespace korvend::tools
