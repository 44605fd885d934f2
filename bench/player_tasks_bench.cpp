// The stage's player tasks on the null backend: the 'PLCT' and 'PLET'
// updates for two records in play (record 0 local, record 1 from the
// roster), their later steps still empty, each with its type-1 model
// instance updated; the measure is at most 10 us per frame, the counter
// gives the model-instance update's share. Beside it one accessor call, at
// most 20 ns.

#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/player/player_model_instance.h"
#include "game/player/player_records.h"
#include "game/player/player_record_queries.h"
#include "game/player/player_tasks.h"
#include "game/player/player_vector_queries.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

namespace korvend::player {
namespace {

void SetUpRecords() {
  core::InitHeapSet();
  math::ConstructMatrixStack();
  tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  std::memset(static_cast<void*>(PlayerRecordAt(0)), 0, sizeof(PlayerRecord) * kPlayerRecordCount);
  gPlayerModuleState->current = GuestPtrTo(PlayerRecordAt(0));
  for (int i = 0; i < kPlayerRecordCount; ++i) {
    PlayerRecord& r = *PlayerRecordAt(i);
    r.index = i;
    r.number = i + 1;
    r.play_state = kPlayInPlay;
    r.body_kind = 1;
    r.meter_max = 100;
    r.meter_target = 50;
    r.flags = kPlayerVisible | kPlayerFadeIn | (i == 0 ? kPlayerLocal : 0u);
  }
  PlayerEffectsInit(GuestPtrTo(PlayerRecordAt(0)));
}

void BM_PlayerTasksFrame(benchmark::State& state) {
  LoadTitleImage();
  GuestThreadContext thread;
  SetUpRecords();
  const GuestPtr<PlayerRecord> records = GuestPtrTo(PlayerRecordAt(0));
  double instance_seconds = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    PlayerControlUpdate(records);
    PlayerEffectsUpdate(records);
    ++frames;
    if ((frames & 1023) == 0) {
      const auto start = std::chrono::steady_clock::now();
      UpdatePlayerModelInstance(records);
      UpdatePlayerModelInstance(GuestPtrTo(PlayerRecordAt(1)));
      instance_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
  }
  const double samples = static_cast<double>(frames / 1024);
  state.counters["instances_us"] = samples > 0 ? instance_seconds / samples * 1e6 : 0.0;
  PlayerEffectsExit(records);
}
BENCHMARK(BM_PlayerTasksFrame)->Unit(benchmark::kMicrosecond);

void BM_PlayerAccessor(benchmark::State& state) {
  LoadTitleImage();
  GuestThreadContext thread;
  SetUpRecords();
  GuestStackScratch out(12);
  const GuestPtr<be_f32> v(out.address());
  int32_t player = -1;
  for (auto _ : state) {
    PlayerGetPositionOf(player, v);
    benchmark::DoNotOptimize(PlayerGetVariant(player));
    player = -1 - player;  // -1, 0, -1, ...
  }
  PlayerEffectsExit(GuestPtrTo(PlayerRecordAt(0)));
}
BENCHMARK(BM_PlayerAccessor);

}  // namespace
}  // namespace korvend::player
