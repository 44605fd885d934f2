#pragma once
// The sprite batch's records: task 41's work area with its two sets of six
// vertex streams, the boot-time statics the work area copies from, one queued
// batch draw and the effect entry value that a draw names as its material.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::effects {

inline constexpr int32_t kSpriteBatchCapacity = 128000;  // vertices per set
inline constexpr uint32_t kSpriteBatchSetCount = 2;
inline constexpr uint32_t kSpriteBatchSetIndices = 128000;
inline constexpr uint32_t kSpriteBatchStreamCount = 12;
inline constexpr uint32_t kSpriteBatchProgramPairs = 4;

// Bytes per vertex of each stream kind.
inline constexpr uint32_t kPositionStride = 12;
inline constexpr uint32_t kColourStride = 16;
inline constexpr uint32_t kTexCoordStride = 8;
inline constexpr uint32_t kNormalStride = 12;
inline constexpr uint32_t kAttributeStride = 12;

// The twelve stream words in the record's order (+56..+103): position of set
// 0 and 1, colour 0 and 1, texture coordinates set 0 stream 0 and 1, set 1
// stream 0 and 1, normal 0 and 1, attribute 0 and 1.
struct SpriteBatchStreams {
  be_u32 position[2];
  be_u32 colour[2];
  be_u32 texcoord[2][2];  // [set][stream]
  be_u32 normal[2];
  be_u32 attribute[2];
};
KORVEND_RECORD_SIZE(SpriteBatchStreams, 48);

// Task 41's work area (the live-record word of the statics points at it).
struct SpriteBatchRecord {
  be_u32 unused_0;
  be_u32 set;  // 0 or 1
  be_u32 vertex_programs[kSpriteBatchProgramPairs];
  be_u32 fragment_programs[kSpriteBatchProgramPairs];
  be_i32 capacity;
  be_i32 vertex_count;  // vertices reserved in the current set since the last pass
  uint8_t unused_48[8];
  SpriteBatchStreams streams;  // memory of each stream
  uint8_t unused_104[12];
  SpriteBatchStreams buffers;  // buffer-object names, 60 bytes after each stream word
  be_u32 uploaded;             // 1 once this frame's set went to its buffers
  be_i32 index_count;          // indices reserved in the current set
  be_u32 frame_counter;        // its low bit is the set
};
KORVEND_RECORD_SIZE(SpriteBatchRecord, 176);
KORVEND_FIELD_AT(SpriteBatchRecord, set, 4);
KORVEND_FIELD_AT(SpriteBatchRecord, vertex_programs, 8);
KORVEND_FIELD_AT(SpriteBatchRecord, fragment_programs, 24);
KORVEND_FIELD_AT(SpriteBatchRecord, capacity, 40);
KORVEND_FIELD_AT(SpriteBatchRecord, vertex_count, 44);
KORVEND_FIELD_AT(SpriteBatchRecord, streams, 56);
KORVEND_FIELD_AT(SpriteBatchRecord, buffers, 116);
KORVEND_FIELD_AT(SpriteBatchRecord, uploaded, 164);
KORVEND_FIELD_AT(SpriteBatchRecord, index_count, 168);
KORVEND_FIELD_AT(SpriteBatchRecord, frame_counter, 172);

// The boot-time block: the live record, the eight program ids and the
// twelve stream blocks, laid out as the record copies them.
struct SpriteBatchStatics {
  be_u32 live_record;  // 0 while task 41 does not exist
  be_u32 vertex_programs[kSpriteBatchProgramPairs];
  be_u32 fragment_programs[kSpriteBatchProgramPairs];
  uint8_t unused_36[20];
  SpriteBatchStreams streams;  // 0 for a block the heap refused
};
KORVEND_RECORD_SIZE(SpriteBatchStatics, 104);
KORVEND_FIELD_AT(SpriteBatchStatics, vertex_programs, 4);
KORVEND_FIELD_AT(SpriteBatchStatics, fragment_programs, 20);
KORVEND_FIELD_AT(SpriteBatchStatics, streams, 56);

// The six stream pointers of a reservation, each at its first vertex.
struct BatchStreams {
  be_u32 position;
  be_u32 colour;
  be_u32 texcoord0;
  be_u32 texcoord1;
  be_u32 normal;
  be_u32 attribute;
};
KORVEND_RECORD_SIZE(BatchStreams, 24);

// One queued batch draw.
struct SpriteBatchCommand {
  be_u32 material;  // an EffectEntryValue; 0 draws nothing
  be_u32 vertex_program;
  be_u32 fragment_program;
  be_u32 indices;  // 16-bit indices in the index array; 0 = not indexed
  be_i32 first;    // first vertex of a non-indexed draw
  be_f32 depth_key;
  be_i32 count;  // vertices, or indices when indexed
};
KORVEND_RECORD_SIZE(SpriteBatchCommand, 28);
KORVEND_FIELD_AT(SpriteBatchCommand, vertex_program, 4);
KORVEND_FIELD_AT(SpriteBatchCommand, indices, 12);
KORVEND_FIELD_AT(SpriteBatchCommand, first, 16);
KORVEND_FIELD_AT(SpriteBatchCommand, depth_key, 20);
KORVEND_FIELD_AT(SpriteBatchCommand, count, 24);

// Material flag bits.
inline constexpr uint32_t kMaterialAttribute = 0x80000000;  // with kMaterialNormals
inline constexpr uint32_t kMaterialCapture = 0x40000000;    // samples the captured screen
inline constexpr uint32_t kMaterialNormals = 0x10000000;
inline constexpr uint32_t kMaterialBlendShift = 25;
inline constexpr uint32_t kMaterialBlendMask = 3;
inline constexpr uint32_t kMaterialAdditiveBlend = 1;
inline constexpr uint32_t kMaterialOffsetBits = 0x01FFFFFF;  // signed 25-bit polygon-offset factor

// An effect entry's value: the flags word and two texture slots, each the
// address of a pack texture (+12 name, +16 target) or 0.
struct EffectEntryValue {
  be_u32 flags;
  be_u32 texture_slots[2];
};
KORVEND_RECORD_SIZE(EffectEntryValue, 12);

}  // namespace korvend::effects
