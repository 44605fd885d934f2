// A save package of any metadata and data in a temporary content folder,
// listed and read by a load of the save storage task into a destination:
// whatever the files hold, the run ends, every box it shows is answered, and
// nothing is copied past the destination's capacity.
//
// Input: the display name's length byte, the creator's length byte, the
// display name's bytes, the creator's bytes, then the data file's bytes.

#include "game/core/app_state.h"
#include "game/memory/memory_api.h"
#include "game/services/save/save_storage_start.h"
#include "game/services/save/save_storage_task.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/runtime/logging.h"
#include "platform/xam/content_package.h"
#include "platform/xam/user_content.h"
#include "tests/support/content_task_frames.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

using namespace korvend;

namespace {

constexpr uint32_t kCapacity = 4096;

struct Harness {
  std::filesystem::path folder;
  uint32_t destination = 0;

  Harness()
      : folder(std::filesystem::temp_directory_path() / ("korvend_content_package_fuzz_" + std::to_string(getpid()))) {
    for (const char* category : {"data", "io", "services", "xam", "core"}) {
      vela::SetLogLevel(vela::RegisterLogCategory(category), spdlog::level::off);
    }
    InstallGuestFunctionTable(LoadTitleImage().functions);
    new GuestThreadContext();
    xam::SetUserContentFolder(folder);
    test::PrepareContentTask();
    core::gAppState->signed_in_mask = 1;
    destination = core::OperatorNew(kCapacity);
  }
};

void WriteFile(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!file) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness harness;
  if (size < 2) return 0;
  const size_t name_size = data[0];
  const size_t creator_size = data[1];
  if (size < 2 + name_size + creator_size) return 0;
  const std::filesystem::path data_file = test::SavedContentPath(0);
  const std::filesystem::path package = data_file.parent_path().parent_path();
  std::filesystem::remove_all(harness.folder);
  std::filesystem::create_directories(data_file.parent_path());
  WriteFile(package / "display_name", data + 2, name_size);
  WriteFile(package / "creator", data + 2 + name_size, creator_size);
  const size_t body = 2 + name_size + creator_size;
  WriteFile(data_file, data + body, size - body);

  if (services::StartUserContentLoad(0, harness.destination, kCapacity, 0, 0, 0) != 1u) std::abort();
  if (!test::FinishContentTask(2000)) std::abort();
  if (services::gSaveStorageTask->payload_size > kCapacity) std::abort();
  return 0;
}
