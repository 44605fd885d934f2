#pragma once
// The flickering beam of type-27 instances: two strips from the origin of the
// captured matrix to the captured end point, drawn in view space before the
// instance's sprite model.

namespace korvend::scene {

struct ModelInstance;

// Nothing unless bit 31 of the capture flags is set; bit 30 draws every strip
// three times. Coincident ends give no direction: strip 1 then has no
// overhang.
void DrawModelInstanceBeam(ModelInstance& instance);

}  // namespace korvend::scene
