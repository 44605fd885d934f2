#pragma once
// The group families over the test pool: a model registry whose bank 2
// holds the cluster's model, view 0 made by hand as the current and default
// view, the game clock at rate 1, the game points and reference points at
// the origin, and EF6's call logs emptied. Objects come from the pool with
// the group kind in their kind parameter, as the group spawn leaves them.

#include "game/camera/effects/group_records.h"
#include "game/effects/effect_calls.h"
#include "game/effects/effect_object_access.h"
#include "game/effects/linked_objects.h"
#include "game/flow/game_state.h"
#include "game/figures/brmv_points.h"
#include "game/tasks/game_clock.h"
#include "platform/crt/random.h"
#include "tests/support/unmarked_stage_zero.h"
#include "tests/game/camera/effect_spawn_fixture.h"
#include "tests/support/hand_made_view.h"
#include "tests/support/model_registry_stage.h"

#include <memory>

namespace korvend::camera::test {

class GroupFixture : public EffectSpawnFixture {
 protected:
  // Reference points are read from group 0, an unmarked stage's.
  korvend::test::UnmarkedStageZero unmarked_stage_;

  void SetUp() override {
    EffectSpawnFixture::SetUp();
    registry_ = std::make_unique<korvend::test::ModelRegistryStage>();
    std::vector<tools::StageModelSpec> models(7);
    for (tools::StageModelSpec& m : models) {
      tools::StageNodeSpec root;
      m.groups[0] = {0.0f, 10.0f, {root}};
    }
    ASSERT_EQ(registry_->LoadBank(2, models), 7u);
    view_ = &korvend::test::MakeCurrentView(0);
    for (int i = 0; i < 16; ++i) view_->inverse_view_matrix[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    saved_rate_ = tasks::gGameClock->rate;
    tasks::gGameClock->rate = 1.0f;
    for (be_f32& c : flow::gGameState->point_a) c = 0.0f;
    for (be_f32& c : flow::gGameState->point_b) c = 0.0f;
    for (figures::BrmvPoint& p : *figures::gBrmvPointTable) {
      for (be_f32& c : p.position) c = 0.0f;
    }
    effects::ClearEffectCalls();
    effects::ClearLinkedObjectCalls();
  }
  void TearDown() override {
    tasks::gGameClock->rate = saved_rate_;
    registry_.reset();
    EffectSpawnFixture::TearDown();
  }

  // A pool object as the group spawn hands it to an init routine.
  uint32_t GroupObjectOf(int32_t kind, Vec3 position = {0, 0, 0}, int32_t param = -1) const {
    const uint32_t object = effects::AllocDefaultEffectObject();
    EXPECT_NE(object, 0u);
    SpawnFrame& f = Frame(object);
    f.kind_param = kind;
    f.record_index = param;
    for (int a = 0; a < 3; ++a) f.position[a] = position[static_cast<size_t>(a)];
    return object;
  }
  models::ModelRegistry& Registry() const { return registry_->Registry(); }
  static std::vector<effects::EffectCall> CallsOf(effects::EffectCallKind kind) {
    std::vector<effects::EffectCall> out;
    for (const effects::EffectCall& c : effects::GetEffectCalls()) {
      if (c.kind == kind) out.push_back(c);
    }
    return out;
  }
  // The seed whose first draw r has r mod `modulus` == `wanted`.
  static uint32_t SeedDrawing(int32_t modulus, int32_t wanted) {
    for (uint32_t seed = 1;; ++seed) {
      crt::srand(seed);
      if (crt::rand() % modulus == wanted) return seed;
    }
  }

  views::ViewRecord* view_ = nullptr;
  std::unique_ptr<korvend::test::ModelRegistryStage> registry_;
  float saved_rate_ = 1.0f;
  effects::EffectCallWatch call_watch_;  // the checks read the effect call log
};

}  // namespace korvend::camera::test
