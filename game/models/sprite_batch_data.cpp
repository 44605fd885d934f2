/*
 * Owns the pinned holder of the sprite-animation table and offers acquire, poll and release on it.
 * Acquiring goes through AcquireSpriteAnimTable, the loading byte tells when conversion is done,
 * and releases must match acquisitions.
 */
#include "game/models/sprite_batch_data.h"

#include "game/data/load_request.h"
#include "game/models/sprite_anim_table.h"
#include "platform/crt/exit_handlers.h"

#include <cstddef>
#include <cstring>

namespace korvend::models {
namespace {

constexpr uint32_t kSpriteAnimTableStub = 0x82501440;

uint32_t Request() { return gSpriteAnimTable.address() + offsetof(SpriteAnimTable, request); }

}  // namespace

GuestGlobal<SpriteAnimTable> gSpriteAnimTable{"SpriteAnimTable", PinnedAt{0x84ABC380}};

uint32_t AcquireSpriteBatchData() { return AcquireSpriteAnimTable(gSpriteAnimTable.address()); }

uint8_t IsSpriteBatchDataLoading() { return gSpriteAnimTable->loading; }

// The count leaves out the first acquisition: three acquisitions make it 2, two releases bring it
// to 0, and the third cancels the request and empties the holder.
void ReleaseSpriteBatchData() {
  SpriteAnimTable& table = *gSpriteAnimTable;
  if (table.references > 0) {
    table.references = table.references - 1;
    return;
  }
  if (table.references < 0) return;
  data::CancelLoadRequest(Request(), 0);
  table.data = 0u;
  table.entry_count = 0;
  table.loading = 0;
}

void InitSpriteAnimTableRequest() {
  data::InitLoadRequest(Request());
  std::memset(static_cast<void*>(gSpriteAnimTable.get()), 0, sizeof(SpriteAnimTable));
  crt::atexit(kSpriteAnimTableStub);
}

void ReleaseSpriteAnimTableRequest() { data::ReleaseLoadRequest(Request()); }

}  // namespace korvend::models
