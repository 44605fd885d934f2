#pragma once
// The world the objective benchmarks run task 8 in: the heaps, matrix stack
// and task manager, player record 0 current and zeroed, the game clock and
// frame timer, a live task 7 and task 8.

#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/objectives/objective_slot_task.h"
#include "game/player/player_module_flags.h"
#include "game/player/player_records.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/game_clock.h"
#include "game/tasks/task_manager.h"
#include "game/text/draw_state.h"
#include "generated/default/function_table.h"
#include "tests/game/nodes/live_nodes.h"

#include <cstring>

namespace korvend::objectives {

inline void StartObjectiveBenchWorld() {
  core::InitHeapSet();
  math::ConstructMatrixStack();
  tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  player::InitPlayerModuleHeader();
  std::memset(static_cast<void*>(player::PlayerRecordAt(0)), 0, sizeof(player::PlayerRecord));
  player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
  tasks::InitGameClock(0);
  tasks::InitFrameTimer();
  nodes::test::StartLiveTask7();
  CreateObjectiveSlotTask(0);
}

// A live objective node (the node the kinds scan for) whose descriptor is
// the one PlaceLiveNode made, so EndObjectiveBenchWorld gives it back.
inline nodes::Task7Node& PlaceObjectiveBenchNode(int32_t id, const nodes::test::Vec3& position = {}) {
  nodes::Task7Node& node = nodes::test::PlaceLiveNode(id, position);
  GuestRecord<nodes::NodeDescriptor>(node.descriptor)->flags = nodes::kDescriptorObjective;
  return node;
}

// The tasks ended, the nodes' descriptors given back first.
inline void EndObjectiveBenchWorld() {
  nodes::test::FreeLiveNodeDescriptors();
  tasks::DestroyAllTasks();
}

// The first drawing state current and cleared, and fresh draw layers, for
// a display's draw.
inline void StartObjectiveBenchText() {
  std::memset(GuestRecord<uint8_t>(text::gFirstDrawState.address()), 0, sizeof(text::DrawState));
  *text::gCurrentDrawState = GuestPtrTo(text::gFirstDrawState.get());
  draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
  draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
}

}  // namespace korvend::objectives
