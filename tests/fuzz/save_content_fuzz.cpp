// A save content file of any length and content read for the active user
// into settings block A and finished by the settings' completion routine:
// whatever the file holds, block A then carries an image that verifies. The
// same bytes, as a block placed so that reading past them faults, go through
// the framed-block checkers with their size: the save check copies only
// inside its destination, and the attachment check reads only what the
// block's own header names (inputs whose payload size reaches past them are
// given only to the save check, which refuses them first).
//
// Input: the file's bytes.

#include "game/core/app_state.h"
#include "game/core/save_image_check.h"
#include "game/services/content_tasks.h"
#include "game/services/framed_block.h"
#include "game/services/save/save_storage_task.h"
#include "game/settings/settings_block.h"
#include "game/settings/settings_records.h"
#include "game/settings/user_settings_io.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/runtime/logging.h"
#include "platform/xam/user_content.h"
#include "tests/fuzz/fuzz_guest_memory.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace korvend;

namespace {

struct Harness {
  std::filesystem::path folder;
  GuestThreadContext* thread = nullptr;

  Harness()
      : folder(std::filesystem::temp_directory_path() / ("korvend_save_content_fuzz_" + std::to_string(getpid()))) {
    for (const char* category : {"data", "io", "services"}) {
      vela::SetLogLevel(vela::RegisterLogCategory(category), spdlog::level::off);
    }
    InstallGuestFunctionTable(LoadTitleImage().functions);
    thread = new GuestThreadContext();
    xam::SetUserContentFolder(folder);
    core::gAppState->signed_in_mask = 1;
    *core::gActivePadIndex = 0;
  }
};

}  // namespace

namespace {

constexpr uint32_t kCapacity = 4096;

void CheckFramedBlock(const uint8_t* data, size_t size) {
  if (size > fuzz::kRegionSize) return;
  uint32_t block = fuzz::PlaceInput(data, size);
  uint32_t destination = fuzz::OutputBuffer(kCapacity);
  services::SaveStorageTask& task = *services::gSaveStorageTask;
  task.payload = destination;
  task.payload_size = kCapacity;
  task.data_version = services::kSaveContentVersion;
  uint32_t loaded = services::ValidateAndLoadSaveImage(block, static_cast<uint32_t>(size));
  if (loaded != 0 && task.payload_size > kCapacity) std::abort();
  if (loaded == 0 && task.payload_size != kCapacity) std::abort();
  if (size < services::kFramedHeaderSize) return;
  uint32_t payload = GuestRecord<services::ContentFileHeader>(block)->payload_size;
  if (payload > size - services::kFramedHeaderSize) return;
  services::CheckAttachmentBlock(block, services::kAttachmentVersion);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness harness;
  CheckFramedBlock(data, size);
  settings::ResetAllSettings();
  settings::gSettingsState->owner_a = 0;
  {
    // Without the durable write's flush to the disk, which would only slow the fuzzer.
    std::filesystem::create_directories(harness.folder);
    std::ofstream file(xam::UserContentPath(0), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!file) std::abort();
  }
  settings::LoadUserSettings(0, 0, 0);
  services::StepContentTasks();
  if (!services::IsContentTaskIdle()) std::abort();
  if (!core::VerifySaveImage(GuestPtrTo(&settings::gSettingsBlockA->save_image))) {
    std::fprintf(stderr, "block A's image fails after a load of %zu bytes\n", size);
    std::abort();
  }
  return 0;
}
