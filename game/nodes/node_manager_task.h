#pragma once
// The node manager, task 7, made at every stage start (the game sequence's
// stage start and the stage director's creation of the stage tasks; a new
// creation replaces the live task).
//
// Built only as far as today's readers need: init creates the node
// container and the node state registry, exit destroys them, but no script
// runs and no node is placed. Every frame end sets `NoBlockers` (no record
// has been spawned, so nothing blocks), and once a settable number of
// frames since the stage start has passed (600 by default) it marks the
// script's end, after which `ScriptComplete` holds.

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
void ExitNodeManagerTask(uint32_t work);

// The module pointer to the live work area: stored by init and at the start
// of every update, never cleared, so it is followed only while task 7 lives.
extern GuestGlobal<be_u32> gLiveNodeManagerWork;

// The live task 7's work area (also before its init has run), or null.
NodeManagerWork* FindNodeManagerWork();

// Frames from the stage start to the script's end.
inline constexpr uint32_t kDefaultNodeScriptFrames = 600;
void SetNodeScriptFrames(uint32_t frames);

}  // namespace korvend::nodes
