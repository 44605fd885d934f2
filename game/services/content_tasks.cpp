#include "game/services/content_tasks.h"

#include "game/services/system_ui_requests.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/guest_memory.h"
#include "platform/runtime/logging.h"
#include "platform/xam/user_content.h"

#include <zlib.h>

#include <cstring>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace korvend::services {

GuestGlobal<be_u32> gContentResultFilter{"ContentResultFilter", PinnedAt{0x825B6C68}};

namespace {

constexpr uint32_t kUserSlots = 4;
constexpr uint32_t kHeaderSize = sizeof(ContentFileHeader);
// Settings block A, whose layout the settings own: the save-content task
// always writes it.
constexpr uint32_t kSaveContentSource = 0x825A9BD0;

enum class ContentKind { kNone, kSave, kLoad };

struct ContentTask {
  ContentKind kind = ContentKind::kNone;
  uint32_t user = 0;
  std::vector<uint8_t> file;  // a save's framed payload, copied at the start
  uint32_t buffer = 0;        // a load's destination and its capacity
  uint32_t capacity = 0;
  uint32_t completion = 0;
};

ContentTask g_task;

uint32_t StandardCrc32(std::span<const uint8_t> bytes) {
  return static_cast<uint32_t>(crc32(0L, bytes.data(), static_cast<uInt>(bytes.size())));
}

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

// The payload of a framed file whose length, header and checksum hold and
// which fits `capacity`, or nothing (logged). The header's size decides, but
// never reaches past the bytes read.
std::optional<std::span<const uint8_t>> CheckedPayload(uint32_t user, std::span<const uint8_t> file,
                                                       uint32_t capacity) {
  auto refuse = [user](const char* why, uint32_t value) {
    VELA_LOG("io", spdlog::level::warn, "saved content of user {} refused: {} ({})", user, why, value);
    return std::nullopt;
  };
  if (file.size() < kHeaderSize) return refuse("shorter than its header", static_cast<uint32_t>(file.size()));
  ContentFileHeader header;
  std::memcpy(&header, file.data(), kHeaderSize);
  if (header.format_id != kContentFormatId) return refuse("format id", header.format_id);
  if (header.data_version != kSaveContentVersion) return refuse("data version", header.data_version);
  uint32_t size = header.payload_size;
  if (size != file.size() - kHeaderSize) return refuse("payload size differs from the file's", size);
  std::span<const uint8_t> payload = file.subspan(kHeaderSize);
  if (StandardCrc32(payload) != header.payload_crc) return refuse("payload checksum", header.payload_crc);
  if (size > capacity) return refuse("payload larger than the buffer", size);
  return payload;
}

void FinishSave(const ContentTask& task) {
  if (xam::WriteUserContent(task.user, task.file)) {
    VELA_LOG("io", spdlog::level::info, "saved content of user {} written", task.user);
  }
}

void FinishLoad(const ContentTask& task) {
  uint8_t ok = 0;
  std::optional<std::vector<uint8_t>> file = xam::ReadUserContent(task.user, size_t{task.capacity} + kHeaderSize);
  if (file) {
    if (auto payload = CheckedPayload(task.user, *file, task.capacity)) {
      std::memcpy(vela::GuestMemory::HostAddress(task.buffer), payload->data(), payload->size());
      ok = 1;
    }
  }
  if (task.completion != 0) CallGuest(task.completion, ok, ok);
}

}  // namespace

uint32_t StartUserContentSave(uint32_t user, uint32_t payload, uint32_t size, uint8_t /*flag*/) {
  if (!CanStart("content save", user, size)) return 0;
  ContentFileHeader header{kContentFormatId, kSaveContentVersion, 0, size};
  std::vector<uint8_t> file(kHeaderSize + size_t{size});
  std::memcpy(file.data() + kHeaderSize, vela::GuestMemory::HostAddress(payload), size);
  header.payload_crc = StandardCrc32(std::span(file).subspan(kHeaderSize));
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

void SetContentResultFilter(uint32_t routine) { *gContentResultFilter = routine; }

// The task is cleared before the completion runs, so the completion may
// start the next operation.
void StepContentTasks() {
  ContentTask task = std::exchange(g_task, ContentTask{});
  if (task.kind == ContentKind::kSave) FinishSave(task);
  if (task.kind == ContentKind::kLoad) FinishLoad(task);
}

void InitSettingsRecordC(uint32_t record) {
  be_u32* words = GuestRecord<be_u32>(record);
  words[0] = 1;
  words[1] = 0;
}

void PollSystemUiRequest() { IsSystemUiServiceIdle(); }

void PublishUserAwardBits(uint32_t user, uint32_t award_bits) {
  VELA_LOG("io", spdlog::level::info, "award bits 0x{:08X} of user {} not published: no online layer", award_bits,
           user);
}

}  // namespace korvend::services
