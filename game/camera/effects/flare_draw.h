#pragma once
// Drawing the flares: the 19 sprites of each lit slot along the line from
// its projected source through the screen centre, each with a tint of its
// own that the sprite pass applies around the sprite's draw.

#include <cstdint>

namespace korvend::camera {

void DrawFlareTable(uint32_t table);
void DrawFlareSprite(uint32_t slot, uint32_t id, float t, float size, float alpha);
// The fragment parameter saved into the tint and scaled by its colour;
// then put back.
void FlareSpritePreDraw(uint32_t tint);
void FlareSpritePostDraw(uint32_t tint);

}  // namespace korvend::camera
