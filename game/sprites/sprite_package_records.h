#pragma once
// The sprite package table: a header of drawing and loading state followed
// by 49 package slots. A package is a texture pack and a model file loaded
// together; its elements are named by id (slot << 16) | element index.

#include "game/data/load_request.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstddef>
#include <cstdint>

namespace korvend::sprites {

constexpr uint32_t kSpritePackageHeaderAddress = 0x84A3824C;
constexpr uint32_t kSpritePackageSlotsAddress = 0x84A38288;
constexpr int32_t kSpritePackageSlotCount = 49;
constexpr uint32_t kSpritePackageSlotSize = 520;
constexpr uint32_t kSpriteFileNameLimit = 127;
// Counter words of the mesh drawers; word 4 counts mesh parts drawn.
constexpr uint32_t kModelDrawCounterCount = 7;

struct SpritePackageHeader {
  be_u32 model_draw_counters[kModelDrawCounterCount];
  uint8_t buffer_objects;  // mesh data drawn from buffer objects
  uint8_t pad_29[3];
  be_u32 shader_name_override;  // terminated shader name used for every material, 0 = none
  be_u32 bound_material;        // material of the last mesh drawn, 0 = none
  uint8_t batch_open;
  uint8_t pad_41[3];
  uint8_t immediate_mode;  // prepare each loaded file in one call
  uint8_t pad_45[3];
  be_u32 queue_head;         // slot address being loaded, 0 = queue empty
  be_u32 directory_request;  // LoadRequest of the sprite name directory
  be_u32 unused_56;
};
KORVEND_RECORD_SIZE(SpritePackageHeader, 60);
KORVEND_FIELD_AT(SpritePackageHeader, model_draw_counters, 0);
KORVEND_FIELD_AT(SpritePackageHeader, buffer_objects, 28);
KORVEND_FIELD_AT(SpritePackageHeader, shader_name_override, 32);
KORVEND_FIELD_AT(SpritePackageHeader, bound_material, 36);
KORVEND_FIELD_AT(SpritePackageHeader, batch_open, 40);
KORVEND_FIELD_AT(SpritePackageHeader, immediate_mode, 44);
KORVEND_FIELD_AT(SpritePackageHeader, queue_head, 48);
KORVEND_FIELD_AT(SpritePackageHeader, directory_request, 52);
KORVEND_FIELD_AT(SpritePackageHeader, unused_56, 56);

// One 8-byte entry of the vertex-buffer and index-buffer tables.
struct SpriteBufferTableEntry {
  be_u32 part_count;
  be_u32 names;  // one buffer name per part
};
KORVEND_RECORD_SIZE(SpriteBufferTableEntry, 8);
KORVEND_FIELD_AT(SpriteBufferTableEntry, part_count, 0);
KORVEND_FIELD_AT(SpriteBufferTableEntry, names, 4);

struct SpritePackageSlot {
  be_u32 model;         // converted and compacted model data, 0 = none
  be_u32 texture_pack;  // pack data while its textures are made
  char model_name[128];
  char pack_name[128];
  be_u32 element_table;  // per element: its record, or 0 when its name is unknown
  be_u32 vertex_buffer_count;
  be_u32 vertex_buffers;  // SpriteBufferTableEntry per element
  be_u32 index_buffer_count;
  be_u32 index_buffers;     // SpriteBufferTableEntry per element
  be_u32 element_records;   // SpriteElementRecord per element
  be_u32 first_list;        // first of the display-list names reserved for the elements
  be_u32 list_count;        // 2 x element count
  be_u32 texture_count;
  be_u32 texture_names;  // renderer texture name per texture
  be_u32 texture_list;   // zero-terminated list of the pack's texture objects
  be_i32 number;         // 0..48
  be_i32 references;
  data::LoadRequest model_request;
  data::LoadRequest pack_request;
  uint8_t pack_pending;
  uint8_t pack_done;  // textures created
  uint8_t model_pending;
  uint8_t model_done;  // converted, buffers built, compacted, element table built
  uint8_t loaded;      // both halves done and every element registered
  uint8_t pad_497[3];
  be_i32 step_state;
  be_i32 step_counter;
  uint8_t option;
  uint8_t pad_509[3];
  be_i32 registered;  // elements registered so far
  be_u32 queue_next;  // next slot address of the load queue, 0 = last
};
KORVEND_RECORD_SIZE(SpritePackageSlot, kSpritePackageSlotSize);
KORVEND_FIELD_AT(SpritePackageSlot, model, 0);
KORVEND_FIELD_AT(SpritePackageSlot, texture_pack, 4);
KORVEND_FIELD_AT(SpritePackageSlot, model_name, 8);
KORVEND_FIELD_AT(SpritePackageSlot, pack_name, 136);
KORVEND_FIELD_AT(SpritePackageSlot, element_table, 264);
KORVEND_FIELD_AT(SpritePackageSlot, vertex_buffer_count, 268);
KORVEND_FIELD_AT(SpritePackageSlot, vertex_buffers, 272);
KORVEND_FIELD_AT(SpritePackageSlot, index_buffer_count, 276);
KORVEND_FIELD_AT(SpritePackageSlot, index_buffers, 280);
KORVEND_FIELD_AT(SpritePackageSlot, element_records, 284);
KORVEND_FIELD_AT(SpritePackageSlot, first_list, 288);
KORVEND_FIELD_AT(SpritePackageSlot, list_count, 292);
KORVEND_FIELD_AT(SpritePackageSlot, texture_count, 296);
KORVEND_FIELD_AT(SpritePackageSlot, texture_names, 300);
KORVEND_FIELD_AT(SpritePackageSlot, texture_list, 304);
KORVEND_FIELD_AT(SpritePackageSlot, number, 308);
KORVEND_FIELD_AT(SpritePackageSlot, references, 312);
KORVEND_FIELD_AT(SpritePackageSlot, model_request, 316);
KORVEND_FIELD_AT(SpritePackageSlot, pack_request, 404);
KORVEND_FIELD_AT(SpritePackageSlot, pack_pending, 492);
KORVEND_FIELD_AT(SpritePackageSlot, pack_done, 493);
KORVEND_FIELD_AT(SpritePackageSlot, model_pending, 494);
KORVEND_FIELD_AT(SpritePackageSlot, model_done, 495);
KORVEND_FIELD_AT(SpritePackageSlot, loaded, 496);
KORVEND_FIELD_AT(SpritePackageSlot, step_state, 500);
KORVEND_FIELD_AT(SpritePackageSlot, step_counter, 504);
KORVEND_FIELD_AT(SpritePackageSlot, option, 508);
KORVEND_FIELD_AT(SpritePackageSlot, registered, 512);
KORVEND_FIELD_AT(SpritePackageSlot, queue_next, 516);

constexpr uint32_t kSpriteElementRecordSize = 196;
constexpr uint32_t kSpriteElementLists = 8;

// The sprite drawing classes' record of a registered element: its display
// lists and what compiling them counted.
struct SpriteElementRecord {
  be_u32 opaque_lists[kSpriteElementLists];       // list k holds instance word k + 1
  be_u32 translucent_lists[kSpriteElementLists];
  be_u32 unread_64[2];
  be_i32 list_count;
  be_i32 lists_compiled;
  be_u32 opaque_counters[7];
  be_u32 translucent_counters[7];
  uint8_t unread_136[56];
  be_u32 flags;
};
KORVEND_RECORD_SIZE(SpriteElementRecord, kSpriteElementRecordSize);
KORVEND_FIELD_AT(SpriteElementRecord, opaque_lists, 0);
KORVEND_FIELD_AT(SpriteElementRecord, translucent_lists, 32);
KORVEND_FIELD_AT(SpriteElementRecord, unread_64, 64);
KORVEND_FIELD_AT(SpriteElementRecord, list_count, 72);
KORVEND_FIELD_AT(SpriteElementRecord, lists_compiled, 76);
KORVEND_FIELD_AT(SpriteElementRecord, opaque_counters, 80);
KORVEND_FIELD_AT(SpriteElementRecord, translucent_counters, 108);
KORVEND_FIELD_AT(SpriteElementRecord, unread_136, 136);
KORVEND_FIELD_AT(SpriteElementRecord, flags, 192);

// Element record flags (+192).
constexpr uint32_t kSpriteElementProgramRecord = 0x80000000;
constexpr uint32_t kSpriteElementShaderOption5 = 0x40000000;
constexpr uint32_t kSpriteElementLockedOption13 = 0x20000000;

struct SpritePackageSlots {
  SpritePackageSlot slots[kSpritePackageSlotCount];
};
KORVEND_RECORD_SIZE(SpritePackageSlots, 25480);

extern GuestGlobal<SpritePackageHeader> gSpritePackageHeader;
extern GuestGlobal<SpritePackageSlots> gSpritePackageSlots;

// Slot n's guest address; n must be 0..48.
inline uint32_t SpritePackageSlotAddress(int32_t slot) {
  return kSpritePackageSlotsAddress + kSpritePackageSlotSize * static_cast<uint32_t>(slot);
}
SpritePackageSlot& SpritePackageSlotAt(uint32_t slot_address);
// The load requests of the slot at `slot_address`.
inline uint32_t SpriteModelRequest(uint32_t slot_address) {
  return slot_address + offsetof(SpritePackageSlot, model_request);
}
inline uint32_t SpritePackRequest(uint32_t slot_address) {
  return slot_address + offsetof(SpritePackageSlot, pack_request);
}
inline bool IsSpriteSlotNumber(int32_t slot) { return slot >= 0 && slot < kSpritePackageSlotCount; }

}  // namespace korvend::sprites
