#pragma once
// The device calls of the render-state reset on a back buffer of the given
// size, as the recorder writes them; until the reset's own scissor rectangle
// the device keeps the one it had before (its size given).

#include <cstdint>
#include <string>
#include <vector>

namespace korvend::render::test {

inline std::vector<std::string> ResetRenderStateCalls(uint32_t width, uint32_t height, uint32_t scissor_width,
                                                      uint32_t scissor_height) {
  std::string box = "{0, 0, " + std::to_string(width) + ", " + std::to_string(height);
  std::string prior = "{0, 0, " + std::to_string(scissor_width) + ", " + std::to_string(scissor_height);
  return {
      // Points.
      "SetPointSpriteEnable(enable=1)",
      "SetPointSize(size=1)",
      "SetPointSizeMin(size=1)",
      "SetPointSizeMax(size=256)",
      // Polygons: cull face off, offset fill off, winding, cull face, the two
      // fill modes.
      "SetCullMode(mode=0)",
      "SetSlopeScaleDepthBias(factor=0)",
      "SetDepthBias(units=0)",
      "SetCullMode(mode=0)",
      "SetCullMode(mode=0)",
      "SetFillMode(mode=0)",
      "SetFillMode(mode=0)",
      // Depth.
      "SetZEnable(enable=0)",
      "SetZFunc(func=1)",
      "SetZWriteEnable(enable=1)",
      // Viewport with the depth range.
      "SetViewport(viewport=" + box + ", 0, 1}, scissor_effective=" + prior + "})",
      // Colour.
      "SetAlphaTestEnable(enable=0)",
      "SetColorWriteEnable(mask=15)",
      "SetAlphaFunc(func=7)",
      "SetAlphaRef(ref=0)",
      "SetBlendState(target=0, control=0x10001)",
      "SetBlendFactor(argb=0)",
      // Scissor.
      "SetScissorTestEnable(enable=0, effective=" + prior + "})",
      "SetScissorRect(rect=" + box + "}, effective=" + box + "})",
  };
}

}  // namespace korvend::render::test
