#include "game/data/resource_loader.h"

#include "game/memory/memory_api.h"
#include "game/data/image_constants_loader.h"
#include "game/data/loader_archive.h"
#include "game/services/disc_error_thread.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_string.h"
#include "platform/runtime/logging.h"
#include "platform/xam/dirty_disc.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace korvend::data {
namespace {

constexpr uint32_t kLoaderBufferHeap = 4;
constexpr uint32_t kLoaderBufferSize = 0x100000;
constexpr uint32_t kQueueElement = 4;

// Why the loader halted; the loader runs on the main thread only.
std::string& HaltReasonText() {
  static std::string reason;
  return reason;
}

ResourceLoader* Loader() {
  uint32_t address = *gLoaderAddress;
  return address != 0 ? GuestRecord<ResourceLoader>(address) : nullptr;
}

uint32_t QueueAddress(const ResourceLoader& loader) { return GuestPtrTo(&loader.queue).address(); }

std::vector<uint32_t> QueuedRequests(const ResourceLoader& loader) {
  uint32_t queue = QueueAddress(loader);
  uint32_t count = GrowableArrayCount(queue, kQueueElement);
  std::vector<uint32_t> requests(count);
  const be_u32* words = count != 0 ? GuestRecord<be_u32>(loader.queue.begin) : nullptr;
  for (uint32_t i = 0; i < count; ++i) requests[i] = words[i];
  return requests;
}

uint32_t AllocLoaderBuffer(uint32_t tag, const char* what) {
  uint32_t block = core::AllocFromHeap(kLoaderBufferHeap, kLoaderBufferSize, tag, 0);
  if (block == 0) {
    VELA_LOG("data", spdlog::level::err, "no {} byte {} in heap {}: archive entries cannot be read",
             kLoaderBufferSize, what, kLoaderBufferHeap);
  }
  return block;
}

void FreeLoaderBuffer(be_u32& word) {
  if (word != 0u) core::FreeToHeap(kLoaderBufferHeap, word);
  word = 0;
}

void ConstructLoader(uint32_t address) {
  ResourceLoader& loader = *GuestRecord<ResourceLoader>(address);
  loader = ResourceLoader{};
  ConstructGrowableArray(QueueAddress(loader));
  InitLoadRequest(GuestPtrTo(&loader.archive_request).address());
  ConstructArchiveDirectory(GuestPtrTo(&loader.directory).address());
  loader.staging[0].buffer = AllocLoaderBuffer(kStagingBufferOwnerTag.address(), "staging buffer");
  loader.staging[1].buffer = AllocLoaderBuffer(kStagingBufferOwnerTag.address(), "staging buffer");
  loader.inflate_output = AllocLoaderBuffer(kInflateOutputOwnerTag.address(), "inflate output buffer");
}

bool IsBusyForTidy(const LoadRequest& request, bool halted) {
  uint32_t state = request.state;
  return halted || (state != kLoadUnset && state != kLoadComplete && state != kLoadIdle);
}

bool SameText(uint32_t a, uint32_t b) { return std::strcmp(GuestRecord<char>(a), GuestRecord<char>(b)) == 0; }

// What the queue order looks at in a request.
struct QueueEntry {
  int32_t queue_class;
  uint32_t archive_name;
  uint32_t request;
};

// True when a is served before b: smaller classes first and class 0 last;
// within class 3 requests of an archive before those without, the open
// archive's first, then by archive name.
struct QueueOrder {
  uint32_t open_archive;

  bool operator()(const QueueEntry& a, const QueueEntry& b) const {
    if (a.queue_class == 0) return false;
    if (b.queue_class == 0) return true;
    if (a.queue_class != b.queue_class) return a.queue_class < b.queue_class;
    if (a.queue_class != static_cast<int32_t>(kLoadClassOrdinary)) return false;
    if (a.archive_name == 0 || b.archive_name == 0) return a.archive_name != 0 && b.archive_name == 0;
    if (open_archive != 0) {
      bool a_open = SameText(a.archive_name, open_archive);
      bool b_open = SameText(b.archive_name, open_archive);
      if (a_open != b_open) return a_open;
    }
    return std::strcmp(GuestRecord<char>(a.archive_name), GuestRecord<char>(b.archive_name)) < 0;
  }
};

void SortQueue(ResourceLoader& loader, const QueueOrder& order) {
  std::vector<QueueEntry> entries;
  for (uint32_t request : QueuedRequests(loader)) {
    const LoadRequest& record = *GuestRecord<LoadRequest>(request);
    entries.push_back({static_cast<int32_t>(uint32_t{record.queue_class}), record.archive_name, request});
  }
  // Equal requests keep the order they were started in: an owner that starts
  // a directory before the files it resolves with it sees the directory first.
  std::stable_sort(entries.begin(), entries.end(), order);
  be_u32* words = GuestRecord<be_u32>(loader.queue.begin);
  for (size_t i = 0; i < entries.size(); ++i) words[i] = entries[i].request;
}

}  // namespace

GuestGlobal<ResourceLoader> gResourceLoaderStorage{"ResourceLoader", PinnedAt{0x825B4DD0}};
GuestGlobal<be_u32> gLoaderActivity{"LoaderActivity", PinnedAt{0x825B4EC4}};
GuestGlobal<be_u32> gLoaderAddress{"LoaderAddress", PinnedAt{0x825B4EC8}};
GuestGlobal<be_u32> gLoaderAcquisitions{"LoaderAcquisitions", PinnedAt{0x825B4ECC}};

uint32_t CreateLoader(uint32_t handle) {
  AcquireLoader();
  return handle;
}

void AcquireLoader() {
  if (*gLoaderAcquisitions == 0u) {
    HaltReasonText().clear();
    ConstructLoader(gResourceLoaderStorage.address());
    *gLoaderAddress = gResourceLoaderStorage.address();
  }
  *gLoaderAcquisitions = *gLoaderAcquisitions + 1;
}

void ResetLoaderActivity() { *gLoaderActivity = 0; }

void PumpLoader() { ServiceLoader(); }

void ServiceLoader() {
  ResourceLoader* loader = Loader();
  if (loader == nullptr) return;
  PruneLoadQueue();
  // Callbacks run inside the walk and may submit or release requests, so the
  // queue is read again before each one. Only the read channel exists: the
  // walk ends with the first request that holds it.
  uint32_t queue = QueueAddress(*loader);
  bool read_held = false;
  for (uint32_t i = 0; !read_held && i < GrowableArrayCount(queue, kQueueElement); ++i) {
    uint32_t request = *GuestRecord<be_u32>(GrowableArrayAt(queue, kQueueElement, static_cast<int32_t>(i)));
    const LoadRequest& record = *GuestRecord<LoadRequest>(request);
    if (record.queue_class == kLoadClassHeld || record.operation != kLoadOperationRead) continue;
    read_held = StepLoadRequest(request) == 1;
  }
  *gLoaderActivity = read_held ? 1 : 0;
  if (loader->append_archive_request) {
    QueueLoadRequest(GuestPtrTo(&loader->archive_request).address());
    loader->append_archive_request = 0;
  }
  // The archive stays open while a read of it is in flight; the drop waits
  // for a later pass.
  if (loader->drop_archive && !IsArchiveReadInFlight()) {
    CancelLoadRequest(GuestPtrTo(&loader->archive_request).address(), 1);
    ClearArchiveDirectory(GuestPtrTo(&loader->directory).address());
    loader->drop_archive = 0;
  }
}

uint32_t GetLoaderActivity() { return *gLoaderActivity; }

bool IsLoaderHalted() {
  const ResourceLoader* loader = Loader();
  return loader != nullptr && loader->halted != 0;
}

std::string LoaderHaltReason() { return HaltReasonText(); }

void HaltLoader(const std::string& reason) {
  ResourceLoader* loader = Loader();
  if (loader == nullptr || loader->halted) return;
  loader->halted = 1;
  HaltReasonText() = reason;
  VELA_LOG("data", spdlog::level::err, "the resource loader halted: {}", reason);
  xam::NoteDiscReadError(reason);
  services::StartDiscErrorThread();
}

// The closed loader's buffers are gone: it is unpublished and its
// acquisitions forgotten, so a later start's creation builds a new one.
void ShutdownLoader() {
  if (*gLoaderAddress == 0u) return;
  CloseLoader(*gLoaderAddress);
  *gLoaderAddress = 0u;
  *gLoaderAcquisitions = 0u;
}

void CloseLoader(uint32_t address) {
  ResourceLoader& loader = *GuestRecord<ResourceLoader>(address);
  if (loader.closed) return;
  CancelAllLoadRequests();
  uint32_t queue = QueueAddress(loader);
  for (uint32_t count = GrowableArrayCount(queue, kQueueElement); count != 0;) {
    ServiceLoader();
    uint32_t left = GrowableArrayCount(queue, kQueueElement);
    // A request no pass can move (held, or in a state nothing serves) would
    // keep the drain going for ever.
    if (left >= count && GetLoaderActivity() == 0) {
      VELA_LOG("data", spdlog::level::warn, "closing the loader with {} request(s) nothing can finish", left);
      break;
    }
    count = left;
  }
  ClearGrowableArray(queue);
  // The drain freed the archive's header block that the directory points into.
  ClearArchiveDirectory(GuestPtrTo(&loader.directory).address());
  loader.closed = 1;
  FreeLoaderBuffer(loader.staging[0].buffer);
  FreeLoaderBuffer(loader.staging[1].buffer);
  FreeLoaderBuffer(loader.inflate_output);
}

void CancelAllLoadRequests() {
  ResourceLoader* loader = Loader();
  if (loader == nullptr) return;
  PruneLoadQueue();
  for (uint32_t request : QueuedRequests(*loader)) CancelLoadRequest(request, 0);
  PruneLoadQueue();
}

void PruneLoadQueue() {
  ResourceLoader* loader = Loader();
  if (loader == nullptr) return;
  const LoadRequest& archive = loader->archive_request;
  bool halted = loader->halted != 0;
  bool drop = !loader->drop_archive && !loader->whole_archive_mode && archive.state == kLoadComplete && !halted;
  QueueOrder order{archive.path};
  // Runs every pass, mostly over a queue that is already in order: idle
  // requests are squeezed out in place and the order is checked on the way.
  uint32_t begin = loader->queue.begin;
  uint32_t count = GrowableArrayCount(QueueAddress(*loader), kQueueElement);
  be_u32* words = count != 0 ? GuestRecord<be_u32>(begin) : nullptr;
  uint32_t kept = 0;
  bool sorted = true;
  QueueEntry previous{};
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t request = words[i];
    const LoadRequest& record = *GuestRecord<LoadRequest>(request);
    if (record.state == kLoadUnset || record.state == kLoadIdle) continue;
    QueueEntry entry{static_cast<int32_t>(uint32_t{record.queue_class}), record.archive_name, request};
    if (kept != 0 && sorted && order(entry, previous)) sorted = false;
    words[kept++] = request;
    previous = entry;
    if (drop && IsBusyForTidy(record, halted) && record.archive_name != 0u && archive.path != 0u &&
        SameText(record.archive_name, archive.path)) {
      drop = false;
    }
  }
  loader->queue.end = begin + kept * kQueueElement;
  if (drop) loader->drop_archive = 1;
  if (!sorted) SortQueue(*loader, order);
}

bool CompareLoadRequests(uint32_t a, uint32_t b) {
  const LoadRequest& first = LoadRequestAt(a);
  const LoadRequest& second = LoadRequestAt(b);
  const ResourceLoader* loader = Loader();
  QueueOrder order{loader != nullptr ? uint32_t{loader->archive_request.path} : 0u};
  return order(QueueEntry{static_cast<int32_t>(uint32_t{first.queue_class}), first.archive_name, a},
               QueueEntry{static_cast<int32_t>(uint32_t{second.queue_class}), second.archive_name, b});
}

void QueueLoadRequest(uint32_t request) {
  ResourceLoader* loader = Loader();
  if (loader == nullptr) {
    VELA_LOG("data", spdlog::level::err, "load request {:#010x} started before the loader exists", request);
    return;
  }
  uint32_t slot = AppendGrowableArray(QueueAddress(*loader), kQueueElement);
  *GuestRecord<be_u32>(slot) = request;
}

uint32_t LoadBufferSize(uint32_t size) {
  uint64_t bytes = size == 0 ? 1 : size;
  uint64_t rounded = (bytes + kLoadBufferGranule - 1) / kLoadBufferGranule * kLoadBufferGranule;
  return rounded > 0xFFFFFFFFu ? 0u : static_cast<uint32_t>(rounded);
}

}  // namespace korvend::data
