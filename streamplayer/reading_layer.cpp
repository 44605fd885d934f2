/*
 * Brings the reading layer's shared records to one empty state on the first start and again on the
 * last stop; uses in between only move the count.
 */
#include "streamplayer/reading_layer.h"

#include "generated/default/guest_pointer.h"
#include "streamplayer/reading_globals.h"
#include "streamplayer/reading_texts.h"
#include "streamplayer/sector_readers.h"
#include "streamplayer/stream_library_core.h"

#include <cstdio>
#include <cstring>

namespace korvend::streamplayer {
namespace {

void ResetReadingLayer() {
  gSectorReaders->fill(SectorReader{});
  ReadingLayerState& layer = *gReadingLayer;
  layer.bank_table.fill(0);
  // Bytes of 0xFF give an unwritten event kind 255 and sequence 65535, apart from one that holds
  // zeros.
  std::memset(static_cast<void*>(layer.ring.data()), 0xFF, sizeof(layer.ring));
  layer.trace_counters.fill(0);
  // Zero is a usable index into the bank table, so -1 stands for no slot.
  layer.loading_slot = -1;
  layer.load_status = kLoadIdle;
  layer.ring_index = 0;
  layer.ring_spare = 0;
  layer.loader_reader = 0;
  layer.entries_parsed = 0;
}

}  // namespace

void StartReadingLayer() {
  ReadingLayerWords& words = *gReadingLayerWords;
  words.id_text = kTextReadingLayerId.address();
  const uint32_t before = words.uses;
  words.uses = before + 1;
  if (before == 0u) ResetReadingLayer();
}

void StopReadingLayer() {
  ReadingLayerWords& words = *gReadingLayerWords;
  if (words.uses == 0u) return;
  words.uses = words.uses - 1;
  if (words.uses != 0u) return;
  // Must come before the reset, which zeroes the request each reader holds.
  CloseAllSectorReaders();
  ResetReadingLayer();
}

uint32_t ReadingLayerUses() { return gReadingLayerWords->uses; }

void FormatStreamBankEntryName(int32_t slot, int32_t entry, uint32_t buffer, uint32_t size) {
  if (buffer == 0u || size == 0u) return;
  std::snprintf(GuestRecord<char>(buffer), size, "%d:%d", slot, entry);
}

}  // namespace korvend::streamplayer
