#pragma once
// Screen flares: the static table of four slots, the source record callers
// fill and hand to a slot, and the per-frame update that projects each
// requested source and works out how strongly it shines at the viewer. A
// slot handed no source before an update goes dark.

#include <cstdint>

namespace korvend::camera {

// 0x821A9B68: each slot's source position and direction, screen point and
// line step zero, its two source matrices zero bytes.
void ConstructFlareTable(uint32_t table);
// 0x824FAA60: the row of the start-up initialiser table.
void ConstructFlareTableGlobal();

void InitFlareSource(uint32_t source);
// Position, direction from the three angles (none for a null rotation),
// brightness c and size factor d; a and b are not used.
void SetFlareSourcePlacement(uint32_t source, uint32_t position, uint32_t rotation, float a, float b, float c,
                             float d);
// 1 when slot `index` took the source; 0 for a disabled table or an index
// outside 0..3.
uint32_t SetFlareSource(int32_t index, uint32_t source);
void UpdateFlareSlot(uint32_t slot);

}  // namespace korvend::camera
