#pragma once
// The model instance: the per-object record through which gameplay code
// shows a sprite-built 3D object of one of the instance types 1..42. It holds
// the pose inputs, the node override table the renderer reads, references to
// linked objects and effect handles of the effect manager, and one transform
// slot. Owners create it, feed it every frame through the update, draw it and
// destroy it; every operation accepts a null instance.

#include "game/scene/model_instance_types.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::scene {

inline constexpr uint32_t kModelInstanceSize = 3388;

// Flags (+16).
inline constexpr uint32_t kModelKindA = 0x1;
inline constexpr uint32_t kModelKindB = 0x2;
inline constexpr uint32_t kModelFeatureLinks = 0x4;
inline constexpr uint32_t kModelFeaturePartPoints = 0x8;
inline constexpr uint32_t kModelFeatureEffectObject = 0x40;
inline constexpr uint32_t kModelFeaturePairs = 0x80;
inline constexpr uint32_t kModelFeaturePivotsA = 0x100;
inline constexpr uint32_t kModelFeaturePivotsB = 0x200;
inline constexpr uint32_t kModelFeatureEntryTable = 0x400;
inline constexpr uint32_t kModelFeatureLinkedSlots = 0x800;
inline constexpr uint32_t kModelNoMotionStep = 0x1000;
inline constexpr uint32_t kModelOwnerOverrides = 0x2000;
inline constexpr uint32_t kModelCameraFacing = 0x8000;
inline constexpr uint32_t kModelFeatureEmitPoints = 0x10000;
inline constexpr uint32_t kModelResetMotion = 0x40000;
// Added at creation by kind A, else by kind B.
inline constexpr uint32_t kModelKindAFeatures = 0x1058C;
inline constexpr uint32_t kModelKindBFeatures = 0x1848C;

// NodeOverride flags (+4).
inline constexpr uint32_t kNodeOverrideTranslate = 0x1;
inline constexpr uint32_t kNodeOverrideAngleX = 0x2;
inline constexpr uint32_t kNodeOverrideAngleY = 0x4;
inline constexpr uint32_t kNodeOverrideAngleZ = 0x8;
inline constexpr uint32_t kNodeOverrideLevel = 0x10;
inline constexpr uint32_t kNodeOverrideHidden = 0x20;

// Per-node changes the renderer applies on top of the sprite model's own
// placement: entry k serves the node whose node id is k. Owners that copy
// whole records in fill node_id; an owner list ends with node_id -1.
struct NodeOverride {
  be_i32 node_id;
  be_u32 flags;
  be_f32 level;
  be_f32 translation[3];
  be_f32 angles[3];  // about X, Y, Z, in node-angle units
};
KORVEND_RECORD_SIZE(NodeOverride, 36);
KORVEND_FIELD_AT(NodeOverride, flags, 4);
KORVEND_FIELD_AT(NodeOverride, level, 8);
KORVEND_FIELD_AT(NodeOverride, translation, 12);
KORVEND_FIELD_AT(NodeOverride, angles, 24);

struct ModelPoint {
  be_f32 xyz[3];
};
KORVEND_RECORD_SIZE(ModelPoint, 12);

inline constexpr int32_t kModelPointCapacity = 12;

struct ModelInstance {
  be_u32 unused_0;
  be_i32 type;     // 1..42
  be_i32 index;    // element of the variant table; 2 picks the second parts record of types 3 and 42
  be_i32 variant;  // 0..3 once clamped
  be_u32 flags;
  be_f32 pose[12];  // +20..+64: pose inputs; pose[9] (+56) is the pivot angle, pose[11] (+64) node 2's level
  uint8_t pad_68[4];
  be_u32 link_slots[6];     // flag 0x4 feature
  be_u32 effect_object_slot;  // flag 0x40 feature
  be_u32 pair_first[6];     // handle pair k is (pair_first[k], pair_second[k])
  be_u32 pair_second[6];
  be_u32 part_point_handles[2];  // flag 0x8 feature
  be_u32 part_point_slot;
  be_u32 pivot_first[10];  // flag 0x100/0x200 feature, pair k as above
  be_u32 pivot_second[10];
  be_u32 entry_slots[12];   // flag 0x400 feature
  be_u32 linked_slots[3];   // flag 0x800 feature
  be_u32 state_word;        // SetModelInstanceStateWord
  be_u32 previous_state_word;
  be_f32 pulse;
  be_f32 pulse_rate;
  be_u32 countdown_slot;  // flag 0x10000 feature
  be_f32 countdown;
  be_u32 owner_word;  // bit 31 stops the flag 0x400 feature
  be_i32 model_space_class;
  be_i32 entry_states[12];
  be_f32 entry_levels[12];  // one per entry_slots element
  be_f32 link_value;        // flag 0x4 feature
  be_f32 kind6_timer;
  be_f32 kind7_timer;
  uint8_t type_area[200];  // +440: per-type area, see ModelType24Area, ModelType27Area, ModelType33Area
  be_i32 kind2_point_count;  // 0..12
  ModelPoint kind2_points[kModelPointCapacity];
  be_i32 stored_point_count;  // 0..12, AddModelInstancePoints
  ModelPoint stored_points[kModelPointCapacity];
  GuestPtr<ModelInstanceTypeEntry> type_entry;
  GuestPtr<SpriteModel> model;
  GuestPtr<ModelInstanceParts> parts;
  be_i32 draw_mode;      // 6 reads as mode 0
  be_u32 params[6];      // the update parameters' +100..+120; params[5] is read as an angle
  uint8_t pad_976[64];
  be_f32 level;  // 0..1; nothing is drawn unless above zero
  NodeOverride overrides[kSpriteModelNodeIdCount];
  be_u32 transform_slot;  // 0 = none
};
KORVEND_RECORD_SIZE(ModelInstance, 3388);
KORVEND_FIELD_AT(ModelInstance, type, 4);
KORVEND_FIELD_AT(ModelInstance, index, 8);
KORVEND_FIELD_AT(ModelInstance, variant, 12);
KORVEND_FIELD_AT(ModelInstance, flags, 16);
KORVEND_FIELD_AT(ModelInstance, pose, 20);
KORVEND_FIELD_AT(ModelInstance, link_slots, 72);
KORVEND_FIELD_AT(ModelInstance, effect_object_slot, 96);
KORVEND_FIELD_AT(ModelInstance, pair_first, 100);
KORVEND_FIELD_AT(ModelInstance, pair_second, 124);
KORVEND_FIELD_AT(ModelInstance, part_point_handles, 148);
KORVEND_FIELD_AT(ModelInstance, part_point_slot, 156);
KORVEND_FIELD_AT(ModelInstance, pivot_first, 160);
KORVEND_FIELD_AT(ModelInstance, pivot_second, 200);
KORVEND_FIELD_AT(ModelInstance, entry_slots, 240);
KORVEND_FIELD_AT(ModelInstance, linked_slots, 288);
KORVEND_FIELD_AT(ModelInstance, state_word, 300);
KORVEND_FIELD_AT(ModelInstance, previous_state_word, 304);
KORVEND_FIELD_AT(ModelInstance, pulse, 308);
KORVEND_FIELD_AT(ModelInstance, pulse_rate, 312);
KORVEND_FIELD_AT(ModelInstance, countdown_slot, 316);
KORVEND_FIELD_AT(ModelInstance, countdown, 320);
KORVEND_FIELD_AT(ModelInstance, owner_word, 324);
KORVEND_FIELD_AT(ModelInstance, model_space_class, 328);
KORVEND_FIELD_AT(ModelInstance, entry_states, 332);
KORVEND_FIELD_AT(ModelInstance, entry_levels, 380);
KORVEND_FIELD_AT(ModelInstance, link_value, 428);
KORVEND_FIELD_AT(ModelInstance, kind6_timer, 432);
KORVEND_FIELD_AT(ModelInstance, kind7_timer, 436);
KORVEND_FIELD_AT(ModelInstance, type_area, 440);
KORVEND_FIELD_AT(ModelInstance, kind2_point_count, 640);
KORVEND_FIELD_AT(ModelInstance, kind2_points, 644);
KORVEND_FIELD_AT(ModelInstance, stored_point_count, 788);
KORVEND_FIELD_AT(ModelInstance, stored_points, 792);
KORVEND_FIELD_AT(ModelInstance, type_entry, 936);
KORVEND_FIELD_AT(ModelInstance, model, 940);
KORVEND_FIELD_AT(ModelInstance, parts, 944);
KORVEND_FIELD_AT(ModelInstance, draw_mode, 948);
KORVEND_FIELD_AT(ModelInstance, params, 952);
KORVEND_FIELD_AT(ModelInstance, level, 1040);
KORVEND_FIELD_AT(ModelInstance, overrides, 1044);
KORVEND_FIELD_AT(ModelInstance, transform_slot, 3384);

// Pose inputs by offset: pose[(offset - 20) / 4].
inline constexpr int32_t kPosePivot = 9;       // +56
inline constexpr int32_t kPoseTurn = 10;       // +60
inline constexpr int32_t kPoseNodeLevel = 11;  // +64

// The per-type area at +440, seen through the record of the instance's type.
struct ModelType24Area {
  be_f32 mount_matrix[16];   // +440
  be_f32 facing_matrix[16];  // +504
  be_f32 mount_level;        // +568
  be_f32 facing_level;       // +572
  uint8_t pad_136[64];
};
KORVEND_RECORD_SIZE(ModelType24Area, 200);
KORVEND_FIELD_AT(ModelType24Area, facing_matrix, 64);
KORVEND_FIELD_AT(ModelType24Area, mount_level, 128);
KORVEND_FIELD_AT(ModelType24Area, facing_level, 132);

inline constexpr uint32_t kCaptureEnabled = 0x80000000;  // ModelType27Area::capture_flags
inline constexpr uint32_t kCaptureSecond = 0x40000000;

struct ModelType27Area {
  be_u32 capture_flags;  // +440
  be_f32 matrix[16];     // +444: the captured world matrix
  be_f32 vector[3];      // +508
  be_f32 beam[4];        // +520..+532
  uint8_t pad_96[104];
};
KORVEND_RECORD_SIZE(ModelType27Area, 200);
KORVEND_FIELD_AT(ModelType27Area, matrix, 4);
KORVEND_FIELD_AT(ModelType27Area, vector, 68);
KORVEND_FIELD_AT(ModelType27Area, beam, 80);

struct ModelType33Area {
  be_f32 body_matrix[16];    // +440
  be_f32 facing_matrix[16];  // +504
  be_f32 tilt_matrix[16];    // +568
  be_f32 visibility;         // +632
  be_f32 spin_angle;         // +636
};
KORVEND_RECORD_SIZE(ModelType33Area, 200);
KORVEND_FIELD_AT(ModelType33Area, facing_matrix, 64);
KORVEND_FIELD_AT(ModelType33Area, tilt_matrix, 128);
KORVEND_FIELD_AT(ModelType33Area, visibility, 192);
KORVEND_FIELD_AT(ModelType33Area, spin_angle, 196);

template <typename Area>
Area& TypeArea(ModelInstance& instance) {
  static_assert(sizeof(Area) == sizeof(instance.type_area));
  return *reinterpret_cast<Area*>(instance.type_area);
}

}  // namespace korvend::scene
