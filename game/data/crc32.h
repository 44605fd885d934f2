#pragma once
// The game's table-driven checksums. Crc32 is CRC-32 with the reflected
// polynomial 0xEDB88320 and the register preset to 0xFFFFFFFF, but without
// the final complement: the save image stores every checksum in this form.
// The CRC-16 table is built alongside it; nothing reads it.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>

namespace korvend::data {

using CrcTable = std::array<be_u32, 256>;

// Entry i: CRC-16 (polynomial 0x1021, most significant bit first) of byte i
// with a zero register, in the low half.
extern GuestGlobal<CrcTable> gCrc16Table;    // 0x84AE0CA8
extern GuestGlobal<CrcTable> gCrc32Table;    // 0x84AE10B0: reflected CRC-32 of byte i
extern GuestGlobal<be_u32> gCrcTablesReady;  // 0x84AE14B4: 1 once the tables are built

void BuildCrc16Table();
void BuildCrc32Table();
// Builds both tables (again, if they were built) and marks them ready.
void InitCrcTables();

// Over `length` bytes of guest memory from `data`; 0xFFFFFFFF when `length`
// is 0 or negative. Builds the tables first when they are not ready; safe
// from any thread.
uint32_t Crc32(uint32_t data, int32_t length);

}  // namespace korvend::data
