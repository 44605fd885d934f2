#pragma once
// The sprite-animation table the stage resource loads hold: the pinned
// holder, the three entry points of the start-up load and the holder's
// initialiser row with its exit stub.

#include "game/models/sprite_anim_records.h"
#include "generated/default/guest_global.h"

#include <cstdint>

namespace korvend::models {

extern GuestGlobal<SpriteAnimTable> gSpriteAnimTable;  // 0x84ABC380, request at 0x84ABC390

// AcquireSpriteAnimTable on the holder; answers 1.
uint32_t AcquireSpriteBatchData();
// The holder's loading byte.
uint8_t IsSpriteBatchDataLoading();
// Balances one acquisition: with references outstanding takes one away;
// at 0 cancels the request and clears the data word, the entry count and
// the loading byte; below 0 does nothing.
void ReleaseSpriteBatchData();

// The initialiser row: readies the request, then clears the whole holder
// (the request too); registers the stub, which releases the request.
void InitSpriteAnimTableRequest();
void ReleaseSpriteAnimTableRequest();

}  // namespace korvend::models
