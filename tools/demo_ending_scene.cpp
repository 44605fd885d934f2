// The stage ending's scene (the ending's main modes): a slow camera pull-back
// over the stage between a fade in and a fade out, long enough for the end
// of game's result board to show its values and turn to its second look.

#include "tools/scene_layer_writer.h"

namespace korvend::tools {
namespace {

constexpr int32_t kFadeFrames = 30;

}  // namespace

const char* const kEndingSceneName = "ending";

SceneLayerSpec DemoEndingScene() {
  const float end = static_cast<float>(kEndingSceneLength);
  return FadedCameraScene({LayerConstant(0.0f), LayerRamp(0.0f, 30.0f, end, 60.0f), LayerRamp(0.0f, -160.0f, end, -260.0f),
                           LayerConstant(0.0f), LayerConstant(5.0f), LayerConstant(0.0f), LayerConstant(0.0f),
                           LayerConstant(24.0f)},
                          kEndingSceneLength, kFadeFrames);
}

}  // namespace korvend::tools
