#include "game/render/game_shutdown.h"

#include "game/core/game_app.h"
#include "game/data/resource_loader.h"
#include "game/draw/draw_services.h"
#include "game/tasks/frame_driver.h"

namespace korvend::render {

void GameShutdownHandler() {
  tasks::DestroyAllTasks();
  draw::ShutdownDrawServices();
  data::ShutdownLoader();
  core::SetAppLoopHandler(0);
}

}  // namespace korvend::render
