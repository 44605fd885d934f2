#pragma once
// The stream bank loader: reads a bank file's index, one buffer at a time
// through a sector reader, into a caller-owned StreamBankIndex record
// registered under a bank slot. One load runs at a time; the caller starts
// it and polls it once a frame until it reports 3 (loaded) or 4 (failed).
//
// The caller first registers its record's capacity in bytes: a bank whose
// table would not fit fails before any entry is stored, and a record
// without a registered capacity is refused.

#include "generated/default/guest_global.h"

#include <cstdint>
#include <span>

namespace korvend::streamplayer {

// Registers (or, with 0 bytes, forgets) the capacity of a bank record.
void RegisterStreamBankRecord(uint32_t record, uint32_t bytes);
uint32_t StreamBankRecordCapacity(uint32_t record);

int32_t LoadStreamBank(int32_t slot, uint32_t file_name, uint32_t open_param, uint32_t record);
// Host callers only: the last three arguments are the guest's stack words.
int32_t BeginStreamBankLoad(int32_t slot, int32_t parent_slot, int32_t parent_entry, uint32_t file_name,
                            uint32_t open_param, int32_t base_sector, int32_t sector_count, uint32_t record,
                            uint32_t buffer, int32_t buffer_bytes, int32_t table_kind);
int32_t PollStreamBankLoad(int32_t slot);
int32_t StepStreamBankLoad(int32_t slot);
void CancelStreamBankLoad();
void EndStreamBankLoad();
int32_t OpenReaderOnBankEntry(uint32_t reader, int32_t slot, int32_t entry);

std::span<GuestGlobalBase* const> StreamBankLoaderGuestGlobals();

}  // namespace korvend::streamplayer
