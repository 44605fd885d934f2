// The save storage task: one update frame that does no I/O (the notice's
// minimum time still running), and the write step of a save over an
// existing package in a temporary content folder (the synchronous open and
// close of the room check, the package rewrite, the thumbnail and the data
// file's write, flushed and renamed on its close), its whole wall time.

#include "game/core/app_state.h"
#include "game/core/service_manager.h"
#include "game/memory/memory_api.h"
#include "game/services/framed_block.h"
#include "game/services/save/image_constants_save_task.h"
#include "game/services/save/save_content_ops.h"
#include "game/services/save/save_storage_machine.h"
#include "game/services/save/save_storage_start.h"
#include "game/services/save/save_storage_task.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/runtime/logging.h"
#include "platform/xam/content_device.h"
#include "platform/xam/user_content.h"

#include "platform/xapi/file_io_thread.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>

namespace korvend::services {
namespace {

constexpr uint32_t kPayloadSize = 16868;

uint32_t FrozenClock() { return 1000; }

// The task as its start step leaves it for user 0, on device 1 of a fresh
// content folder.
uint32_t PrepareTask() {
  static const uint32_t payload = [] {
    InstallGuestFunctionTable(LoadTitleImage().functions);
    new GuestThreadContext();
    vela::SetLogLevel(vela::RegisterLogCategory("io"), spdlog::level::off);
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("korvend_save_bench_" + std::to_string(getpid()));
    std::atexit([] {
      std::error_code error;
      std::filesystem::remove_all(folder, error);
    });
    xam::SetUserContentFolder(folder);
    ConstructSaveStorageTask();
    core::gAppState->signed_in_mask = 1;
    return core::OperatorNew(kPayloadSize);
  }();
  SaveStorageTask& task = *gSaveStorageTask;
  task.user = 0;
  task.mode = kSaveStorageSave;
  task.payload = payload;
  task.payload_size = kPayloadSize;
  task.file_size = kPayloadSize + 16;
  task.data_version = kSaveContentVersion;
  std::memcpy(task.file_path, kSaveDataFilePath.value().data(), kContentFilePathBytes);
  std::memcpy(task.content_file_name, kSaveContentFileName.value().data(), kContentFileNameBytes);
  BeginSaveStorageTask(gSaveStorageTask.address());
  task.device_id = xam::kHardDriveDevice;
  xam::XContentGetDeviceData(task.device_id, GuestPtrTo(&task.device_data));
  return payload;
}

void BM_RunSaveStorageTaskFrameWithoutIo(benchmark::State& bench) {
  PrepareTask();
  SetSaveStorageTickSource(&FrozenClock);
  SaveStorageTask& task = *gSaveStorageTask;
  task.state = kSaveStateFinish;
  task.minimum_time_flag = 0;
  task.panel_opened_at = FrozenClock();
  for (auto _ : bench) benchmark::DoNotOptimize(RunSaveStorageTask(gSaveStorageTask.address()));
  SetSaveStorageTickSource(nullptr);
  EndSaveStorageTask(gSaveStorageTask.address());
}
BENCHMARK(BM_RunSaveStorageTaskFrameWithoutIo);

// One write of the data file as the state machine makes it: the main
// thread's part (the package opened, the file started, then the finish
// that closes and commits it) is the measured time; the whole wall time,
// with the I/O thread's write and flush, is the counter whole_us.
uint32_t WriteAndFinish(SaveStorageTask& task, uint32_t record, double& main_seconds, double& whole_seconds) {
  const auto start = std::chrono::steady_clock::now();
  uint32_t result = WriteSaveContent(gSaveStorageTask.address(), record);
  const auto started = std::chrono::steady_clock::now();
  if (result == kContentPending) {
    xapi::WaitForFileRead(*GuestRecord<xapi::Overlapped>(GuestPtrTo(&task.file_overlapped[0]).address()));
    const auto written = std::chrono::steady_clock::now();
    result = FinishContentWrite(gSaveStorageTask.address());
    const auto finished = std::chrono::steady_clock::now();
    main_seconds = std::chrono::duration<double>((started - start) + (finished - written)).count();
    whole_seconds = std::chrono::duration<double>(finished - start).count();
  }
  return result;
}

void BM_WriteSaveContentOverAnExistingPackage(benchmark::State& bench) {
  PrepareTask();
  SaveStorageTask& task = *gSaveStorageTask;
  double main_seconds = 0;
  double whole_seconds = 0;
  if (uint32_t result = WriteAndFinish(task, 0, main_seconds, whole_seconds); result != kContentDone) {
    bench.SkipWithError(("the first write failed: " + std::to_string(result)).c_str());
    return;
  }
  BeginContentEnumeration(gSaveStorageTask.address(), 1, 0);
  while (ContinueContentEnumeration(gSaveStorageTask.address(), 0) == 0u) {
  }
  if (task.found_count != 1u) {
    bench.SkipWithError("the package is not listed");
    return;
  }
  double whole_total = 0;
  for (auto _ : bench) {
    if (WriteAndFinish(task, task.found_contents, main_seconds, whole_seconds) != kContentDone) {
      bench.SkipWithError("a rewrite failed");
      break;
    }
    bench.SetIterationTime(main_seconds);
    whole_total += whole_seconds;
  }
  bench.counters["whole_us"] =
      benchmark::Counter(whole_total * 1e6 / static_cast<double>(std::max<int64_t>(bench.iterations(), 1)));
  EndSaveStorageTask(gSaveStorageTask.address());
}
BENCHMARK(BM_WriteSaveContentOverAnExistingPackage)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace
}  // namespace korvend::services
