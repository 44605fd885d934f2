/*
 * Resets texture-stage sets to their defaults and keeps a bounded log of the composite passes
 * requested.
 */
#include "game/render/texture_stage_pass.h"

#include "game/render/image_constants_texture_stages.h"
#include "game/render/render_targets.h"
#include "generated/default/guest_pointer.h"

#include <cstring>

namespace korvend::render {
namespace {

constexpr size_t kKeptCalls = 256;

std::vector<CompositePassCall> gCalls;

}  // namespace

void InitTextureStageSet(uint32_t set) {
  // Must come first: it supplies every zero default, such as offsets and flags, and would wipe the
  // values set below.
  std::memset(GuestRecord<uint8_t>(set), 0, sizeof(TextureStageSet));
  TextureStageSet& s = *GuestRecord<TextureStageSet>(set);
  s.color = 0xFFFFFFFFu;
  for (TextureStage& stage : s.stages) {
    stage.scale_u = kStageDefaultScale->get();
    stage.scale_v = kStageDefaultScale->get();
    stage.anchor_u = kStageDefaultAnchor->get();
    stage.anchor_v = kStageDefaultAnchor->get();
    stage.stage_tag = -1;
    stage.filter = static_cast<int32_t>(kGlLinear);
    stage.wrap = static_cast<int32_t>(kGlClampToEdge);
  }
}

void RenderTargetCompositePass(uint32_t target, uint32_t set) {
  const TextureStageSet& s = *GuestRecord<TextureStageSet>(set);
  // At 256 entries the oldest is dropped before the push, so call 257 removes call 1.
  if (gCalls.size() == kKeptCalls) gCalls.erase(gCalls.begin());
  // Copies values at call time; the first source is recorded even with a stage count of 0.
  gCalls.push_back({target, gRenderTargets->bound, s.stage_count, s.flags, s.stages[0].source});
}

const std::vector<CompositePassCall>& GetCompositePassCalls() { return gCalls; }

void ClearCompositePassCalls() { gCalls.clear(); }

}  // namespace korvend::render
