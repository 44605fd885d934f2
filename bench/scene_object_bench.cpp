// A scene object's set-up on a 200-node model (binding, the node buffer and
// its tree) and one animation step.

#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "game/scene/scene_object.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/installed_scene_banks.h"

#include <benchmark/benchmark.h>

#include <string>

namespace korvend::scene {
namespace {

// Ten group nodes of nineteen leaves each under the root: 200 nodes.
tools::ScenePackageSpec TwoHundredNodes() {
  tools::SceneModelSpec model;
  model.end_time = 100.0f;
  tools::NodeListSpec root;
  for (int32_t group = 0; group < 10; ++group) {
    tools::NodeListSpec leaves;
    for (int32_t leaf = 0; leaf < 19; ++leaf) {
      leaves.nodes.push_back(tools::MakeNode("n" + std::to_string(group) + "_" + std::to_string(leaf)));
    }
    // The leaves of group g become list g, the number its group node is given below, so the lists
    // must be added in group order. The root list follows as list 10.
    model.lists.push_back(leaves);
    root.nodes.push_back(tools::MakeNode("g" + std::to_string(group), data::kModelNodeGroup, group));
  }
  root.nodes[0].labels = {{10.0f, "in"}, {90.0f, "out"}};
  model.lists.push_back(root);
  return {{model}};
}

class SceneObjectBench {
 public:
  SceneObjectBench() {
    core::InitHeapSet();
    model_id_ = banks_.Install(1, TwoHundredNodes());
    // The handle is a four-byte guest cell, set to 0 while there is no object.
    handle_ = core::OperatorNew(4);
    *GuestRecord<be_u32>(handle_) = 0;
  }
  // The object goes first, since it is reached through the cell that is freed next. The members
  // are destroyed after this body, so the banks are still installed while the object is taken
  // down.
  ~SceneObjectBench() {
    DestroySceneObject(Handle());
    core::OperatorDelete(handle_);
  }
  SceneHandlePtr Handle() const { return SceneHandlePtr(handle_); }
  uint32_t model_id() const { return model_id_; }

 private:
  // The image first: the thread's stack lives in guest memory.
  bool image_loaded_ = (LoadTitleImage(), true);
  GuestThreadContext thread_;
  korvend::test::InstalledSceneBanks banks_;
  uint32_t handle_ = 0;
  uint32_t model_id_ = 0;
};

void BM_SetupSceneObject200Nodes(benchmark::State& bench) {
  SceneObjectBench fixture;
  // The description lives on the guest stack, which the fixture's thread context provides, so the
  // fixture has to be made first.
  GuestStackScratch scratch(sizeof(SceneObjectDesc));
  InitSceneObjectDescFull(scratch.address());
  scratch.as<SceneObjectDesc>()->model_id = fixture.model_id();
  const GuestPtr<SceneObjectDesc> desc(scratch.address());
  // This untimed set-up lets the node count be tested. The timed calls then reuse the same handle,
  // so they measure setting up over an existing object, not a first creation.
  SetupSceneObject(fixture.Handle(), desc);
  // After SkipWithError the timed loop below runs no iterations, and the benchmark is reported as
  // failed.
  if (fixture.Handle()->get()->node_count != 200) bench.SkipWithError("the model has not 200 nodes");
  for (auto _ : bench) benchmark::DoNotOptimize(SetupSceneObject(fixture.Handle(), desc));
}
BENCHMARK(BM_SetupSceneObject200Nodes)->Unit(benchmark::kMicrosecond);

void BM_AdvanceSceneObjectAnimation(benchmark::State& bench) {
  SceneObjectBench fixture;
  CreateSceneObjectFromData(fixture.Handle(), fixture.model_id(), 3.0f);
  // Looping is turned on so that the steps can go on past the model's end time of 100.
  SetSceneObjectLoop(fixture.Handle(), 1);
  for (auto _ : bench) AdvanceSceneObjectAnimation(fixture.Handle());
  benchmark::DoNotOptimize(GetSceneObjectTime(fixture.Handle()));
}
BENCHMARK(BM_AdvanceSceneObjectAnimation);

}  // namespace
}  // namespace korvend::scene
