/*
 * Opens, seeks and closes files on a fixed table of records. InitFileLayer has to run first,
 * because it hands out the ids by which the other calls find a record and the events that reads
 * complete on. Opening claims a record only once the platform has opened the file, and closing
 * frees it for the next open. When the platform refuses an open, seek or close, its error is kept
 * in gFileLayerLastError.
 */
#include "game/data/file_layer.h"

#include "game/data/file_layer_support.h"
#include "game/data/image_constants_files.h"
#include "game/data/string_utilities.h"
#include "generated/default/guest_string.h"
#include "platform/runtime/logging.h"
#include "platform/xapi/close_handle.h"
#include "platform/xapi/event.h"
#include "platform/xapi/file.h"
#include "platform/xapi/file_cache.h"

#include <cstring>

namespace korvend::data {
namespace {

// Files opened for reading are overlapped, which lets StartFileRead return while the transfer is
// still running.
constexpr uint32_t kReadFlags = xapi::kFileFlagOverlapped | xapi::kFileAttributeNormal;

}  // namespace

GuestGlobal<FileLayerTable> gFileLayerTable{"FileLayerTable", PinnedAt{0x825B2768}};
GuestGlobal<FileLayerErrorWords> gFileLayerLastError{"FileLayerLastError", PinnedAt{0x825B3128}};

uint32_t InitFileLayer() {
  std::memset(static_cast<void*>(&*gFileLayerLastError), 0, sizeof(FileLayerErrorWords));
  std::memset(static_cast<void*>(&*gFileLayerTable), 0, sizeof(FileLayerTable));
  for (uint32_t i = 0; i < kFileLayerRecords; ++i) {
    FileLayerRecord& record = gFileLayerTable->records[i];
    // Counting from 1 leaves 0 free as OpenLayerFile's failure value.
    record.id = i + 1;
    record.event = xapi::CreateEventA(0, 0, 0, 0);
  }
  xapi::XSetFileCacheSize(kFileCacheBytes);
  return xapi::XFileCacheInit(kFileCacheParams.address());
}

void ShutdownFileLayer() {
  xapi::XFileCacheShutdown();
  for (FileLayerRecord& record : gFileLayerTable->records) xapi::CloseHandle(record.event);
}

int32_t OpenLayerFile(uint32_t path, uint8_t read_mode, uint8_t unbuffered) {
  ConvertedPath converted(path);
  FileLayerRecord* record = nullptr;
  for (FileLayerRecord& candidate : gFileLayerTable->records) {
    if (candidate.in_use == 0) {
      record = &candidate;
      break;
    }
  }
  // A full table fails before the platform is asked, so no handle is opened that no record could
  // hold.
  if (!record) return 0;

  // Writing needs a file that already exists and empties it; `unbuffered` matters only for
  // reading.
  uint32_t access = xapi::kGenericWrite;
  uint32_t disposition = xapi::kTruncateExisting;
  uint32_t flags = xapi::kFileAttributeNormal;
  if (read_mode != 0) {
    access = xapi::kGenericRead;
    disposition = xapi::kOpenExisting;
    flags = kReadFlags | (unbuffered != 0 ? xapi::kFileFlagNoBuffering : 0);
  }
  uint32_t handle = xapi::CreateFileA(converted.address(), access, xapi::kFileShareRead, 0, disposition, flags, 0);
  if (handle == xapi::kInvalidHandleValue) {
    StoreFileLayerError();
    VELA_LOG("data", spdlog::level::debug, "OpenLayerFile: \"{}\" not opened, error {}",
             ReadGuestString(converted.address()), uint32_t{gFileLayerLastError->last_error});
    return 0;
  }
  // Filled in only after the open succeeded, so a refused file leaves the record free.
  record->handle = handle;
  record->position = uint64_t{0};
  record->in_use = 1;
  record->state = kFileOpen;
  CopyStringLimited(GuestPtrTo(record->path).address(), converted.address(), kFileLayerPathSize);
  return static_cast<int32_t>(uint32_t{record->id});
}

void CloseLayerFile(int32_t id) {
  FileLayerRecord* record = FindFileRecord(id);
  if (!record) return;
  // The record is freed even when the platform reports an error for the handle.
  if (!xapi::CloseHandle(record->handle)) StoreFileLayerError();
  record->handle = 0u;
  record->in_use = 0;
  record->state = kFileClosed;
}

uint32_t SeekLayerFile(int32_t id, int64_t distance, uint32_t method) {
  if (method > xapi::kFileEnd) return 0;
  FileLayerRecord* record = FindFileRecord(id);
  if (!record) return 0;
  // The platform writes the new position straight into the record, where ReadLayerFileSync takes
  // it as the offset of its next read.
  if (!xapi::SetFilePointerLarge(record->handle, distance, GuestPtrTo(&record->position), method)) {
    StoreFileLayerError();
    return 0;
  }
  return 1;
}

}  // namespace korvend::data
