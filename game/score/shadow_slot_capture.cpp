/*
 * Draws shadow casters from a slot's light into a shared render target and copies the result into
 * that slot's texture. PrepareShadowSlots must come first, since it settles the texture_index,
 * viewport_size and size_ratio the passes read. BeginShadowSlotPass binds the target, places the
 * eye and loads the matrices; the caller then draws the casters, and EndShadowSlotPass copies,
 * builds the selected slot's soft shadow and restores the enables. The slot bank carries the state
 * between these calls, so a slot must stay active and keep its texture and viewport from begin to
 * end.
 */
#include "game/score/shadow_slot_capture.h"

#include "game/flow/frame_draw_state.h"
#include "game/flow/ltet_pool.h"
#include "game/object_pool/param_sets/current_param_set.h"
#include "game/player/player_vector_queries.h"
#include "game/render/gl/gl_attrib_stack.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_clear.h"
#include "game/render/gl/gl_clear_values.h"
#include "game/render/gl/gl_immediate.h"
#include "game/render/gl/gl_matrix_builders.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_polygon_state.h"
#include "game/render/gl/gl_program_parameters.h"
#include "game/render/gl/gl_state_queries.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/render/gl/gl_texture_readback.h"
#include "game/render/gl/gl_view_helpers.h"
#include "game/render/gl/gl_viewport_state.h"
#include "game/score/image_constants_shadows.h"
#include "game/score/soft_shadow.h"
#include "game/screen_effects/render_target.h"
#include "game/views/view_sphere_test.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <cmath>

namespace korvend::score {
namespace {

using namespace render;  // the GL layer

constexpr uint32_t kGlEnableBit = 0x2000;
constexpr uint32_t kGlDepthTest = 0x0B71;
constexpr uint32_t kGlDepthClamp = 0x864F;
constexpr uint32_t kGlCullFace = 0x0B44;
constexpr uint32_t kGlPolygonOffsetFill = 0x8037;
constexpr uint32_t kGlClearAll = 0x4500;
constexpr uint32_t kGlVertexProgram = 0x8620;
constexpr uint32_t kGlMatrix1Arb = 0x88C1;

// A non-null result also proves the bank non-null, so the two pass functions use the bank without
// a test of their own.
SlotBankSlot* ActiveSlot(SlotBank* bank, uint32_t slot) {
  if (bank == nullptr || slot >= kShadowSlotCount || bank->slots[slot].active == 0u) return nullptr;
  return &bank->slots[slot];
}

float HalfExtent(const SlotBankSlot& slot) {
  return slot.projection_scale.get() * slot.projection_scale2.get() * kShadowHalf->get();
}

// Near and far lie one half extent either side of the light distance, which makes the volume a
// cube around the target when the eye is exactly that far away. With o = 4 and a distance of 10
// the planes are at 6 and 14.
void MultLightOrtho(const SlotBankSlot& slot) {
  const float o = HalfExtent(slot);
  const float distance = slot.light_distance;
  glOrthof(-o, o, -o, o, distance - o, distance + o);
}

// The drawing matrices and the texture matrix both take their view from here; a different up
// vector in one of them would turn the shadow against its casters.
void LookAtTarget(const SlotBankSlot& slot) {
  const float u = kShadowUnit->get();
  LookAt(slot.eye[0], slot.eye[1], slot.eye[2], slot.target[0], slot.target[1], slot.target[2], u, u, u);
}

// The slot that takes texture 0 without soft shadows: the active slot whose
// target lies visible and farthest along the view's z; -1 for none.
int32_t FarthestVisibleSlot(const SlotBank& bank) {
  // Floats 0 to 11 hold the view's three rows of four; the transformed target goes into the spare
  // floats after them, because the sphere test wants a guest address.
  GuestStackScratch scratch(16 * sizeof(be_f32));
  be_f32* view = scratch.as<be_f32>();
  flow::GetTransformBlock(scratch.address());
  const GuestPtr<const be_f32> centre(scratch.address() + 12 * sizeof(be_f32));
  be_f32* point = scratch.as<be_f32>() + 12;
  int32_t chosen = -1;
  float best = kSlotChoiceStart->get();
  for (uint32_t k = 0; k < kShadowSlotCount; ++k) {
    const SlotBankSlot& slot = bank.slots[k];
    if (slot.active == 0u) continue;
    for (int row = 0; row < 3; ++row) {
      point[row] = view[4 * row] * slot.target[0] + view[4 * row + 1] * slot.target[1] +
                   view[4 * row + 2] * slot.target[2] + view[4 * row + 3];
    }
    const float z = point[2];
    // The comparison is strict: equal depths keep the lower slot, and a target not beyond
    // kSlotChoiceStart is never chosen.
    if (views::IsSphereInViewScaled(centre, HalfExtent(slot)) != 0u && z > best) {
      chosen = static_cast<int32_t>(k);
      best = z;
    }
  }
  return chosen;
}

// The light direction of the slot's light entry, normalised, plus the addend.
void LightDirection(const SlotBankSlot& slot, float direction[4]) {
  const GuestPtr<flow::LtetLightBlock> payload = flow::GetLtetEntryPayload(slot.light_entry, GuestPtr<flow::LtetLightBlock>());
  float d[4] = {payload->direction[0], payload->direction[1], payload->direction[2], kShadowZero->get()};
  // Only the three direction components enter the length, which must not be zero. For (0, 3, 4)
  // the scale is 0.2, giving (0, 0.6, 0.8) before the addend, so the final vector need not have
  // length one.
  const float scale = 1.0f / std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  for (int i = 0; i < 4; ++i) direction[i] = d[i] * scale + (*kLightDirectionAddend)[i].get();
}

// The eye is the target plus light_distance times the direction: target (2, 0, 3), direction (0,
// 1, 0) and distance 10 give (2, 10, 3). The target_set mark lasts for one capture; unless it is
// set again, the next capture follows the player's position.
void PlaceEye(SlotBankSlot& slot) {
  float direction[4];
  LightDirection(slot, direction);
  if (slot.target_set == 0u) {
    GuestStackScratch position(3 * sizeof(be_f32));
    player::PlayerGetPosition(GuestPtr<be_f32>(position.address()));
    for (int axis = 0; axis < 3; ++axis) slot.target[axis] = position.as<be_f32>()[axis];
  }
  for (int axis = 0; axis < 3; ++axis) {
    slot.eye[axis] = std::fma(slot.light_distance.get(), direction[axis], slot.target[axis].get());
  }
  slot.target_set = 0;
}

void CopyInto(uint32_t texture, uint32_t size) {
  glBindTexture(kShadowTextureTarget, texture);
  CopyFramebufferToTexture(kShadowTextureTarget, 0, 0, 0, 0, 0, static_cast<int32_t>(size), static_cast<int32_t>(size));
  glBindTexture(kShadowTextureTarget, 0);
}

// The current set's blur pass count (at most 16, logged) and spread.
void SoftShadowPasses(int32_t& passes, float& spread) {
  passes = 0;
  spread = 0.0f;
  const GuestPtr<object_pool::ParamSetBody> set = object_pool::CallGetCurrentParamSet();
  if (!set) return;
  passes = set->blur_pass_count;
  spread = set->blur_spread;
  // Only the upper end is limited: 20 becomes 16 with a warning. Without a current parameter set
  // both results stay 0.
  if (passes > kMaxSoftShadowPasses) {
    VELA_LOG("score", spdlog::level::warn, "EndShadowSlotPass: {} blur passes asked for; {} are drawn", passes,
             kMaxSoftShadowPasses);
    passes = kMaxSoftShadowPasses;
  }
}

}  // namespace

void PrepareShadowSlots() {
  SlotBank* bank = CurrentSlotBank();
  if (bank == nullptr) return;
  for (uint32_t k = 0; k < kShadowSlotCount; ++k) bank->slots[k].texture_index = k;
  const int32_t chosen = bank->soft_shadow_enabled != 0u ? bank->selected_slot.get() : FarthestVisibleSlot(*bank);
  // Swaps textures with slot 0, so no two slots share one: for 2, slot 0 gets texture 2, slot 2
  // gets texture 0 and slot 1 keeps its own. A choice of 0 or -1 needs no swap.
  if (chosen == 1 || chosen == 2) {
    bank->slots[0].texture_index = static_cast<uint32_t>(chosen);
    bank->slots[chosen].texture_index = 0;
  }
  for (uint32_t k = 0; k < kShadowSlotCount; ++k) {
    SlotBankSlot& slot = bank->slots[k];
    const uint32_t texture_size = bank->shadow_textures[slot.texture_index].size;
    uint32_t viewport = slot.requested_size < static_cast<int32_t>(texture_size)
                            ? static_cast<uint32_t>(slot.requested_size.get())
                            : texture_size;
    // The selected slot draws at the silhouette's size, so EndShadowSlotPass can copy the same
    // square into both its depth texture and silhouette_texture.
    if (bank->soft_shadow_enabled != 0u && bank->selected_slot == static_cast<int32_t>(k)) {
      viewport = bank->silhouette_size;
    }
    slot.viewport_size = viewport;
    slot.size_ratio = static_cast<float>(viewport) / static_cast<float>(texture_size);
  }
}

uint32_t BeginShadowSlotPass(uint32_t slot_index) {
  SlotBank* bank = CurrentSlotBank();
  SlotBankSlot* slot = ActiveSlot(bank, slot_index);
  if (slot == nullptr) return 0;
  const float u = kShadowUnit->get(), z = kShadowZero->get();
  screen_effects::BindRenderTargetObject(bank->render_target);
  const int32_t viewport = static_cast<int32_t>(slot->viewport_size.get());
  glViewport(0, 0, viewport, viewport);
  // Saves the enable switches only; the viewport, clear colour and polygon offset values set here
  // outlast the matching glPopAttrib in EndShadowSlotPass.
  glPushAttrib(kGlEnableBit);
  glEnable(kGlDepthTest);
  // Casters in front of the near plane or behind the far one keep a clamped depth instead of being
  // clipped away.
  glEnable(kGlDepthClamp);
  glClearColor(u, u, u, z);
  glClear(kGlClearAll);
  glColor4f(z, z, z, u);
  glEnable(kGlCullFace);
  glPolygonOffset(slot->polygon_offset_factor, slot->polygon_offset_units);
  glEnable(kGlPolygonOffsetFill);
  // The eye and target must be settled before the two matrix steps below, which both read them.
  PlaceEye(*slot);
  SetupLightView(*bank, *slot);
  ComputeShadowTextureMatrix(*bank, *slot);
  return 1;
}

void SetupLightView(SlotBank& /*bank*/, SlotBankSlot& slot) {
  GuestStackScratch scratch(32 * sizeof(be_f32));
  const GuestPtr<be_f32> projection(scratch.address());
  const GuestPtr<be_f32> view(scratch.address() + 16 * sizeof(be_f32));
  glMatrixMode(kGlProjection);
  glLoadIdentity();
  MultLightOrtho(slot);
  glGetFloatv(kGlProjectionMatrix, projection);
  glMatrixMode(kGlModelview);
  glLoadIdentity();
  LookAtTarget(slot);
  glGetFloatv(kGlModelviewMatrix, view);
  glMatrixMode(kGlMatrix1Arb);
  glLoadMatrixf(GuestPtr<const be_f32>(view.address()));
  glMatrixMode(kGlMatrix0Arb);
  glLoadMatrixf(GuestPtr<const be_f32>(projection.address()));
  // Program matrix 0 ends up as projection times view, while matrix 1 holds the view alone.
  glMultMatrixf(GuestPtr<const be_f32>(view.address()));
  glProgramEnvParameter4fARB(kGlVertexProgram, 0, slot.eye[0], slot.eye[1], slot.eye[2], kShadowZero->get());
  glMatrixMode(kGlModelview);
}

void ComputeShadowTextureMatrix(SlotBank& /*bank*/, SlotBankSlot& slot) {
  const float u = kShadowUnit->get(), z = kShadowZero->get();
  // Shrinks the result to the part of the texture the viewport filled. If kShadowHalf is 0.5 and
  // kShadowUnit 1, a 512 viewport in a 1024 texture gives a scale of 0.25, and clip x from -1 to 1
  // lands in 0 to 0.5.
  const float scale = slot.size_ratio.get() * kShadowHalf->get();
  glMatrixMode(kGlModelview);
  // The modelview stack serves only to multiply here; the push and pop keep the light view loaded
  // for the casters.
  glPushMatrix();
  glLoadIdentity();
  glScalef(scale, scale, u);
  glTranslatef(u, u, z);
  MultLightOrtho(slot);
  LookAtTarget(slot);
  glGetFloatv(kGlModelviewMatrix, GuestPtrTo(&slot.texture_matrix[0]));
  glPopMatrix();
}

uint32_t EndShadowSlotPass(uint32_t slot_index) {
  SlotBank* bank = CurrentSlotBank();
  SlotBankSlot* slot = ActiveSlot(bank, slot_index);
  if (slot == nullptr) return 0;
  glDisable(kGlPolygonOffsetFill);
  CopyInto(bank->shadow_textures[slot->texture_index].name, slot->viewport_size);
  if (bank->soft_shadow_enabled != 0u && bank->selected_slot == static_cast<int32_t>(slot_index)) {
    int32_t passes = 0;
    float spread = 0.0f;
    SoftShadowPasses(passes, spread);
    // This copy reads the caster drawing, so it has to precede the viewport change and the soft
    // shadow steps.
    CopyInto(bank->silhouette_texture, bank->silhouette_size);
    const int32_t size = static_cast<int32_t>(bank->soft_shadow_size.get());
    glViewport(0, 0, size, size);
    BuildReceiverPlaneShadow(*bank, static_cast<int32_t>(slot_index));
    BlurSoftShadow(*bank, passes, spread);
  }
  glPopAttrib();
  screen_effects::UnbindRenderTargetObject(bank->render_target);
  return 1;
}

}  // namespace korvend::score
