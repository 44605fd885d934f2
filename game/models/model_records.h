#pragma once
// The model registry's records: the stage model file's records as they are
// after conversion (big-endian, offsets turned into addresses), the task-14
// work area, the entries and their part records, the placements and the
// class records. Every multi-byte value is big-endian; a pointer is a guest
// address, 0 for none.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::models {

// ---- The stage model file ----

// One of a model's three alternative node trees.
struct ModelGroup {
  be_u32 word0;
  be_u32 root;  // the group's root ModelSourceNode; 0 = empty group
  be_f32 start_time;
  be_f32 end_time;
};
KORVEND_RECORD_SIZE(ModelGroup, 16);
KORVEND_FIELD_AT(ModelGroup, root, 4);
KORVEND_FIELD_AT(ModelGroup, start_time, 8);
KORVEND_FIELD_AT(ModelGroup, end_time, 12);

inline constexpr int32_t kModelGroupCount = 3;

struct ModelHeader {
  ModelGroup groups[kModelGroupCount];
  be_u32 attachments;  // ModelAttachment list, ended by a type of 0
  be_u32 node_count;   // nodes of the three trees together
  be_u32 word56;
  be_f32 bound_centre[3];
  be_f32 bound_radius;
  be_u32 extra;
};
KORVEND_RECORD_SIZE(ModelHeader, 80);
KORVEND_FIELD_AT(ModelHeader, attachments, 48);
KORVEND_FIELD_AT(ModelHeader, node_count, 52);
KORVEND_FIELD_AT(ModelHeader, bound_centre, 60);
KORVEND_FIELD_AT(ModelHeader, bound_radius, 72);
KORVEND_FIELD_AT(ModelHeader, extra, 76);

// Node flags of the file.
inline constexpr uint32_t kNodeFaceView = 0x01;
inline constexpr uint32_t kNodeTurnZ = 0x02;
inline constexpr uint32_t kNodeLoop = 0x08;  // on a group's root
inline constexpr uint32_t kNodeFaceViewY = 0x20;
inline constexpr uint32_t kNodeRoll = 0x80;
inline constexpr uint32_t kNodeToGroup1 = 0x100;  // on a group's root
inline constexpr uint32_t kNodeToGroup2 = 0x200;  // on a group's root
inline constexpr uint32_t kNodeFrameDivisorShift = 24;

struct ModelSourceNode {
  be_u32 flags;
  be_u32 name;       // zero-terminated, or 0
  be_u32 sprite_id;  // written at load; 0xFFFFFFFF for none
  be_f32 position[3];
  be_f32 rotation[3];
  be_f32 scale[3];
  be_i16 half48;
  be_i16 frame_count;
  be_u32 child;
  be_u32 sibling;
  be_u32 tracks;  // ModelTrack list ended by channel 0xFFFFFFFF, or 0
};
KORVEND_RECORD_SIZE(ModelSourceNode, 64);
KORVEND_FIELD_AT(ModelSourceNode, name, 4);
KORVEND_FIELD_AT(ModelSourceNode, sprite_id, 8);
KORVEND_FIELD_AT(ModelSourceNode, position, 12);
KORVEND_FIELD_AT(ModelSourceNode, rotation, 24);
KORVEND_FIELD_AT(ModelSourceNode, scale, 36);
KORVEND_FIELD_AT(ModelSourceNode, frame_count, 50);
KORVEND_FIELD_AT(ModelSourceNode, child, 52);
KORVEND_FIELD_AT(ModelSourceNode, sibling, 56);
KORVEND_FIELD_AT(ModelSourceNode, tracks, 60);

inline constexpr uint32_t kNoSprite = 0xFFFFFFFF;
inline constexpr uint32_t kTrackListEnd = 0xFFFFFFFF;
inline constexpr uint32_t kTrackKindCount = 30;

struct ModelTrack {
  be_u32 channel;    // kind 0..29
  be_u32 key_count;  // the (count, keys) pair is the key curve
  be_u32 keys;       // 16-byte keys, each starting with its time
};
KORVEND_RECORD_SIZE(ModelTrack, 12);
KORVEND_FIELD_AT(ModelTrack, key_count, 4);
KORVEND_FIELD_AT(ModelTrack, keys, 8);

inline constexpr uint32_t kModelKeySize = 16;
inline constexpr uint32_t kAttachmentBindSlot = 4;
inline constexpr uint32_t kAttachmentPinned = 1;  // bit 0 of word +4

struct ModelAttachment {
  be_u32 type;       // 4 binds a part to a transform slot; 0 ends the list
  be_u32 options;    // bit 0: the slot stays bound through a restart
  be_u32 slot_key;
  be_u32 part_word;  // low byte: the part number (0 = root)
};
KORVEND_RECORD_SIZE(ModelAttachment, 16);
KORVEND_FIELD_AT(ModelAttachment, options, 4);
KORVEND_FIELD_AT(ModelAttachment, slot_key, 8);
KORVEND_FIELD_AT(ModelAttachment, part_word, 12);

struct ModelBankSlot {
  be_u32 data;  // the bank's relocated copy, starting with the model table
  be_u32 loaded;
  be_u32 model_count;
};
KORVEND_RECORD_SIZE(ModelBankSlot, 12);
KORVEND_FIELD_AT(ModelBankSlot, loaded, 4);
KORVEND_FIELD_AT(ModelBankSlot, model_count, 8);

// ---- Entries and parts ----

// Part flags; on the root part the flags word is the entry's state word.
inline constexpr uint32_t kPartHidden = 0x80000000;
inline constexpr uint32_t kPartPlaying = 0x40000000;
inline constexpr uint32_t kPartPaused = 0x20000000;
inline constexpr uint32_t kPartDirty = 0x08000000;
inline constexpr uint32_t kPartSuppressed = 0x04000000;
inline constexpr uint32_t kPartAutoRestart = 0x02000000;  // root; on a part: slot node
inline constexpr uint32_t kPartRestart = 0x01000000;
inline constexpr uint32_t kPartRestarted = 0x00800000;
inline constexpr uint32_t kPartLoop = 0x00400000;
inline constexpr uint32_t kPartToGroup1 = 0x00200000;
inline constexpr uint32_t kPartToGroup2 = 0x00100000;
inline constexpr uint32_t kPartScalePositions = 0x00080000;
inline constexpr uint32_t kPartFaded = 0x00020000;
inline constexpr uint32_t kPartSpriteList = 0x00008000;
inline constexpr uint32_t kPartSetPosition = 0x00004000;
inline constexpr uint32_t kPartSetRotation = 0x00002000;
inline constexpr uint32_t kPartFaceView = 0x00001000;
inline constexpr uint32_t kPartTurnZ = 0x00000800;
inline constexpr uint32_t kPartFaceViewY = 0x00000400;
inline constexpr uint32_t kPartRoll = 0x00000200;
inline constexpr uint32_t kPartSkipOnce = 0x00000100;
inline constexpr uint32_t kPartLimitReached = 0x00000020;
inline constexpr uint32_t kPartWorldSet = 0x00000010;
inline constexpr uint32_t kPartFlash = 0x00000008;
inline constexpr uint32_t kPartFlashRequest = 0x00000004;
inline constexpr uint32_t kPartPulse = 0x00000002;
inline constexpr uint32_t kPartSpriteParam = 0x00000001;

inline constexpr int32_t kShaderParameterCount = 12;

struct ModelPart {
  be_u32 child;
  be_u32 sibling;
  be_u32 in_use;
  be_u32 flags;
  be_u32 mode;  // bits 30..31: fade mode
  be_u32 node;  // the ModelSourceNode; 0 for the root part
  be_u32 draw;  // draw(part, alpha)
  be_f32 alpha;
  be_f32 position[3];
  be_f32 rotation[3];
  be_f32 scale[3];
  be_f32 set_position[3];
  be_f32 set_rotation[3];
  be_f32 motion[3];
  be_f32 last_position[3];
  be_f32 world[16];
  be_f32 shader_parameters[kShaderParameterCount];
  be_f32 draw_factor;
  be_u32 colour;
  be_f32 frame_phase;  // the sprite-list factor
  be_u32 word240;
  be_u32 slot;
  be_f32 limit_value;  // the entry's limit source on the root part
  be_f32 slot_value;
  uint8_t pad_256[264];
  be_i32 frame;  // the sprite parameter; -1 at build
};
KORVEND_RECORD_SIZE(ModelPart, 524);
KORVEND_FIELD_AT(ModelPart, flags, 12);
KORVEND_FIELD_AT(ModelPart, mode, 16);
KORVEND_FIELD_AT(ModelPart, node, 20);
KORVEND_FIELD_AT(ModelPart, draw, 24);
KORVEND_FIELD_AT(ModelPart, alpha, 28);
KORVEND_FIELD_AT(ModelPart, position, 32);
KORVEND_FIELD_AT(ModelPart, rotation, 44);
KORVEND_FIELD_AT(ModelPart, scale, 56);
KORVEND_FIELD_AT(ModelPart, set_position, 68);
KORVEND_FIELD_AT(ModelPart, set_rotation, 80);
KORVEND_FIELD_AT(ModelPart, motion, 92);
KORVEND_FIELD_AT(ModelPart, last_position, 104);
KORVEND_FIELD_AT(ModelPart, world, 116);
KORVEND_FIELD_AT(ModelPart, shader_parameters, 180);
KORVEND_FIELD_AT(ModelPart, draw_factor, 228);
KORVEND_FIELD_AT(ModelPart, colour, 232);
KORVEND_FIELD_AT(ModelPart, frame_phase, 236);
KORVEND_FIELD_AT(ModelPart, slot, 244);
KORVEND_FIELD_AT(ModelPart, limit_value, 248);
KORVEND_FIELD_AT(ModelPart, slot_value, 252);
KORVEND_FIELD_AT(ModelPart, frame, 520);

// Placement start kinds (mode word).
inline constexpr uint32_t kPlacementHidden = 2;

struct ModelPlacement {
  be_u32 mode;  // start kind: 0 not at start, 2 created hidden, other at start
  be_u32 tag;
  be_u32 key;
  be_u32 word12;
  be_u32 word16;
  be_f32 position[3];
  be_f32 rotation[3];
  be_u32 filter;  // start mode, used when the start kind is 0
  be_i32 index;   // position in the placement table; -1 from CreateModel
};
KORVEND_RECORD_SIZE(ModelPlacement, 52);
KORVEND_FIELD_AT(ModelPlacement, tag, 4);
KORVEND_FIELD_AT(ModelPlacement, key, 8);
KORVEND_FIELD_AT(ModelPlacement, word16, 16);
KORVEND_FIELD_AT(ModelPlacement, position, 20);
KORVEND_FIELD_AT(ModelPlacement, rotation, 32);
KORVEND_FIELD_AT(ModelPlacement, filter, 44);
KORVEND_FIELD_AT(ModelPlacement, index, 48);

struct ModelHandlerTable {
  be_u32 on_create;
  be_u32 on_update;
  be_u32 on_draw;
  be_u32 on_destroy;
};
KORVEND_RECORD_SIZE(ModelHandlerTable, 16);

struct ModelClassRecord {
  be_i32 frame_limit;  // -1: no part in the limit test
  be_u32 option;
  be_u32 word8;
  be_u32 handlers;     // ModelHandlerTable, or 0
  be_u32 attachments;  // replaces the model's own when non-zero
  be_u32 extra[3];
};
KORVEND_RECORD_SIZE(ModelClassRecord, 32);
KORVEND_FIELD_AT(ModelClassRecord, handlers, 12);
KORVEND_FIELD_AT(ModelClassRecord, attachments, 16);
KORVEND_FIELD_AT(ModelClassRecord, extra, 20);

inline constexpr uint32_t kModelUserAreaSize = 128;

struct ModelEntry {
  be_u32 prev;
  be_u32 next;
  be_u32 in_use;
  be_u32 key;
  be_u32 root_flags;  // address of root.flags
  be_u32 header;
  ModelPlacement placement;
  be_i32 frame_limit;  // class word 0
  be_u32 option;       // class word 1
  be_u32 on_create;
  be_u32 on_update;
  be_u32 on_draw;
  be_u32 on_destroy;
  be_u32 word100;
  be_u32 attachments;
  be_u32 class_extra[3];
  be_f32 time;
  be_f32 speed;
  be_f32 position_scale[3];
  be_u32 limit_source;  // address of root.limit_value
  ModelPart root;
  be_u32 parts;
  be_u32 part_cursor;
  be_u32 group_first[kModelGroupCount];
  be_u32 group;
  be_u32 group_index;
  be_i32 flash_counter;
  be_i32 pulse_counter;
  uint8_t pad_704[28];
  uint8_t user[kModelUserAreaSize];
  be_f32 alpha;
  be_u32 draw_flags;
  uint8_t special;
  uint8_t pad_869[3];
  be_u32 sprite_param;
};
KORVEND_RECORD_SIZE(ModelEntry, 876);
KORVEND_FIELD_AT(ModelEntry, key, 12);
KORVEND_FIELD_AT(ModelEntry, root_flags, 16);
KORVEND_FIELD_AT(ModelEntry, header, 20);
KORVEND_FIELD_AT(ModelEntry, placement, 24);
KORVEND_FIELD_AT(ModelEntry, frame_limit, 76);
KORVEND_FIELD_AT(ModelEntry, on_create, 84);
KORVEND_FIELD_AT(ModelEntry, on_update, 88);
KORVEND_FIELD_AT(ModelEntry, on_draw, 92);
KORVEND_FIELD_AT(ModelEntry, on_destroy, 96);
KORVEND_FIELD_AT(ModelEntry, attachments, 104);
KORVEND_FIELD_AT(ModelEntry, class_extra, 108);
KORVEND_FIELD_AT(ModelEntry, time, 120);
KORVEND_FIELD_AT(ModelEntry, speed, 124);
KORVEND_FIELD_AT(ModelEntry, position_scale, 128);
KORVEND_FIELD_AT(ModelEntry, limit_source, 140);
KORVEND_FIELD_AT(ModelEntry, root, 144);
KORVEND_FIELD_AT(ModelEntry, parts, 668);
KORVEND_FIELD_AT(ModelEntry, part_cursor, 672);
KORVEND_FIELD_AT(ModelEntry, group_first, 676);
KORVEND_FIELD_AT(ModelEntry, group, 688);
KORVEND_FIELD_AT(ModelEntry, group_index, 692);
KORVEND_FIELD_AT(ModelEntry, flash_counter, 696);
KORVEND_FIELD_AT(ModelEntry, pulse_counter, 700);
KORVEND_FIELD_AT(ModelEntry, user, 732);
KORVEND_FIELD_AT(ModelEntry, alpha, 860);
KORVEND_FIELD_AT(ModelEntry, draw_flags, 864);
KORVEND_FIELD_AT(ModelEntry, special, 868);
KORVEND_FIELD_AT(ModelEntry, sprite_param, 872);

inline constexpr uint32_t kModelEntryCapacity = 256;
inline constexpr uint32_t kModelPartCapacity = 4096;
inline constexpr uint32_t kModelBankCount = 3;
inline constexpr uint32_t kShaderRecordCount = 256;
inline constexpr uint32_t kShaderRecordSize = 64;

// The task-14 work area.
struct ModelRegistry {
  be_u32 head;
  be_u32 tail;
  be_u32 entry_count;
  be_u32 part_count;
  be_u32 entry_pool;
  be_u32 part_pool;
  ModelBankSlot banks[kModelBankCount];
  be_u32 placements;
  // The pool index of the listed entry holding each instance number (the key's
  // third byte): instance numbers are unique among listed entries, so a key
  // finds its entry without walking the list. The game's own routines leave
  // these 256 bytes alone.
  uint8_t entry_by_instance[256];
  uint8_t shader_records[kShaderRecordCount * kShaderRecordSize];
  be_u32 shader_records_used;
};
KORVEND_RECORD_SIZE(ModelRegistry, 16708);
KORVEND_FIELD_AT(ModelRegistry, entry_pool, 16);
KORVEND_FIELD_AT(ModelRegistry, part_pool, 20);
KORVEND_FIELD_AT(ModelRegistry, banks, 24);
KORVEND_FIELD_AT(ModelRegistry, placements, 60);
KORVEND_FIELD_AT(ModelRegistry, entry_by_instance, 64);
KORVEND_FIELD_AT(ModelRegistry, shader_records, 320);
KORVEND_FIELD_AT(ModelRegistry, shader_records_used, 16704);

inline constexpr uint32_t kEntryPoolBytes = kModelEntryCapacity * sizeof(ModelEntry);
inline constexpr uint32_t kPartPoolBytes = kModelPartCapacity * sizeof(ModelPart);
static_assert(kEntryPoolBytes == 224256 && kPartPoolBytes == 2146304);

// ModelKey fields.
inline constexpr uint32_t KeyBank(uint32_t key) { return key >> 24; }
inline constexpr uint32_t KeyIndex(uint32_t key) { return (key >> 16) & 0xFF; }
inline constexpr uint32_t KeyInstance(uint32_t key) { return (key >> 8) & 0xFF; }
inline constexpr uint32_t kKeyLookupMask = 0xFFFFFF00;

}  // namespace korvend::models
