// The stage intro scenes (scene modes 28..36): a camera pass along a path
// over a row of reference points, with timed records firing streak actors
// between the points, scene effects at them and fades at both ends.

#include "tools/scene_layer_writer.h"

#include <bit>

namespace korvend::tools {
namespace {

uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

constexpr int32_t kIntroLength = 90;

// Camera 1 sweeps along x past the points, looking down the row.
LayerElementSpec PassCamera(float side) {
  LayerElementSpec camera;
  camera.kind = 0;
  camera.camera.id = 1;
  camera.camera.lens = 35.0f;
  camera.camera.channels = {LayerRamp(0.0f, -60.0f * side, 90.0f, 60.0f * side),
                            LayerConstant(25.0f),
                            LayerConstant(-160.0f),
                            LayerConstant(0.0f),
                            LayerConstant(5.0f),
                            LayerConstant(0.0f),
                            LayerConstant(0.0f),
                            LayerConstant(24.0f)};
  // Fade in from black, out again at the end.
  camera.events = std::vector<LayerEventSpec>{{1, 17, 15, {5}, ""}, {75, 17, 15, {6}, ""}};
  return camera;
}

// Points 0..3 fixed along the row, point 4 animated with angles.
std::vector<LayerPointSpec> RowPoints(float height) {
  std::vector<LayerPointSpec> points;
  for (int i = 0; i < 4; ++i) points.push_back({0, {}, {-45.0f + 30.0f * static_cast<float>(i), height, 0.0f}});
  points.push_back({1,
                    {LayerRamp(0.0f, -40.0f, 90.0f, 40.0f), LayerConstant(height + 10.0f), LayerConstant(-20.0f), LayerConstant(0.0f),
                     LayerRamp(0.0f, 0.0f, 90.0f, 3.0f), LayerConstant(0.0f)},
                    {}});
  return points;
}

// Event type 8: effect kind at a point for `frames`.
LayerEventSpec Effect(int32_t trigger, int32_t kind, int32_t point, int32_t frames) {
  return {trigger, 8, frames, {static_cast<uint32_t>(kind), 0, 0, 0, static_cast<uint32_t>(point)}, ""};
}

// Event type 16 form 1: a streak from p1 away from p2 every frame.
LayerEventSpec Streak(int32_t trigger, int32_t frames, std::array<float, 3> p1, std::array<float, 3> p2) {
  return {trigger, 16, frames,
          {1u, Bits(p1[0]), Bits(p1[1]), Bits(p1[2]), Bits(p2[0]), Bits(p2[1]), Bits(p2[2])}, ""};
}

// Forms 5 (actor kind 14) and 6 (kind 13): from point a towards point b.
LayerEventSpec PointStreak(int32_t trigger, int32_t frames, uint32_t form, uint32_t a, uint32_t b) {
  return {trigger, 16, frames, {form, a, b}, ""};
}

}  // namespace

const char* const kIntroSceneNames[kIntroSceneCount] = {"intro_a", "intro_b", "intro_c", "intro_d", "intro_e",
                                                        "intro_f", "intro_g", "intro_h", "intro_i"};

SceneLayerSpec DemoIntroScene(int index) {
  const float side = index % 2 == 0 ? 1.0f : -1.0f;
  const float height = 5.0f * static_cast<float>(index % 3);
  SceneLayerSpec spec;
  spec.flags = 0x3;
  spec.length = kIntroLength;
  spec.frame_rate = 30.0f;
  LayerElementSpec volleys;
  volleys.kind = 3;
  volleys.events = std::vector<LayerEventSpec>{
      Streak(5, 12, {-80.0f * side, height + 15.0f, 40.0f}, {-120.0f * side, height + 15.0f, 60.0f}),
      PointStreak(10, 40, 5, 0, 3),
      PointStreak(20, 40, 6, 3, 1),
      Streak(40, 8, {80.0f * side, height + 30.0f, 20.0f}, {120.0f * side, height + 35.0f, 30.0f}),
      PointStreak(50, 24, 5, 2, 0),
  };
  LayerElementSpec effects;
  effects.kind = 3;
  const int32_t first = index < 3 ? 0 : 1;
  effects.events = std::vector<LayerEventSpec>{
      Effect(3, 1, first, 30),  Effect(8, 32, 4, 60),  Effect(12, 34, 1, 50), Effect(16, 38, 2, 50),
      Effect(24, 42, 3, 40),    Effect(30, 100, 4, 40), Effect(36, 101, 0, 30),
  };
  spec.elements = {PassCamera(side), volleys, effects};
  spec.points = RowPoints(height);
  spec.path = std::array<LayerChannelSpec, 6>{LayerRamp(0.0f, -50.0f * side, 90.0f, 50.0f * side), LayerConstant(height), LayerConstant(0.0f),
                                              {}, LayerRamp(0.0f, 0.0f, 90.0f, 0.5f * side), {}};
  return spec;
}

}  // namespace korvend::tools
