#pragma once
// The node manager, task 7, made at every stage start (the game sequence's
// stage start and the stage director's creation of the stage tasks; a new
// creation replaces the live task).
//
// Built only as far as today's readers of its status bits need: no node
// data, no script, no nodes. Every frame end it sets `NoBlockers` (no
// record has been spawned, so nothing blocks), and once a settable number
// of frames since the stage start has passed (600 by default) it marks the
// script's end, after which `ScriptComplete` holds.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::nodes {

inline constexpr uint32_t kNodeManagerTaskId = 7;
inline constexpr int32_t kNodeManagerWorkSize = 836;
inline constexpr int32_t kNodeManagerGroup = 10;

// `managerFlags` bits.
inline constexpr uint32_t kNoBlockers = 0x2;
inline constexpr uint32_t kScriptComplete = 0x4;
inline constexpr uint32_t kScriptEndReached = 0x20;
inline constexpr uint32_t kManagerFlag80 = 0x80;  // set by the stage events' quit path

// The work area as far as it is built: the status bits at +56.
struct NodeManagerWork {
  uint8_t unbuilt_0[56];
  be_u32 manager_flags;
  uint8_t unbuilt_60[776];
};
KORVEND_RECORD_SIZE(NodeManagerWork, 836);
KORVEND_FIELD_AT(NodeManagerWork, manager_flags, 56);

// 0x821C8138: task 7 (cleared work area, held with options 2) and the
// tagged task 'SKWV' (still empty handlers); 1 when both were made, 0
// (logged) when the pool refused one.
uint32_t CreateNodeManagerTask(uint32_t options);
void InitNodeManagerTask(uint32_t work);
void UpdateNodeManagerTask(uint32_t work);

// The live task 7's work area (also before its init has run), or null.
NodeManagerWork* FindNodeManagerWork();

// Frames from the stage start to the script's end.
inline constexpr uint32_t kDefaultNodeScriptFrames = 600;
void SetNodeScriptFrames(uint32_t frames);

}  // namespace korvend::nodes
