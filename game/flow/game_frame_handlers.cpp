/*
 * Runs the game's update and draw once the application loop calls the installed handlers. The
 * update only advances the game; the draw first captures the main view into the shared records,
 * then runs the draw tasks, and after them the composer. Both timing sections sit behind the same
 * early return, so each begin has its end.
 */
#include "game/flow/game_frame_handlers.h"

#include "game/core/game_app.h"
#include "game/core/return_one.h"
#include "game/flow/frame_draw_state.h"
#include "game/stage/game_start.h"
#include "game/flow/light_set_stack.h"
#include "game/flow/ltet_pool.h"
#include "game/views/view_position.h"
#include "game/views/view_values.h"
#include "game/score/view_settings.h"
#include "game/views/view_table.h"
#include "game/figures/composer/frame_composer.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_viewport_state.h"
#include "game/sprites/sprite_alt_lists.h"
#include "game/sprites/sprite_queue_reset.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"

namespace korvend::flow {

namespace {

constexpr uint32_t kModelViewMatrix = 0x1700;

// The main view as it stands at the start of the draw, for every reader
// inside this frame.
void CaptureFrameView() {
  views::PushView(views::kDefaultViewId);
  views::CopyViewMatrix(GuestPtr<be_f32>(gFrameViewMatrix.address()));
  // gFrameViewProjection receives the view's inverse matrix here, so its readers must not expect a
  // projection.
  views::CopyInverseViewMatrix(GuestPtr<be_f32>(gFrameViewProjection.address()));
  views::GetViewPosition(GuestPtr<be_f32>(gFrameViewPosition.address()));
  views::PopView();
}

void RunTaskDrawPass() {
  views::PushView(views::kDefaultViewId);
  sprites::SpriteSelectListArrayA();
  tasks::RunDrawTasksForward();
  // Flushes the sprite list while the default view is still pushed; popping first would flush it
  // under another view's state.
  sprites::SpriteFlushListArrayA();
  views::PopView();
}

}  // namespace

void InstallGameFrameHandlers() {
  core::SetAppFrameHandler(GuestAddressOf<&GameDrawFrame>());
  tasks::NullTaskHandler(GuestAddressOf<&SetScreenSize>());
  core::SetAppLoopHandler(GuestAddressOf<&GameLoopFrame>());
}

void GameLoopFrame() {
  core::ReturnOne();
  stage::UpdateGameFrame();
}

void GameDrawFrame() {
  // Leaves before any timer starts or any state changes, so a skipped frame also keeps the view
  // records of the last drawn one.
  if (tasks::GetTaskFrameRan() == 0) return;
  tasks::BeginDrawTiming();
  sprites::SpriteResetDrawParams();
  ContextStackSet(0);
  // Comes before the task pass so that draw tasks read this frame's view, not the previous one's.
  CaptureFrameView();
  render::glMatrixMode(kModelViewMatrix);
  render::glLoadIdentity();
  RunTaskDrawPass();
  tasks::EndDrawTiming();
  tasks::BeginPostDrawTiming();
  figures::RunFrameComposer();
  tasks::NullTaskHandler(0);
  tasks::EndPostDrawTiming();
  // Released only now, so the entries last through both the task pass and the composer.
  ReleaseFrameLtetEntries();
  tasks::NullTaskHandler(0);
}

void SetScreenSize(int32_t width, int32_t height) {
  score::SetViewSize(static_cast<float>(width), static_cast<float>(height));
  render::glViewport(0, 0, width, height);
}

}  // namespace korvend::flow
