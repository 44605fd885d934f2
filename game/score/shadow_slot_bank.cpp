/*
 * Creates, resets and destroys the shadow slot bank together with its GPU objects. CreateSlotBank
 * allocates the record, has ConstructSlotBank fill in its defaults, stores it in gSlotBankPointer
 * and then lets InitSlotBankGpuResources make the render target, textures and programs.
 * DestroySlotBank goes through the class table to DeleteSlotBankObject, which releases the GPU
 * objects before the memory. A zero name or pointer means that nothing is held, and both creation
 * and deletion rely on it.
 */
#include "game/score/shadow_slot_bank.h"

#include "game/memory/memory_api.h"
#include "game/render/gl/gl_attrib_stack.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_texture_formats.h"
#include "game/render/gl/gl_texture_images.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/render/gl/gl_texture_parameters.h"
#include "game/score/image_constants_shadows.h"
#include "game/screen_effects/render_target.h"
#include "game/screen_effects/render_target_build.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <cstddef>
#include <cstring>

namespace korvend::score {

GuestGlobal<be_u32> gSlotBankPointer{"SlotBankPointer", PinnedAt{0x84AE38DC}};
// The table's only slot is the deleting function, which DestroySlotBank calls as slot 0.
GuestClassTable<1> kSlotBankClass{"kSlotBankClass", {GuestSlot<&DeleteSlotBankObject>()}};

namespace {

using namespace render;  // the GL layer

constexpr uint32_t kRenderTargetBytes = 64;
constexpr int32_t kRenderTargetSide = 1024;
constexpr int32_t kRenderTargetDepthBits = 24;
constexpr uint32_t kRenderTargetSurfaceOptions = 384;
// Indexed by texture: the first depth texture is 1024 texels on a side, the other two 512.
constexpr uint32_t kShadowTextureSizes[kShadowSlotCount] = {1024, 512, 512};
constexpr uint32_t kSilhouetteSize = 1024;
constexpr uint32_t kSoftShadowSize = 512;
constexpr uint32_t kSlotViewportSize = 512;

constexpr uint32_t kGlEnableBit = 0x2000;
constexpr uint32_t kGlVertexProgram = 0x8620;
constexpr uint32_t kGlFragmentProgram = 0x8804;
constexpr uint32_t kGlTextureBorderColor = 0x1004;
constexpr uint32_t kGlTextureWrapS = 0x2802;
constexpr uint32_t kGlTextureWrapT = 0x2803;
constexpr uint32_t kGlTextureMinFilter = 0x2801;
constexpr uint32_t kGlTextureMagFilter = 0x2800;
constexpr uint32_t kGlTextureCompareFunc = 0x884D;
constexpr int32_t kGlClampToBorder = 0x812D;
constexpr int32_t kGlLinear = 0x2601;
constexpr int32_t kGlLequal = 0x0203;
constexpr uint32_t kGlDepthStencil = 0x84F9;
constexpr uint32_t kGlUnsignedInt248 = 0x84FA;
constexpr uint32_t kGlLuminance = 0x1909;
constexpr uint32_t kGlRgba = 0x1908;
constexpr uint32_t kGlUnsignedByte = 0x1401;
constexpr uint32_t kGlRgb5 = 0x8050;

SlotBank& At(uint32_t bank) { return *GuestRecord<SlotBank>(bank); }
// Gives the guest address of a field, for calls that take an address instead of a reference. For a
// bank at 0x1000, selected_slot at offset 468 (0x1D4) gives 0x11D4.
#define BANK_FIELD(bank, field) ((bank) + static_cast<uint32_t>(offsetof(SlotBank, field)))

// Pairs slot k with depth texture k and restores the default light set-up. The slot's
// texture_matrix is left as it is.
void ResetSlot(SlotBankSlot& slot, uint32_t index) {
  slot.active = 0;
  slot.texture_index = index;
  slot.projection_scale = kSlotProjectionScale->get();
  slot.light_distance = kSlotLightDistance->get();
  slot.polygon_offset_factor = kSlotPolygonOffsetFactor->get();
  slot.polygon_offset_units = kSlotPolygonOffsetUnits->get();
  slot.light_entry = 0;
  for (int axis = 0; axis < 3; ++axis) {
    // Eye and target start at different points, so the direction between them is defined before
    // any light has been applied.
    slot.eye[axis] = kShadowUnit->get();
    slot.target[axis] = kShadowZero->get();
  }
  slot.projection_scale2 = kShadowUnit->get();
  slot.target_set = 0;
  slot.viewport_size = kSlotViewportSize;
  slot.requested_size = static_cast<int32_t>(kSlotViewportSize);
  slot.size_ratio = kShadowUnit->get();
}

// The border colour, clamping to it and linear filtering of the bound texture.
void SetBorderSampling(uint32_t border) {
  glTexParameterfv(kShadowTextureTarget, kGlTextureBorderColor, border);
  glTexParameteri(kShadowTextureTarget, kGlTextureWrapS, kGlClampToBorder);
  glTexParameteri(kShadowTextureTarget, kGlTextureWrapT, kGlClampToBorder);
  glTexParameteri(kShadowTextureTarget, kGlTextureMinFilter, kGlLinear);
  glTexParameteri(kShadowTextureTarget, kGlTextureMagFilter, kGlLinear);
}

// The new name is written straight into the bank's field at name_address and read back from there.
// The last argument of glTexImage2D is 0, so storage is reserved but not filled. The texture stays
// bound, which lets the caller set further parameters on it.
void MakeTexture(uint32_t name_address, uint32_t internal_format, uint32_t size, uint32_t format, uint32_t type,
                 uint32_t border) {
  glGenTextures(1, name_address);
  glBindTexture(kShadowTextureTarget, *GuestRecord<be_u32>(name_address));
  glTexImage2D(kShadowTextureTarget, 0, internal_format, size, size, 0, format, type, 0);
  SetBorderSampling(border);
}

void DeleteTextureAt(uint32_t name_address) {
  be_u32& name = *GuestRecord<be_u32>(name_address);
  // Skipping 0 and clearing the name afterwards make a repeated delete harmless, and let
  // CreateSlotBankTextures make the texture again later.
  if (name == 0u) return;
  glDeleteTextures(1, name_address);
  name = 0;
}

}  // namespace

// Reads the pointer word anew on each call, so callers must test for null and should not keep the
// result across DestroySlotBank.
SlotBank* CurrentSlotBank() {
  const uint32_t bank = *gSlotBankPointer;
  return bank != 0u ? GuestRecord<SlotBank>(bank) : nullptr;
}

void CreateSlotBank() {
  if (*gSlotBankPointer != 0u) {
    VELA_LOG("score", spdlog::level::warn, "CreateSlotBank: a slot bank is held at {:#x}; it is destroyed first",
             uint32_t{*gSlotBankPointer});
    // The pointer word is the only record of the old bank here; overwriting it first would lose
    // the old bank's memory and GPU objects.
    DestroySlotBank();
  }
  const uint32_t bank = core::OperatorNew(sizeof(SlotBank));
  if (bank == 0u) {
    VELA_LOG("score", spdlog::level::err, "CreateSlotBank: no memory for a slot bank of {} bytes", sizeof(SlotBank));
    *gSlotBankPointer = 0;
    return;
  }
  *gSlotBankPointer = ConstructSlotBank(bank);
  // The bank is already stored in the pointer at this point and stays there on failure, with zero
  // texture names, so DestroySlotBank can still clean up what was made.
  if (InitSlotBankGpuResources(bank) < 0) {
    VELA_LOG("score", spdlog::level::err, "CreateSlotBank: the slot bank at {:#x} has no render target", bank);
  }
}

// Prepares raw memory, so every part that ResetSlotBank leaves alone has to be set here: the class
// table and the slots' texture matrices. The zeros in eye, target and requests are written again
// by the reset. The address is returned so that the caller can store it.
uint32_t ConstructSlotBank(uint32_t bank) {
  SlotBank& record = At(bank);
  record.class_table = kSlotBankClass.address();
  for (SlotBankSlot& slot : record.slots) {
    for (int axis = 0; axis < 3; ++axis) {
      slot.eye[axis] = kShadowZero->get();
      slot.target[axis] = kShadowZero->get();
    }
    for (be_f32& value : slot.texture_matrix) value = 0.0f;
  }
  for (SlotBankRequest& request : record.requests) {
    for (be_f32& value : request.target) value = kShadowZero->get();
  }
  ResetSlotBank(bank);
  return bank;
}

// Overwrites the render target, texture and program names with 0 without releasing them. It
// therefore belongs on a new bank or after DestructSlotBank has released them; on a live bank the
// GPU objects would be lost.
void ResetSlotBank(uint32_t bank) {
  SlotBank& record = At(bank);
  record.render_target = 0;
  for (uint32_t k = 0; k < kShadowSlotCount; ++k) {
    record.shadow_textures[k] = {be_u32{0}, be_u32{kShadowTextureSizes[k]}};
    ResetSlot(record.slots[k], k);
  }
  record.soft_shadow_enabled = 0;
  record.silhouette_texture = 0;
  record.soft_shadow_texture = 0;
  record.plane_vertex_program = 0;
  record.blur_vertex_program = 0;
  record.plane_fragment_program = 0;
  record.blur_fragment_program = 0;
  record.selected_slot = 0;
  record.receiver_plane_height = kReceiverPlaneHeight->get();
  record.silhouette_size = kSilhouetteSize;
  record.soft_shadow_size = kSoftShadowSize;
  // Mode, bound slot and compositing slot start at 255, not 0, because 0 is a real slot.
  record.mode = static_cast<int32_t>(kNoShadowSlot);
  record.bound_slot = kNoShadowSlot;
  record.compositing_slot = kNoShadowSlot;
  record.request_count = 0;
  std::memset(static_cast<void*>(record.requests), 0, sizeof(record.requests));
}

int32_t InitSlotBankGpuResources(uint32_t bank) {
  const uint32_t target = core::OperatorNew(kRenderTargetBytes);
  if (target == 0u) {
    VELA_LOG("score", spdlog::level::err, "InitSlotBankGpuResources: no memory for the render target");
    return -1;
  }
  screen_effects::ConstructRenderTarget(target);
  // Stored before the GPU object is made, so that when the next step fails the bank still owns the
  // target and DestructSlotBank releases it.
  At(bank).render_target = target;
  if (screen_effects::CreateRenderTargetObject(target, kRenderTargetSide, kRenderTargetSide, kGlLuminance8,
                                               kRenderTargetDepthBits, 0, 1, kShadowTextureTarget) == 0u) {
    VELA_LOG("score", spdlog::level::err, "InitSlotBankGpuResources: the render target {:#x} of {} x {} was not made",
             target, kRenderTargetSide, kRenderTargetSide);
    return -1;
  }
  // From here on the target exists. The textures and the four programs come only after this point,
  // so a bank whose target failed has none of them.
  screen_effects::SetRenderTargetSurfaceOptions(target, 0, 0, kRenderTargetSurfaceOptions);
  CreateSlotBankTextures(bank);
  screen_effects::SetupRenderTargetShader(kPlaneVertexText.address(), BANK_FIELD(bank, plane_vertex_program),
                                          kGlVertexProgram);
  screen_effects::SetupRenderTargetShader(kBlurVertexText.address(), BANK_FIELD(bank, blur_vertex_program),
                                          kGlVertexProgram);
  screen_effects::SetupRenderTargetShader(kPlaneFragmentText.address(), BANK_FIELD(bank, plane_fragment_program),
                                          kGlFragmentProgram);
  screen_effects::SetupRenderTargetShader(kBlurFragmentText.address(), BANK_FIELD(bank, blur_fragment_program),
                                          kGlFragmentProgram);
  return 0;
}

void CreateSlotBankTextures(uint32_t bank) {
  SlotBank& record = At(bank);
  GuestStackScratch border_scratch(4 * sizeof(be_f32));
  be_f32* border = border_scratch.as<be_f32>();
  // A border of ones stands for the farthest depth. With the less-or-equal comparison, a lookup
  // outside the shadow map then passes and the surface there counts as lit.
  for (int i = 0; i < 4; ++i) border[i] = kShadowUnit->get();
  // Saves the enable flags, so that switching on the texture target here does not leak into the
  // caller's state.
  glPushAttrib(kGlEnableBit);
  glEnable(kShadowTextureTarget);
  for (uint32_t k = 0; k < kShadowSlotCount; ++k) {
    if (record.shadow_textures[k].name != 0u) continue;
    MakeTexture(BANK_FIELD(bank, shadow_textures) + k * sizeof(ShadowTexture), kGlDepthComponent24,
                record.shadow_textures[k].size, kGlDepthStencil, kGlUnsignedInt248, border_scratch.address());
    // Only the comparison function is fixed here, while the texture is still bound from
    // MakeTexture. The comparison itself is switched on by BindShadowReceivers and off by
    // UnbindShadowReceivers.
    glTexParameteri(kShadowTextureTarget, kGlTextureCompareFunc, kGlLequal);
    glBindTexture(kShadowTextureTarget, 0);
  }
  if (record.silhouette_texture == 0u) {
    // The silhouette and soft shadow textures hold colour, so they get no depth comparison. Their
    // sizes come from the record, which ResetSlotBank sets to 1024 and 512.
    MakeTexture(BANK_FIELD(bank, silhouette_texture), kGlLuminance8, record.silhouette_size, kGlLuminance,
                kGlUnsignedByte, border_scratch.address());
  }
  if (record.soft_shadow_texture == 0u) {
    MakeTexture(BANK_FIELD(bank, soft_shadow_texture), kGlRgb5, record.soft_shadow_size, kGlRgba, kGlUnsignedByte,
                border_scratch.address());
  }
  glPopAttrib();
}

void DeleteSlotBankTextures(uint32_t bank) {
  // The step of 8 is the size of a ShadowTexture, two words, and the name is its first word: the
  // names lie at offsets 8, 16 and 24 of the bank.
  for (uint32_t k = 0; k < kShadowSlotCount; ++k) DeleteTextureAt(BANK_FIELD(bank, shadow_textures) + k * 8);
  DeleteTextureAt(BANK_FIELD(bank, soft_shadow_texture));
  DeleteTextureAt(BANK_FIELD(bank, silhouette_texture));
}

// Releases all that the bank holds but not the bank's own memory. The final reset clears the
// names, so running it a second time finds no texture or render target to release.
void DestructSlotBank(uint32_t bank) {
  SlotBank& record = At(bank);
  screen_effects::DeleteRenderTargetShader(record.blur_vertex_program);
  screen_effects::DeleteRenderTargetShader(record.plane_vertex_program);
  screen_effects::DeleteRenderTargetShader(record.blur_fragment_program);
  screen_effects::DeleteRenderTargetShader(record.plane_fragment_program);
  DeleteSlotBankTextures(bank);
  if (record.render_target != 0u) {
    // The render target's own destructor keeps its frame buffer and
    // textures: they go here, so that a stage's bank leaves nothing behind.
    screen_effects::ReleaseRenderTargetObject(record.render_target);
    CallVirtual<uint32_t>(record.render_target, 0, 1u);
    record.render_target = 0;
  }
  ResetSlotBank(bank);
}

// Bit 0 of flags decides about the memory: 1 frees the bank after the teardown, 0 leaves it to the
// caller. After a free, the returned address must not be read through.
uint32_t DeleteSlotBankObject(uint32_t bank, uint32_t flags) {
  At(bank).class_table = kSlotBankClass.address();
  DestructSlotBank(bank);
  if ((flags & 1u) != 0u) core::OperatorDelete(bank);
  return bank;
}

uint32_t DestroySlotBank() {
  const uint32_t bank = *gSlotBankPointer;
  if (bank == 0u) return 0;
  // The pointer still names the bank while its destructor runs and is cleared only afterwards;
  // from then on CurrentSlotBank gives null and the receiver functions do nothing.
  CallVirtual<uint32_t>(bank, 0, 1u);
  *gSlotBankPointer = 0;
  return 1;
}

}  // namespace korvend::score
