#include "game/data/load_request.h"

#include "game/core/memory_api.h"
#include "game/data/image_constants.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_string.h"
#include "platform/kernel/game_files.h"
#include "platform/runtime/logging.h"

#include <cstring>
#include <string_view>

namespace korvend::data {
namespace {

// The high end of the general game heap, where long-lived small blocks go.
constexpr uint32_t kNameHeapSlot = 5;
// Larger files would overflow the buffer size's rounding.
constexpr uint32_t kMaxFileSize = 0xFFFFFFFFu - kLoadBufferGranule;

LoadRequest& RequestAt(uint32_t address) { return *GuestRecord<LoadRequest>(address); }

bool HoldsData(const LoadRequest& request) {
  return request.state == kLoadDataReady || request.state == kLoadComplete;
}

bool InFlight(const LoadRequest& request) {
  uint32_t state = request.state;
  bool loading = (state >= kLoadOpen && state <= kLoadReading) || (state > kLoadIdle && state <= kLoadEntryMissing);
  return request.operation == kLoadOperationRead && loading;
}

uint32_t BufferSize(uint32_t size) {
  uint32_t bytes = size == 0 ? 1 : size;
  return (bytes + kLoadBufferGranule - 1) / kLoadBufferGranule * kLoadBufferGranule;
}

uint32_t CopyPath(std::string_view path) {
  uint32_t bytes = static_cast<uint32_t>(path.size()) + 1;
  uint32_t copy = core::AllocFromHeap(kNameHeapSlot, bytes, kLoadPathOwnerTag.address(), 0);
  if (copy != 0) WriteGuestString(copy, path, bytes);
  return copy;
}

void FreeName(be_u32& name) {
  if (name != 0u) core::FreeToHeap(kNameHeapSlot, name);
  name = 0;
}

void Complete(LoadRequest& request, uint32_t path_copy, uint32_t heap, uint32_t data, uint32_t size) {
  request.operation = kLoadOperationRead;
  request.queue_class = kLoadClassFinished;
  request.state = kLoadComplete;
  request.archive_name = 0;
  request.path = path_copy;
  request.resolved_name = 0;
  request.heap = heap;
  for (be_u32& word : request.callbacks) word = 0;
  for (be_u32& word : request.contexts) word = 0;
  request.file = 0;
  request.size = size;
  request.data = data;
  request.requested_length = 0;
  request.full_size = size;
  request.whole_archive = 0;
  request.error_count = 0;
  request.cancel = 0;
}

}  // namespace

bool SubmitLoadRequest(uint32_t request, uint32_t path, uint32_t heap) {
  if (request == 0 || path == 0 || IsLoadRequestBusy(request)) return false;
  std::string_view name = ReadGuestString(path);
  if (heap >= core::kHeapSlotCount) {
    VELA_LOG("data", spdlog::level::err, "cannot load {} into heap {}: not a game heap", name, heap);
    return false;
  }
  kernel::GameFileContents file = kernel::ReadGameFile(name);
  if (!file.error.empty()) {
    VELA_LOG("data", spdlog::level::err, "{}", file.error);
    return false;
  }
  if (file.bytes.size() > kMaxFileSize) {
    VELA_LOG("data", spdlog::level::err, "cannot load {}: {} bytes is too large", name, file.bytes.size());
    return false;
  }
  uint32_t size = static_cast<uint32_t>(file.bytes.size());
  uint32_t path_copy = CopyPath(name);
  uint32_t data = path_copy != 0 ? core::AllocFromHeap(heap, BufferSize(size), path_copy, 0) : 0;
  if (data == 0) {
    if (path_copy != 0) core::FreeToHeap(kNameHeapSlot, path_copy);
    VELA_LOG("data", spdlog::level::err, "cannot load {}: heap {} has no room for {} bytes", name, heap, size);
    return false;
  }
  std::memcpy(GuestRecord<uint8_t>(data), file.bytes.data(), size);
  Complete(RequestAt(request), path_copy, heap, data, size);
  return true;
}

bool IsLoadRequestBusy(uint32_t request) {
  uint32_t state = RequestAt(request).state;
  return state != kLoadUnset && state != kLoadComplete && state != kLoadIdle;
}

uint32_t GetLoadRequestData(uint32_t request) {
  const LoadRequest& record = RequestAt(request);
  return HoldsData(record) ? uint32_t{record.data} : 0u;
}

uint32_t GetLoadRequestSize(uint32_t request) {
  const LoadRequest& record = RequestAt(request);
  return HoldsData(record) ? uint32_t{record.size} : 0u;
}

void CancelLoadRequest(uint32_t request, uint32_t /*prune*/) {
  if (request == 0) return;
  LoadRequest& record = RequestAt(request);
  if (InFlight(record)) {
    record.cancel = 1;
    return;
  }
  if (record.operation == kLoadOperationRead && record.data != 0u) core::FreeToHeap(record.heap, record.data);
  record.data = 0;
  FreeName(record.archive_name);
  FreeName(record.path);
  FreeName(record.resolved_name);
  record.state = kLoadIdle;
}

}  // namespace korvend::data
