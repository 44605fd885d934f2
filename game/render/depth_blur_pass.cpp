/*
 * Keeps a bounded, oldest-first log of the requested passes, held in one function-local list that
 * the getter and the clear share.
 */
#include "game/render/depth_blur_pass.h"

#include <cstddef>

namespace korvend::render {
namespace {

constexpr size_t kKeptCalls = 256;

std::vector<DepthBlurPassCall>& Calls() {
  static std::vector<DepthBlurPassCall> calls;
  return calls;
}

}  // namespace

void ComposeDepthBlurPass(uint32_t work_area, uint32_t request) {
  std::vector<DepthBlurPassCall>& calls = Calls();
  // Dropping the oldest before adding keeps the size at 256 or less: call 257 pushes out call 1.
  if (calls.size() == kKeptCalls) calls.erase(calls.begin());
  calls.push_back({work_area, request});
}

const std::vector<DepthBlurPassCall>& GetDepthBlurPassCalls() { return Calls(); }

void ClearDepthBlurPassCalls() { Calls().clear(); }

}  // namespace korvend::render
