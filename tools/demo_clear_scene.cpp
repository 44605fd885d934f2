// The stage clear's scene (scene modes 24..26, one per player type): the
// camera swings round in front of the craft, which the clear anchors the
// scene to, between a fade in and a fade out. It runs a little longer than
// the clear's panel board, which ends with the scene, so the board plays
// its count in full.

#include "tools/scene_layer_writer.h"

namespace korvend::tools {
namespace {

constexpr int32_t kFadeFrames = 15;

}  // namespace

const char* const kClearSceneName = "clear";

SceneLayerSpec DemoClearScene() {
  const float end = static_cast<float>(kClearSceneLength);
  return FadedCameraScene({LayerRamp(0.0f, -70.0f, end, 70.0f), LayerConstant(20.0f), LayerConstant(-90.0f),
                           LayerConstant(0.0f), LayerConstant(0.0f), LayerConstant(0.0f), LayerConstant(0.0f),
                           LayerConstant(24.0f)},
                          kClearSceneLength, kFadeFrames);
}

}  // namespace korvend::tools
