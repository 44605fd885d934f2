#pragma once
// The records of a sprite package's model file. The file is written
// little-endian with offsets; once converted in place (sprite_model_convert.h)
// every record below reads big-endian and every non-zero offset field holds a
// guest address. Only version 14 files are converted.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::sprites {

constexpr uint32_t kSpriteModelVersion = 14;
// Element ids keep the element index in 16 bits.
constexpr uint32_t kSpriteModelMaxElements = 0xFFFF;
// Stream slots of a part; only kinds 0..12 carry data, slots 13..19 stay 0.
constexpr uint32_t kSpriteStreamSlots = 20;
constexpr uint32_t kSpriteTextureStages = 8;

// Group index types.
constexpr uint32_t kSpriteIndex16 = 1;
constexpr uint32_t kSpriteIndex32 = 2;

struct SpriteModelHeader {
  be_u32 version;
  be_u32 element_count;
  be_u32 unread_8;
  be_u32 element_table;  // element_count words: the elements
  be_u32 name_table;     // element_count words: their terminated names
};
KORVEND_RECORD_SIZE(SpriteModelHeader, 20);
KORVEND_FIELD_AT(SpriteModelHeader, version, 0);
KORVEND_FIELD_AT(SpriteModelHeader, element_count, 4);
KORVEND_FIELD_AT(SpriteModelHeader, unread_8, 8);
KORVEND_FIELD_AT(SpriteModelHeader, element_table, 12);
KORVEND_FIELD_AT(SpriteModelHeader, name_table, 16);

// Offsets inside an element count from the element's start.
struct SpriteElement {
  be_u32 unread_0;
  be_u32 unread_4;
  be_f32 rect[4];
  be_u32 part_count;
  be_u32 parts;  // consecutive SpriteParts
  be_u32 material_count;
  be_u32 materials;  // consecutive SpriteMaterials
  be_u32 aux_count;
  be_u32 aux;  // consecutive SpriteAuxRecords
};
KORVEND_RECORD_SIZE(SpriteElement, 48);
KORVEND_FIELD_AT(SpriteElement, unread_0, 0);
KORVEND_FIELD_AT(SpriteElement, unread_4, 4);
KORVEND_FIELD_AT(SpriteElement, rect, 8);
KORVEND_FIELD_AT(SpriteElement, part_count, 24);
KORVEND_FIELD_AT(SpriteElement, parts, 28);
KORVEND_FIELD_AT(SpriteElement, material_count, 32);
KORVEND_FIELD_AT(SpriteElement, materials, 36);
KORVEND_FIELD_AT(SpriteElement, aux_count, 40);
KORVEND_FIELD_AT(SpriteElement, aux, 44);

struct SpritePart {
  be_u32 unread_0;
  be_f32 values[4];
  be_u32 group_count;
  be_u32 groups;  // consecutive SpriteGroups
  be_u32 vertex_format;  // bit k: stream kind k present
  be_u32 vertex_size;    // the interleaved stride the format implies
  be_u32 vertex_count;
  be_u32 streams[kSpriteStreamSlots];  // stream k holds kind k for every vertex
  be_u32 unread_120[8];
  uint8_t raw_152[32];
};
KORVEND_RECORD_SIZE(SpritePart, 184);
KORVEND_FIELD_AT(SpritePart, unread_0, 0);
KORVEND_FIELD_AT(SpritePart, values, 4);
KORVEND_FIELD_AT(SpritePart, group_count, 20);
KORVEND_FIELD_AT(SpritePart, groups, 24);
KORVEND_FIELD_AT(SpritePart, vertex_format, 28);
KORVEND_FIELD_AT(SpritePart, vertex_size, 32);
KORVEND_FIELD_AT(SpritePart, vertex_count, 36);
KORVEND_FIELD_AT(SpritePart, streams, 40);
KORVEND_FIELD_AT(SpritePart, unread_120, 120);
KORVEND_FIELD_AT(SpritePart, raw_152, 152);

// One indexed primitive list of a part.
struct SpriteGroup {
  be_u32 unread_0;
  be_f32 bounds[4];
  be_u32 material;  // index into the element's materials
  uint8_t stage_sets[kSpriteTextureStages];  // texture-coordinate set per stage; 255 = unused
  be_u32 unread_32;
  be_u32 extra;  // further bulk data; dropped at compaction
  be_u32 unread_40;
  be_u32 primitive_kind;
  be_u32 index_type;   // kSpriteIndex16 or kSpriteIndex32
  be_u32 index_count;
  be_u32 indices;  // dropped at compaction
  be_u32 flags;
  be_u32 unread_64[6];
  be_u32 index_offset;  // byte offset of the indices in the part's index buffer
};
KORVEND_RECORD_SIZE(SpriteGroup, 92);
KORVEND_FIELD_AT(SpriteGroup, unread_0, 0);
KORVEND_FIELD_AT(SpriteGroup, bounds, 4);
KORVEND_FIELD_AT(SpriteGroup, material, 20);
KORVEND_FIELD_AT(SpriteGroup, stage_sets, 24);
KORVEND_FIELD_AT(SpriteGroup, unread_32, 32);
KORVEND_FIELD_AT(SpriteGroup, extra, 36);
KORVEND_FIELD_AT(SpriteGroup, unread_40, 40);
KORVEND_FIELD_AT(SpriteGroup, primitive_kind, 44);
KORVEND_FIELD_AT(SpriteGroup, index_type, 48);
KORVEND_FIELD_AT(SpriteGroup, index_count, 52);
KORVEND_FIELD_AT(SpriteGroup, indices, 56);
KORVEND_FIELD_AT(SpriteGroup, flags, 60);
KORVEND_FIELD_AT(SpriteGroup, unread_64, 64);
KORVEND_FIELD_AT(SpriteGroup, index_offset, 88);

struct SpriteTextureStage {
  be_u32 flags;
  be_i32 texture_index;  // into the instance's texture names; -1 = unused
  be_u32 kind;           // bits 0..3
  uint8_t raw_12[8];
  be_f32 unread_20;
  be_f32 matrix[16];
};
KORVEND_RECORD_SIZE(SpriteTextureStage, 88);
KORVEND_FIELD_AT(SpriteTextureStage, flags, 0);
KORVEND_FIELD_AT(SpriteTextureStage, texture_index, 4);
KORVEND_FIELD_AT(SpriteTextureStage, kind, 8);
KORVEND_FIELD_AT(SpriteTextureStage, raw_12, 12);
KORVEND_FIELD_AT(SpriteTextureStage, unread_20, 20);
KORVEND_FIELD_AT(SpriteTextureStage, matrix, 24);

struct SpriteMaterial {
  be_u32 unread_0[2];
  char shader_name[8];  // terminated
  be_u32 options;
  SpriteTextureStage stages[kSpriteTextureStages];
  be_u32 flags;
  // +728..+799: the colour block, converted as 18 words.
  be_f32 diffuse[4];
  be_f32 ambient[4];
  be_f32 specular[4];
  be_f32 emission[4];
  be_f32 shininess;
  be_u32 unread_796;
  be_f32 values[4];
};
KORVEND_RECORD_SIZE(SpriteMaterial, 816);
KORVEND_FIELD_AT(SpriteMaterial, unread_0, 0);
KORVEND_FIELD_AT(SpriteMaterial, shader_name, 8);
KORVEND_FIELD_AT(SpriteMaterial, options, 16);
KORVEND_FIELD_AT(SpriteMaterial, stages, 20);
KORVEND_FIELD_AT(SpriteMaterial, flags, 724);
KORVEND_FIELD_AT(SpriteMaterial, diffuse, 728);
KORVEND_FIELD_AT(SpriteMaterial, ambient, 744);
KORVEND_FIELD_AT(SpriteMaterial, specular, 760);
KORVEND_FIELD_AT(SpriteMaterial, emission, 776);
KORVEND_FIELD_AT(SpriteMaterial, shininess, 792);
KORVEND_FIELD_AT(SpriteMaterial, unread_796, 796);
KORVEND_FIELD_AT(SpriteMaterial, values, 800);

struct SpriteAuxRecord {
  be_u32 words[17];
  uint8_t raw_68[32];
};
KORVEND_RECORD_SIZE(SpriteAuxRecord, 100);
KORVEND_FIELD_AT(SpriteAuxRecord, words, 0);
KORVEND_FIELD_AT(SpriteAuxRecord, raw_68, 68);

}  // namespace korvend::sprites
