/*
 * Clears destruction marks through ResetLayoutNodeStates, either for a chosen stage or for the
 * current layout, now or later.
 */
#include "game/nodes/node_set_up.h"

#include "game/nodes/node_manager_task.h"
#include "game/nodes/node_states.h"
#include "game/nodes/stage_script_entry.h"

namespace korvend::nodes {

uint8_t SetUpNodesForStage(int32_t stage) {
  NodeManagerWork* work = FindNodeManagerWork();
  if (work == nullptr) return 0;
  const uint32_t entry = GetStageScriptEntry(stage);
  if (entry == 0u) return 0;
  // The reset reads its layout from these two fields, so both are put back before returning.
  const uint32_t saved_entry = work->script_entry;
  const int32_t saved_stage = work->stage_number;
  work->script_entry = entry;
  work->stage_number = stage;
  ResetLayoutNodeStates(*work);
  work->script_entry = saved_entry;
  work->stage_number = saved_stage;
  return 1;
}

void RequestNodeSetUp(int32_t now) {
  NodeManagerWork* work = FindNodeManagerWork();
  if (work == nullptr) return;
  // Only the low byte counts: 0x100 is treated as 0.
  if ((now & 0xFF) != 0) {
    ResetLayoutNodeStates(*work);
  } else {
    work->state_reset_pending = 1;
  }
}

}  // namespace korvend::nodes
