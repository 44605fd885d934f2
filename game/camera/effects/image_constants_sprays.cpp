#include "game/camera/effects/image_constants_sprays.h"

#include <numbers>

namespace korvend::camera {
namespace {

struct SprayAuthoring {
  int32_t jet_kind, jet_count, tail_kind, head_kind, cone_kind, cone_count;
  float scale;
  float fade_gain;
};

SprayEffectConfig Spray(const SprayAuthoring& a) {
  SprayEffectConfig c{};
  c.jet_kind = a.jet_kind;
  c.jet_count = a.jet_count;
  for (int32_t i = 0; i < kJetLimit; ++i) {
    const float low = 0.4f + 0.05f * static_cast<float>(i);
    c.jet_speed[i] = {be_f32{low}, be_f32{low + 0.3f}};
  }
  c.tail_kind = a.tail_kind;
  c.head_kind = a.head_kind;
  c.cone_kind = a.cone_kind;
  c.cone_count = a.cone_count;
  c.cone_spread = 30.0f;
  c.cone_radius = 0.5f;
  c.cone_speed = 0.3f;
  c.tail_offset[0] = 0.0f;
  c.tail_offset[1] = 0.5f;
  c.tail_offset[2] = 0.0f;
  c.scale = a.scale;
  c.cone_aim_x = 1.0f;
  c.cone_aim_y = 1.0f;
  c.fade_near = 20.0f;
  c.fade_far = 120.0f;
  c.fade_gain = a.fade_gain;
  return c;
}

std::array<be_u32, kSprayKindCount> BuildConfigs() {
  std::array<be_u32, kSprayKindCount> words{};
  for (int32_t i = 0; i < kSprayKindCount; ++i) {
    words[i] = SprayEffectConfigRecords.address() + static_cast<uint32_t>(i) * sizeof(SprayEffectConfig);
  }
  return words;
}

}  // namespace

// Kind 0: a jet with head, tail and cones (the effect entries' spray);
// kind 1: cones only; kind 2: a jet and head; kind 3: a full spray that
// grows with distance. Kinds 4..8 are the model keys the craft's effect
// entries name (key 5 for its ground contacts, the others by what hit it):
// sprays of velocity-aligned oriented jets with oriented heads and cones and
// a haze or ribbon tail. Every part named here ends on its own, so every
// spray ends once its parts have: the jets are neither the pivots' endless
// flame nor the trails, which lay a point at every placement and the spray
// places its jets every frame.
ImageConstant<std::array<SprayEffectConfig, kSprayKindCount>> SprayEffectConfigRecords{
    "SprayEffectConfigRecords",
    {Spray({45, 8, 48, 47, 45, 24, 1.0f, 0.0f}), Spray({0, 0, -1, -1, 45, 32, 0.8f, 0.0f}),
     Spray({45, 12, -1, 47, -1, 0, 1.2f, 0.0f}), Spray({45, 16, 48, 47, 45, 48, 1.0f, 1.5f}),
     Spray({45, 6, 43, 44, 46, 16, 1.0f, 0.0f}), Spray({47, 4, 42, 45, 47, 12, 1.0f, 0.0f}),
     Spray({45, 8, 43, 47, 44, 20, 1.2f, 0.0f}), Spray({47, 6, 42, 46, 45, 16, 1.2f, 0.0f}),
     Spray({45, 10, 43, 45, 46, 24, 1.5f, 0.0f})}};
BuiltImageTable<std::array<be_u32, kSprayKindCount>> SprayEffectConfigs{"SprayEffectConfigs", BuildConfigs};
ImageConstant<be_f32> SprayHeadSpeed{"SprayHeadSpeed", be_f32{0.2f}};
ImageConstant<be_f64> ConeAngleScale{"ConeAngleScale", be_f64{std::numbers::pi / 180.0}};
ImageConstant<be_f64> ConeRollScale{"ConeRollScale", be_f64{2.0 * std::numbers::pi}};

GuestGlobal<SprayEntryArray> SprayEntries{"SprayEntries"};
GuestGlobal<SprayVectorArray> SprayVectors{"SprayVectors"};

const SprayEffectConfig* SprayConfigOf(uint32_t spray_kind) {
  const uint32_t k = spray_kind & kSprayKindMask;
  if (k >= static_cast<uint32_t>(kSprayKindCount)) return nullptr;
  const uint32_t at = (*SprayEffectConfigs)[k];
  return at != 0u ? GuestRecord<SprayEffectConfig>(at) : nullptr;
}

}  // namespace korvend::camera
