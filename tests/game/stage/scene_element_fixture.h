#pragma once
// What the element tests share: the scene-layer fixture with a scene built
// from a writer spec as an image-held block, the event hook recorded, the
// figure setters' and sound records cleared, and a figure
// record handed out for every figure element.

#include "game/audio/sound_calls.h"
#include "game/figures/figure_setters.h"
#include "game/figures/sprite_rig_calls.h"
#include "game/math/matrix_stack.h"
#include "generated/default/function_table.h"
#include "tests/game/stage/scene_layer_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace korvend::stage::test {

struct HookCall {
  uint32_t work;
  uint32_t element;
  uint32_t event;
};
inline std::vector<HookCall> gHookCalls;
inline void RecordEventHook(uint32_t work, uint32_t element, uint32_t event) {
  gHookCalls.push_back({work, element, event});
}
inline std::vector<uint32_t> gDrawHookCalls;
inline void RecordDrawHook(uint32_t work) { gDrawHookCalls.push_back(work); }
inline constexpr GuestFunctionDef kElementTestFunctions[] = {GUEST_FUNCTION(RecordEventHook),
                                                             GUEST_FUNCTION(RecordDrawHook)};

inline tools::LayerChannelSpec Ramp(float t0, float v0, float t1, float v1) {
  const float slope = (v1 - v0) / (t1 - t0);
  return {{{t0, v0, slope, slope}, {t1, v1, slope, slope}}};
}

class SceneElementTest : public SceneLayerTest {
 protected:
  static constexpr int32_t kMode = 40;
  static void SetUpTestSuite() { SetUpTestSuiteWith(kElementTestFunctions); }
  void SetUp() override {
    SceneLayerTest::SetUp();
    figures::GetSpriteRigAnswers() = figures::SpriteRigAnswers{};
    figures::GetFigureSetterLog() = figures::FigureSetterLog{};
    figures::GetSpriteRigAnswers().next_figure = InGuest(std::vector<uint8_t>(64, 0));
    audio::ClearFixedLevelSounds();
    gHookCalls.clear();
    gDrawHookCalls.clear();
  }
  void TearDown() override {
    figures::GetSpriteRigAnswers() = figures::SpriteRigAnswers{};
    figures::GetFigureSetterLog() = figures::FigureSetterLog{};
    SceneLayerTest::TearDown();
  }
  // Builds `spec` (and runs its first frame) as mode 40's image block.
  void Build(const tools::SceneLayerSpec& spec) {
    SetImageMode(kMode, Converted(spec));
    SetSceneLayerMode(kMode);
    Step();
  }
  SceneElement& Element(int32_t i) { return *SceneElementAt(work_, i); }
  GuestPtr<SceneElement> ElementPtr(int32_t i) { return GuestPtrTo(SceneElementAt(work_, i)); }
  // Element i's events from the first, by guest address.
  std::vector<uint32_t> Events(int32_t i) {
    std::vector<uint32_t> events;
    for (uint32_t at = Element(i).events; GuestRecord<be_i32>(at)[0] != -1;
         at += 4u * static_cast<uint32_t>(int32_t{GuestRecord<be_i32>(at)[3]})) {
      events.push_back(at);
    }
    return events;
  }
  void InstallEventHook() { work_->event_hook = GuestAddressOf<&RecordEventHook>(); }
  int32_t EffectRecordsInUse() {
    int32_t n = 0;
    for (const SceneEffectRecord& r : work_->effects) n += r.in_use != 0u ? 1 : 0;
    return n;
  }
  static int32_t StackDepth() { return (*math::gCurrentMatrixStack)->depth; }
  static std::vector<figures::FigureSetterCall> SetterCalls(const char* name) {
    std::vector<figures::FigureSetterCall> calls;
    for (const auto& call : figures::GetFigureSetterLog().calls) {
      if (call.name == name) calls.push_back(call);
    }
    return calls;
  }
};

}  // namespace korvend::stage::test
