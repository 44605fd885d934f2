#pragma once
// The stage tasks of the modules that the stage start creates, in the order
// the game creates them (with the score board of
// game/score/score_board_task.h, the objective slots of
// game/objectives/objective_slot_task.h, the model registry, sprite batch and effect
// manager of game/effects/effect_manager_task.h, the player tasks of
// game/player/player_tasks.h and the actor pool of
// game/actors/actor_pool_task.h, the twin slots' game/stage/twin_slot_task.h;
// the scene layer's is
// game/stage/scene_layer/scene_layer_task.h, the node manager's
// game/nodes/node_manager_task.h, the stage reference points'
// game/figures/brmv_task.h; the ground module's
// game/object_pool/ground/pool_task.h).
//
// Built only as far as today's callers need: the modules do not exist yet,
// so each creator makes its tasks (ids and tags as the game has them) with
// empty handlers and the given option word (2 = held while the task
// manager's hold byte is set, 0 = none). Result: 1 when every task was made,
// 0 (logged) when the pool refused one.

#include "game/tasks/task_record.h"

#include <cstdint>

namespace korvend::play {

inline constexpr uint32_t kObjectHolderTaskId = 9;

uint32_t CreateObjectHolderTask(uint32_t options);   // 9

}  // namespace korvend::play
