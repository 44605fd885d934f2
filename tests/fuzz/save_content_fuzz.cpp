// A save content file of any length and content read for the active user
// into settings block A and finished by the settings' completion routine:
// whatever the file holds, block A then carries an image that verifies.
//
// Input: the file's bytes.

#include "game/core/app_state.h"
#include "game/core/save_image_check.h"
#include "game/services/content_tasks.h"
#include "game/settings/settings_block.h"
#include "game/settings/settings_records.h"
#include "game/settings/user_settings_io.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/runtime/logging.h"
#include "platform/xam/user_content.h"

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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness harness;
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
