/*
 * Wraps the sprite batch draw so that each call leaves a record of the state it was made in. The
 * clamp switches update gDepthClamp along with GL, so the clamp must be changed through them for
 * the records to be true.
 */
#include "game/figures/composer/composer_batches.h"

#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_texture_state.h"
#include "game/sprites/sprite_batch_draw.h"
#include "game/sprites/sprite_queue.h"

#include <vector>

namespace korvend::figures {
namespace {

constexpr size_t kKeptDraws = 256;
constexpr uint32_t kLayerTextureUnit = 6;

bool gDepthClamp = false;
std::vector<ComposerBatchDraw> gDraws;

uint32_t RecordsIn(uint32_t batch) {
  uint32_t records = 0;
  // A batch without lists counts as 0 records, which keeps the index below inside primary_lists.
  if (batch >= static_cast<uint32_t>(sprites::kSpritePassCount)) return 0;
  for (int32_t bucket = 0; bucket < sprites::kSpriteBucketCount; ++bucket) {
    records += static_cast<uint32_t>(
        sprites::gSpriteQueueState->primary_lists[batch * sprites::kSpriteBucketCount + bucket].count.get());
  }
  return records;
}

}  // namespace

void EnableDepthClamp() {
  render::glEnable(kGlDepthClamp);
  gDepthClamp = true;
}

void DisableDepthClamp() {
  render::glDisable(kGlDepthClamp);
  gDepthClamp = false;
}

void DrawComposerBatch(uint32_t pass, uint32_t batch) {
  // Dropping the oldest entry first keeps the list at 256 or fewer.
  if (gDraws.size() == kKeptDraws) gDraws.erase(gDraws.begin());
  // Recorded before the draw, so the counts are those the batch starts with.
  gDraws.push_back({pass, batch, gDepthClamp, RecordsIn(batch),
                    render::TextureState().bound_by_unit[kLayerTextureUnit]});
  sprites::DrawSpriteBatch(batch);
}

std::span<const ComposerBatchDraw> GetComposerBatchDraws() { return gDraws; }

void ClearComposerBatchDraws() { gDraws.clear(); }

}  // namespace korvend::figures
