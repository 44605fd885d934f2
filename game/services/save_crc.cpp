/*
 * Computes a CRC-32 over guest memory from a 256-entry table kept in a guest global. Each
 * calculation with bytes to read first makes sure that table is filled, then expands it into eight
 * host tables on the stack and runs the data through them.
 */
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
  // Set after the last entry is written, so a set byte means a full table.
  table.ready = 1;
}

// Eight bytes a step (slicing by eight): tables 1..7 are derived on the host
// from the guest table, so it stays the one source of the function.
uint32_t ComputeSaveCrc32(uint32_t data, int32_t length) {
  if (length <= 0) return 0;
  SaveCrcTable& table = *gSaveCrcTable;
  if (table.ready == 0) BuildSaveCrc32Table();
  uint32_t slices[8][256];
  for (uint32_t i = 0; i < 256; ++i) slices[0][i] = table.entries[i];
  for (uint32_t i = 0; i < 256; ++i) {
    // Each slice moves the previous one on by a zero byte, so slices[k][i] is the effect of byte i
    // followed by k zero bytes.
    for (uint32_t k = 1; k < 8; ++k) slices[k][i] = (slices[k - 1][i] >> 8) ^ slices[0][slices[k - 1][i] & 0xFFu];
  }
  const uint8_t* bytes = GuestRecord<uint8_t>(data);
  uint32_t crc = 0xFFFFFFFFu;
  int32_t i = 0;
  for (; i + 8 <= length; i += 8) {
    // The bytes are joined lowest first whatever the host's byte order. The running CRC reaches
    // only these four; the other four index their slices directly.
    uint32_t low = crc ^ (uint32_t{bytes[i]} | uint32_t{bytes[i + 1]} << 8 | uint32_t{bytes[i + 2]} << 16 |
                          uint32_t{bytes[i + 3]} << 24);
    crc = slices[7][low & 0xFFu] ^ slices[6][low >> 8 & 0xFFu] ^ slices[5][low >> 16 & 0xFFu] ^
          slices[4][low >> 24] ^ slices[3][bytes[i + 4]] ^ slices[2][bytes[i + 5]] ^ slices[1][bytes[i + 6]] ^
          slices[0][bytes[i + 7]];
  }
  // Takes the 0 to 7 bytes left over: a length of 13 is one step of eight and five single bytes.
  for (; i < length; ++i) crc = slices[0][(crc ^ bytes[i]) & 0xFFu] ^ (crc >> 8);
  return ~crc;
}

}  // namespace korvend::services
