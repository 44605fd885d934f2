/*
 * Both drawing steps render with a composite pass and then copy the framebuffer into the
 * soft-shadow texture. BuildReceiverPlaneShadow comes first: it fills that texture and sets the
 * compositing slot, which it leaves set on return. BlurSoftShadow then reads the texture, writes
 * its result back after each pass and clears the compositing slot, so a build has to be followed
 * by a blur call, even one with no passes.
 */
#include "game/score/soft_shadow.h"

#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_fragment_state.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/render/gl/gl_texture_readback.h"
#include "game/score/image_constants_shadows.h"
#include "game/screen_effects/render_target.h"
#include "game/screen_effects/render_targets.h"
#include "game/screen_effects/texture_stage_pass.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

#include <cmath>
#include <cstring>

namespace korvend::score {
namespace {

using namespace render;  // the GL layer
using screen_effects::RenderTargetEntry;
using screen_effects::TextureStageSet;

constexpr uint32_t kGlDepthTest = 0x0B71;
constexpr int32_t kGlClampToBorder = 0x812D;
constexpr uint32_t kStageSetFlags = screen_effects::kStageSetKeepContents | screen_effects::kStageSetNoBlend;
constexpr int kBlurTaps = 4;
constexpr float kTapSigns[kBlurTaps][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};

uint32_t EntryObject(uint32_t entry) { return screen_effects::RenderTargetObjectOf(entry); }

// Dresses a bare texture as a render-target entry so that a composite stage can take it as its
// source. The size is cut to 16 bits, so it must stay below 65536.
void DescribeSource(uint32_t entry, uint32_t size, uint32_t texture) {
  RenderTargetEntry& record = *GuestRecord<RenderTargetEntry>(entry);
  record.width = static_cast<uint16_t>(size);
  record.height = static_cast<uint16_t>(size);
  record.texture_name = texture;
  record.texture_target = kShadowTextureTarget;
  record.bind_target = kShadowTextureTarget;
}

// The copy takes a size by size square from the framebuffer's origin, so it has to run straight
// after the pass, while that output is still the one being read. The texture binding is left at 0.
void CopyIntoSoftShadow(const SlotBank& bank) {
  const int32_t size = static_cast<int32_t>(bank.soft_shadow_size.get());
  glBindTexture(kShadowTextureTarget, bank.soft_shadow_texture);
  CopyFramebufferToTexture(kShadowTextureTarget, 0, 0, 0, 0, 0, size, size);
  glBindTexture(kShadowTextureTarget, 0);
}

void DepthOff() {
  glDisable(kGlDepthTest);
  glDepthMask(0);
}

// Turns test and writes on regardless of how they stood before DepthOff; the earlier state is not
// kept.
void DepthOn() {
  glEnable(kGlDepthTest);
  glDepthMask(1);
}

}  // namespace

void CopyRenderTargetEntryRecord(uint32_t destination, uint32_t source) {
  RenderTargetEntry& to = *GuestRecord<RenderTargetEntry>(destination);
  // The copy below overwrites the whole record, so the destination's class table is held aside and
  // put back. Without that the object would take on the source's identity.
  const be_u32 identity = to.render_target.class_table;
  std::memmove(static_cast<void*>(&to), GuestRecord<RenderTargetEntry>(source), sizeof(RenderTargetEntry));
  to.render_target.class_table = identity;
}

// Takes a point p on the plane and its upward normal n into texture space and solves n . (x - p) =
// 0 for the depth. With n = (0, 1, 2) and p = (0, 1, 3), k is 0.5, c1 is -0.5 and c3 is 0.5 * (1 +
// 6) = 3.5, so the depth at t = 1 is 3, as p demands.
void ReceiverPlaneCoefficients(const SlotBank& bank, const SlotBankSlot& slot, float c[4]) {
  const float u = kShadowUnit->get(), z = kShadowZero->get();
  // The 28 words are the matrix at 0, the point at 16, its transformed copy at 19, the normal at
  // 22 and its transformed copy at 25.
  GuestStackScratch scratch(28 * sizeof(be_f32));
  be_f32* words = scratch.as<be_f32>();
  // The stack is row-major: the column-major texture matrix goes on transposed.
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) words[4 * row + column] = slot.texture_matrix[4 * column + row];
  }
  be_f32* point = words + 16;
  be_f32* normal = words + 22;
  point[0] = slot.target[0];
  point[1] = bank.receiver_plane_height;
  point[2] = slot.target[2];
  normal[0] = z;
  normal[1] = u;
  normal[2] = z;
  const uint32_t base = scratch.address();
  // Needs the matching pop below once both transforms are done, or the caller's matrix stack stays
  // one level deeper.
  math::MatrixPushLoadUnchecked(math::MatrixPtr(base));
  math::MatrixTransformPointAlt(math::Vec3Ptr(base + 19 * 4), math::Vec3Ptr(base + 16 * 4));
  math::MatrixTransformVector(math::Vec3Ptr(base + 25 * 4), math::Vec3Ptr(base + 22 * 4));
  math::MatrixPop();
  const float p[3] = {words[19], words[20], words[21]};
  const float n[3] = {words[25], words[26], words[27]};
  // Guards the division by n[2]: a plane nearly parallel to the depth axis has no single depth for
  // a texture position.
  if (std::fabs(n[2]) < kReceiverPlaneEpsilon->get()) {
    c[0] = z;
    c[1] = z;
    c[2] = z;
    c[3] = u;
    return;
  }
  const float k = u / n[2];
  c[0] = -k * n[0];
  c[1] = -k * n[1];
  c[2] = z;
  c[3] = k * (n[0] * p[0] + n[1] * p[1] + n[2] * p[2]);
}

void BuildReceiverPlaneShadow(SlotBank& bank, int32_t slot) {
  struct Locals {
    RenderTargetEntry a;
    RenderTargetEntry b;
    be_f32 plane[4];
    screen_effects::ProgramParamEntry params[2];
  };
  GuestStackScratch locals_scratch(sizeof(Locals));
  GuestStackScratch set_scratch(sizeof(TextureStageSet));
  Locals& locals = *locals_scratch.as<Locals>();
  // Zeroing comes before the constructors, which would otherwise have their work wiped out, and
  // gives the fields nobody sets a known value.
  std::memset(static_cast<void*>(&locals), 0, sizeof(Locals));
  const uint32_t a = GuestPtrTo(&locals.a).address(), b = GuestPtrTo(&locals.b).address();
  screen_effects::ConstructRenderTarget(EntryObject(a));
  screen_effects::ConstructRenderTarget(EntryObject(b));
  // Set before the pass and not reset here; BlurSoftShadow clears it once the texture is finished.
  bank.compositing_slot = static_cast<uint32_t>(slot);
  DepthOff();
  DescribeSource(a, bank.soft_shadow_size, bank.shadow_textures[0].name);
  // Both sources share size and texture target, so the second entry is a copy in which only the
  // texture name is replaced.
  CopyRenderTargetEntryRecord(b, a);
  locals.b.texture_name = bank.silhouette_texture;

  screen_effects::InitTextureStageSet(set_scratch.address());
  TextureStageSet& set = *set_scratch.as<TextureStageSet>();
  set.stage_count = 2;
  set.stages[0].source = a;
  set.stages[0].wrap = kGlClampToBorder;
  set.stages[1].source = b;
  set.stages[1].wrap = kGlClampToBorder;
  set.flags = set.flags | kStageSetFlags;

  float c[4];
  ReceiverPlaneCoefficients(bank, bank.slots[slot], c);
  for (int i = 0; i < 4; ++i) locals.plane[i] = c[i];
  // The list holds one parameter, number 1, pointing at the plane, followed by the end mark. It
  // lives in the scratch block, which must outlast the composite pass that reads it.
  locals.params[0] = {be_i32{1}, be_u32{GuestPtrTo(&locals.plane[0]).address()}};
  locals.params[1] = {be_i32{screen_effects::kParamListEnd}, be_u32{0}};
  set.vertex_program = bank.plane_vertex_program;
  set.fragment_program = bank.plane_fragment_program;
  set.vertex_params = 0;
  set.fragment_params = GuestPtrTo(&locals.params[0]).address();
  screen_effects::RenderTargetCompositePass(0, set_scratch.address());
  CopyIntoSoftShadow(bank);
  DepthOn();
  screen_effects::DestructRenderTarget(EntryObject(a));
  screen_effects::DestructRenderTarget(EntryObject(b));
}

void BlurSoftShadow(SlotBank& bank, int32_t passes, float spread) {
  GuestStackScratch source_scratch(sizeof(RenderTargetEntry));
  GuestStackScratch set_scratch(sizeof(TextureStageSet));
  const uint32_t source = source_scratch.address();
  std::memset(static_cast<void*>(source_scratch.as<RenderTargetEntry>()), 0, sizeof(RenderTargetEntry));
  screen_effects::ConstructRenderTarget(EntryObject(source));
  DepthOff();
  const float size = static_cast<float>(bank.soft_shadow_size.get());
  // The whole travel is shared out over the passes. If spread times the scaled size is 20 and
  // there are 4 passes, the step is 5 and the taps sit at 5, 10, 15 and 20. With 0 passes the
  // quotient goes unused.
  const float step = spread * (kSoftShadowBlurScale->get() * size) / static_cast<float>(passes);
  DescribeSource(source, bank.soft_shadow_size, bank.soft_shadow_texture);
  screen_effects::InitTextureStageSet(set_scratch.address());
  TextureStageSet& set = *set_scratch.as<TextureStageSet>();
  set.stage_count = kBlurTaps + 1;
  // Five stages read the same texture. The loop below moves only the first four, so the fifth
  // keeps the offset it got from InitTextureStageSet.
  for (int t = 0; t <= kBlurTaps; ++t) set.stages[t].source = source;
  set.flags = set.flags | kStageSetFlags;
  set.vertex_program = bank.blur_vertex_program;
  set.fragment_program = bank.blur_fragment_program;
  set.vertex_params = 0;
  set.fragment_params = 0;
  for (; passes > 0; --passes) {
    for (int t = 0; t < kBlurTaps; ++t) {
      // Offsets add up from pass to pass, which is why the stage set is prepared once outside the
      // loop.
      set.stages[t].offset_u = set.stages[t].offset_u + kTapSigns[t][0] * step;
      set.stages[t].offset_v = set.stages[t].offset_v + kTapSigns[t][1] * step;
    }
    screen_effects::RenderTargetCompositePass(0, set_scratch.address());
    // The texture is also the source of the next pass, so each result must be copied back before
    // the loop goes round.
    CopyIntoSoftShadow(bank);
  }
  DepthOn();
  // Stands outside the loop so that it also runs when no pass was drawn.
  bank.compositing_slot = kNoShadowSlot;
  screen_effects::DestructRenderTarget(EntryObject(source));
}

}  // namespace korvend::score
