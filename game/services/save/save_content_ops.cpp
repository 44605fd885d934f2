/*
 * Carries out the storage work of one task record in guest memory: device selection, package
 * listing, and the transfer of a package's data file. Selector, listing and package opening share
 * the task's one content request, so one must end before the next begins. A read or write waits
 * for its package to open and then starts the file transfer. It cleans up at once if that ends
 * there, or answers kContentPending with event, file and buffer left in the task. The matching
 * Finish function polls on later frames and releases them.
 */
#include "game/services/save/save_content_ops.h"

#include "game/core/app_state.h"
#include "game/data/string_utilities.h"
#include "game/memory/memory_api.h"
#include "game/services/framed_block.h"
#include "game/services/save/image_constants_save_task.h"
#include "game/services/save/save_storage_task.h"
#include "game/services/save/save_thumbnail.h"
#include "game/services/save_crc.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "platform/kernel/content_roots.h"
#include "platform/runtime/filesystem.h"
#include "platform/runtime/guest_memory.h"
#include "platform/runtime/logging.h"
#include "platform/xam/content_package.h"
#include "platform/xapi/close_handle.h"
#include "platform/xapi/event.h"
#include "platform/xapi/file.h"
#include "platform/xapi/file_object.h"
#include "platform/xapi/last_error.h"

#include <fmt/format.h>

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace korvend::services {
namespace {

// CleanUp has to free a buffer on the heap it came from, so the read, the write and the release
// all name this constant.
constexpr uint32_t kTransferHeap = 5;
constexpr uint32_t kSelectorFlagsSave = 0x200;
constexpr uint32_t kSelectorFlagsLoad = 0x300;
constexpr uint32_t kOverlappedNormalFile = xapi::kFileFlagOverlapped | xapi::kFileAttributeNormal;
constexpr uint32_t kMessageDamaged = 4;
constexpr uint32_t kMessageNoRoom = 7;

SaveStorageTask& TaskAt(uint32_t task) { return *GuestRecord<SaveStorageTask>(task); }
GuestPtr<xam::XOverlapped> ContentRequest(SaveStorageTask& task) { return GuestPtrTo(&task.content_overlapped); }
// The task stores the file request as plain words, viewed here as the platform's structure. It has
// to live in the task and not on the stack, because the platform writes to it after the starting
// call has returned.
GuestPtr<xapi::Overlapped> FileRequest(SaveStorageTask& task) {
  return GuestPtr<xapi::Overlapped>(GuestPtrTo(&task.file_overlapped[0]).address());
}
GuestPtr<xam::XContentData> RecordAt(uint32_t record) { return GuestPtr<xam::XContentData>(record); }
uint32_t RootName() { return kSaveContentRootName.address(); }

void ClearContentRequest(SaveStorageTask& task) { task.content_overlapped = xam::XOverlapped{}; }
// The offset lies in these words too, so clearing them makes the transfer start at byte 0 of the
// file.
void ClearFileRequest(SaveStorageTask& task) {
  for (be_u32& word : task.file_overlapped) word = 0u;
}

// Rounds up, so the notice does not understate the need: 1 missing byte gives 1, 1024 give 1 and
// 1025 give 2.
uint32_t ShortfallKib(uint64_t missing) { return static_cast<uint32_t>((missing + 1023) / 1024); }

bool CreateOperationEvent(SaveStorageTask& task) {
  task.event = xapi::CreateEventA(0, 0, 0, 0);
  if (task.event == 0u) return false;
  // The clear wipes the whole request, its event field included, so the new event is stored after
  // it.
  ClearContentRequest(task);
  task.content_overlapped.event = uint32_t{task.event};
  return true;
}

void CloseEvent(SaveStorageTask& task) {
  xapi::CloseHandle(task.event);
  task.event = 0;
}

// Buffer, file, then the package (waited for) and the event: every holding
// of a read or write released, every field 0.
uint32_t CleanUp(SaveStorageTask& task, uint32_t result) {
  // The order matters: the file lies inside the package and is closed before it. Fields that are 0
  // are skipped, so this also serves an operation that failed halfway.
  if (task.transfer_buffer != 0u) core::FreeToHeap(kTransferHeap, task.transfer_buffer);
  task.transfer_buffer = 0;
  if (task.file != 0u) xapi::CloseHandle(task.file);
  task.file = 0;
  // A nonzero event means the package operation was begun. The close runs through the content
  // request and is waited for, so the root name is free for the next package. The event is closed
  // last, as the request refers to it until then.
  if (task.event != 0u) {
    xam::XContentClose(RootName(), ContentRequest(task));
    xam::XGetOverlappedResult(ContentRequest(task), {}, 1);
    CloseEvent(task);
  }
  return result;
}

// The host file behind an open package file, for the log.
std::string NameOfFile(uint32_t file) {
  // The lookup needs the handle still open, so callers log before CleanUp closes it.
  std::shared_ptr<xapi::FileObject> object = xapi::LookupFile(file);
  if (!object) return "an unknown file";
  std::optional<std::filesystem::path> host = kernel::ResolveContentRootPath(object->guest_path());
  return host ? vela::path_to_utf8(*host) : object->guest_path();
}

// A file that cannot be this task's save: logged, and the damaged notice.
uint32_t RefuseFile(SaveStorageTask& task, const std::string& why) {
  VELA_LOG("io", spdlog::level::warn, "saved content {} refused: {}", NameOfFile(task.file), why);
  // While the device answers, the state machine's failure handling keeps a code set here and fills
  // in its general one only when there is none.
  task.message_code = kMessageDamaged;
  return kContentRejected;
}

// A read the platform refused: logged with the file and why.
uint32_t ReadFailed(SaveStorageTask& task, uint32_t error) {
  VELA_LOG("io", spdlog::level::warn, "saved content {} not read: {}", NameOfFile(task.file),
           error == xapi::kErrorHandleEof ? std::string("it is empty (the read met its end at once)")
                                          : fmt::format("error {}", error));
  return error;
}

// The bytes read go to the data callback, whose refusal marks the file
// damaged.
uint32_t JudgeRead(SaveStorageTask& task, uint32_t count) {
  // Without a callback the bytes are accepted unchecked.
  if (task.data_callback == 0u) return kContentDone;
  // The callback gets the buffer's guest address and the byte count, and nonzero accepts. CleanUp
  // frees the buffer soon after, so the callback must take what it needs before it returns.
  if (CallGuest<uint32_t>(uint32_t{task.data_callback}, uint32_t{task.transfer_buffer}, count) != 0u) return kContentDone;
  return RefuseFile(task, fmt::format("its {} bytes failed the data check", count));
}

uint64_t OpenFileSize(uint32_t file, bool& ok) {
  GuestStackScratch high(4);
  *high.as<be_u32>() = 0u;
  uint32_t low = xapi::GetFileSize(file, GuestPtr<be_u32>(high.address()));
  // The failure value is also a possible low half of a real size, so the last error decides which
  // of the two it is.
  ok = !(low == xapi::kInvalidFileSize && xapi::GetLastError() != xapi::kErrorSuccess);
  // Joins the halves: high 1 and low 5 make 4,294,967,301 bytes.
  return (uint64_t{*high.as<be_u32>()} << 32) | low;
}

// Leaves the buffer in the task on every result. The caller runs CleanUp unless the answer is
// kContentPending, when the platform is still filling that buffer.
uint32_t ReadOpenFile(SaveStorageTask& task) {
  bool ok = false;
  uint64_t size = OpenFileSize(task.file, ok);
  if (!ok) return ReadFailed(task, xapi::GetLastError());
  // A longer file cannot be this task's save: its size never reaches an
  // allocation.
  if (size > task.file_size) {
    return RefuseFile(task, fmt::format("{} bytes, more than the {} of a save", size, uint32_t{task.file_size}));
  }
  // The cast to 32 bits loses nothing, since the size was just held to the 32-bit file_size.
  task.transfer_buffer = core::AllocFromHeap(kTransferHeap, static_cast<uint32_t>(size), kReadBufferOwnerTag.address(), 0);
  if (task.transfer_buffer == 0u) {
    VELA_LOG("io", spdlog::level::warn, "saved content {} not read: no {} bytes on heap {}", NameOfFile(task.file),
             size, kTransferHeap);
    return kContentRejected;
  }
  ClearFileRequest(task);
  GuestStackScratch count(4);
  // Nonzero means the read ended within the call and the count is valid. Zero with kContentPending
  // means it is under way, and any other error is a failed read.
  if (xapi::ReadFile(task.file, task.transfer_buffer, static_cast<uint32_t>(size), GuestPtr<be_u32>(count.address()),
                     FileRequest(task)) != 0u) {
    return JudgeRead(task, *count.as<be_u32>());
  }
  const uint32_t error = xapi::GetLastError();
  return error == kContentPending ? error : ReadFailed(task, error);
}

// The room check of a rewrite: the growth of the data file against the free
// bytes last read from the device. The package is open meanwhile and closed
// on every way out.
uint32_t CheckRewriteRoom(SaveStorageTask& task, uint32_t user, GuestPtr<xam::XContentData> record) {
  uint32_t opened = xam::XContentCreate(user, RootName(), record, xam::kContentFlagOpenExisting, {}, {}, {});
  if (opened != xapi::kErrorSuccess) return opened;
  uint32_t file = xapi::CreateFileA(GuestPtrTo(&task.file_path[0]).address(), xapi::kGenericRead, 0, 0,
                                    xapi::kOpenExisting, xapi::kFileAttributeNormal, 0);
  uint64_t old_size = 0;
  if (file == xapi::kInvalidHandleValue) {
    // A package without its data file is no error here: the old size stays 0 and the whole new
    // file counts as growth.
    uint32_t error = xapi::GetLastError();
    if (error != xapi::kErrorFileNotFound) {
      xam::XContentClose(RootName(), {});
      return error;
    }
  } else {
    bool ok = false;
    old_size = OpenFileSize(file, ok);
    // Taken before the handle and the package are closed, since those calls may replace the last
    // error.
    uint32_t error = xapi::GetLastError();
    xapi::CloseHandle(file);
    if (!ok) {
      xam::XContentClose(RootName(), {});
      return error;
    }
  }
  // The signed result lets a shrinking file pass: 1,000 bytes over 1,500 give -500. With 3,000
  // over 1,000 and 500 free, growth is 2,000, 1,500 bytes are missing and the shortfall is 2 KiB.
  const int64_t growth = static_cast<int64_t>(uint64_t{task.file_size} - old_size);
  const uint64_t free_bytes = task.device_data.free_bytes;
  if (growth > 0 && free_bytes < static_cast<uint64_t>(growth)) {
    task.message_code = kMessageNoRoom;
    task.shortfall_kib = ShortfallKib(static_cast<uint64_t>(growth) - free_bytes);
    xam::XContentClose(RootName(), {});
    return kContentNotBegun;
  }
  xam::XContentClose(RootName(), {});
  return kContentDone;
}

// Fills the transfer buffer with the header followed by a copy of the payload, so file_size must
// cover both. The write may outlast this frame, and the copy keeps later changes to the payload
// out of it.
void BuildFramedBlock(SaveStorageTask& task) {
  ContentFileHeader& header = *GuestRecord<ContentFileHeader>(task.transfer_buffer);
  const uint32_t payload = task.transfer_buffer + kFramedHeaderSize;
  header.format_id = kContentFormatId;
  header.data_version = uint32_t{task.data_version};
  header.payload_size = uint32_t{task.payload_size};
  std::memmove(vela::GuestMemory::HostAddress(payload), vela::GuestMemory::HostAddress(task.payload),
               task.payload_size);
  // The checksum covers the copied payload without the header, so it has to follow the move.
  header.payload_crc = ComputeSaveCrc32(payload, static_cast<int32_t>(uint32_t{task.payload_size}));
}

// Needs the package open under the root name, because file_path leads through it. File and buffer
// stay in the task on failure too, for the caller's CleanUp.
uint32_t WriteFramedFile(SaveStorageTask& task, uint32_t user, GuestPtr<xam::XContentData> record) {
  SaveThumbnail thumbnail = TakeSaveThumbnail(GuestPtrTo(&task.resource_directory[0]).address());
  uint32_t set = xam::XContentSetThumbnail(user, record, thumbnail.data, thumbnail.size, {});
  // Released before the result is judged, so a refused thumbnail is given back as well.
  ReleaseSaveThumbnail(thumbnail);
  if (set != xapi::kErrorSuccess) return set;
  task.file = xapi::CreateFileA(GuestPtrTo(&task.file_path[0]).address(), xapi::kGenericWrite, 0, 0,
                                xapi::kCreateAlways, kOverlappedNormalFile, 0);
  if (task.file == xapi::kInvalidHandleValue) {
    // CleanUp takes a nonzero field for an open handle, and the invalid value is nonzero.
    task.file = 0;
    return xapi::GetLastError();
  }
  task.transfer_buffer = core::AllocFromHeap(kTransferHeap, task.file_size, kWriteBufferOwnerTag.address(), 0);
  if (task.transfer_buffer == 0u) return kContentRejected;
  BuildFramedBlock(task);
  ClearFileRequest(task);
  GuestStackScratch count(4);
  if (xapi::WriteFile(task.file, task.transfer_buffer, task.file_size, GuestPtr<be_u32>(count.address()),
                      FileRequest(task)) != 0u) {
    // A write can succeed and still move too few bytes; that is reported as a full disk.
    return *count.as<be_u32>() < task.file_size ? kContentDiskFull : kContentDone;
  }
  return xapi::GetLastError();
}

}  // namespace

uint32_t ShowStorageDeviceSelector(uint32_t address) {
  SaveStorageTask& task = TaskAt(address);
  core::AppState& app = *core::gAppState;
  // Returns with the task untouched, so the caller can simply ask again on a later frame.
  if (app.system_ui_showing != 0u || app.signin_ui_requested != 0u) return 0;
  ClearContentRequest(task);
  // Cleared first, so that a 0 found after the selector closes means no device was chosen.
  task.device_id = 0;
  const uint32_t flags = task.mode == kSaveStorageLoad ? kSelectorFlagsLoad : kSelectorFlagsSave;
  if (xam::XShowDeviceSelectorUI(task.user, xam::kContentTypeSavedGame, flags, task.needed_bytes,
                                 GuestPtrTo(&task.device_id), ContentRequest(task)) != xapi::kErrorIoPending) {
    return 0;
  }
  app.system_ui_showing = 1;
  return 1;
}

uint32_t BeginContentEnumeration(uint32_t address, uint32_t content_type, uint32_t all_devices) {
  SaveStorageTask& task = TaskAt(address);
  task.found_count = 0;
  task.cursor = 0;
  uint32_t device = 0;
  if (all_devices == 0u) {
    // The query also refreshes device_data, whose free bytes the room checks of a later write rely
    // on.
    if (task.device_id == 0u ||
        xam::XContentGetDeviceData(task.device_id, GuestPtrTo(&task.device_data)) != xapi::kErrorSuccess) {
      return 0;
    }
    device = task.device_id;
  }
  GuestStackScratch buffer_size(4);
  if (xam::XContentCreateEnumerator(task.user, device, content_type, 0, kEnumeratedContents,
                                    GuestPtr<be_u32>(buffer_size.address()),
                                    GuestPtrTo(&task.enumerator)) != xapi::kErrorSuccess) {
    return 0;
  }
  ClearContentRequest(task);
  // The result is not looked at here; it arrives in the content request, which
  // ContinueContentEnumeration polls.
  xam::XEnumerate(task.enumerator, GuestPtrTo(&task.enumeration_buffer[0]).address(),
                  kEnumeratedContents * kContentRecordSize, {}, ContentRequest(task));
  return 1;
}

// Takes in at most one batch per call and asks for the next, so a long list spreads over several
// frames.
uint32_t ContinueContentEnumeration(uint32_t address, uint32_t filter) {
  SaveStorageTask& task = TaskAt(address);
  if (task.content_overlapped.internal_low == xapi::kErrorIoPending) return 0;
  GuestStackScratch count_word(4);
  *count_word.as<be_u32>() = 0u;
  uint32_t result = xam::XGetOverlappedResult(ContentRequest(task), GuestPtr<be_u32>(count_word.address()), 0);
  if (result == xapi::kErrorIoIncomplete) return 0;
  const uint32_t count = *count_word.as<be_u32>();
  // An error ends the listing just as its normal end does, and the records kept so far stay in the
  // task.
  if (result != xapi::kErrorSuccess || count == 0) {
    xapi::CloseHandle(task.enumerator);
    task.enumerator = 0;
    return 1;
  }
  std::string_view wanted = filter != 0u ? ReadGuestString(filter, kContentFileNameBytes) : std::string_view{};
  const auto* records = reinterpret_cast<const xam::XContentData*>(task.enumeration_buffer);
  auto* found = GuestRecord<xam::XContentData>(task.found_contents);
  for (uint32_t i = 0; i < count && i < kEnumeratedContents; ++i) {
    // A name that fills its whole field has no terminator, hence the bounded length.
    std::string_view name(records[i].file_name, strnlen(records[i].file_name, kContentFileNameBytes));
    // The filter may stand anywhere in the name: "SAVE" keeps both "SAVE01" and "MYSAVE".
    if (filter != 0u && name.find(wanted) == std::string_view::npos) continue;
    // Records beyond the capacity are dropped, but the listing still runs to its end so that the
    // enumerator gets closed.
    if (task.found_count < kFoundContentsCapacity) found[task.found_count++] = records[i];
  }
  ClearContentRequest(task);
  xam::XEnumerate(task.enumerator, GuestPtrTo(&task.enumeration_buffer[0]).address(),
                  kEnumeratedContents * kContentRecordSize, {}, ContentRequest(task));
  return 0;
}

uint32_t ReadSaveContent(uint32_t address, uint32_t record, uint32_t path) {
  SaveStorageTask& task = TaskAt(address);
  // The record is tested first, so a null one leaves no event behind.
  if (record == 0u || !CreateOperationEvent(task)) return kContentNotBegun;
  // Any answer but pending means no package is being opened, so the event is all there is to
  // release.
  if (xam::XContentCreate(task.user, RootName(), RecordAt(record), xam::kContentFlagOpenExisting, {}, {},
                          ContentRequest(task)) != xapi::kErrorIoPending) {
    CloseEvent(task);
    return kContentNotBegun;
  }
  // Blocks until the package is open; just the file transfer is left to later frames.
  uint32_t result = xam::XGetOverlappedResult(ContentRequest(task), {}, 1);
  if (result != xapi::kErrorSuccess) return CleanUp(task, result);
  task.file = xapi::CreateFileA(path, xapi::kGenericRead, xapi::kFileShareRead, 0, xapi::kOpenExisting,
                                kOverlappedNormalFile, 0);
  if (task.file == xapi::kInvalidHandleValue) {
    task.file = 0;
    return CleanUp(task, xapi::GetLastError());
  }
  result = ReadOpenFile(task);
  if (result == kContentPending) return result;
  return CleanUp(task, result);
}

uint32_t FinishContentRead(uint32_t address) {
  SaveStorageTask& task = TaskAt(address);
  GuestStackScratch transferred(4);
  uint32_t result;
  if (xapi::GetOverlappedResult(task.file, FileRequest(task), GuestPtr<be_u32>(transferred.address()), 0) != 0u) {
    result = JudgeRead(task, *transferred.as<be_u32>());
  } else {
    result = xapi::GetLastError();
    if (result == kContentStillPending) return result;
    // Called for its log line alone; the error itself is what the caller gets.
    ReadFailed(task, result);
  }
  return CleanUp(task, result);
}

uint32_t WriteSaveContent(uint32_t address, uint32_t record_address) {
  SaveStorageTask& task = TaskAt(address);
  if (!CreateOperationEvent(task)) return kContentNotBegun;
  const uint32_t user = task.user;
  // A stack record is enough for a new package: the creation is waited for and the thumbnail set
  // before this function returns, even when the file write goes on.
  GuestStackScratch local(kContentRecordSize);
  std::memset(local.as<uint8_t>(), 0, kContentRecordSize);
  GuestPtr<xam::XContentData> record = RecordAt(record_address);
  if (record_address == 0u) {
    const uint64_t free_bytes = task.device_data.free_bytes;
    const uint64_t needed = task.needed_bytes;
    if (free_bytes < needed) {
      task.message_code = kMessageNoRoom;
      task.shortfall_kib = ShortfallKib(needed - free_bytes);
      CloseEvent(task);
      return kContentNotBegun;
    }
    record = RecordAt(local.address());
    record->device_id = uint32_t{task.device_id};
    record->content_type = xam::kContentTypeSavedGame;
    data::CopyStringLimited(GuestPtrTo(&record->file_name[0]).address(),
                            GuestPtrTo(&task.content_file_name[0]).address(), kContentFileNameBytes);
  } else {
    // The check has closed the package again by the time it returns, so the creation below can use
    // the same root name.
    uint32_t room = CheckRewriteRoom(task, user, record);
    if (room != kContentDone) {
      CloseEvent(task);
      return room;
    }
  }
  xam::XContentData& chosen = *GuestRecord<xam::XContentData>(record.address());
  // In a rewrite this changes the caller's own record, so the entry in the found list takes the
  // new name too. The last unit is set to 0 to end the text.
  for (uint32_t i = 0; i + 1 < kContentDisplayNameUnits; ++i) chosen.display_name[i] = uint16_t{task.display_name[i]};
  chosen.display_name[kContentDisplayNameUnits - 1] = 0;
  if (uint32_t created = xam::XContentCreate(user, RootName(), record, xam::kContentFlagCreateAlways, {}, {},
                                             ContentRequest(task));
      created != xapi::kErrorIoPending) {
    CloseEvent(task);
    return created;
  }
  GuestStackScratch created(4);
  uint32_t result = xam::XGetOverlappedResult(ContentRequest(task), GuestPtr<be_u32>(created.address()), 1);
  if (result != xapi::kErrorSuccess) return CleanUp(task, result);
  result = WriteFramedFile(task, user, record);
  if (result == kContentPending) return result;
  return CleanUp(task, result);
}

uint32_t FinishContentWrite(uint32_t address) {
  SaveStorageTask& task = TaskAt(address);
  GuestStackScratch written(4);
  uint32_t result;
  if (xapi::GetOverlappedResult(task.file, FileRequest(task), GuestPtr<be_u32>(written.address()), 0) != 0u) {
    // A write that moved fewer bytes than the file holds is not a save.
    result = *written.as<be_u32>() < task.file_size ? kContentDiskFull : kContentDone;
  } else {
    result = xapi::GetLastError();
    if (result == kContentStillPending) return result;
  }
  return CleanUp(task, result);
}

// A failed query gives 0, the same answer as a package made by someone else.
uint32_t CheckContentCreator(uint32_t address, uint32_t record) {
  SaveStorageTask& task = TaskAt(address);
  GuestStackScratch is_creator(4);
  *is_creator.as<be_u32>() = 0u;
  if (xam::XContentGetCreator(task.user, RecordAt(record), GuestPtr<be_u32>(is_creator.address()), {}, {}) !=
      xapi::kErrorSuccess) {
    return 0;
  }
  return *is_creator.as<be_u32>() == 1u ? 1u : 0u;
}

}  // namespace korvend::services
