#pragma once
// The scene-effect and timed-record tests' set-up: the element fixture with
// task 13 (the effect manager) made, its call logs cleared, and a scene of
// reference points whose timeline spawns the given effects at frame 1.

#include "game/effects/effect_calls.h"
#include "game/effects/effect_manager_task.h"
#include "game/effects/instance_records.h"
#include "game/effects/linked_objects.h"
#include "game/effects/particle_pool.h"
#include "platform/xapi/physical_memory.h"
#include "game/stage/scene_layer/scene_effect_spawn.h"
#include "tests/game/effects/effect_pool_support.h"
#include "tests/game/stage/scene_element_fixture.h"

#include <vector>

namespace korvend::stage::test {

class SceneEffectsTest : public SceneElementTest {
 protected:
  void SetUp() override {
    SceneElementTest::SetUp();
    block_ = xapi::XPhysicalAlloc(effects::kInstanceRecordBlockSize, 0, 0, 0x20000404);
    *effects::gInstanceRecords = block_;
    effects::InitInstanceRecords();
    for (be_u32& word : effects::gParticlePool->bits) word = 0u;
    ASSERT_EQ(effects::CreateEffectManagerTask(0), 1u);
    effects::ClearEffectCalls();
    effects::ClearLinkedObjectCalls();
  }
  void TearDown() override {
    SceneElementTest::TearDown();
    *effects::gActiveEffectManager = 0;
    *effects::gInstanceRecords = 0u;
    xapi::XPhysicalFree(block_);
  }
  // Point 0 fixed at (10, 0, 5), points 1 and 2 animated at (1, 2, 3) with
  // the angles (0, 0, 0) and (0, pi, 0); the identity as the base matrix.
  void BuildPoints() {
    tools::SceneLayerSpec spec;
    spec.length = 400;
    tools::LayerElementSpec carrier;
    carrier.kind = 3;
    carrier.events = std::vector<tools::LayerEventSpec>{};
    spec.elements = {carrier};
    spec.points = {{0, {}, {10.0f, 0.0f, 5.0f}},
                   Animated(0.0f), Animated(3.14159265f)};
    Build(spec);
    for (int i = 0; i < 16; ++i) work_->base_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
    work_->frame_step = 1.0f;
    std::memset(static_cast<void*>(work_->effects), 0, sizeof(work_->effects));
    effects::ClearEffectCalls();
  }
  static tools::LayerPointSpec Animated(float yaw) {
    return {1, {Constant(1.0f), Constant(2.0f), Constant(3.0f), Constant(0.0f), Constant(yaw), Constant(0.0f)}, {}};
  }
  // A type-8 event (kind, point, lifetime) handed to the spawn under the
  // identity, as the dispatch does.
  void Spawn(int32_t kind, int32_t point, int32_t value = 10) {
    std::vector<uint8_t> bytes;
    for (int32_t w : {1, 8, value, 9, kind, 0, 0, 0, point}) {
      const uint32_t u = static_cast<uint32_t>(w);
      for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(u >> shift));
    }
    math::MatrixPushIdentity();
    SpawnSceneEffect(work_, 0, InGuest(bytes));
    math::MatrixPop();
  }
  std::vector<effects::EffectCall> Calls(effects::EffectCallKind kind) const {
    std::vector<effects::EffectCall> out;
    for (const effects::EffectCall& c : effects::GetEffectCalls()) {
      if (c.kind == kind) out.push_back(c);
    }
    return out;
  }
  SceneEffectRecord& Record(int32_t i) { return work_->effects[i]; }

  uint32_t block_ = 0;
  effects::EffectCallWatch call_watch_;  // the checks read the effect call log
};

}  // namespace korvend::stage::test
