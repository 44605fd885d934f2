// The game's boot of its task system: the job workers, the frame timer, the
// frame resources, the input and player modules, a fresh task manager and
// the fourteen boot tasks (goal: at most 1 ms), with the hand-over of the
// boot's shader texts to the compiler's workers that the program makes at
// image load (so the boot's compiles overlap its other work, and each
// iteration's compiles are made anew), over the null device and a
// fresh loader on a data folder holding the shader programs the frame
// resources load. Between iterations the tasks, the frame resources and the
// job workers are given back, as the game's shutdown gives them back; the
// frame draw records and the view table the boot writes are put back after.

#include "bench/bench_loader.h"
#include "bench/gl_bench_device.h"
#include "bench/kept_frame_draw_records.h"
#include "game/core/job_workers.h"
#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"
#include "game/flow/frame_resources.h"
#include "game/render/vblank_counter.h"
#include "game/sprites/sprite_queue.h"
#include "game/stage/game_start.h"
#include "game/stage/startup_programs_ahead.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/task_manager.h"
#include "game/views/view_table.h"
#include "generated/default/function_table.h"
#include "generated/default/title_image.h"
#include "platform/kernel/game_files.h"
#include "platform/kernel/game_path.h"
#include "tests/support/shader_groups_reset.h"
#include "tools/archive_writer.h"
#include "tools/program_archive_writer.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace korvend::stage {
namespace {

// The root, the fourteen and task 44's 'LTET'.
constexpr int32_t kLiveTaskCount = 16;

// The benchmark's own data folder with the shader program archive.
struct BootDataFolder {
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("korvend_boot_bench_" + std::to_string(getpid()));
  std::string error;

  BootDataFolder() {
    std::filesystem::create_directories(root / "shader");
    const tools::BuiltArchive programs = tools::BuildProgramArchive();
    error = programs.error;
    tools::WriteBinaryFile(root / "shader" / "programs.arc", programs.bytes);
    kernel::SetGameFileResolver([r = root](std::string_view path) { return kernel::ResolveGamePath(r, path); });
  }
  ~BootDataFolder() {
    kernel::SetGameFileResolver({});
    std::filesystem::remove_all(root);
  }
};

// The boot's tasks, frame resources, shader groups with their programs from
// `programs` on, and job workers.
void GiveBackBoot(uint32_t programs) {
  tasks::DestroyAllTasks();
  flow::ReleaseFrameResources();
  test::DropShaderGroups(programs);
  core::StopJobSystem();
}

void BM_BootGameTasks(benchmark::State& bench) {
  LoadTitleImage();
  BootDataFolder folder;
  if (!folder.error.empty()) {
    bench.SkipWithError(folder.error.c_str());
    return;
  }
  data::BenchLoader loader({});
  render::EnsureGlBenchDevice();
  const bench::KeptFrameDrawRecords draw_records;
  const views::ViewTable saved_views = *views::gViewTable;
  draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
  draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
  sprites::SpriteQueueConstruct(GuestPtrTo(sprites::gSpriteQueueState.get()));
  const uint32_t programs = render::ProgramState().program_count;
  bool booted = true;
  for (auto _ : bench) {
    CompileBootProgramsAhead();
    BootGameTasks();
    bench.PauseTiming();
    booted = booted && tasks::gTaskManager->live_count == kLiveTaskCount &&
             tasks::gFrameTimer->vblank_callback == GuestAddressOf<&render::CountFrameVblank>();
    GiveBackBoot(programs);
    bench.ResumeTiming();
  }
  *views::gViewTable = saved_views;
  if (!booted) bench.SkipWithError("the boot did not leave its tasks and the frame timer's hook");
  bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_BootGameTasks)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::stage
