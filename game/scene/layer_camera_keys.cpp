// The camera item's keyed channels, evaluated at the layer's key time.

#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/scene/image_constants_scene_layer.h"
#include "game/scene/layer_skip_keys.h"
#include "game/tasks/key_curve.h"

#include <cmath>

namespace korvend::scene {
namespace {

constexpr int kCameraChannels = 8;
// The channels in the order they are evaluated.
constexpr int kChannelOrder[kCameraChannels] = {0, 1, 2, 3, 4, 5, 7, 6};

// An item without channels evaluates every channel to zero, as a null
// channel does.
void EvaluateChannels(const CameraItem& item, float t, float (&c)[kCameraChannels]) {
  for (int k : kChannelOrder) {
    const uint32_t channel = item.channels == 0u ? 0u : item.channels + 8u * static_cast<uint32_t>(k);
    c[k] = tasks::EvaluateKeyCurve(GuestPtr<tasks::KeyCurve>(channel), t);
  }
}

}  // namespace

void EvaluateLayerCameraKeys(GuestPtr<stage::SceneLayerWork> work) {
  stage::SceneLayerWork& w = *work;
  if (w.current_camera == 0u) return;
  math::MatrixPushLoad(GuestPtrTo(&w.base_matrix[0]));
  const CameraItem& item = *GuestRecord<CameraItem>(w.current_camera);
  if (item.kind == kCameraItemKind) {
    float c[kCameraChannels];
    EvaluateChannels(item, w.channel_time, c);
    be_f32* out = reinterpret_cast<be_f32*>(&w.camera_state);
    for (int axis = 0; axis < 6; ++axis) out[axis] = c[axis];
    math::MatrixTransformPoint(GuestPtrTo(&out[0]), GuestPtrTo(&out[0]));
    math::MatrixTransformPoint(GuestPtrTo(&out[3]), GuestPtrTo(&out[3]));
    const float lens = *kCameraLensScale * float{item.lens};
    const float quotient = lens / (*kCameraChannelScale * c[7]);
    const float angle = static_cast<float>(std::atan(static_cast<double>(quotient)));
    out[6] = *kCameraAngleScale * angle;
    out[7] = c[6];
  }
  math::MatrixPop();
}

}  // namespace korvend::scene
