/*
 * Starts load requests and answers questions about their progress. StartLoadRequest checks the
 * request, finds a plain file, stores the names, resets the record and puts its address in the
 * loader's queue. From then on the record's state field is the link between both sides: callers
 * poll IsLoadRequestBusy and fetch the result with GetLoadRequestData and GetLoadRequestSize. A
 * finished request keeps its buffer until it is released or started again.
 */
#include "game/data/load_request.h"

#include "game/data/growable_array.h"
#include "game/data/loader_archive.h"
#include "game/data/resource_loader.h"
#include "game/data/string_object.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace korvend::data {
namespace {

uint32_t LoaderAddress() { return *gLoaderAddress; }

bool HoldsData(const LoadRequest& request) {
  return request.state == kLoadDataReady || request.state == kLoadComplete;
}

bool IsQueued(uint32_t request) {
  uint32_t loader = LoaderAddress();
  // Without a loader there is no queue to search.
  if (loader == 0) return false;
  uint32_t queue = loader + static_cast<uint32_t>(offsetof(ResourceLoader, queue));
  uint32_t count = GrowableArrayCount(queue, sizeof(be_u32));
  for (uint32_t i = 0; i < count; ++i) {
    // Queue elements are the guest addresses of requests, so identity is the address, not the
    // path.
    if (*GuestRecord<be_u32>(GrowableArrayAt(queue, sizeof(be_u32), static_cast<int32_t>(i))) == request) return true;
  }
  return false;
}

// A request already in the queue (finished or idle, not yet tidied away)
// keeps its one entry; the loader's own archive request joins at the end of
// the current pass.
void Enqueue(uint32_t request) {
  if (request == ArchiveRequestAddress()) {
    gResourceLoaderStorage->append_archive_request = 1;
    return;
  }
  if (!IsQueued(request)) QueueLoadRequest(request);
}

void MarkStarted(LoadRequest& record, uint32_t archive_name, uint32_t heap, uint32_t whole_archive) {
  record.operation = kLoadOperationRead;
  record.queue_class = kLoadClassOrdinary;
  // An archive entry has to wait for its archive, while a plain file can be opened straight away.
  record.state = archive_name != 0 ? kLoadAwaitArchive : kLoadOpen;
  record.whole_archive = static_cast<uint8_t>(whole_archive);
  record.heap = heap;
  record.requested_length = 0;
  record.error_count = 0;
  // Callbacks from an earlier use are dropped, so a caller sets its own after each successful
  // start.
  for (be_u32& word : record.callbacks) word = 0;
  for (be_u32& word : record.contexts) word = 0;
  record.file = 0;
  record.size = 0;
  record.data = 0;
}

}  // namespace

LoadRequest& LoadRequestAt(uint32_t request) { return *GuestRecord<LoadRequest>(request); }

bool IsLoadRequestInFlight(const LoadRequest& request) {
  uint32_t state = request.state;
  // Relies on the numeric order of the state constants: a new working state must fall inside one
  // of these two ranges to count.
  bool working = (state >= kLoadOpen && state <= kLoadReading) || (state >= kLoadAwaitArchive && state <= kLoadEntryMissing);
  return request.operation == kLoadOperationRead && working;
}

// Overwrites the names and the data address without freeing anything, so it is meant for a record
// that owns nothing yet; a used one goes through ReleaseLoadRequest.
void InitLoadRequest(uint32_t request) {
  LoadRequest& record = LoadRequestAt(request);
  record.operation = kLoadOperationNone;
  record.queue_class = kLoadClassOrdinary;
  record.state = kLoadIdle;
  record.archive_name = 0;
  record.path = 0;
  record.resolved_name = 0;
  record.heap = kLoadDefaultHeap;
  for (be_u32& word : record.callbacks) word = 0;
  record.reserved = 0;
  record.file = 0;
  record.size = 0;
  record.data = 0;
  record.requested_length = 0;
  record.cancel = 0;
}

// Loads a plain file: no archive name, and the whole-archive flag off.
bool SubmitLoadRequest(uint32_t request, uint32_t path, uint32_t heap) {
  return StartLoadRequest(request, 0, path, heap, 0);
}

bool StartLoadRequest(uint32_t request, uint32_t archive_name, uint32_t path, uint32_t heap,
                      uint32_t whole_archive) {
  // The path is tested first because the messages below read its text.
  if (path == 0 || IsLoadRequestBusy(request)) return false;
  if (heap > kLoadCrtHeap) {
    VELA_LOG("data", spdlog::level::err, "cannot load {} into heap {}: heaps are 0..{}", ReadGuestString(path), heap,
             kLoadCrtHeap);
    return false;
  }
  // Only plain files are resolved here; an entry's archive is resolved when
  // the loader's archive request is started for it.
  GuestStackScratch name(sizeof(StringObject));
  // The string object lies in guest memory because the functions that fill and read it take guest
  // addresses.
  ConstructStringObject(name.address());
  // With an archive name the lookup is skipped, so a true result from this function does not say
  // that the entry exists.
  bool found = archive_name != 0 || OpenRequestFile(name.address(), path) != 0;
  if (found) {
    LoadRequest& record = LoadRequestAt(request);
    // Reached only once the file is found, so a failed lookup leaves a finished request with its
    // data intact.
    if (record.state == kLoadComplete) {
      // Starting over a finished request would lose its buffer and names.
      std::string_view old_path = record.path != 0u ? ReadGuestString(record.path) : std::string_view("(no path)");
      // Logged before the release, since old_path is only a view of the text the record points to.
      VELA_LOG("data", spdlog::level::warn, "finished load request of {} is submitted again for {}; released first",
               old_path, ReadGuestString(path));
      ReleaseLoadRequest(request);
    }
    // The text belongs to the local string object, so the names must be stored before that is
    // destroyed.
    uint32_t resolved = archive_name != 0 ? 0u : StringObjectText(name.address());
    found = StoreLoadRequestNames(request, archive_name, path, resolved) != 0;
  }
  // Stands ahead of the early return so that the string is released on failure as well.
  DestroyStringObject(name.address());
  if (!found) return false;

  // The queue carries only the address, so the record is filled in before it is queued.
  MarkStarted(LoadRequestAt(request), archive_name, heap, whole_archive);
  Enqueue(request);
  return true;
}

void SetLoadRequestCallback(uint32_t request, uint32_t slot, uint32_t function, uint32_t context) {
  if (slot >= kLoadCallbackCount) {
    VELA_LOG("data", spdlog::level::err, "load request 0x{:08X} has no callback slot {}", request, slot);
    return;
  }
  LoadRequest& record = LoadRequestAt(request);
  record.callbacks[slot] = function;
  record.contexts[slot] = context;
}

bool IsLoadRequestBusy(uint32_t request) {
  // A halted loader makes every request look busy, which also makes StartLoadRequest refuse new
  // work.
  if (IsLoaderHalted()) return true;
  uint32_t state = LoadRequestAt(request).state;
  // kLoadDataReady still counts as busy, although the data and size can already be read in that
  // state.
  return state != kLoadUnset && state != kLoadComplete && state != kLoadIdle;
}

uint32_t GetLoadRequestData(uint32_t request) {
  const LoadRequest& record = LoadRequestAt(request);
  // 0 covers a request that is unfinished as well as one that was never started, so it does not
  // tell the two apart.
  return HoldsData(record) ? uint32_t{record.data} : 0u;
}

uint32_t GetLoadRequestSize(uint32_t request) {
  const LoadRequest& record = LoadRequestAt(request);
  return HoldsData(record) ? uint32_t{record.size} : 0u;
}

bool IsBlankBlock(uint32_t block, uint32_t size) {
  // Tested apart because all_of is true for an empty range, which would report a load without data
  // as blank.
  if (block == 0 || size == 0) return false;
  const uint8_t* bytes = GuestRecord<uint8_t>(block);
  return std::all_of(bytes, bytes + size, [](uint8_t byte) { return byte == 0; });
}

bool WarnIfBlankLoad(uint32_t request, const char* category, std::string_view what, std::string_view holds) {
  const LoadRequest& record = LoadRequestAt(request);
  // For a request that holds no data yet both getters give 0, which does not count as blank, so
  // nothing is logged.
  if (!IsBlankBlock(GetLoadRequestData(request), GetLoadRequestSize(request))) return false;
  std::string_view path = record.path != 0u ? ReadGuestString(record.path) : std::string_view("(no path)");
  // The caller's category, so no VELA_LOG: its category is fixed at its first use.
  spdlog::logger* logger = vela::GetLoggerRaw(vela::RegisterLogCategory(category));
  if (logger != nullptr) logger->warn("{} \"{}\" is all zero bytes; {}", what, path, holds);
  // The result reports the blank data, whether or not a logger was there to take the message.
  return true;
}

// True also while the loader is halted, as in IsLoadRequestBusy.
bool LoadRequestStatusForward(uint32_t request) { return IsLoadRequestBusy(request); }

uint32_t LoadRequestDataForward(uint32_t request) { return GetLoadRequestData(request); }

}  // namespace korvend::data
