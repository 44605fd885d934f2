#pragma once
// The modules a screen task of the game sequence runs on, fresh for each
// test: a task manager at 60 frames a second (the matrix stack already
// built), the draw layers and asset module, an empty scene-bank module for
// the test's bank, both player records cleared with record 0 current, and a
// cleared game state.

#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_module.h"
#include "game/flow/game_state.h"
#include "game/player/player_records.h"
#include "game/scene/scene_bank.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"

#include <cstring>

namespace korvend::test {

inline constexpr float kScreenFramesPerSecond = 60.0f;

inline void ResetScreenTaskModules() {
  tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  tasks::gFrameTimer->step_factor = kScreenFramesPerSecond;
  draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
  draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
  std::memset(static_cast<void*>(scene::gSceneBankModule.get()), 0, sizeof(scene::SceneBankModule));
  std::memset(static_cast<void*>(player::PlayerRecordAt(0)), 0, sizeof(player::PlayerRecord));
  std::memset(static_cast<void*>(player::PlayerRecordAt(1)), 0, sizeof(player::PlayerRecord));
  player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
  std::memset(static_cast<void*>(flow::gGameState.get()), 0, sizeof(flow::GameState));
}

}  // namespace korvend::test
