/*
 * Checks framed blocks in guest memory and builds the attachment block. Checks and builder alike
 * run ComputeSaveCrc32 over the bytes just behind the header, so an unchanged block from
 * SetAttachmentBlock passes CheckAttachmentBlock with kAttachmentVersion. Loading takes its
 * destination and limits from the shared save storage task, which must be filled beforehand.
 */
#include "game/services/framed_block.h"

#include "game/memory/memory_api.h"
#include "game/services/image_constants_services.h"
#include "game/services/online/online_operation_service.h"
#include "game/services/save/save_storage_task.h"
#include "game/services/save_crc.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::services {
namespace {

const ContentFileHeader& HeaderAt(uint32_t block) { return *GuestRecord<ContentFileHeader>(block); }

bool PayloadCrcHolds(uint32_t block) {
  const ContentFileHeader& header = HeaderAt(block);
  uint32_t size = header.payload_size;
  return ComputeSaveCrc32(block + kFramedHeaderSize, static_cast<int32_t>(size)) == header.payload_crc;
}

// Returns 0 so that a failed check can log and leave in one statement.
uint32_t Refuse(const char* what, const char* why, uint32_t value) {
  VELA_LOG("io", spdlog::level::warn, "{} refused: {} ({:#x})", what, why, value);
  return 0;
}

}  // namespace

uint32_t ValidateAndLoadSaveImage(uint32_t data, uint32_t size) {
  constexpr const char* kWhat = "saved content";
  SaveStorageTask& task = *gSaveStorageTask;
  if (size < kFramedHeaderSize) return Refuse(kWhat, "shorter than its header", size);
  const ContentFileHeader& header = HeaderAt(data);
  if (header.format_id != kContentFormatId) return Refuse(kWhat, "format id", header.format_id);
  if (header.data_version != task.data_version) return Refuse(kWhat, "data version", header.data_version);
  uint32_t payload_size = header.payload_size;
  // The subtraction cannot wrap, as size is at least 16 by now. With size 116, a payload of 100
  // passes and 101 is refused.
  if (payload_size > size - kFramedHeaderSize) return Refuse(kWhat, "payload past the bytes read", payload_size);
  if (!PayloadCrcHolds(data)) return Refuse(kWhat, "payload checksum", header.payload_crc);
  if (payload_size > task.payload_size) return Refuse(kWhat, "payload larger than the buffer", payload_size);
  // An empty payload skips the copy but still counts as loaded; memmove permits source and
  // destination to overlap.
  if (payload_size != 0) {
    std::memmove(GuestRecord<uint8_t>(task.payload), GuestRecord<uint8_t>(data + kFramedHeaderSize), payload_size);
  }
  // This overwrites the capacity, so it must be set again before another load, as FinishLoad does.
  task.payload_size = payload_size;
  return 1;
}

uint32_t CheckAttachmentBlock(uint32_t block, uint32_t expected_version) {
  const ContentFileHeader& header = HeaderAt(block);
  return header.format_id == kContentFormatId && header.data_version == expected_version && PayloadCrcHolds(block)
             ? 1u
             : 0u;
}

uint32_t SetAttachmentBlock(uint32_t record, uint32_t data, uint32_t size) {
  OnlineOperationService& service = *GuestRecord<OnlineOperationService>(record);
  // The old block goes first, so a call that then fails leaves the record with no attachment. For
  // the same reason data must not point into the old block.
  if (service.attachment != 0u) {
    core::FreeToHeap(kAttachmentHeap, service.attachment);
    service.attachment = 0;
  }
  service.attachment_size = 0;
  if (data == 0 || size == 0) return 0;
  // A size whose framed length does not fit 32 bits is one no heap can give.
  uint32_t block = size <= UINT32_MAX - kFramedHeaderSize ? core::AllocFromHeap(kAttachmentHeap, size + kFramedHeaderSize,
                                                                                kAttachmentOwnerTag.address(), 0)
                                                          : 0;
  if (block == 0) {
    VELA_LOG("services", spdlog::level::warn, "attachment of {} bytes not made: heap {} is exhausted", size,
             kAttachmentHeap);
    return 0;
  }
  // From here the record owns the block, and the next call for this record frees it.
  service.attachment = block;
  // The stored size includes the header: 100 bytes of data give 116.
  service.attachment_size = size + kFramedHeaderSize;
  ContentFileHeader& header = *GuestRecord<ContentFileHeader>(block);
  // The CRC field starts at 0 and is filled once the payload has been copied, from the copy
  // itself.
  header = ContentFileHeader{kContentFormatId, kAttachmentVersion, 0, size};
  std::memcpy(GuestRecord<uint8_t>(block + kFramedHeaderSize), GuestRecord<uint8_t>(data), size);
  uint32_t crc = ComputeSaveCrc32(block + kFramedHeaderSize, static_cast<int32_t>(size));
  header.payload_crc = crc;
  return crc;
}

}  // namespace korvend::services
