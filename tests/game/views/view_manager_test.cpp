// Task 5: the state its init leaves, the choice of the default views, view
// 3's flipped copy, the per-view values of an update and the view stack
// kept across an update.

#include "game/views/view_manager.h"

#include "game/player/player_records.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_record.h"
#include "game/views/image_constants_views.h"
#include "game/views/view_table.h"
#include "generated/default/function_table.h"
#include "tests/support/log_recorder.h"
#include "views_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace korvend::views {
namespace {

using ViewManagerTest = ViewsTest;

// Runs the view manager on the shared view table, by its task or by calling ViewManagerUpdate
// directly, and compares the table and view records with hand-worked values. An update files the
// enabled views by slot, picks the two default views, refreshes the open views and rebuilds view 3
// from the default one. Tests write a view's parameters first and update afterwards, because
// derived values such as positions and matrices change only then. The current view and the stack
// of views below it must come through an update unchanged.
TEST_F(ViewManagerTest, CreationBuildsTheFourStandingViewsAtOnce) {
  // The table is wiped first, so the values checked below must come from creating the task and not
  // from the fixture.
  std::memset(static_cast<void*>(&Table()), 0, sizeof(ViewTable));
  CreateViewManagerTask();
  tasks::TaskPtr task = tasks::FindTaskById(kViewManagerTaskId);
  ASSERT_TRUE(task);
  EXPECT_EQ(task->group, 9);
  EXPECT_EQ(task->work_area, 0u);
  EXPECT_NE(task->flags & tasks::kTaskRunsWhilePaused, 0u) << "the views update while the game is paused";
  EXPECT_EQ(task->update_handler, GuestAddressOf<&ViewManagerUpdate>());

  EXPECT_EQ(Current(), ViewAddress(0));
  EXPECT_EQ(Table().default_view, ViewAt(0));
  EXPECT_EQ(Table().default_view_alt, ViewAt(0));
  EXPECT_EQ(GetDefaultViewId(), 0);
  EXPECT_EQ(Table().stack_count, 0);
  for (int id = 0; id < kViewCount; ++id) {
    EXPECT_EQ(View(id).id, id);
    EXPECT_EQ(View(id).open, id < 4 ? 1 : 0) << id;
    EXPECT_EQ(View(id).enabled, id == 0 ? 1 : 0) << id;
  }
  EXPECT_EQ(View(1).mode, kViewModeScreen);
  // The angle is worked out in double and narrowed to float once at the end. The comparison is
  // exact, so working in float could miss by the last bit.
  EXPECT_EQ(float{View(1).horz_angle}, static_cast<float>(2.0 * std::atan(double{*K_view1AtanArg})));
  EXPECT_EQ(View(2).slot, 2);
  EXPECT_EQ(float{Table().display_width}, 1280.0f);
  EXPECT_EQ(float{Table().display_aspect}, 1280.0f / 720.0f);
}

TEST_F(ViewManagerTest, TheTaskUpdatesTheViewsWhileTheGameIsPaused) {
  CreateViewManagerTask();
  player::gPlayerModuleState->flags = 1u;  // paused
  View(0).param_a[0] = 4.0f;
  tasks::RunFrameTasks();
  // Cleared again at once, since the module state is shared and would otherwise stay paused.
  player::gPlayerModuleState->flags = 0u;
  EXPECT_EQ(float{View(0).position[0]}, 4.0f);
  // Element 3 is the x translation of the view matrix. Without rotation it is the negated
  // position: 4 gives -4.
  EXPECT_EQ(float{View(0).view_matrix[3]}, -4.0f);
}

// The enabled view in the highest filed slot becomes the default view, and view 0 stands in when
// none is enabled. The second default can differ: a view in slot 2 leaves it at view 0, while one
// in slot 3 takes both. When two views name the same slot the one with the higher index wins, so
// views 4 and 5 in slot 1 give 5.
TEST_F(ViewManagerTest, TheDefaultViewsComeFromTheHighestFiledSlot) {
  struct Enabled {
    int id, slot;
    bool open;
  };
  struct Case {
    const char* name;
    std::vector<Enabled> enabled;
    int default_view, default_view_alt;
  } const cases[] = {
      {"no view enabled", {}, 0, 0},
      {"views 2 and 0 in slots 2 and 0", {{2, 2, true}, {0, 0, true}}, 2, 0},
      {"one slot twice: the higher index is filed", {{4, 1, true}, {5, 1, true}}, 5, 5},
      {"a closed view in slot 3", {{0, 0, true}, {6, 3, false}}, 6, 6},
      {"slot 4 written into a record is not filed", {{0, 0, true}, {5, 4, true}}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Enabled flags survive from the case before, so all views are switched off first.
    for (int id = 0; id < kViewCount; ++id) View(id).enabled = 0;
    for (const Enabled& e : c.enabled) {
      // The flag and slot are written while the view is open, and a closing view keeps both. That
      // is how closed view 6 can still be filed in slot 3 and chosen.
      if (e.open) OpenView(e.id);
      View(e.id).enabled = 1;
      View(e.id).slot = static_cast<int8_t>(e.slot);
      if (!e.open) CloseView(e.id);
    }
    ViewManagerUpdate(0);
    EXPECT_EQ(Table().default_view, ViewAt(c.default_view));
    EXPECT_EQ(Table().default_view_alt, ViewAt(c.default_view_alt));
    for (int s = 0; s < kViewSlotCount; ++s) {
      // A filed record must name the slot it is found in; 0 marks an empty slot. For the last case
      // this also shows that view 5, with slot 4, was put nowhere.
      const uint32_t filed = Table().slot_table[s].address();
      if (filed != 0) {
        EXPECT_EQ(GuestRecord<ViewRecord>(filed)->slot, s);
      }
    }
  }
}

// A closed view can still be the default, but an update no longer refreshes it. The first update
// turns 4 into the position; the 9 written after closing must not reach it.
TEST_F(ViewManagerTest, AClosedDefaultViewKeepsTheValuesOfItsLastOpenUpdate) {
  OpenView(6);
  View(6).enabled = 1;
  View(6).slot = 3;
  View(6).param_a[0] = 4.0f;
  ViewManagerUpdate(0);
  CloseView(6);
  View(6).param_a[0] = 9.0f;
  ViewManagerUpdate(0);
  EXPECT_EQ(Table().default_view, ViewAt(6));
  EXPECT_EQ(float{View(6).position[0]}, 4.0f);
}

TEST_F(ViewManagerTest, AViewEnabledInASlotOutsideTheTableIsLoggedOnce) {
  // The recorder has to exist before the first update to catch its message.
  test::LogRecorder log;
  View(3).enabled = 1;
  View(3).slot = 4;
  // Two updates with the same bad slot must give one log line, since the manager runs per frame
  // and would otherwise flood the log.
  ViewManagerUpdate(0);
  ViewManagerUpdate(0);
  EXPECT_EQ(log.Texts("views", spdlog::level::err),
            std::vector<std::string>{"View 3 is enabled in slot 4, which does not exist (0..3); not filed"});
}

TEST_F(ViewManagerTest, ViewThreeIsTheDefaultViewWithColumnOneFlipped) {
  OpenView(2);
  // View 2 sits in slot 2, so enabling it is enough to make it the default view and the source of
  // the copy.
  View(2).enabled = 1;
  View(2).param_a[0] = 3.0f;
  View(2).param_b[1] = 0.7f;
  View(2).param_b[0] = -0.2f;
  // Values that differ from the source's. The copy has to keep its own id, slot and enabled flag
  // while the rest is overwritten.
  View(3).enabled = 0;
  View(3).slot = 1;
  ViewManagerUpdate(0);
  const ViewRecord& source = View(2);
  const ViewRecord& copy = View(3);
  EXPECT_EQ(copy.id, 3);
  EXPECT_EQ(copy.slot, 1);
  EXPECT_EQ(copy.enabled, 0);
  for (int e = 0; e < 16; ++e) {
    // Elements 1, 5 and 9 are column 1 of the first three rows; element 13 in the last row is
    // copied as it is.
    const float expected = (e == 1 || e == 5 || e == 9) ? source.view_matrix[e] * -1.0f : float{source.view_matrix[e]};
    EXPECT_EQ(float{copy.view_matrix[e]}, expected) << e;
  }
  // Bytes 12 to 48 of the record, from the position up to the view matrix, have to match exactly.
  EXPECT_EQ(std::memcmp(&copy.position, &source.position, 48 - 12), 0);
  // From byte 112 to 360. The inverse matrix is part of this range, so it is the source's own and
  // not the inverse of the flipped matrix.
  EXPECT_EQ(std::memcmp(&copy.inverse_view_matrix, &source.inverse_view_matrix, 360 - 112), 0);
}

TEST_F(ViewManagerTest, AnUpdateKeepsTheViewStackAndTheCurrentView) {
  // A push stores the view that was current and makes the new one current. Starting at view 0, the
  // pushes of 2, 1 and 3 leave 0, 2, 1 on the stack and 3 current.
  ASSERT_EQ(PushView(2), 1u);
  ASSERT_EQ(PushView(1), 1u);
  ASSERT_EQ(PushView(3), 1u);
  ViewManagerUpdate(0);
  EXPECT_EQ(Table().stack_count, 3);
  EXPECT_EQ(Table().stack_ids[0], 0);
  EXPECT_EQ(Table().stack_ids[1], 2);
  EXPECT_EQ(Table().stack_ids[2], 1);
  EXPECT_EQ(Current(), ViewAddress(3));
}

TEST_F(ViewManagerTest, AnUpdateDerivesTheProjectionScaleAndTheCentreInPixels) {
  View(0).vert_angle = 0.8f;
  View(0).centre_offset[0] = 0.5f;
  View(0).centre_offset[1] = -0.25f;
  // Half the view size scales the offsets: 0.5 x 320 = 160 and -0.25 x 240 = -60.
  score::SetViewSize(640.0f, 480.0f);
  ViewManagerUpdate(0);
  EXPECT_EQ(float{View(0).centre_pixels[0]}, 160.0f);
  EXPECT_EQ(float{View(0).centre_pixels[1]}, -60.0f);
  // Half the vertical angle of 0.8. The tangent is taken in double and narrowed before the
  // division, in the order the exact comparison needs.
  const float tangent = static_cast<float>(std::tan(double{0.4f}));
  EXPECT_EQ(float{View(0).proj_scale}, 240.0f / tangent);
  EXPECT_EQ(float{Table().display_aspect}, 640.0f / 480.0f);
}

}  // namespace
}  // namespace korvend::views
