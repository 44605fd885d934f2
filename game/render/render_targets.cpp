/*
 * Tracks which target is bound through three words in one table: the base, at most one pushed
 * target and the bound one. Pushing changes the bound word and leaves the base alone, so popping
 * can go back to it: with base A, pushing B binds B and popping binds A. Capture, restore and
 * composite calls raise counters and draw nothing.
 */
#include "game/render/render_targets.h"

#include "game/render/render_target_textures.h"
#include "platform/runtime/logging.h"

namespace korvend::render {

GuestGlobal<RenderTargetTable> gRenderTargets{"RenderTargetTable"};
GuestGlobal<be_u32> gRenderTargetFlag{"RenderTargetFlag", PinnedAt{0x84A3E7B8}};

uint32_t GetRenderTargetEntry(uint32_t index) {
  if (index >= kRenderTargetCount) return 0;
  return GuestPtrTo(&gRenderTargets->entries[index]).address();
}

uint32_t GetBaseRenderTarget() { return gRenderTargets->base; }

uint32_t SetBaseRenderTarget(uint32_t target) {
  RenderTargetTable& table = *gRenderTargets;
  // Setting the same base again changes nothing, so a target pushed over it stays bound.
  if (target != table.base) {
    table.base = target;
    table.bound = target;
  }
  return 1;
}

uint32_t PushRenderTarget(uint32_t target) {
  RenderTargetTable& table = *gRenderTargets;
  if (table.pushed != 0u) return 0;
  table.pushed = target;
  table.bound = target;
  return 1;
}

uint32_t PopRenderTarget() {
  RenderTargetTable& table = *gRenderTargets;
  if (table.pushed == 0u) return 0;
  table.pushed = 0;
  table.bound = table.base;
  return 1;
}

void CaptureBaseTarget() { gRenderTargets->captures += 1; }

void RestoreBaseTarget() { gRenderTargets->restores += 1; }

void ClearRenderTargetFlag() { *gRenderTargetFlag = 0; }

void CompositeRenderTargetEntry(uint32_t entry) {
  gRenderTargets->composites += 1;
  gRenderTargets->last_composite = entry;
}

void SetupRenderTargetShaders() {
  CreateRenderTargetTextures();
  VELA_LOG("render", spdlog::level::debug, "SetupRenderTargetShaders: no render-target programs exist yet");
}

}  // namespace korvend::render
