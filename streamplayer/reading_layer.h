#pragma once
// The reading layer's start and stop (use-counted): the sector readers, the
// trace ring and its counters, the bank table and the loader's words, and
// the name of a bank entry for messages.

#include <cstdint>

namespace korvend::streamplayer {

void StartReadingLayer();
void StopReadingLayer();
uint32_t ReadingLayerUses();
// Writes "slot:entry" into the buffer, cut to its size.
void FormatStreamBankEntryName(int32_t slot, int32_t entry, uint32_t buffer, uint32_t size);

}  // namespace korvend::streamplayer
