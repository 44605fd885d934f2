/*
 * Reports a file's attributes, times and size, either from the handle of a record or from a search
 * by path. Both info functions let the platform fill a block on the guest stack and copy the
 * fields into a FileInfo. The size functions build on them and pass the outcome through StoreSize,
 * and FileExists is the size lookup by path with the size thrown away.
 */
#include "game/data/file_layer.h"

#include "game/data/file_layer_support.h"
#include "game/data/string_object.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "platform/kernel/game_files.h"
#include "platform/runtime/logging.h"
#include "platform/xapi/close_handle.h"
#include "platform/xapi/file.h"

namespace korvend::data {
namespace {

// The high word is widened before the shift, as a 32-bit value cannot be shifted by 32. High 1 and
// low 0x10 give 0x100000010.
uint64_t Size(uint32_t high, uint32_t low) { return (uint64_t{high} << 32) | low; }

// The low 32 bits of the size stand for the whole file only below 4 GiB.
uint32_t StoreSize(uint32_t found, const FileInfo& info, GuestPtr<be_u32> size) {
  uint64_t bytes = info.size;
  // 4294967295 bytes still pass; 4294967296 turn a successful lookup into a failure. The result
  // word is written either way, so `size` must point at a real word.
  if (found && bytes > UINT32_MAX) {
    VELA_LOG("data", spdlog::level::warn, "file of {} bytes is too large for a 32-bit size", bytes);
    found = 0;
  }
  *size = found ? static_cast<uint32_t>(bytes) : 0u;
  return found;
}

}  // namespace

uint32_t GetLayerFileInfo(int32_t id, GuestPtr<FileInfo> info) {
  FileLayerRecord* record = FindFileRecord(id);
  if (!record) return 0;
  GuestStackScratch scratch(sizeof(xapi::ByHandleFileInformation));
  GuestPtr<xapi::ByHandleFileInformation> platform_info(scratch.address());
  if (!xapi::GetFileInformationByHandle(record->handle, platform_info)) {
    StoreFileLayerError();
    return 0;
  }
  // With a null `info` the call only tells whether the platform can describe the file.
  if (info) {
    info->attributes = uint32_t{platform_info->attributes};
    info->size = Size(platform_info->size_high, platform_info->size_low);
    info->creation_time = platform_info->creation_time;
    info->last_access_time = platform_info->last_access_time;
    info->last_write_time = platform_info->last_write_time;
  }
  return 1;
}

uint32_t GetLayerFileSize(int32_t id, GuestPtr<be_u32> size) {
  GuestStackScratch scratch(sizeof(FileInfo));
  GuestPtr<FileInfo> info(scratch.address());
  // StoreSize takes the info by reference and reads it only after GetLayerFileInfo has returned,
  // so the order in which the arguments are evaluated does not matter.
  return StoreSize(GetLayerFileInfo(id, info), *info, size);
}

uint32_t GetFileInfoByPath(uint32_t path, GuestPtr<FileInfo> info) {
  ConvertedPath converted(path);
  GuestStackScratch scratch(sizeof(xapi::Win32FindData));
  GuestPtr<xapi::Win32FindData> found(scratch.address());
  uint32_t search = xapi::FindFirstFileA(converted.address(), found);
  if (search == xapi::kInvalidHandleValue) {
    StoreFileLayerError();
    return 0;
  }
  // Only the first match is wanted. Its data already lies in the scratch block, so the search can
  // be closed before the fields are copied.
  xapi::CloseHandle(search);
  if (info) {
    info->attributes = uint32_t{found->attributes};
    info->creation_time = found->creation_time;
    info->last_access_time = found->last_access_time;
    info->last_write_time = found->last_write_time;
    info->size = Size(found->size_high, found->size_low);
  }
  return 1;
}

uint32_t GetFileSizeByPath(uint32_t path, GuestPtr<be_u32> size) {
  GuestStackScratch scratch(sizeof(FileInfo));
  GuestPtr<FileInfo> info(scratch.address());
  return StoreSize(GetFileInfoByPath(path, info), *info, size);
}

uint32_t FileExists(uint32_t path) {
  GuestStackScratch size(sizeof(be_u32));
  // `path` is a string object here, not a text, hence the StringObjectText step. The scratch word
  // only gives the size somewhere to go.
  return GetFileSizeByPath(StringObjectText(path), GuestPtr<be_u32>(size.address())) == 1 ? 1 : 0;
}

std::string GameFileFault(uint32_t path) {
  ConvertedPath converted(path);
  // The lookup gets the converted path, with the same backslashes the file calls see.
  vela::system::GuestFileLookup lookup = kernel::FindGameFile(ReadGuestString(converted.address()));
  return lookup.path.empty() && !lookup.absent ? lookup.error : std::string();
}

}  // namespace korvend::data
