#include "game/render/root_task.h"

#include "game/draw/draw_services.h"
#include "game/flow/input_samples.h"
#include "game/tasks/pad_input.h"

namespace korvend::render {

void RootTaskUpdate(uint32_t /*work*/) {
  draw::ResetDrawFrame();
  flow::FillInputSamples();
  tasks::BuildPadInputs();
}

void RootTaskDraw(uint32_t /*work*/) {}

}  // namespace korvend::render
