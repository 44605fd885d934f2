// The twin-slot task on the null backend: an update of two active slots
// with no fire (at most 5 us), and a multi-fire update that spawns a shot
// at each of 16 pending targets (at most 40 us).

#include <benchmark/benchmark.h>

#include "bench/gl_bench_device.h"
#include "game/actors/actor_accessors.h"
#include "game/actors/actor_pool_task.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/player/player_module_flags.h"
#include "game/player/player_records.h"
#include "game/stage/twin_slot_task.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/game/nodes/live_nodes.h"

#include <cstring>
#include <numeric>
#include <vector>

namespace korvend::stage {
namespace {

constexpr int32_t kPendingTargets = 16;

// Made for each benchmark: its tasks end with it (the nodes' descriptors
// given back first) and the player records it puts in play are put back.
struct TwinSlotScene {
  bool image_loaded = (LoadTitleImage(), true);  // before the thread takes a guest stack
  GuestThreadContext thread;
  uint32_t work = 0;
  std::vector<uint8_t> saved_players;
  uint32_t saved_current = 0;

  TwinSlotScene() {
    render::EnsureGlBenchDevice();
    core::InitHeapSet();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    math::ConstructMatrixStack();
    const auto* players = reinterpret_cast<const uint8_t*>(player::PlayerRecordAt(0));
    saved_players.assign(players, players + sizeof(player::PlayerRecord) * player::kPlayerRecordCount);
    saved_current = player::gPlayerModuleState->current.address();
    player::InitPlayerModuleHeader();
    std::memset(static_cast<void*>(player::PlayerRecordAt(0)), 0,
                sizeof(player::PlayerRecord) * player::kPlayerRecordCount);
    for (int i = 0; i < player::kPlayerRecordCount; ++i) player::PlayerRecordAt(i)->index = i;
    player::PlayerRecord& p = *player::PlayerRecordAt(0);
    player::gPlayerModuleState->current = GuestPtrTo(&p);
    p.flags = player::kPlayerLocal | player::kPlayerTopFlag;
    p.state = 2;
    p.play_state = player::kPlayInPlay;
    actors::CreateActorPoolTask(0);
    nodes::test::StartLiveTask7();
    CreateTwinSlotTask(0);
    work = tasks::GetTaskWorkArea(tasks::FindLiveTask(kTwinSlotTaskId));
    ActivateTwinSlot(0);
    ActivateTwinSlot(1);
  }
  ~TwinSlotScene() {
    nodes::test::FreeLiveNodeDescriptors();
    tasks::DestroyAllTasks();
    std::memcpy(static_cast<void*>(player::PlayerRecordAt(0)), saved_players.data(), saved_players.size());
    player::gPlayerModuleState->current = GuestPtr<player::PlayerRecord>(saved_current);
  }
  TwinSlotScene(const TwinSlotScene&) = delete;
  TwinSlotScene& operator=(const TwinSlotScene&) = delete;
};

void BM_TwinSlotUpdateIdle(benchmark::State& state) {
  TwinSlotScene scene;
  for (auto _ : state) TwinSlotUpdate(scene.work);
}
BENCHMARK(BM_TwinSlotUpdateIdle);

void BM_TwinSlotUpdateMultiFire16(benchmark::State& state) {
  TwinSlotScene scene;
  std::vector<int32_t> targets(kPendingTargets);
  std::iota(targets.begin(), targets.end(), 100);
  for (auto _ : state) {
    state.PauseTiming();
    actors::ReleaseAllActors();
    nodes::test::FreeLiveNodeDescriptors();
    nodes::test::RemoveLiveNodes();
    for (const int32_t id : targets) nodes::test::LockLiveNode(nodes::test::PlaceLiveNode(id), 1, id);
    SetTwinSlotMultiFire(0);
    state.ResumeTiming();
    TwinSlotUpdate(scene.work);
  }
  if (GetSlotLauncher(0, 1)->last_target_id != targets.back()) state.SkipWithError("the multi-fire missed a target");
}
BENCHMARK(BM_TwinSlotUpdateMultiFire16);

}  // namespace
}  // namespace korvend::stage
