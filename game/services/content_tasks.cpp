/*
 * Holds one pending operation in g_task and carries it out later. The start functions check their
 * arguments and fill the record; StepContentTasks takes it out and does the file access. A save is
 * framed and checksummed at the start, so the later step just writes finished bytes. A load sends
 * what was read through ValidateAndLoadSaveImage and reports the outcome to the guest completion
 * routine.
 */
#include "game/services/content_tasks.h"

#include "game/services/save/save_storage_task.h"
#include "game/services/save_crc.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/guest_memory.h"
#include "platform/runtime/logging.h"
#include "platform/xam/user_content.h"

#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace korvend::services {

namespace {

constexpr uint32_t kUserSlots = 4;
constexpr uint32_t kHeaderSize = kFramedHeaderSize;
// Settings block A, whose layout the settings own: the save-content task
// always writes it.
constexpr uint32_t kSaveContentSource = 0x825A9BD0;

enum class ContentKind { kNone, kSave, kLoad };

// kind decides which fields count: a save uses file, a load uses buffer, capacity and completion.
// The default values are also the idle state.
struct ContentTask {
  ContentKind kind = ContentKind::kNone;
  uint32_t user = 0;
  std::vector<uint8_t> file;  // a save's framed payload, copied at the start
  uint32_t buffer = 0;        // a load's destination and its capacity
  uint32_t capacity = 0;
  uint32_t completion = 0;
};

ContentTask g_task;

// Gate shared by both starts. Users 0 to 3 pass, while user 4 or size 0 is refused before g_task
// is touched, so a refused start leaves a running operation as it was.
bool CanStart(const char* what, uint32_t user, uint32_t size) {
  if (g_task.kind != ContentKind::kNone) {
    VELA_LOG("io", spdlog::level::warn, "{} for user {} refused: another content operation is running", what, user);
    return false;
  }
  if (user >= kUserSlots || size == 0) {
    VELA_LOG("io", spdlog::level::err, "{} refused: user {} or size {} out of range", what, user, size);
    return false;
  }
  return true;
}

void FinishSave(const ContentTask& task) {
  if (xam::WriteUserContent(task.user, task.file)) {
    VELA_LOG("io", spdlog::level::info, "saved content of user {} written", task.user);
  }
}

// The bytes read are checked and copied by the save storage task's data
// check, over the task's load fields.
void FinishLoad(const ContentTask& task) {
  // Stays 0 when the read yields no file, so the completion still learns of the failure.
  uint8_t ok = 0;
  // The size passed counts the header as well: a capacity of 1000 gives 1016.
  std::optional<std::vector<uint8_t>> file = xam::ReadUserContent(task.user, size_t{task.capacity} + kHeaderSize);
  if (file) {
    SaveStorageTask& storage = *gSaveStorageTask;
    // The validator takes destination, capacity and expected version from the storage task, so
    // these must be set before the call.
    storage.payload = task.buffer;
    storage.payload_size = task.capacity;
    storage.data_version = kSaveContentVersion;
    // The validator expects a guest address, so the host bytes are first copied into guest scratch
    // memory.
    GuestStackScratch bytes(static_cast<uint32_t>(file->size()));
    if (!file->empty()) std::memcpy(bytes.as<uint8_t>(), file->data(), file->size());
    ok = ValidateAndLoadSaveImage(bytes.address(), static_cast<uint32_t>(file->size())) != 0u ? 1 : 0;
  }
  // Both arguments carry the same result; a completion of 0 means there is no routine to call.
  if (task.completion != 0) CallGuest(task.completion, ok, ok);
}

}  // namespace

uint32_t StartUserContentSave(uint32_t user, uint32_t payload, uint32_t size, uint8_t /*flag*/) {
  if (!CanStart("content save", user, size)) return 0;
  // The CRC field is 0 for now and must be filled before the header is copied to the front of the
  // file.
  ContentFileHeader header{kContentFormatId, kSaveContentVersion, 0, size};
  std::vector<uint8_t> file(kHeaderSize + size_t{size});
  std::memcpy(file.data() + kHeaderSize, vela::GuestMemory::HostAddress(payload), size);
  header.payload_crc = ComputeSaveCrc32(payload, static_cast<int32_t>(size));
  std::memcpy(file.data(), &header, kHeaderSize);
  g_task = ContentTask{ContentKind::kSave, user, std::move(file)};
  return 1;
}

uint32_t StartUserContentLoad(uint32_t user, uint32_t buffer, uint32_t size, uint32_t completion, uint8_t /*option*/,
                              uint8_t /*flag*/) {
  if (!CanStart("content load", user, size)) return 0;
  g_task = ContentTask{ContentKind::kLoad, user, {}, buffer, size, completion};
  return 1;
}

uint32_t StartSaveContentTask(uint32_t user, uint32_t payload_size) {
  return StartUserContentSave(user, kSaveContentSource, payload_size, 0);
}

bool IsContentTaskIdle() { return g_task.kind == ContentKind::kNone; }

void SetContentResultFilter(uint32_t routine) { gSaveStorageTask->extra_content_callback = routine; }

// The task is cleared before the completion runs, so the completion may
// start the next operation.
void StepContentTasks() {
  ContentTask task = std::exchange(g_task, ContentTask{});
  if (task.kind == ContentKind::kSave) FinishSave(task);
  if (task.kind == ContentKind::kLoad) FinishLoad(task);
}

}  // namespace korvend::services
