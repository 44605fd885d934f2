#pragma once
// The shadow slot bank: three shadow slots that each capture the casters'
// depth from one directional light, their three depth textures, the
// silhouette and soft-shadow textures of the selected slot, the render
// target every capture draws into and the four programs of the soft
// shadow's composite and blur. One pinned word names the bank; every slot
// operation reaches it there and does nothing while it is 0.

#include "generated/default/be.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::score {

inline constexpr uint32_t kShadowSlotCount = 3;
inline constexpr uint32_t kSlotRequestCapacity = 16;
// The mode, bound slot and compositing slot of none.
inline constexpr uint32_t kNoShadowSlot = 255;
inline constexpr uint32_t kShadowTextureTarget = 0x9000;

struct ShadowTexture {
  be_u32 name;  // 0 = not made
  be_u32 size;  // square edge in texels
};

struct SlotBankSlot {
  uint8_t active;  // captured this frame
  uint8_t pad_1[3];
  be_u32 texture_index;  // the shadow texture the slot renders into
  be_f32 projection_scale;
  be_f32 light_distance;  // eye distance from the target, the depth range's centre
  be_f32 polygon_offset_factor;
  be_f32 polygon_offset_units;
  be_u32 light_entry;  // the light entry whose direction the slot takes
  be_f32 eye[3];
  be_f32 target[3];
  be_f32 projection_scale2;
  uint8_t target_set;  // target written by a request: used once
  uint8_t pad_53[3];
  be_f32 texture_matrix[16];  // column-major
  be_u32 viewport_size;
  be_i32 requested_size;
  be_f32 size_ratio;  // viewport_size / the texture's size
};
KORVEND_RECORD_SIZE(SlotBankSlot, 136);
KORVEND_FIELD_AT(SlotBankSlot, texture_index, 4);
KORVEND_FIELD_AT(SlotBankSlot, light_entry, 24);
KORVEND_FIELD_AT(SlotBankSlot, eye, 28);
KORVEND_FIELD_AT(SlotBankSlot, target, 40);
KORVEND_FIELD_AT(SlotBankSlot, target_set, 56);
KORVEND_FIELD_AT(SlotBankSlot, texture_matrix, 60);
KORVEND_FIELD_AT(SlotBankSlot, viewport_size, 124);
KORVEND_FIELD_AT(SlotBankSlot, size_ratio, 132);

struct SlotBankRequest {
  be_i32 slot;
  be_f32 target[3];
};
KORVEND_RECORD_SIZE(SlotBankRequest, 16);

struct SlotBank {
  be_u32 class_table;
  be_u32 render_target;
  ShadowTexture shadow_textures[kShadowSlotCount];
  SlotBankSlot slots[kShadowSlotCount];
  uint8_t soft_shadow_enabled;
  uint8_t pad_441[3];
  be_u32 silhouette_texture;
  be_u32 soft_shadow_texture;
  be_u32 plane_vertex_program;
  be_u32 blur_vertex_program;
  be_u32 plane_fragment_program;
  be_u32 blur_fragment_program;
  be_i32 selected_slot;
  be_f32 receiver_plane_height;
  be_u32 silhouette_size;
  be_u32 soft_shadow_size;
  be_i32 mode;  // the current slot 0..2; anything else is none
  be_u32 bound_slot;
  be_u32 compositing_slot;  // the slot whose soft shadow is being built
  be_i32 request_count;
  SlotBankRequest requests[kSlotRequestCapacity];
};
KORVEND_RECORD_SIZE(SlotBank, 756);
KORVEND_FIELD_AT(SlotBank, shadow_textures, 8);
KORVEND_FIELD_AT(SlotBank, slots, 32);
KORVEND_FIELD_AT(SlotBank, soft_shadow_enabled, 440);
KORVEND_FIELD_AT(SlotBank, silhouette_texture, 444);
KORVEND_FIELD_AT(SlotBank, selected_slot, 468);
KORVEND_FIELD_AT(SlotBank, receiver_plane_height, 472);
KORVEND_FIELD_AT(SlotBank, mode, 484);
KORVEND_FIELD_AT(SlotBank, compositing_slot, 492);
KORVEND_FIELD_AT(SlotBank, request_count, 496);
KORVEND_FIELD_AT(SlotBank, requests, 500);

extern GuestGlobal<be_u32> gSlotBankPointer;  // 0x84AE38DC
extern GuestClassTable<1> kSlotBankClass;

// The bank the pointer names, or null.
SlotBank* CurrentSlotBank();

// Makes the bank and its GPU resources; a bank held already is destroyed
// first (logged).
void CreateSlotBank();
uint32_t ConstructSlotBank(uint32_t bank);
void ResetSlotBank(uint32_t bank);
// 0, or -1 (logged) when the render target could not be made; then no
// texture or program is made.
int32_t InitSlotBankGpuResources(uint32_t bank);
// Makes each texture whose name is still 0.
void CreateSlotBankTextures(uint32_t bank);
void DeleteSlotBankTextures(uint32_t bank);
void DestructSlotBank(uint32_t bank);
uint32_t DeleteSlotBankObject(uint32_t bank, uint32_t flags);
// 1 when a bank was held and is gone, 0 without one.
uint32_t DestroySlotBank();

}  // namespace korvend::score
