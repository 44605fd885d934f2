// A scene of one camera between a fade in from black and a fade out, the
// form of the stage clear's and the stage ending's scenes.

#include "tools/scene_layer_writer.h"

#include <utility>

namespace korvend::tools {

SceneLayerSpec FadedCameraScene(std::vector<LayerChannelSpec> channels, int32_t length, int32_t fade_frames) {
  LayerElementSpec camera;
  camera.kind = 0;
  camera.camera.id = 1;
  camera.camera.lens = 35.0f;
  camera.camera.channels = std::move(channels);
  camera.events = std::vector<LayerEventSpec>{{1, 17, fade_frames, {5}, ""}, {length - fade_frames, 17, fade_frames, {6}, ""}};
  SceneLayerSpec spec;
  spec.flags = 0x3;
  spec.length = length;
  spec.frame_rate = 30.0f;
  spec.elements = {camera};
  return spec;
}

}  // namespace korvend::tools
