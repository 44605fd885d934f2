/*
 * Tracks which render target drawing goes to, and copies the frame into table textures or draws it
 * back out. A base target stays until it is replaced, and one further target can be pushed over it
 * and popped again. Each bind saves the current viewport in the target's object and each unbind
 * restores it, so the old target is unbound before the next one is bound.
 */
#include "game/screen_effects/render_targets.h"

#include <cstdio>

#include "game/draw/draw_item.h"
#include "game/draw/draw_quad.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/render/gl/gl_texture_readback.h"
#include "game/screen_effects/image_constants_render_targets.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

namespace korvend::screen_effects {
namespace {

// The copy's rows come back bottom row first: the item draws it mirrored in
// y, in blend mode 5.
constexpr uint32_t kFrameCopyBlendMode = 5;

// The entry's texture filled from the frame buffer's origin, at its size.
void CopyFrameInto(uint32_t index) {
  const RenderTargetEntry& entry = gRenderTargets->entries[index];
  render::glBindTexture(entry.bind_target, entry.texture_name);
  render::CopyFramebufferToTexture(entry.bind_target, 0, 0, 0, 0, 0, entry.width, entry.height);
  render::glBindTexture(entry.bind_target, 0);
}

void PrintDiagnostic(const char* text) {
  std::fputs(text, stderr);
  std::fflush(stderr);
}

}  // namespace

// The 21 entries of 124 bytes take 2604 bytes, and the pinned table ends 8 bytes below
// gBaseTarget, so a 22nd entry would run over the base and pushed words.
GuestGlobal<RenderTargetTable> gRenderTargets{"RenderTargetTable", PinnedAt{0x84A3E7BC}};
GuestGlobal<be_u32> gBaseTarget{"RenderTargetBase", PinnedAt{0x84A3F1F0}};
GuestGlobal<be_u32> gPushedTarget{"RenderTargetPushed", PinnedAt{0x84A3F1F4}};
GuestGlobal<be_u32> gRenderTargetFlag{"RenderTargetFlag", PinnedAt{0x84A3E7B8}};

RenderTargetEntry& RenderTargetEntryAt(uint32_t entry) { return *GuestRecord<RenderTargetEntry>(entry); }

uint32_t GetRenderTargetEntry(uint32_t index) {
  // The index is unsigned, so a caller's -1 arrives as 4294967295 and also answers 0.
  if (index >= kRenderTargetCount) return 0;
  return GuestPtrTo(&gRenderTargets->entries[index]).address();
}

uint32_t GetFixedRenderTargetEntry() { return GetRenderTargetEntry(kCaptureTarget); }

uint32_t GetBaseRenderTarget() { return *gBaseTarget; }

uint32_t SetBaseRenderTarget(uint32_t entry) {
  const uint32_t base = *gBaseTarget;
  if (entry == base) return 1;
  // Unbinding first brings back the outer viewport; binding straight over the old base would save
  // that base's viewport in the new object instead.
  if (base != 0u) UnbindRenderTargetObject(RenderTargetObjectOf(base));
  if (entry != 0u) BindRenderTargetObject(RenderTargetObjectOf(entry));
  *gBaseTarget = entry;
  return 1;
}

uint32_t PushRenderTarget(uint32_t entry) {
  // A push of 0 would leave drawing on the back buffer with a pop still owed.
  if (*gPushedTarget != 0u || entry == 0u) {
    PrintDiagnostic(kPushDiagnosticFormat->data());
    return 0;
  }
  // gBaseTarget keeps its value while the base is unbound, which is how the pop knows what to bind
  // again.
  const uint32_t base = *gBaseTarget;
  if (base != 0u) UnbindRenderTargetObject(RenderTargetObjectOf(base));
  BindRenderTargetObject(RenderTargetObjectOf(entry));
  *gPushedTarget = entry;
  return 1;
}

uint32_t PopRenderTarget() {
  const uint32_t pushed = *gPushedTarget;
  if (pushed == 0u) {
    PrintDiagnostic(kPopDiagnosticFormat->data());
    return 0;
  }
  UnbindRenderTargetObject(RenderTargetObjectOf(pushed));
  *gPushedTarget = 0;
  const uint32_t base = *gBaseTarget;
  if (base != 0u) BindRenderTargetObject(RenderTargetObjectOf(base));
  return 1;
}

void CaptureRenderTargetEntry() {
  if (*gRenderTargetFlag != 0u) return;
  CopyFrameInto(kCaptureTarget);
  *gRenderTargetFlag = 1;
}

void ClearRenderTargetFlag() { *gRenderTargetFlag = 0; }

void CaptureBaseTarget() { CopyFrameInto(kSceneTarget); }

void RestoreBaseTarget() {
  GuestStackScratch scratch(sizeof(draw::DrawItem));
  GuestPtr<draw::DrawItem> item(scratch.address());
  draw::InitDrawItemFull(item);
  draw::InitDrawItem(item);
  draw::SetDrawItemSource(item, GetRenderTargetEntry(kSceneTarget));
  // The OR keeps whatever flags the calls above left in the item.
  item->flags = item->flags | draw::kDrawMirrorY;
  item->blend_mode = kFrameCopyBlendMode;
  draw::RenderDrawItemGeometry(item);
}

}  // namespace korvend::screen_effects
