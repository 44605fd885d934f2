#include "game/services/save_crc.h"

#include "generated/default/guest_pointer.h"

namespace korvend::services {

GuestGlobal<SaveCrcTable> gSaveCrcTable{"SaveCrcTable"};

void BuildSaveCrc32Table() {
  SaveCrcTable& table = *gSaveCrcTable;
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1u) != 0 ? (c >> 1) ^ kSaveCrcPolynomial : c >> 1;
    table.entries[i] = c;
  }
  table.ready = 1;
}

uint32_t ComputeSaveCrc32(uint32_t data, int32_t length) {
  if (length <= 0) return 0;
  SaveCrcTable& table = *gSaveCrcTable;
  if (table.ready == 0) BuildSaveCrc32Table();
  // The table is read as host words once, the bytes in place.
  uint32_t entries[256];
  for (uint32_t i = 0; i < 256; ++i) entries[i] = table.entries[i];
  const uint8_t* bytes = GuestRecord<uint8_t>(data);
  uint32_t crc = 0xFFFFFFFFu;
  for (int32_t i = 0; i < length; ++i) crc = entries[(crc ^ bytes[i]) & 0xFFu] ^ (crc >> 8);
  return ~crc;
}

}  // namespace korvend::services
