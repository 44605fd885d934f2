#pragma once
// The title data a model instance is built from: the type table (one entry
// per instance type 1..42), the sprite models and their node lists, the
// per-type float parameters, the variant tables and the parts records. All of
// it is read only and big-endian; every address field holds a guest address
// or 0.

#include <cstdint>

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

namespace korvend::scene {

// Entry 0 of the type table is never used; types are 1..42.
inline constexpr int32_t kModelInstanceTypeCount = 43;
inline constexpr uint32_t kModelInstanceTypeTableAddress = 0x82523E28;

// Node ids index the 65-entry override table of an instance.
inline constexpr int32_t kSpriteModelNodeIdCount = 65;
inline constexpr int32_t kSpriteModelNodeListEnd = -1;
// Node id 1 is drawn without its own translation and angles and stands for
// the whole type in the sprite-rectangle search.
inline constexpr uint32_t kSpriteModelRootNodeId = 1;
inline constexpr int32_t kSpriteModelModeCount = 4;
// SpriteModel flags (+0): bit 0 turns the view levels on, and a model with
// flags 0 serves every mode with its mode-0 list in the plain draw path.
inline constexpr uint32_t kSpriteModelLevels = 0x1;

// The sprite package that holds the model elements, and the elements the
// per-type draws name themselves.
inline constexpr uint32_t kModelSpritePackageSlot = 21;
inline constexpr uint32_t ModelSpriteId(uint32_t element) { return kModelSpritePackageSlot << 16 | element; }

struct ModelInstanceTypeEntry {
  be_u32 params;         // TypeParams, 0 = none
  be_u32 default_model;  // SpriteModel used when variant_table is 0
  be_u32 variant_table;  // ModelVariantTable or 0
  be_u32 type_word;      // point table handed to the flag-0x10000 feature
  be_u32 parts;          // first ModelInstanceParts (types 3 and 42 have a second right after it)
  be_u32 transform_key;  // key given to AddTransformSlotSwapped
};
KORVEND_RECORD_SIZE(ModelInstanceTypeEntry, 24);
KORVEND_FIELD_AT(ModelInstanceTypeEntry, params, 0);
KORVEND_FIELD_AT(ModelInstanceTypeEntry, default_model, 4);
KORVEND_FIELD_AT(ModelInstanceTypeEntry, variant_table, 8);
KORVEND_FIELD_AT(ModelInstanceTypeEntry, type_word, 12);
KORVEND_FIELD_AT(ModelInstanceTypeEntry, parts, 16);
KORVEND_FIELD_AT(ModelInstanceTypeEntry, transform_key, 20);

// Also read as the view-level record: sizes A and B are the small- and
// medium-size thresholds of the view level.
struct SpriteModel {
  be_u32 flags;
  be_u32 lists[kSpriteModelModeCount];  // SpriteModelNode list of draw mode m, or 0
  be_u32 unread_20;
  be_f32 size_a;
  be_f32 size_b;
};
KORVEND_RECORD_SIZE(SpriteModel, 32);
KORVEND_FIELD_AT(SpriteModel, flags, 0);
KORVEND_FIELD_AT(SpriteModel, lists, 4);
KORVEND_FIELD_AT(SpriteModel, unread_20, 20);
KORVEND_FIELD_AT(SpriteModel, size_a, 24);
KORVEND_FIELD_AT(SpriteModel, size_b, 28);

// Lists are in pre-order: a node's matrix stays pushed for the nodes after it
// until pop_count levels are popped.
struct SpriteModelNode {
  be_i32 element;  // package slot << 16 | element; -1 ends the list
  be_u32 node_id;  // 0..64
  be_i32 pop_count;
  be_f32 translation[3];
  be_f32 angles[3];     // about X, Y, Z, in angle units
  be_u32 random_table;  // RandomSpriteTable or 0
};
KORVEND_RECORD_SIZE(SpriteModelNode, 40);
KORVEND_FIELD_AT(SpriteModelNode, element, 0);
KORVEND_FIELD_AT(SpriteModelNode, node_id, 4);
KORVEND_FIELD_AT(SpriteModelNode, pop_count, 8);
KORVEND_FIELD_AT(SpriteModelNode, translation, 12);
KORVEND_FIELD_AT(SpriteModelNode, angles, 24);
KORVEND_FIELD_AT(SpriteModelNode, random_table, 36);

// The alternatives a node draws as one sequence: count ids from +4.
inline constexpr uint32_t kRandomSpriteCapacity = 4;
struct RandomSpriteTable {
  be_u32 count;  // 1..kRandomSpriteCapacity
  be_u32 elements[kRandomSpriteCapacity];
};
KORVEND_RECORD_SIZE(RandomSpriteTable, 20);
KORVEND_FIELD_AT(RandomSpriteTable, count, 0);
KORVEND_FIELD_AT(RandomSpriteTable, elements, 4);

// Seven motion values of the speed and fade steps, then the pose factors
// P28..P60 of the jointed types.
struct TypeParams {
  be_f32 low_load_limit;
  be_f32 high_load_limit;
  be_f32 response_gain;
  be_f32 low_speed;
  be_f32 high_speed;
  be_f32 full_drive_speed;
  be_f32 idle_speed;
  be_f32 p28;
  be_f32 p32;
  be_f32 p36;
  be_f32 p40;
  be_f32 p44;
  be_f32 p48;
  be_f32 p52;
  be_f32 p56;
  be_f32 p60;
};
KORVEND_RECORD_SIZE(TypeParams, 64);
KORVEND_FIELD_AT(TypeParams, low_load_limit, 0);
KORVEND_FIELD_AT(TypeParams, high_load_limit, 4);
KORVEND_FIELD_AT(TypeParams, response_gain, 8);
KORVEND_FIELD_AT(TypeParams, low_speed, 12);
KORVEND_FIELD_AT(TypeParams, high_speed, 16);
KORVEND_FIELD_AT(TypeParams, full_drive_speed, 20);
KORVEND_FIELD_AT(TypeParams, idle_speed, 24);
KORVEND_FIELD_AT(TypeParams, p28, 28);
KORVEND_FIELD_AT(TypeParams, p32, 32);
KORVEND_FIELD_AT(TypeParams, p36, 36);
KORVEND_FIELD_AT(TypeParams, p40, 40);
KORVEND_FIELD_AT(TypeParams, p44, 44);
KORVEND_FIELD_AT(TypeParams, p48, 48);
KORVEND_FIELD_AT(TypeParams, p52, 52);
KORVEND_FIELD_AT(TypeParams, p56, 56);
KORVEND_FIELD_AT(TypeParams, p60, 60);

// Element index + 4 * variant selects the model; count holds how many
// elements the table has, so a selection outside it can be refused.
inline constexpr int32_t kModelVariantsPerTable = 4;
inline constexpr int32_t kModelVariantTableCapacity = 16;
struct ModelVariantTable {
  be_i32 count;
  be_u32 models[kModelVariantTableCapacity];  // SpriteModel addresses
};
KORVEND_RECORD_SIZE(ModelVariantTable, 68);
KORVEND_FIELD_AT(ModelVariantTable, count, 0);
KORVEND_FIELD_AT(ModelVariantTable, models, 4);

// Each word is a record or list of one update feature, or 0. Lists end at an
// entry whose first word is -1.
struct ModelInstanceParts {
  be_u32 mounts;             // PartMount array, entry k belonging to point or attachment k
  be_u32 points;             // PartPoint list: enables the flag-0x8 feature
  be_u32 attachments;        // AttachmentEntry list: enables the flag-0x4 and flag-0x80 features
  be_u32 pivot_attachments;  // PivotAttachmentEntry list: enables the flag-0x100/0x200 feature
  be_u32 effect_entries;     // InstanceEffectEntry table of the flag-0x400 feature; first word -1 = off
  be_u32 model_keys;         // model key table of the flag-0x400 feature's second form
};
KORVEND_RECORD_SIZE(ModelInstanceParts, 24);
KORVEND_FIELD_AT(ModelInstanceParts, mounts, 0);
KORVEND_FIELD_AT(ModelInstanceParts, points, 4);
KORVEND_FIELD_AT(ModelInstanceParts, attachments, 8);
KORVEND_FIELD_AT(ModelInstanceParts, pivot_attachments, 12);
KORVEND_FIELD_AT(ModelInstanceParts, effect_entries, 16);
KORVEND_FIELD_AT(ModelInstanceParts, model_keys, 20);

// The type word is the address of a TypeEmitSlot; its list holds the points
// the flag-0x10000 feature fires from, ended by a marker of -1.
struct TypeEmitPoint {
  be_i32 marker;
  be_f32 offset[3];
  be_f32 factor;
};
KORVEND_RECORD_SIZE(TypeEmitPoint, 20);
KORVEND_FIELD_AT(TypeEmitPoint, marker, 0);
KORVEND_FIELD_AT(TypeEmitPoint, offset, 4);
KORVEND_FIELD_AT(TypeEmitPoint, factor, 16);

struct TypeEmitSlot {
  be_u32 list;  // first TypeEmitPoint, or 0
};
KORVEND_RECORD_SIZE(TypeEmitSlot, 4);
KORVEND_FIELD_AT(TypeEmitSlot, list, 0);

// The type word of the node manager's model types: word 0 is also the
// TypeEmitSlot's list (the path spawner walks it), word 1 the list the node
// launches walk, word 2 one fixed launch point. Every list ends with a
// point of marker -1 and holds at least one point before it.
struct TypePointTable {
  be_u32 path;           // first TypeEmitPoint, or 0
  be_u32 launch_points;  // first TypeEmitPoint, or 0
  be_u32 fixed_point;    // a TypeEmitPoint, or 0
};
KORVEND_RECORD_SIZE(TypePointTable, 12);
KORVEND_FIELD_AT(TypePointTable, launch_points, 4);
KORVEND_FIELD_AT(TypePointTable, fixed_point, 8);

}  // namespace korvend::scene
