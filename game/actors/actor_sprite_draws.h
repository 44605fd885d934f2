#pragma once
// The kinds' sprite draw handlers: the node's sprite for its detail level
// under its own transform (with a tumble driven by its age), the finished
// mark that stops the drawing, and the empty handler.

#include <cstdint>

namespace korvend::actors {

// Nothing for a negative detail level; else the sprite at the variant's
// word for that level, scaled by the variant, under frame x local (local
// alone in mode 0), in one push.
void DrawActorSprite(uint32_t node);
void DrawHandlerSprite(uint32_t node);
void DrawHandlerSpriteUnlessFinished(uint32_t node);
void MarkActorFinished(uint32_t node);
void EmptyActorHandler(uint32_t node);
// The sprite tilted about X by K_angleB x min(age x K_rate, 1) and spun
// about Z by K_angleA x age x K_rate.
void DrawActorTumblingSprite(uint32_t node);

}  // namespace korvend::actors
