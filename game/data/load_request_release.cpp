// Waiting on a request and giving back what it holds.

#include "game/memory/memory_api.h"
#include "game/data/image_constants_loader.h"
#include "game/data/load_request.h"
#include "game/data/loader_failure.h"
#include "game/data/resource_loader.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_string.h"
#include "platform/runtime/logging.h"

#include <cstring>
#include <string>

namespace korvend::data {
namespace {

std::string PathOf(const LoadRequest& record) {
  return record.path != 0u ? std::string(ReadGuestString(record.path)) : std::string("(no path)");
}

}  // namespace

void WaitLoadRequest(uint32_t request) {
  // A halted loader makes every request look busy, so without the throw in the loop the wait would
  // never end.
  while (IsLoadRequestBusy(request)) {
    ServiceLoader();
    if (IsLoaderHalted()) throw LoaderFailure(PathOf(LoadRequestAt(request)), LoaderHaltReason());
  }
}

void CancelLoadRequest(uint32_t request, uint32_t prune) {
  LoadRequest& record = LoadRequestAt(request);
  // In flight, nothing is freed here and prune is ignored; the next step aborts the request and
  // runs its abort callback. In state 4 or 5 the request is emptied here and that callback does
  // not run.
  if (IsLoadRequestInFlight(record)) {
    record.cancel = 1;
    return;
  }
  CloseLoadRequestFile(request);
  ResetLoadRequest(request);
  if (prune != 0) PruneLoadQueue();
}

void ReleaseLoadRequest(uint32_t request) {
  if (IsLoadRequestInFlight(LoadRequestAt(request))) AbortLoadRequest(request);
  CloseLoadRequestFile(request);
  ResetLoadRequest(request);
  // Unlike a cancel, this prunes every time: DestroyLoadRequest frees the record next, and the
  // queue must not still list it.
  PruneLoadQueue();
}

void DestroyLoadRequest(uint32_t request) {
  if (request == 0) return;
  ReleaseLoadRequest(request);
  core::OperatorDelete(request);
}

bool MoveLoadRequestData(uint32_t request, uint32_t size, uint32_t heap) {
  LoadRequest& record = LoadRequestAt(request);
  uint32_t old_heap = record.heap;
  uint32_t old_data = record.data;
  // The limit is the rounded buffer size, not the bytes read, so the padding may be moved too.
  if (old_data == 0 || old_heap >= core::kHeapSlotCount || size > LoadBufferSize(record.size)) {
    VELA_LOG("data", spdlog::level::err,
             "cannot move {} bytes of load request 0x{:08X} from heap {}: it holds {} bytes at 0x{:08X}", size,
             request, old_heap, uint32_t{record.size}, old_data);
    return false;
  }
  // The old block is freed only after the copy, so a failed allocation loses nothing, but a move
  // within one heap needs room for both blocks at once.
  uint32_t moved = core::AllocFromHeap(heap, size, kMovedDataOwnerTag.address(), 0);
  if (moved == 0) {
    VELA_LOG("data", spdlog::level::err, "cannot move load request data of {}: heap {} has no room for {} bytes",
             PathOf(record), heap, size);
    return false;
  }
  std::memcpy(GuestRecord<uint8_t>(moved), GuestRecord<uint8_t>(old_data), size);
  core::FreeToHeap(old_heap, old_data);
  record.data = moved;
  record.heap = heap;
  return true;
}

}  // namespace korvend::data
