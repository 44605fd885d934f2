#pragma once
// The records of the shader record table. Every level is a name-keyed table
// (the ScenePartTable header, game/scene/name_keyed_table.h) over records
// whose first word is the guest address of their key text:
//
//   ShaderGroupTable: ShaderGroupEntry {key, ShaderGroup}
//   ShaderGroup:      name, records (ShaderRecord), parameter slots, selector
//   ShaderRecord:     id, two limit arrays, vertex and fragment ProgramEntry tables
//
// No level owns the key texts, the limit arrays or the GL programs.

#include "game/data/growable_array.h"
#include "game/scene/scene_part_table.h"
#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::render {

using SortedNameTable = scene::ScenePartTable;

// A permutation key and the GL program filed under it (0: none loaded).
struct ProgramEntry {
  be_u32 name;  // the key text
  be_u32 program;
};
KORVEND_RECORD_SIZE(ProgramEntry, 8);

struct ShaderRecord {
  be_u32 id;
  be_u32 vertex_limits;    // signed limits, one per parameter of the group
  be_u32 fragment_limits;
  SortedNameTable vertex_programs;
  SortedNameTable fragment_programs;
};
KORVEND_RECORD_SIZE(ShaderRecord, 1044);
KORVEND_FIELD_AT(ShaderRecord, vertex_programs, 12);
KORVEND_FIELD_AT(ShaderRecord, fragment_programs, 528);

// A group: its records in source order, the parameter slots its keys are
// made of, and the selector that picks a record (0: the first record).
struct ShaderGroup {
  be_u32 name;
  data::GrowableArray records;      // ShaderRecord
  data::GrowableArray param_slots;  // be_u32 slot numbers 0..15
  be_u32 selector;                  // guest function (group address), or 0
};
KORVEND_RECORD_SIZE(ShaderGroup, 56);
KORVEND_FIELD_AT(ShaderGroup, records, 4);
KORVEND_FIELD_AT(ShaderGroup, param_slots, 28);
KORVEND_FIELD_AT(ShaderGroup, selector, 52);

struct ShaderGroupEntry {
  be_u32 name;  // the group's key text
  ShaderGroup group;
};
KORVEND_RECORD_SIZE(ShaderGroupEntry, 60);
KORVEND_FIELD_AT(ShaderGroupEntry, group, 4);

}  // namespace korvend::render
