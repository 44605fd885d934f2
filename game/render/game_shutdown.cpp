/*
 * Tears the game down in a fixed order within one call: tasks go first, then the figures, sound,
 * loader, drawing and frame resources, then the shared load slot. The job system stops only after
 * these modules have been shut down, and the loop handler is cleared last, once nothing is left to
 * do here.
 */
#include "game/render/game_shutdown.h"

#include "game/audio/sound_player.h"
#include "game/core/game_app.h"
#include "game/core/job_workers.h"
#include "game/draw/draw_services.h"
#include "game/collision/collision_groups.h"
#include "game/flow/frame_resources.h"
#include "game/figures/rig_data/sprite_rig_data.h"
#include "game/render/frame_record_access.h"
#include "game/render/root_task.h"
#include "game/sprites/sprite_package_table.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"

namespace korvend::render {
namespace {

constexpr int32_t kSharedLoadSlot = 7;

}  // namespace

void GameShutdownHandler() {
  tasks::DestroyAllTasks();
  figures::ShutdownPosedFigures();
  RootTaskDraw(0);
  audio::ShutdownSoundPlayer();
  ShutdownLoaderForward();
  draw::ShutdownDrawServices();
  flow::ReleaseFrameResources();
  sprites::DestroySpriteNameDirectory();
  tasks::NullTaskHandler(0);
  tasks::NullTaskHandler(0);
  collision::ReleaseLoadSlotForward(kSharedLoadSlot);
  tasks::NullTaskHandler(0);
  core::StopJobSystem();
  core::SetAppLoopHandler(0);
}

}  // namespace korvend::render
