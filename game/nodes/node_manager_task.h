#pragma once
// The node manager, task 7, made at every stage start (the game sequence's
// stage start and the stage director's creation of the stage tasks; a new
// creation replaces the live task, whose exit retires every node first).
// Each update runs the frame start, the spawn script, the activation pass,
// the step of every node in list order and the frame end.

#include "game/nodes/node_manager_work.h"
#include "generated/default/guest_global.h"

#include <cstdint>

namespace korvend::nodes {

inline constexpr uint32_t kNodeManagerTaskId = 7;
inline constexpr int32_t kNodeManagerWorkSize = 836;
inline constexpr int32_t kNodeManagerGroup = 10;

// 0x821C8138: task 7 (cleared work area, held with options 2) and the
// tagged task 'SKWV' of the expanding spheres; 1 when both were made, 0
// (logged) when the pool refused one.
uint32_t CreateNodeManagerTask(uint32_t options);
void InitNodeManagerTask(uint32_t work);
void UpdateNodeManagerTask(uint32_t work);
// Retires every node (paying destroyed ones), destroys the container and
// the state registry, and clears the module pointer.
void ExitNodeManagerTask(uint32_t work);
void DrawNodeManagerTask(uint32_t work);

// The module pointer to the live work area: stored by init and at the
// start of every update, cleared by the exit.
extern GuestGlobal<be_u32> gLiveNodeManagerWork;
// The module pointer's work area, or null when no task 7 lives.
NodeManagerWork* LiveNodeManagerWork();

// The live task 7's work area (also before its init has run), or null.
NodeManagerWork* FindNodeManagerWork();

}  // namespace korvend::nodes
