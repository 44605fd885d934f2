#pragma once
// The sprite-batch module's data file, as far as the start-up load task
// needs it.
//
// Built only as far as today's callers need: the data file does not exist
// yet, so the first reference's load is in place as soon as it starts;
// whoever holds the load sets the loading byte again.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::play {

struct SpriteBatchData {
  be_i32 references;
  be_u32 data;      // the loaded file; stays 0 while no file exists
  uint8_t loading;  // non-zero while the data file is loading
  uint8_t pad_9[3];
};
KORVEND_RECORD_SIZE(SpriteBatchData, 12);
KORVEND_FIELD_AT(SpriteBatchData, data, 4);
KORVEND_FIELD_AT(SpriteBatchData, loading, 8);

extern GuestGlobal<SpriteBatchData> gSpriteBatchData;

// Takes a reference; the first one starts the load.
void AcquireSpriteBatchData();
uint8_t IsSpriteBatchDataLoading();
// Cancels the load and clears the reference count and the data word.
void ReleaseSpriteBatchData();

}  // namespace korvend::play
