#pragma once
// The depth-blur composite of the screen effects: the scene's colour and
// depth targets blurred by the lookup table that the kind-31 request
// uploaded. No render target has a frame buffer yet, so the pass only keeps
// the calls it was asked for, for the callers' tests, and draws nothing.

#include <cstdint>
#include <vector>

namespace korvend::render {

void ComposeDepthBlurPass(uint32_t work_area, uint32_t request);

struct DepthBlurPassCall {
  uint32_t work_area;
  uint32_t request;
  bool operator==(const DepthBlurPassCall&) const = default;
};
// The passes asked for, oldest first (the last 256 kept).
const std::vector<DepthBlurPassCall>& GetDepthBlurPassCalls();
void ClearDepthBlurPassCalls();

}  // namespace korvend::render
