#pragma once
// The textures of the render-target entries that the screen effects read
// and write as plain textures: made once at start-up through the GL layer,
// their size, name and target recorded in the entry.

#include <cstdint>

namespace korvend::render {

inline constexpr uint32_t kRenderTargetTextureTarget = 0x9000;  // the GL layer's 2D target
inline constexpr uint32_t kGlLuminance = 0x1909;
inline constexpr uint32_t kGlRgba = 0x1908;

// The depth-blur lookup tables: one line of 256 luminance texels each.
inline constexpr uint32_t kFirstDepthBlurTableTarget = 18;
inline constexpr uint32_t kDepthBlurTableWidth = 256;

// The scene-brightness ring: three small copies of the scene.
inline constexpr uint32_t kFirstBrightnessTarget = 14;
inline constexpr uint32_t kBrightnessTargetSide = 32;

// Gives entry `index` a texture of width x height with no contents; an entry
// that has a texture already keeps it. A refused name is logged and leaves
// the entry without a texture.
void MakeRenderTargetTexture(uint32_t index, uint32_t width, uint32_t height, uint32_t internal_format,
                             uint32_t format);

// Every entry's texture that exists so far.
void CreateRenderTargetTextures();

}  // namespace korvend::render
