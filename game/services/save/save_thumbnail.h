#pragma once
// The thumbnail a save gives its content package: entry 0 of the save
// storage task's resource archive. A plain entry is used where it lies; a
// gzip member is inflated into a buffer of its stated unpacked size and must
// fill it exactly. Any damage (no entry, bytes outside the archive, more
// than a thumbnail holds, a member that does not inflate to its stated size)
// is logged naming the archive and the entry, and the save goes on with an
// empty thumbnail.

#include <cstdint>

namespace korvend::services {

struct SaveThumbnail {
  uint32_t data = 0;    // the bytes; 0 (with size 0) for an empty thumbnail
  uint32_t size = 0;
  uint32_t buffer = 0;  // the inflated bytes' heap-5 block, or 0
};

SaveThumbnail TakeSaveThumbnail(uint32_t directory);
void ReleaseSaveThumbnail(SaveThumbnail& thumbnail);

}  // namespace korvend::services
