#pragma once
// The node data file's records as the conversion leaves them: the header,
// the stage script table, the scripts' records, the node descriptors and
// their event lists. In the file every word is little-endian and every
// offset counts from the file's start; after the conversion they are
// big-endian and the offsets addresses. Every array ends with a record
// whose first word is kNodeDataEnd.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::nodes {

inline constexpr uint32_t kNodeDataEnd = 0xFFFFFFFFu;
// Stage numbers the script table is indexed by.
inline constexpr int32_t kNodeStageCount = 38;

struct NodeDataHeader {
  be_u32 word_0;
  be_u32 word_4;
  be_u32 stage_table;  // StageScriptEntry array
};
KORVEND_RECORD_SIZE(NodeDataHeader, 12);

struct StageScriptEntry {
  be_u32 word_0;  // kNodeDataEnd ends the table
  be_u32 script;  // first StageScriptRecord, or 0: no script
};
KORVEND_RECORD_SIZE(StageScriptEntry, 8);

// Record flags.
inline constexpr uint32_t kRecordAbsolute = 0x1;
inline constexpr uint32_t kRecordRelative = 0x2;
inline constexpr uint32_t kRecordRequiredA = 0x4;
inline constexpr uint32_t kRecordRequiredB = 0x8;

struct StageScriptRecord {
  be_u32 flags;  // kNodeDataEnd ends the script
  be_i32 threshold;
  be_u32 descriptors;  // NodeDescriptor array, or 0
};
KORVEND_RECORD_SIZE(StageScriptRecord, 12);

// Descriptor flags the script reads.
inline constexpr uint32_t kDescriptorLevelBits = 0x7F000000;
inline constexpr uint32_t kDescriptorObjective = 0x800;
inline constexpr uint32_t kDescriptorUntallied = 0x400;
inline constexpr uint32_t kDescriptorChildSet = 0x100;

struct NodeDescriptor {
  be_u32 flags;
  be_f32 position[3];
  be_f32 motion[3];
  be_u32 word_28;
  be_i32 sprite_anim;
  be_i16 start_delay;
  be_i16 countdown;
  uint8_t kind;
  uint8_t link_id;
  uint8_t link_target_id;
  uint8_t byte_43;
  be_u32 events;  // NodeEvent list, or 0
};
KORVEND_RECORD_SIZE(NodeDescriptor, 48);
KORVEND_FIELD_AT(NodeDescriptor, start_delay, 36);
KORVEND_FIELD_AT(NodeDescriptor, kind, 40);
KORVEND_FIELD_AT(NodeDescriptor, events, 44);

struct NodeEvent {
  be_i32 type;  // kNodeDataEnd ends the list
  be_f32 time;
  be_u32 parameter;
};
KORVEND_RECORD_SIZE(NodeEvent, 12);

}  // namespace korvend::nodes
