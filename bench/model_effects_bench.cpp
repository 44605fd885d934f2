// The model-bound effect objects: 'EOSO' stepping 200 of mixed layouts with
// their registry setters (no draw; at most 60 us), and one creator with its
// installation (at most 4 us; the release that gives the model back is
// timed with it).

#include <benchmark/benchmark.h>

#include "game/effects/composite_model_effects.h"
#include "game/effects/effect_manager_task.h"
#include "game/effects/handled_effect_objects.h"
#include "game/effects/model_effect_objects.h"
#include "game/effects/transform_model_effects.h"
#include "game/math/image_constants_math.h"
#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/effect_model_bank.h"
#include "tests/support/hand_made_view.h"

#include <functional>
#include <memory>

namespace korvend::effects {
namespace {

// Builds the guest world that both benchmarks run in, then times either the stepping of 200 live
// effect objects of mixed kinds or the creation and release of one. Members are initialised in
// declaration order, so the image is loaded before the thread context exists, and the constructor
// body then sets up heaps, tasks, effect manager, model bank and view. A zero `work` after that
// means no manager, and both benchmarks stop there.
struct ModelEffectScene {
  bool image_loaded = (LoadTitleImage(), true);  // before the thread takes a guest stack
  GuestThreadContext thread;
  uint32_t work = 0;
  uint32_t block = 0;  // a matrix and three vectors
  std::unique_ptr<korvend::test::EffectModelBank> bank;

  ModelEffectScene() {
    core::InitHeapSet();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    CreateEffectManagerTask(0);
    work = *gActiveEffectManager;
    bank = std::make_unique<korvend::test::EffectModelBank>();
    korvend::test::MakeCurrentView(0);
    // The fill below writes 28 floats, 112 of these 128 bytes: elements 0 to 15 are the matrix,
    // and the rest are ones that cover the three vectors.
    block = core::AllocFromHeap(4, 128, 0, 0);
    be_f32* f = GuestRecord<be_f32>(block);
    for (int i = 0; i < 16; ++i) f[i] = (*math::IdentityMatrix)[i];
    for (int i = 16; i < 28; ++i) f[i] = 1.0f;
  }
  ~ModelEffectScene() {
    // The bank goes first, while the tasks still exist. The thread context is a member, so it
    // outlives this whole body.
    bank.reset();
    tasks::DestroyAllTasks();
  }
  uint32_t Matrix() const { return block; }
  // The matrix takes 64 bytes and a vector 12, so Vec(2) is block + 88 and ends at byte 100.
  uint32_t Vec(int n) const { return block + 64u + 12u * static_cast<uint32_t>(n); }
};

void BM_ModelEffectsStep200(benchmark::State& bench) {
  ModelEffectScene scene;
  if (scene.work == 0u) return bench.SkipWithError("no effect manager");
  const uint32_t m = scene.Matrix();
  const std::function<uint32_t()> makers[] = {
      [&] { return CreateHandledEffectObject(0x02050000, m, 0); },
      [&] { return CreateHandledEffectObjectC(0x02050000, scene.Vec(0), 0); },
      [&] { return CreatePresetEffectObject(scene.Vec(0), scene.Vec(1), scene.Vec(2), 0.5f); },
      [&] { return CreateModelEffectObjectB(GuestPtr<be_f32>(m)); },
      [&] { return CreateTypeEightEffectObject(m, scene.Vec(0), scene.Vec(1)); },
      [&] { return CreateModelEffectObject(m, 1, 0, 0.5f); },
      [&] { return CreateModelEffectObjectD(0.5f); },
      [&] { return CreatePlacedModelEffect(scene.Vec(0)); },
  };
  int objects = 0;
  // The sum counts successes, so a refused type-five object is made up for by the loop below,
  // which fills up to 200. With all ten made, 190 remain: the first six makers run 24 times, the
  // last two 23 times.
  for (int i = 0; i < 10; ++i) objects += CreateTypeFiveEffectObject(m, 0, scene.Vec(0), scene.Vec(1), 0.5f) != 0u;
  for (int i = 0; objects < 200; ++i, ++objects) {
    if (makers[i % 8]() == 0u) return bench.SkipWithError("a creator refused");
  }
  for (auto _ : bench) RunEffectObjects(scene.work);
  // A lower count means that objects ended during the timed steps, so the time would not be that
  // of 200.
  if (GuestRecord<EffectManagerWork>(scene.work)->object_count != 200u) bench.SkipWithError("objects were lost");
}
BENCHMARK(BM_ModelEffectsStep200)->Unit(benchmark::kMicrosecond);

void BM_ModelEffectCreateAndRelease(benchmark::State& bench) {
  ModelEffectScene scene;
  if (scene.work == 0u) return bench.SkipWithError("no effect manager");
  for (auto _ : bench) {
    const uint32_t object = CreateHandledEffectObject(0x02050000, scene.Matrix(), 0);
    // With its flags cleared the object is dropped by the update that follows, so objects and
    // models do not pile up over the iterations.
    GuestRecord<EffectObject>(object)->flags = 0;
    EffectManagerUpdate(scene.work);
  }
  if (scene.bank->EntryCount() != 0u) bench.SkipWithError("models were kept");
}
BENCHMARK(BM_ModelEffectCreateAndRelease)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::effects
