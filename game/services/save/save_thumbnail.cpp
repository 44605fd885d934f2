/*
 * Turns entry 0 of a parsed archive directory into the bytes and size of a thumbnail. Every
 * failure ends in Refuse, which logs the reason and returns an empty thumbnail, so a caller has no
 * error to handle. The result either points into the loaded archive or owns an inflated heap
 * block, and the buffer field tells which; ReleaseSaveThumbnail takes both kinds.
 */
#include "game/services/save/save_thumbnail.h"

#include "game/data/archive_directory.h"
#include "game/data/gzip_member.h"
#include "game/memory/memory_api.h"
#include "game/services/save/image_constants_save_task.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"
#include "platform/xam/content_package.h"

#include <fmt/format.h>

#include <cstring>
#include <string>
#include <string_view>

namespace korvend::services {
namespace {

// Allocation and release must name the same heap.
constexpr uint32_t kThumbnailHeap = 5;

// "entry 0 "name" of archive", or the archive alone when it has no entry.
std::string EntryLabel(uint32_t directory) {
  const std::string archive = kSaveTaskResourcePath.value().data();
  if (data::GetArchiveEntryCount(directory) == 0) return archive;
  const uint32_t entries = GuestRecord<data::ArchiveDirectory>(directory)->entries_begin;
  const data::ArchiveEntry& entry = *GuestRecord<data::ArchiveEntry>(entries);
  // The name may fill its whole field without a terminator, so the length is bounded by the field
  // size.
  return fmt::format("entry 0 \"{}\" of {}", std::string_view(entry.name, strnlen(entry.name, data::kArchiveNameSize)),
                     archive);
}

SaveThumbnail Refuse(uint32_t directory, const std::string& why) {
  VELA_LOG("services", spdlog::level::warn, "save thumbnail: {}: {}; the save gets an empty one", EntryLabel(directory),
           why);
  return {};
}

SaveThumbnail Inflate(uint32_t directory, uint32_t source, uint32_t stored, uint32_t unpacked) {
  // Checked before allocating, so a damaged size is never asked of the heap; exactly the maximum
  // still passes.
  if (unpacked > xam::kMaxThumbnailBytes) {
    return Refuse(directory, fmt::format("its stated unpacked size {} is more than a thumbnail's {} bytes", unpacked,
                                         xam::kMaxThumbnailBytes));
  }
  const uint32_t buffer = core::AllocFromHeap(kThumbnailHeap, unpacked, kWriteBufferOwnerTag.address(), 0);
  if (buffer == 0u) {
    return Refuse(directory, fmt::format("no {} bytes on heap {} to inflate it into", unpacked, kThumbnailHeap));
  }
  SaveThumbnail thumbnail{buffer, unpacked, buffer};
  const int32_t inflated = data::InflateGzipMember(thumbnail.buffer, unpacked, source, stored);
  if (inflated != 0) {
    // Released first, because the empty result from Refuse no longer carries the buffer's address.
    ReleaseSaveThumbnail(thumbnail);
    return Refuse(directory, fmt::format("its gzip member of {} bytes does not inflate to its stated {} (zlib code {})",
                                         stored, unpacked, inflated));
  }
  return thumbnail;
}

}  // namespace

SaveThumbnail TakeSaveThumbnail(uint32_t directory) {
  if (GuestRecord<data::ArchiveDirectory>(directory)->base == 0u) {
    return Refuse(directory, "the archive was not loaded");
  }
  if (data::GetArchiveEntryCount(directory) == 0) return Refuse(directory, "it has no entries");
  const uint32_t offset = data::GetArchiveEntryOffset(directory, 0);
  const uint32_t stored = data::GetArchiveEntryStoredSize(directory, 0);
  const uint32_t unpacked = data::GetArchiveEntryLength(directory, 0);
  const uint32_t source = data::GetArchiveEntryData(directory, 0);
  if (source == 0u) {
    return Refuse(directory, fmt::format("offset {} and stored size {} pass the archive's {} bytes", offset, stored,
                                         uint32_t{GuestRecord<data::ArchiveDirectory>(directory)->block_size}));
  }
  // A stated length other than 0 marks a gzip member; 0 means the entry is stored plain and its
  // stored size counts.
  if (unpacked != 0u) return Inflate(directory, source, stored, unpacked);
  if (stored > xam::kMaxThumbnailBytes) {
    return Refuse(directory,
                  fmt::format("its {} bytes are more than a thumbnail's {}", stored, xam::kMaxThumbnailBytes));
  }
  // The bytes are borrowed from the archive, so they last only as long as it stays loaded. A
  // stored size of 900 gives {source, 900, 0}; a size of 0 gives address 0 as well, the form of an
  // empty thumbnail.
  return {stored != 0u ? source : 0u, stored, 0};
}

// Borrowed bytes have buffer 0 and are not freed here. Clearing the struct makes a second call do
// nothing.
void ReleaseSaveThumbnail(SaveThumbnail& thumbnail) {
  if (thumbnail.buffer != 0u) core::FreeToHeap(kThumbnailHeap, thumbnail.buffer);
  thumbnail = {};
}

}  // namespace korvend::services
