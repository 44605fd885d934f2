#pragma once
// The six-texture quad of the trails: the source image on unit 0, the four
// history entries 7..10 on units 1..4 (each sampled through a rectangle one
// inset step further in than the last) and the pack's pattern on unit 5,
// with kind 9's programs. The render targets are 2D textures addressed in
// unit coordinates, so every unit's coordinates run 0..1: the entries' t
// with the vertex y (an entry holds its top row at t = 0), the pattern's
// against it.

#include <cstdint>

namespace korvend::screen_effects {

inline constexpr uint32_t kFirstHistoryTarget = 7;
inline constexpr uint32_t kHistoryTargetCount = 4;

// The pack's pattern texture (the selected index), 0 without it.
uint32_t TrailPatternTexture();

struct TrailQuad {
  uint32_t source;   // RenderTargetEntry on unit 0
  uint32_t pattern;  // PackTexture on unit 5, 0: texture name 0
  uint32_t vertex_program;    // 0: none bound
  uint32_t fragment_program;  // 0: none bound
  uint32_t params;            // four floats, fragment parameter 1
  float width, height;        // the quad's far corner
  float inset;                // per history layer
};

// Binds the units and programs, draws the quad in the current projection
// and unbinds them again, inside an enable push.
void DrawTrailQuad(const TrailQuad& quad);

}  // namespace korvend::screen_effects
