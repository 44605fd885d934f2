#pragma once
// Kind-4 records: queued sprite batch commands, issued with their batch
// neighbours. A run of commands whose source draws offscreen goes into
// render target 20 once one of them is large enough, and the target is
// composited over the frame after the run's last command.

#include "game/sprites/sprite_queue_records.h"

#include <cstdint>

namespace korvend::sprites {

inline constexpr uint32_t kSpriteOffscreenTarget = 20;
inline constexpr uint32_t kSpriteBatchOffscreenFlag = 0x08000000;
// A command needs a count above this to open the offscreen target.
inline constexpr int32_t kSpriteOffscreenMinCount = 299;

// `node` is the record's node in the list whose sentinel is `sentinel`.
void DrawVertexBatchKind(SpriteRecord& record, uint32_t node, uint32_t sentinel);

}  // namespace korvend::sprites
