/*
 * Implements a small guest object that pairs a dispatch table with one source record and passes
 * load, poll, cancel and size requests on to the source record and registry calls. Creation
 * allocates the block, installs the table and then opens the record; a reader whose open fails is
 * deleted and the caller gets 0. Besides the table, the handle is the object's whole state. A load
 * needs a successful open before it, and release ends the object's life by destroying the record
 * first and then freeing the block through the delete slot.
 */
#include "soundengine/files/async_file_reader.h"

#include "game/memory/memory_api.h"
#include "generated/default/guest_thread.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/files/registry_lookup.h"
#include "soundengine/files/source_record.h"
#include "soundengine/setup/setup_texts.h"

namespace korvend::soundengine {

// Entries must stand in the order of the kFileReaderSlot constants, because callers find them by
// word index: delete is slot 5, so it is read at byte 20 of the table.
GuestClassTable<kFileReaderSlotCount> kAsyncFileReaderClass{
    "AsyncFileReaderClass",
    {GuestSlot<&ReleaseAsyncFileReader>(), GuestSlot<&ReaderGetSize>(), GuestSlot<&StartReaderLoad>(),
     GuestSlot<&CancelReaderLoad>(), GuestSlot<&GetReaderState>(), GuestSlot<&DeleteAsyncFileReader>(),
     GuestSlot<&ReaderQueryFileSize>(), GuestSlot<&OpenAsyncFileReader>()}};
GuestClassTable<kFileReaderSlotCount> kFileReaderBaseClass{
    "FileReaderBaseClass",
    {nullptr, nullptr, nullptr, nullptr, nullptr, GuestSlot<&DeleteFileReaderBase>(), nullptr, nullptr}};
GuestClassTable<1> gFileReaderFactory{"gFileReaderFactory", {GuestSlot<&CreateAsyncFileReader>()}};
GuestGlobal<be_u32> gFileContextWord{"gFileContextWord"};

namespace {

constexpr uint32_t kReaderAlignment = 8;
constexpr uint32_t kFreeFlag = 1;

AsyncFileReader& Reader(uint32_t reader) { return *GuestRecord<AsyncFileReader>(reader); }
uint32_t TableAddress(GuestClassTable<kFileReaderSlotCount>& table) { return GuestPtrTo(&*table).address(); }

// Goes through the object's own table rather than calling DeleteAsyncFileReader directly, so the
// delete entry that runs is the one the table holds at that moment.
void DeleteThroughSlot(uint32_t reader) {
  const uint32_t slot = *GuestRecord<be_u32>(Reader(reader).table + 4 * kFileReaderSlotDelete);
  CallGuest<uint32_t>(slot, reader, kFreeFlag);
}

}  // namespace

uint32_t CreateAsyncFileReader(uint32_t allocation) {
  const auto* words = GuestRecord<be_u32>(allocation);
  const uint32_t reader = AllocTaggedBlock(sizeof(AsyncFileReader), words[0], static_cast<int32_t>(uint32_t{words[1]}),
                                           kTagAsyncFileReader.address(), kReaderAlignment);
  if (reader == 0u) {
    ReportEngineErrorByCode(kReportError, kTextFileReaderNoMemory.address(), kEngineErrorMemory);
    return 0u;
  }
  // The handle starts at 0 so that a failed open can tell whether a record was made.
  Reader(reader) = AsyncFileReader{TableAddress(kAsyncFileReaderClass), 0u};
  if (OpenAsyncFileReader(reader) == 1u) return reader;
  // The failed open has already destroyed any record and zeroed the handle, so just the block is
  // left to free.
  DeleteThroughSlot(reader);
  return 0u;
}

uint32_t OpenAsyncFileReader(uint32_t reader) {
  const uint32_t handle_word = reader + offsetof(AsyncFileReader, handle);
  const int32_t result = CreateFirstPoolSourceRecord(handle_word);
  // Success needs both a zero result and a handle; a result of 0 with no handle still counts as a
  // failed open.
  if (result == 0 && Reader(reader).handle != 0u) return 1u;
  ReportEngineError(kReportError, kTextFileReaderOpenFailed.address());
  if (Reader(reader).handle != 0u) {
    DestroySourceRecord(Reader(reader).handle);
    Reader(reader).handle = 0u;
  }
  return 0u;
}

int32_t StartReaderLoad(uint32_t reader, uint32_t name, uint32_t open_argument, uint32_t buffer, uint32_t size) {
  // The unsigned size is widened before the call, so 0x80000000 arrives as 2147483648 and not as a
  // negative count.
  return OpenAndReadSourceRecord(Reader(reader).handle, open_argument, name, 0, int64_t{size}, buffer, int64_t{size});
}

uint32_t GetReaderState(uint32_t reader) {
  const uint32_t handle = Reader(reader).handle;
  if (handle == 0u) return kReaderStateFailed;
  GuestStackScratch state(sizeof(be_u32));
  *state.as<be_u32>() = 0u;
  GetSourceState(handle, state.address());
  const uint32_t value = *state.as<be_u32>();
  // States 0 to 3 pass through unchanged; a larger value, such as 4, is reported and answered as
  // failed.
  if (value <= kReaderStateFailed) return value;
  ReportEngineErrorByCode(kReportError, kTextFileReaderBadState.address(), kEngineErrorState);
  return kReaderStateFailed;
}

int32_t CancelReaderLoad(uint32_t reader) { return CancelSourceRecord(Reader(reader).handle); }

int32_t ReaderQueryFileSize(uint32_t /*reader*/, uint32_t device_argument, uint32_t name, uint32_t size) {
  return QueryRegistryFileSize(device_argument, name, size);
}

int32_t ReaderGetSize(uint32_t /*reader*/, uint32_t path, uint32_t argument, uint32_t size) {
  return QueryRegistryFileSize(argument, path, size);
}

void ReleaseAsyncFileReader(uint32_t reader) {
  // The record has to go first: the delete entry resets the table and frees the block without
  // looking at the handle.
  if (Reader(reader).handle != 0u) {
    DestroySourceRecord(Reader(reader).handle);
    Reader(reader).handle = 0u;
  }
  DeleteThroughSlot(reader);
}

uint32_t DeleteAsyncFileReader(uint32_t reader, uint32_t flags) {
  Reader(reader).table = TableAddress(kFileReaderBaseClass);
  // Bit 0 of the flags chooses whether the memory is freed; with 0 the block stays with the
  // caller. The tagged free pairs with AllocTaggedBlock in CreateAsyncFileReader, while the base
  // version uses the operator delete.
  if ((flags & kFreeFlag) != 0u) FreeTaggedBlock(reader, sizeof(AsyncFileReader));
  return reader;
}

uint32_t DeleteFileReaderBase(uint32_t reader, uint32_t flags) {
  Reader(reader).table = TableAddress(kFileReaderBaseClass);
  if ((flags & kFreeFlag) != 0u) core::OperatorDelete(reader);
  return reader;
}

std::span<const GuestFunctionDef> AsyncFileReaderGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CreateAsyncFileReader), GUEST_FUNCTION(OpenAsyncFileReader),
      GUEST_FUNCTION(StartReaderLoad),       GUEST_FUNCTION(GetReaderState),
      GUEST_FUNCTION(CancelReaderLoad),      GUEST_FUNCTION(ReaderQueryFileSize),
      GUEST_FUNCTION(ReaderGetSize),         GUEST_FUNCTION(ReleaseAsyncFileReader),
      GUEST_FUNCTION(DeleteAsyncFileReader), GUEST_FUNCTION(DeleteFileReaderBase),
  };
  return functions;
}

std::span<GuestGlobalBase* const> AsyncFileReaderGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kAsyncFileReaderClass, &kFileReaderBaseClass, &gFileReaderFactory,
                                             &gFileContextWord};
  return globals;
}

}  // namespace korvend::soundengine
