#pragma once
// What the element tests share: the scene-layer fixture with a scene built
// from a writer spec as an image-held block, the event hook recorded, the
// sound records cleared, and task 45 alive over the demo figure data so
// every figure element gets a figure.

#include "game/audio/sound_calls.h"
#include "game/figures/rig_players/rig_pose_access.h"
#include "game/figures/rig_players/rig_pose_pools.h"
#include "game/figures/sprite_rigs/sprite_rigs.h"
#include "game/math/matrix_stack.h"
#include "generated/default/function_table.h"
#include "tests/game/stage/scene_layer_fixture.h"
#include "tests/support/cue_requests.h"
#include "tests/support/demo_sprite_rigs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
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
    rigs_ = std::make_unique<korvend::test::DemoSpriteRigs>();
    ASSERT_EQ(rigs_->Error(), "");
    korvend::test::ResetCueRequests();
    gHookCalls.clear();
    gDrawHookCalls.clear();
  }
  void TearDown() override {
    SceneLayerTest::TearDown();
    rigs_.reset();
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
  static figures::SpriteRig& Rig(uint32_t figure) { return figures::SpriteRigAt(figure); }
  // The figure's pose entry and its two players.
  static figures::RigPoseEntry& Entry(uint32_t figure) { return figures::RigPoseEntryAt(Rig(figure).pose_entry); }
  static figures::RigAnimPlayer& PlayerA(uint32_t figure) { return figures::RigAnimPlayerAt(Entry(figure).player_a); }
  static figures::RigAnimPlayer& PlayerB(uint32_t figure) { return figures::RigAnimPlayerAt(Entry(figure).player_b); }

  std::unique_ptr<korvend::test::DemoSpriteRigs> rigs_;
};

}  // namespace korvend::stage::test
