#pragma once
// The records of a scene-layer data file ("layer\\<name>.lyr"). The file is
// little-endian with every link a byte offset from the file's start; the
// load converts it in place into guest order with absolute addresses, and
// these records describe it after that. An image-held block has the same
// layout already in guest order.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::stage {

// Header flag bits.
inline constexpr uint32_t kLayerFileNamedType1 = 0x1;   // type-1 events carry a name
inline constexpr uint32_t kLayerFileNamedType24 = 0x2;  // types 2 and 4 carry a name

inline constexpr uint32_t kListEnd = 0xFFFFFFFFu;

struct LayerFileHeader {
  be_u32 flags;
  be_u32 spare1;
  be_u32 spare2;
  be_i32 length;  // frames
  be_f32 frame_rate;
  be_i32 element_count;
  be_u32 elements;
  be_u32 tables;
  be_u32 extra;
  be_u32 spare3;
};
KORVEND_RECORD_SIZE(LayerFileHeader, 40);
KORVEND_FIELD_AT(LayerFileHeader, element_count, 20);
KORVEND_FIELD_AT(LayerFileHeader, tables, 28);
KORVEND_FIELD_AT(LayerFileHeader, extra, 32);

struct ElementEntry {
  be_u32 kind;
  be_u32 data;
  be_u32 events;
  be_u32 name;
};
KORVEND_RECORD_SIZE(ElementEntry, 16);

// An animation channel is a tasks::KeyCurve {key count, keys} of
// 16-byte keys.
inline constexpr uint32_t kChannelSize = 8;
inline constexpr uint32_t kChannelKeySize = 16;
inline constexpr uint32_t kNodeChannelCount = 11;
inline constexpr uint32_t kPathChannelCount = 6;
inline constexpr uint32_t kCameraChannelCount = 8;
inline constexpr int32_t kMaxChannelKeys = 65535;

struct CameraEntry {
  be_i32 camera_id;
  be_f32 param0;
  be_i32 channel_count;
  be_u32 channels;
  be_f32 param1;
  be_f32 param2;
};
KORVEND_RECORD_SIZE(CameraEntry, 24);
KORVEND_FIELD_AT(CameraEntry, channels, 12);

struct ModelTreeHeader {
  be_u32 spare;
  be_u32 root;
  be_i32 node_count;
};
KORVEND_RECORD_SIZE(ModelTreeHeader, 12);

// ModelNodeRecord flag bits.
inline constexpr uint32_t kNodeNoSprite = 0x2;
inline constexpr uint32_t kNodeBuilt = 0x300;

struct ModelNodeRecord {
  be_u32 flags;
  be_u32 node_id;
  be_i32 sprite_id;
  be_u32 name;
  be_f32 translation[3];
  be_f32 rotation[3];
  be_f32 scale[3];
  be_i32 matrix_slot;  // -1 = none
  be_u32 channels;     // 11 channels, 0 = none
  be_i32 child_count;
  be_u32 children;
};
KORVEND_RECORD_SIZE(ModelNodeRecord, 68);
KORVEND_FIELD_AT(ModelNodeRecord, name, 12);
KORVEND_FIELD_AT(ModelNodeRecord, translation, 16);
KORVEND_FIELD_AT(ModelNodeRecord, rotation, 28);
KORVEND_FIELD_AT(ModelNodeRecord, scale, 40);
KORVEND_FIELD_AT(ModelNodeRecord, matrix_slot, 52);
KORVEND_FIELD_AT(ModelNodeRecord, children, 64);

inline constexpr uint32_t kFigureStartsDisabled = 0x80000000;
struct FigureChainHeader {
  be_u32 flags;
  be_u32 figure_name;
  be_u32 first;
};
KORVEND_RECORD_SIZE(FigureChainHeader, 12);

struct FigureNodeRecord {
  be_u32 spare;
  be_f32 translation[3];
  be_f32 rotation[3];
  be_f32 scale[3];
  be_u32 spare40;
  be_u32 matrix_ref;
  be_u32 channels;
  be_u32 spare52;
  be_u32 next;
};
KORVEND_RECORD_SIZE(FigureNodeRecord, 60);
KORVEND_FIELD_AT(FigureNodeRecord, matrix_ref, 44);
KORVEND_FIELD_AT(FigureNodeRecord, next, 56);

struct TrackTableEntry {
  be_u32 key;
  be_u32 channels;  // two channels
};
KORVEND_RECORD_SIZE(TrackTableEntry, 8);

struct ElementEvent {
  be_i32 trigger;
  be_i32 type;
  be_i32 value;
  be_i32 length;  // in words, the header included
};
KORVEND_RECORD_SIZE(ElementEvent, 16);

struct TableBlock {
  be_i32 sprite_count;
  be_u32 sprites;
  be_i32 point_count;
  be_u32 points;
  be_u32 path_channels;  // six channels, 0 = none
};
KORVEND_RECORD_SIZE(TableBlock, 20);

struct SpriteEntry {
  be_u32 name;
  be_f32 position[3];
  be_f32 rotation[3];
};
KORVEND_RECORD_SIZE(SpriteEntry, 28);

inline constexpr int16_t kPointAnimated = 1;
struct ReferencePointEntry {
  be_i16 kind;
  be_i16 channel_count;
  be_u32 data;  // kind 1: channels; kind 0: three floats
};
KORVEND_RECORD_SIZE(ReferencePointEntry, 8);

}  // namespace korvend::stage
