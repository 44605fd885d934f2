// A save content file of any length and content, as a block placed so that
// reading past it faults, goes through the framed-block checkers with its
// size: the save check copies only inside its destination, and the
// attachment check reads only what the block's own header names (inputs
// whose payload size reaches past them are given only to the save check,
// which refuses them first). The content_package_fuzz program reads such
// files through the save storage task.
//
// Input: the file's bytes.

#include "game/services/framed_block.h"
#include "game/services/save/save_storage_task.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/runtime/logging.h"
#include "tests/fuzz/fuzz_guest_memory.h"


#include <cstdlib>

using namespace korvend;

namespace {

struct Harness {
  GuestThreadContext* thread = nullptr;

  Harness() {
    for (const char* category : {"data", "io", "services"}) {
      vela::SetLogLevel(vela::RegisterLogCategory(category), spdlog::level::off);
    }
    InstallGuestFunctionTable(LoadTitleImage().functions);
    thread = new GuestThreadContext();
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
  return 0;
}
