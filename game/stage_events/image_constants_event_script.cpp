/*
 * Defines the threshold constants of the stage script and the lookup that joins them into one
 * index range. The evenly spaced array comes first and the eight shared values follow, which is
 * the numbering D and K produce in the script lists.
 */
#include "game/stage_events/image_constants_event_script.h"

namespace korvend::stage_events {
namespace {

// The progress value runs from 0 at a stage's start to 1 at its end; the
// array's thresholds are spread evenly across it.
constexpr float kThresholdSpacing = 0.04f;

constexpr ScriptThresholds Thresholds() {
  ScriptThresholds values{};
  for (int32_t i = 0; i < kScriptThresholdCount; ++i) {
    // Counting from i + 1 keeps 0 out of the array: index 0 holds 0.04 and index 4 holds 0.2, so
    // no entry passes at a progress of 0.
    values[static_cast<size_t>(i)] = be_f32{kThresholdSpacing * static_cast<float>(i + 1)};
  }
  return values;
}

}  // namespace

ImageConstant<ScriptThresholds> kScriptProgressThresholds{"ScriptProgressThresholds", Thresholds()};

ImageConstant<be_f32> kScriptSharedThreshold1{"ScriptSharedThreshold1", be_f32{0.1f}};
ImageConstant<be_f32> kScriptSharedThreshold2{"ScriptSharedThreshold2", be_f32{0.2f}};
ImageConstant<be_f32> kScriptSharedThreshold3{"ScriptSharedThreshold3", be_f32{0.3f}};
ImageConstant<be_f32> kScriptSharedThreshold4{"ScriptSharedThreshold4", be_f32{0.4f}};
ImageConstant<be_f32> kScriptSharedThreshold5{"ScriptSharedThreshold5", be_f32{0.5f}};
ImageConstant<be_f32> kScriptSharedThreshold6{"ScriptSharedThreshold6", be_f32{0.6f}};
ImageConstant<be_f32> kScriptSharedThreshold7{"ScriptSharedThreshold7", be_f32{0.7f}};
ImageConstant<be_f32> kScriptSharedThreshold8{"ScriptSharedThreshold8", be_f32{0.8f}};

ImageConstant<be_f32> kSceneLayerWaitDuration{"SceneLayerWaitDuration", be_f32{2.0f}};

// Takes t from 0 up to the last shared index, the range D and K stay within. Index 24, K(2), is 1
// after the array's 23 entries are taken off and gives 0.2.
float ScriptThreshold(int32_t t) {
  if (t < kScriptThresholdCount) return (*kScriptProgressThresholds)[static_cast<size_t>(t)];
  static ImageConstant<be_f32>* const shared[kSharedThresholdCount] = {
      &kScriptSharedThreshold1, &kScriptSharedThreshold2, &kScriptSharedThreshold3, &kScriptSharedThreshold4,
      &kScriptSharedThreshold5, &kScriptSharedThreshold6, &kScriptSharedThreshold7, &kScriptSharedThreshold8};
  // The first dereference reaches the constant behind the pointer, the second its value.
  return **shared[t - kScriptThresholdCount];
}

}  // namespace korvend::stage_events
