#include "game/flow/game_frame_handlers.h"

#include "game/core/game_app.h"
#include "game/draw/draw_layer_render.h"
#include "game/flow/game_start.h"
#include "game/flow/ltet_pool.h"
#include "game/sprites/sprite_alt_lists.h"
#include "game/sprites/sprite_batch_draw.h"
#include "game/sprites/sprite_queue_reset.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "generated/default/function_table.h"

namespace korvend::flow {

namespace {
constexpr uint32_t kInterimSpritePassOrder[] = {0, 4, 2, 1, 3, 5, 6, 7};
}  // namespace

void InstallGameFrameHandlers() {
  core::SetAppFrameHandler(GuestAddressOf<&GameDrawFrame>());
  core::SetAppLoopHandler(GuestAddressOf<&GameLoopFrame>());
}

void GameLoopFrame() { UpdateGameFrame(); }

void GameDrawFrame() {
  if (tasks::GetTaskFrameRan() == 0) return;
  sprites::SpriteResetDrawParams();
  tasks::BeginDrawTiming();
  sprites::SpriteSelectListArrayA();
  tasks::RunDrawTasksForward();
  sprites::SpriteFlushListArrayA();
  // The frame composer places each pass at its point of the frame; until it
  // exists the passes follow the flush in one run.
  for (uint32_t pass : kInterimSpritePassOrder) sprites::DrawSpriteBatch(pass);
  tasks::EndDrawTiming();
  tasks::BeginPostDrawTiming();
  // The scene renderer's two layer steps, until it exists: pass 1, then pass 0.
  draw::RenderDrawLayers(1);
  draw::RenderDrawLayers(0);
  tasks::EndPostDrawTiming();
  // One-frame lights live for exactly one drawn frame.
  ReleaseFrameLtetEntries();
}

}  // namespace korvend::flow
