#pragma once
// The view manager over the renderer's matrix stacks in a test arena: a
// 1280 x 720 display, the task manager started and task 5's init run, so
// view 0 is current and the four standing views are set up.

#include "game/score/view_settings.h"
#include "game/tasks/task_manager.h"
#include "game/views/view_manager.h"
#include "game/views/view_table.h"
#include "tests/game/render/gl/gl_matrix_test_support.h"

#include <array>
#include <cstring>

namespace korvend::views {

class ViewsTest : public render::GlMatrixTest {
 protected:
  void SetUp() override {
    render::GlMatrixTest::SetUp();
    tasks::InitTaskManager(0, 0);
    score::SetViewSize(1280.0f, 720.0f);
    ViewManagerInit(0);
  }

  static ViewTable& Table() { return *gViewTable; }
  static ViewRecord& View(int id) { return Table().views[id]; }
  static uint32_t ViewAddress(int id) { return ViewAt(id).address(); }
  static uint32_t Current() { return Table().current.address(); }
  static std::array<uint8_t, sizeof(ViewTable)> Bytes() {
    std::array<uint8_t, sizeof(ViewTable)> bytes;
    std::memcpy(bytes.data(), &Table(), sizeof(ViewTable));
    return bytes;
  }
};

}  // namespace korvend::views
