/*
 * Writes the parameters of a save, a load or a device choice into the one save storage task and
 * asks the service manager to run it. A save or load first checks that no run is under way, then
 * fills in the file parameters and goes through a mode wrapper into StartVariant, which clears the
 * callbacks, queues the resource archive and starts the service. The device choice sets its few
 * fields itself and queues no archive. Since the record is reused from run to run, callbacks
 * belong to one start and have to be set after it.
 */
#include "game/services/save/save_storage_start.h"

#include "game/core/service_manager.h"
#include "game/data/load_request.h"
#include "game/data/string_utilities.h"
#include "game/data/text_conversion.h"
#include "game/services/framed_block.h"
#include "game/services/save/image_constants_save_task.h"
#include "game/services/save/save_storage_task.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_string.h"
#include "platform/runtime/logging.h"
#include "platform/xam/content_package.h"

#include <string>

namespace korvend::services {
namespace {

constexpr uint32_t kResourceHeap = 5;

SaveStorageTask& Task() { return *gSaveStorageTask; }

// A start writes its parameters into the task: while a run is under way
// that would turn it into another, so the start is refused instead.
bool RefusedWhileRunning(const char* what, uint32_t user) {
  if (IsContentTaskIdle()) return false;
  VELA_LOG("services", spdlog::level::warn, "{} for user {} refused: the save storage task is running", what, user);
  return true;
}
uint32_t AddressOf(const void* field) { return GuestPtrTo(static_cast<const uint8_t*>(field)).address(); }

// The record keeps its values between runs, so a callback left from an earlier load would
// otherwise be called at the end of the next run.
void ClearCallbacks(SaveStorageTask& task) {
  task.completion_callback = 0;
  task.data_callback = 0;
  task.extra_content_callback = 0;
}

// The parameters a save and a load share.
void SetFileParameters(SaveStorageTask& task, uint32_t payload, uint32_t size) {
  // The file holds the framed header and then the payload: 1,000 payload bytes make a file of
  // 1,016.
  task.file_size = size + kFramedHeaderSize;
  for (uint32_t i = 0; i < kContentFilePathBytes; ++i) task.file_path[i] = (*kSaveDataFilePath)[i];
  task.payload = payload;
  task.payload_size = size;
  task.data_version = kSaveContentVersion;
  data::CopyStringLimited(AddressOf(task.content_file_name), kSaveContentFileName.address(), kContentFileNameBytes);
  data::ConvertToWideString(AddressOf(task.display_name), kSaveContentDisplayName.address(),
                            kContentDisplayNameUnits);
  // A save of the older one-file layout becomes this package.
  std::string path(ReadGuestString(kSaveDataFilePath.address(), kContentFilePathBytes));
  // Drops everything up to and including the first backslash, so "save:\a.bin" would give "a.bin".
  // Without a backslash, npos + 1 wraps to 0 and the whole path is passed.
  xam::SetContentTakeOver(std::string(ReadGuestString(kSaveContentFileName.address(), kContentFileNameBytes)),
                          path.substr(path.find('\\') + 1));
}

uint32_t StartVariant(uint32_t mode, uint8_t auto_save, uint8_t create_offer, uint32_t user, uint32_t resource_path,
                      uint32_t name) {
  SaveStorageTask& task = Task();
  task.mode = mode;
  task.user = user;
  task.auto_save = auto_save;
  task.create_offer = create_offer;
  ClearCallbacks(task);
  // Queued before the service starts, because BeginSaveStorageTask holds the run back for as long
  // as this request is busy.
  data::SubmitLoadRequest(AddressOf(task.resource_request), resource_path, kResourceHeap);
  return core::StartChildService(gSaveStorageTask.address(), 0, name) ? 1u : 0u;
}

}  // namespace

// A save passes 1 for create_offer; the load variants hand on their caller's choice.
uint32_t StartSaveTaskAuto(uint32_t user, uint32_t resource_path) {
  return StartVariant(kSaveStorageSave, 1, 1, user, resource_path, kSaveTaskAutoName.address());
}
uint32_t StartSaveTaskAsk(uint32_t user, uint32_t resource_path) {
  return StartVariant(kSaveStorageSave, 0, 1, user, resource_path, kSaveTaskAskName.address());
}
uint32_t StartLoadTaskAuto(uint32_t user, uint32_t resource_path, uint8_t create_offer) {
  return StartVariant(kSaveStorageLoad, 1, create_offer, user, resource_path, kLoadTaskAutoName.address());
}
uint32_t StartLoadTaskAsk(uint32_t user, uint32_t resource_path, uint8_t create_offer) {
  return StartVariant(kSaveStorageLoad, 0, create_offer, user, resource_path, kLoadTaskAskName.address());
}

uint32_t StartUserContentSave(uint32_t user, uint32_t payload, uint32_t size, uint8_t auto_save) {
  if (RefusedWhileRunning("a save", user)) return 0;
  // Stores only the payload's address and size, so the buffer has to outlive this call.
  SetFileParameters(Task(), payload, size);
  const uint32_t path = kSaveTaskResourcePath.address();
  return auto_save != 0 ? StartSaveTaskAuto(user, path) : StartSaveTaskAsk(user, path);
}

uint32_t StartUserContentLoad(uint32_t user, uint32_t destination, uint32_t capacity, uint32_t completion,
                              uint8_t create_offer, uint8_t auto_save) {
  if (RefusedWhileRunning("a load", user)) return 0;
  SaveStorageTask& task = Task();
  SetFileParameters(task, destination, capacity);
  const uint32_t path = kSaveTaskResourcePath.address();
  uint32_t started =
      auto_save != 0 ? StartLoadTaskAuto(user, path, create_offer) : StartLoadTaskAsk(user, path, create_offer);
  // Set after the start because StartVariant clears all three callbacks; stored any earlier, they
  // would be lost.
  task.completion_callback = completion;
  task.data_callback = GuestAddressOf<&ValidateAndLoadSaveImage>();
  return started;
}

uint32_t StartSaveContentTask(uint32_t user, uint32_t payload_size) {
  if (RefusedWhileRunning("a device choice", user)) return 0;
  SaveStorageTask& task = Task();
  task.mode = kSaveStorageChooseDevice;
  task.user = user;
  // No file is written, but the size is still needed: ResetRun derives from it the room the device
  // must have.
  task.file_size = payload_size + kFramedHeaderSize;
  ClearCallbacks(task);
  task.auto_save = 0;
  task.create_offer = 0;
  return core::StartChildService(gSaveStorageTask.address(), 0, kDeviceChoiceTaskName.address()) ? 1u : 0u;
}

// Call it after the load has been started, as each start resets this callback to 0.
void SetContentResultFilter(uint32_t callback) { Task().extra_content_callback = callback; }

bool IsContentTaskIdle() { return !core::IsServiceBusy(gSaveStorageTask.address()); }

}  // namespace korvend::services
