// The loader's steps of one request (states 1 to 6; archive entries in
// loader_archive.h) and what they share with the request operations: closing,
// resetting, the name copies and read errors.

#include "game/memory/memory_api.h"
#include "game/data/file_layer.h"
#include "game/data/file_pool.h"
#include "game/data/image_constants.h"
#include "game/data/image_constants_loader.h"
#include "game/data/loader_archive.h"
#include "game/data/resource_loader.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_string.h"
#include "platform/crt/heap_functions.h"
#include "platform/runtime/logging.h"

#include <fmt/format.h>

#include <cstring>

namespace korvend::data {
namespace {

constexpr uint32_t kReadMode = 1;
constexpr uint32_t kUnbuffered = 1;
// GetFileIoResult values: kReadDone and kReadFailed end a read, and PollLoadRead takes all others
// as still running.
constexpr int32_t kReadDone = 4;
constexpr int32_t kReadFailed = -1;
constexpr uint32_t kHaltingErrorCount = 3;

void FreeDataBlock(LoadRequest& record) {
  // The heap word must still name the heap the block came from, which is why MoveLoadRequestData
  // changes data and heap together.
  if (record.heap == kLoadCrtHeap) {
    crt::free(record.data);
  } else {
    core::FreeToHeap(record.heap, record.data);
  }
  record.data = 0;
}

uint32_t CopyName(uint32_t text, uint32_t tag) {
  // Counts the terminator: a five-letter name takes 6 bytes.
  uint32_t bytes = static_cast<uint32_t>(std::strlen(GuestRecord<char>(text))) + 1;
  uint32_t copy = core::AllocFromHeap(kLoadNameHeap, bytes, tag, 0);
  if (copy != 0) std::memcpy(GuestRecord<char>(copy), GuestRecord<char>(text), bytes);
  return copy;
}

void FreeName(be_u32& name) {
  // Zeroing the word afterwards makes a second call harmless, which the repeated resets on the
  // release path rely on.
  if (name != 0u) core::FreeToHeap(kLoadNameHeap, name);
  name = 0;
}

std::string PathOf(const LoadRequest& record) {
  return record.path != 0u ? std::string(ReadGuestString(record.path)) : std::string("(no path)");
}

// State 4: the completion callback decides whether the data is done with.
uint32_t StepDataReady(LoadRequest& record) {
  // A cancelled request, or one without a callback, goes straight to state 5. A non-zero callback
  // result leaves it in state 4, so the callback runs again with the same data on the next step.
  uint32_t callback = record.callbacks[kLoadCallbackCompletion];
  if (!record.cancel && callback != 0) {
    uint8_t again = CallGuest<uint8_t>(callback, uint32_t{record.data}, uint32_t{record.contexts[0]});
    // A callback that cancelled or released its own request has already
    // freed the data and left the request idle; it is not finished.
    if (record.state != kLoadDataReady) return 1;
    if (again != 0) return 1;
  }
  record.queue_class = kLoadClassFinished;
  record.state = kLoadComplete;
  return 1;
}

}  // namespace

uint32_t StepLoadRequest(uint32_t request) {
  LoadRequest& record = LoadRequestAt(request);
  uint32_t state = record.state;
  // Covers the plain file states only. Archive entries test the flag in StepArchiveEntry, because
  // their abort may have to wait for a read of the archive file.
  if (state >= kLoadOpen && state <= kLoadReading && record.cancel) {
    AbortLoadRequest(request);
    return 1;
  }
  switch (state) {
    case kLoadOpen:
      // A failed open leaves state 1, so the next step tries again. A successful one goes on to
      // allocate and start the read in the same step.
      if (!OpenResolvedFile(request)) return 1;
      [[fallthrough]];
    case kLoadStartRead:
      AllocateLoadBuffer(request);
      return 1;
    case kLoadReading:
      // The step that sees the read finish also runs the completion callback: with a callback
      // result of 0 the request passes from state 3 through 4 to 5 in one call.
      if (!PollLoadRead(request)) return 1;
      return StepDataReady(record);
    case kLoadDataReady:
      return StepDataReady(record);
    default:
      // 5, 6 and values outside 1..15 hold nothing.
      return state >= kLoadAwaitArchive && state <= kLoadEntryMissing ? StepArchiveEntry(request) : 0;
  }
}

uint32_t OpenResolvedFile(uint32_t request) {
  LoadRequest& record = LoadRequestAt(request);
  record.file = 0;
  int32_t file = OpenLayerFile(record.resolved_name, kReadMode, kUnbuffered);
  if (file == 0) {
    HandleLoadIoError(request);
    return 0;
  }
  record.file = static_cast<uint32_t>(file);
  // The archive request in directory mode reads only the header block.
  bool header_only = IsArchiveDirectoryRequest(request);
  std::string refused = header_only ? ReadArchiveHeaderSize(request) : std::string();
  // The header check has already stored both sizes for a directory-mode archive: size is the
  // header block's, full_size the file's. Other files get their whole size here.
  bool sized = header_only ? refused.empty() : GetLayerFileSize(file, GuestPtrTo(&record.size)) != 0;
  if (!sized) {
    CloseLayerFile(file);
    record.file = 0;
    HandleLoadIoError(request, refused);
    return 0;
  }
  if (!header_only) record.full_size = record.size;
  // Comes after full_size is stored, so a partial load still knows the file's real size: for a
  // 10,000-byte file with 4,000 requested, full_size is 10,000 and size is 4,000.
  if (record.requested_length != 0u) record.size = record.requested_length;
  record.state = kLoadStartRead;
  return 1;
}

uint32_t AllocateLoadData(uint32_t request) {
  LoadRequest& record = LoadRequestAt(request);
  uint32_t bytes = LoadBufferSize(record.size);
  uint32_t block = 0;
  // A buffer size of 0 skips the allocator and counts as a failure; LoadDataOutgrowsHeap then
  // tells that case from a heap that is only full for now.
  if (bytes != 0) {
    block = record.heap == kLoadCrtHeap ? crt::malloc(bytes) : core::AllocFromHeap(record.heap, bytes, record.path, 0);
  }
  record.data = block;
  return block != 0 ? 1 : 0;
}

std::string LoadDataOutgrowsHeap(uint32_t request) {
  const LoadRequest& record = LoadRequestAt(request);
  uint32_t bytes = LoadBufferSize(record.size);
  if (bytes == 0) return fmt::format("its size {} leaves no room for a buffer", uint32_t{record.size});
  // The run-time heap has no fixed size: its requests wait for memory.
  if (record.heap == kLoadCrtHeap) return {};
  core::HeapRoom room = core::HeapRoomOfSlot(record.heap);
  // Compares with the heap's whole size, not its free space. A 3 MB buffer for a 4 MB heap with 1
  // MB free gives an empty reason, so the caller waits for blocks to be freed; a 5 MB buffer could
  // never fit and gets a reason.
  if (bytes <= room.size) return {};
  return fmt::format("its {}-byte buffer is larger than heap {} ({} bytes, largest free block {} bytes)", bytes,
                     uint32_t{record.heap}, room.size, room.largest_free);
}

uint32_t AllocateLoadBuffer(uint32_t request) {
  // With no reason to give up, the request stays in state 2 and the allocation is tried again at
  // the next step.
  if (!AllocateLoadData(request)) {
    std::string why = LoadDataOutgrowsHeap(request);
    if (!why.empty()) {
      VELA_LOG("data", spdlog::level::err, "\"{}\" cannot be loaded: {}", PathOf(LoadRequestAt(request)), why);
      AbortLoadRequest(request);
    }
    return 0;
  }
  LoadRequest& record = LoadRequestAt(request);
  uint32_t bytes = LoadBufferSize(record.size);
  uint32_t block = record.data;
  // Reads the rounded length, as unbuffered reads need, while record.size keeps the true byte
  // count.
  if (StartFileRead(static_cast<int32_t>(uint32_t{record.file}), 0, bytes, block) != 1) {
    // The retry from state 2 allocates afresh, so keeping this block would leak it.
    FreeDataBlock(record);
    HandleLoadIoError(request);
    return 0;
  }
  record.state = kLoadReading;
  return 1;
}

uint32_t PollLoadRead(uint32_t request) {
  LoadRequest& record = LoadRequestAt(request);
  int32_t result = GetFileIoResult(static_cast<int32_t>(uint32_t{record.file}));
  if (result == kReadFailed) {
    // Counted once per attempt: the failed read is started again from state
    // 2, so three failed attempts (not one failure seen three times) halt.
    HandleLoadIoError(request);
    FreeDataBlock(record);
    record.state = kLoadStartRead;
    return 0;
  }
  if (result != kReadDone) return 0;
  // The pool gets the bytes before state 4 is set, and so before the completion callback, which
  // may release them.
  if (BeginPooledFile(record.path, record.size, 0) == 1) AppendPooledData(record.path, record.data, record.size, -1);
  // Every entry of an archive in directory mode is streamed from its file.
  if (record.requested_length == 0u && !IsArchiveDirectoryRequest(request)) CloseLoadRequestFile(request);
  record.state = kLoadDataReady;
  return 1;
}

void AbortLoadRequest(uint32_t request) {
  LoadRequest& record = LoadRequestAt(request);
  record.cancel = 0;
  uint32_t callback = record.callbacks[kLoadCallbackAbort];
  // Runs before anything is freed, so the callback can still look at the data, which is 0 if no
  // buffer was allocated yet.
  if (callback != 0) CallGuest<void>(callback, uint32_t{record.data}, uint32_t{record.contexts[kLoadCallbackAbort]});
  record.state = kLoadComplete;
  CloseLoadRequestFile(request);
  ResetLoadRequest(request);
}

void CloseLoadRequestFile(uint32_t request) {
  LoadRequest& record = LoadRequestAt(request);
  if (record.file != 0u) {
    CloseLayerFile(static_cast<int32_t>(uint32_t{record.file}));
    record.file = 0;
  }
  if (record.operation == kLoadOperationRead && record.reserved == 1u) record.reserved = 0;
}

void ResetLoadRequest(uint32_t request) {
  LoadRequest& record = LoadRequestAt(request);
  // The data goes before the names because its block carries the path copy's address as owner tag.
  // Callbacks and contexts are left in place.
  if (record.operation == kLoadOperationRead && record.data != 0u) FreeDataBlock(record);
  record.data = 0;
  FreeLoadRequestNames(request);
  record.state = kLoadIdle;
}

uint32_t StoreLoadRequestNames(uint32_t request, uint32_t archive_name, uint32_t path, uint32_t resolved_name) {
  LoadRequest& record = LoadRequestAt(request);
  struct Name {
    uint32_t text;
    uint32_t tag;
    be_u32* word;
  };
  const Name names[] = {
      {archive_name, kArchiveNameOwnerTag.address(), &record.archive_name},
      {path, kLoadPathOwnerTag.address(), &record.path},
      {resolved_name, kResolvedNameOwnerTag.address(), &record.resolved_name},
  };
  // All or nothing: if the path copy fails, the archive name copied just before is freed again.
  // The three words must hold no copies on entry, since a new copy overwrites the old address
  // without freeing it.
  for (const Name& name : names) {
    if (name.text == 0) continue;
    *name.word = CopyName(name.text, name.tag);
    if (*name.word == 0u) {
      FreeLoadRequestNames(request);
      return 0;
    }
  }
  return 1;
}

void FreeLoadRequestNames(uint32_t request) {
  LoadRequest& record = LoadRequestAt(request);
  FreeName(record.archive_name);
  FreeName(record.path);
  FreeName(record.resolved_name);
}

uint32_t HandleLoadIoError(uint32_t request, std::string_view why) {
  // Once the loader is halted, further errors are neither counted nor reported, so the first halt
  // reason stands.
  if (IsLoaderHalted()) return 1;
  LoadRequest& record = LoadRequestAt(request);
  record.error_count = record.error_count + 1;
  // Errors one and two return 0 and leave the request to be tried again; the third halts the
  // loader for all requests, not just this one.
  if (record.error_count >= kHaltingErrorCount) {
    uint32_t count = record.error_count;
    HaltLoader(why.empty() ? fmt::format("{} read errors on \"{}\"", count, PathOf(record))
                           : fmt::format("\"{}\" failed {} times: {}", PathOf(record), count, why));
  }
  return IsLoaderHalted() ? 1 : 0;
}

}  // namespace korvend::data
