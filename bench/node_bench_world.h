#pragma once
// What the node benchmarks on screen share: the game heaps, a matrix stack,
// a task manager, player 0 current with zeroed records, the clock at rate 1
// and a hand-made current view looking down -z from the origin.

#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/player/player_module_flags.h"
#include "game/player/player_records.h"
#include "game/tasks/game_clock.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "tests/support/hand_made_view.h"

#include <cstring>

namespace korvend::nodes::bench {

inline void SetUpNodeBenchWorld() {
  core::InitHeapSet();
  math::ConstructMatrixStack();
  tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  player::InitPlayerModuleHeader();
  std::memset(static_cast<void*>(player::PlayerRecordAt(0)), 0,
              sizeof(player::PlayerRecord) * player::kPlayerRecordCount);
  player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
  tasks::gGameClock->rate = 1.0f;
  tasks::gGameClock->requested_rate = 1.0f;
  views::ViewRecord& view = korvend::test::MakeCurrentView(0);
  for (int i = 0; i < 16; ++i) view.view_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
  view.proj_scale = 100.0f;
}

}  // namespace korvend::nodes::bench
