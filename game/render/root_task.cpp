/*
 * Runs the root task's update steps in a fixed order, with the pad snapshots refreshed before
 * BuildPadInputs; the draw handler is empty.
 */
#include "game/render/root_task.h"

#include "game/draw/draw_services.h"
#include "game/flow/game_frame_record.h"
#include "game/flow/game_state.h"
#include "game/flow/input_state_block.h"
#include "game/render/frame_record_access.h"
#include "game/tasks/pad_input.h"
#include "game/tasks/task_manager.h"

namespace korvend::render {

void RootTaskUpdate(uint32_t /*work*/) {
  // Raising the flag does not end the update; the steps below still run.
  if (flow::CurrentFrameRecord().hold_word == -1) SetFrameRecordFlag();
  tasks::NullTaskHandler(0);
  draw::ResetDrawFrame();
  flow::RefreshPadSnapshots();
  tasks::BuildPadInputs();
  flow::ApplyGamePointCopies();
}

void RootTaskDraw(uint32_t /*work*/) {}

}  // namespace korvend::render
