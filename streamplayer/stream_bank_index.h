#pragma once
// Stream banks: a bank file begins with a little-endian index ("SBK", the
// entry count, the data offset, then an 8-byte entry per stream whose first
// word is its byte size) and holds its entries on sector boundaries. A
// loaded bank's index lives in a caller-owned record registered under one of
// 256 bank slots; a (slot, entry) pair turns into the bank's file name and
// open parameter and the entry's first sector, sector count and byte size.

#include <cstdint>

namespace korvend::streamplayer {

int32_t ValidateStreamBankSlot(int32_t slot, uint32_t record);
int32_t ValidateStreamBankEntry(int32_t slot, int32_t entry);
// The outs are guest words; `name` is a 256-byte buffer or 0.
int32_t FindStreamBankEntry(int32_t slot, int32_t entry, uint32_t name, uint32_t open_param_out,
                            uint32_t first_sector_out, uint32_t sector_count_out, uint32_t byte_size_out);
int32_t LookupStreamBankEntry(int32_t slot, int32_t entry, uint32_t name, uint32_t open_param_out,
                              uint32_t first_sector_out, uint32_t sector_count_out);

}  // namespace korvend::streamplayer
