/*
 * A reference count and a loading byte in one guest record track the data file.
 */
#include "game/play/sprite_batch_data.h"

namespace korvend::play {

GuestGlobal<SpriteBatchData> gSpriteBatchData{"SpriteBatchData"};

void AcquireSpriteBatchData() {
  SpriteBatchData& batch = *gSpriteBatchData;
  // Later references leave a loading byte set by a holder untouched.
  if (batch.references == 0) batch.loading = 0;
  batch.references = batch.references + 1;
}

uint8_t IsSpriteBatchDataLoading() { return gSpriteBatchData->loading; }

void ReleaseSpriteBatchData() {
  SpriteBatchData& batch = *gSpriteBatchData;
  batch.loading = 0;
  // One release drops all references.
  batch.references = 0;
  batch.data = 0u;
}

}  // namespace korvend::play
