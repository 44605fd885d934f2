#pragma once
// Runs the frames a save or load of the save storage task takes: the
// notification dispatch and the steps of the task and of the message box
// request, the task's clock moving
// 100 ms a frame so its saving notice's minimum time passes in 35 frames.
// A content folder of the test program's own is put in place when none is
// set (removed when the program ends). Fixtures that save or load call
// PrepareContentTask in their set-up.

#include "game/core/app_state.h"
#include "game/core/service_manager.h"
#include "game/core/system_notifications.h"
#include "game/services/save/save_storage_machine.h"
#include "game/services/save/save_storage_start.h"
#include "game/services/save/save_storage_task.h"
#include "game/services/system_ui_requests.h"
#include "game/services/save/image_constants_save_task.h"
#include "platform/xam/content_package.h"
#include "platform/xam/notify.h"
#include "platform/xam/user_content.h"
#include "platform/xapi/file_io_thread.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace korvend::test {

inline uint32_t ContentTaskClock() {
  static uint32_t now = 0;
  return now += 100;
}

inline void EnsureContentFolder() {
  if (!xam::UserContentFolder().empty()) return;
  // Whatever a killed run of an earlier process with this id left is gone
  // before the first test reads the folder.
  static const std::filesystem::path folder = [] {
    std::filesystem::path fresh =
        std::filesystem::temp_directory_path() / ("korvend_test_content_" + std::to_string(getpid()));
    std::filesystem::remove_all(fresh);
    return fresh;
  }();
  static const bool removed_at_exit = std::atexit([] {
    std::error_code error;
    std::filesystem::remove_all(folder, error);
  }) == 0;
  (void)removed_at_exit;
  xam::SetUserContentFolder(folder);
}

// What a save or load needs beside the task's own code: a service manager,
// the task and the message box request built, a notification listener, a
// content folder.
inline void PrepareContentTask() {
  if (!*core::gServiceManager) core::CreateServiceManager();
  if (services::gSaveStorageTask->base.class_table != services::kSaveStorageTaskClass.address()) {
    services::ConstructSaveStorageTask();
  }
  if (services::gMessageBoxRequest->base.class_table != services::kMessageBoxRequestClass.address()) {
    core::ConstructService(services::gMessageBoxRequest.address());
    services::gMessageBoxRequest->base.class_table = services::kMessageBoxRequestClass.address();
  }
  // The device selector's "system screen gone" reaches the game through it.
  if (core::gAppState->notification_listener == 0u) {
    core::gAppState->notification_listener = xam::XNotifyCreateListener(xam::kNotifyAreaSystem);
  }
  EnsureContentFolder();
}

// The host file of `user`'s save: the data file of the save package.
inline std::filesystem::path SavedContentPath(uint32_t user) {
  std::string path = services::kSaveDataFilePath.value().data();
  return *xam::ContentPackageFolder(user, xam::kContentTypeSavedGame, services::kSaveContentFileName.value().data()) /
         "files" / path.substr(path.find('\\') + 1);
}

// The bytes of `user`'s save, when there is one.
inline std::optional<std::vector<uint8_t>> ReadSavedContent(uint32_t user) {
  std::ifstream in(SavedContentPath(user), std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// When the task waits for its data file's read or write on the I/O thread,
// waits for it, so the next frame finds it done however loaded the machine.
inline void AwaitContentTransfer() {
  const services::SaveStorageTask& task = *services::gSaveStorageTask;
  const uint32_t state = task.state;
  if (state != services::kSaveStateFinishRead && state != services::kSaveStateFinishWrite &&
      state != services::kSaveStateExtraFinishRead) {
    return;
  }
  xapi::WaitForFileRead(*GuestRecord<xapi::Overlapped>(GuestPtrTo(&task.file_overlapped[0]).address()));
}

// True once the task is idle; at most `frames` frames (logged when not).
inline bool FinishContentTask(int frames = 600) {
  EnsureContentFolder();
  services::SetSaveStorageTickSource(&ContentTaskClock);
  const uint32_t steps[] = {services::gSaveStorageTask.address(), services::gMessageBoxRequest.address()};
  for (int i = 0; i < frames && !services::IsContentTaskIdle(); ++i) {
    core::DispatchSystemNotification();
    // Only the task and its boxes: the fixture's other services are its own.
    for (uint32_t service : steps) {
      if (!core::IsServiceListed(service)) continue;
      core::ApplyRequestedState(service);
      core::StepService(service);
    }
    core::PurgeFinishedServices();
    AwaitContentTransfer();
  }
  services::SetSaveStorageTickSource(nullptr);
  core::PurgeFinishedServices();
  if (services::IsContentTaskIdle()) return true;
  const services::SaveStorageTask& task = *services::gSaveStorageTask;
  std::fprintf(stderr, "the save storage task still runs: state %u, message %u, panel state %u\n",
               uint32_t{task.state}, uint32_t{task.message_code}, uint32_t{GuestRecord<be_u32>(
                   GuestPtrTo(&task.progress_panel[0]).address())[0]});
  return false;
}

}  // namespace korvend::test
