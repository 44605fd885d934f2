/*
 * Fixes the memory layout that the node code shares, the flag bits that steer it and the packing
 * of node ids. Links to other records are held as 32-bit guest addresses, with 0 tested as none,
 * so they must be turned into host pointers before use. The offsets are part of the contract: a
 * field added, removed or resized moves everything behind it and breaks the stated sizes and
 * positions.
 */
#pragma once
// The node record (`Task7Node`, 912 bytes): one scripted object of the stage,
// kept only inside the node container, and its player-relative motion block.

#include "game/models/sprite_anim_records.h"
#include "game/scene/scene_object_records.h"
#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::nodes {

using NodeVec3 = be_f32[3];
using NodeMatrix = be_f32[16];

// Node flags (`Task7Node::flags`); several bits mean other things on kind 34.
inline constexpr uint32_t kNodeInUse = 0x80000000;
inline constexpr uint32_t kNodeActive = 0x40000000;
// Raised by TearDown, which leaves the record itself in the container.
inline constexpr uint32_t kNodeRemovalPending = 0x20000000;
inline constexpr uint32_t kNodeTransformBuilt = 0x10000000;
// Decides whether EvalTask7NodeVector answers with a lock point or with the plain position;
// teardown clears it together with the fully locked bit.
inline constexpr uint32_t kNodeLocked = 0x08000000;
inline constexpr uint32_t kNodeFullyLocked = 0x04000000;
inline constexpr uint32_t kNodeRequired = 0x02000000;
// Needed, along with the in-use bit, by the calls that drive the node's animation, and by the
// secondary vector query.
inline constexpr uint32_t kNodeVectorRequired = 0x01000000;
// The secondary vector is then handed out as the relative one, without subtracting the anchor.
inline constexpr uint32_t kNodeFrameRelative = 0x00800000;
// Without this bit RetireNode skips the payout and goes straight to teardown.
inline constexpr uint32_t kNodeScoring = 0x00080000;
inline constexpr uint32_t kNodeSwitchedOff = 0x00020000;
inline constexpr uint32_t kNodeIgnoresSpeed = 0x00010000;
inline constexpr uint32_t kNodeUntallied = 0x00008000;
// Sends the payout through `hitting_actor` instead of `hitter_player`.
inline constexpr uint32_t kNodeShotHit = 0x00004000;
inline constexpr uint32_t kNodeSphereHit = 0x00002000;
inline constexpr uint32_t kNodeLoopingSpawner = 0x00001000;
inline constexpr uint32_t kNodeFireTimer = 0x00000800;
inline constexpr uint32_t kNodeCarrying = 0x00000400;
inline constexpr uint32_t kNodeUndamped = 0x00000200;
inline constexpr uint32_t kNodeNoVectorQuery = 0x00000100;
inline constexpr uint32_t kNodeAimsAtReference = 0x00000080;
inline constexpr uint32_t kNodePathLaunched = 0x00000040;
inline constexpr uint32_t kNodeStepsSuppressed = 0x00000020;
inline constexpr uint32_t kNodeDistanceFade = 0x00000010;
inline constexpr uint32_t kNodeMarked = 0x00000008;
inline constexpr uint32_t kNodeMarkerVariant = 0x00000004;
inline constexpr uint32_t kNodeLinkDamage = 0x00000002;
// Splits the objective counts at payout; it has no effect on the score.
inline constexpr uint32_t kNodeLinkedUntallied = 0x00000001;

// The player-relative motion model's block (34 words).
struct NodeMotionBlock {
  be_u32 motion_flags;
  NodeVec3 target_offset;
  NodeVec3 offset;
  NodeVec3 base_rotation;
  be_f32 weave_phase;
  be_f32 weave_offset;
  be_f32 weave_roll;
  be_f32 weave_amplitude;
  be_f32 weave_rate;
  be_f32 motion_age;
  be_f32 motion_clock;
  be_f32 hidden_timer;
  be_f32 vertical_shift;
  be_f32 vertical_rate;
  be_f32 bank_target;
  be_f32 bank;
  be_f32 bank_drift_x;
  be_f32 bank_drift_y;
  be_f32 drift_gain;
  NodeVec3 lean_offset;
  be_f32 attack_timer;
  be_f32 steer_shift;
  be_f32 leave_depth;
  be_f32 drift_scale;
  be_f32 blend_timer;
  be_i32 callout_count;
};
// 34 words of 4 bytes make 136. The 25 words ahead of `lean_offset` put it at 100.
KORVEND_RECORD_SIZE(NodeMotionBlock, 136);
KORVEND_FIELD_AT(NodeMotionBlock, lean_offset, 100);
KORVEND_FIELD_AT(NodeMotionBlock, callout_count, 132);

struct Task7Node {
  be_u32 flags;
  be_u32 visibility_flags;
  NodeVec3 position;
  NodeVec3 secondary_vector;
  NodeVec3 rotation;
  // Rows of four values; the lock-point query reads the first three of rows 0 to 2 and takes the
  // translation from `position`.
  NodeMatrix world_matrix;
  NodeVec3 spawn_position;
  NodeVec3 screen_position;
  be_f32 projection_scale;
  NodeVec3 placement;
  be_u32 descriptor;  // NodeDescriptor in the node data
  be_u32 descriptor_flags;
  be_i32 kind;
  be_f32 start_delay;
  be_f32 countdown;
  be_f32 frame_step;
  // A value still above zero at payout means the node was not destroyed, and nothing is paid.
  be_i32 strength;
  be_i32 hit_amount;
  be_i32 damage_taken;
  be_i32 chain_damage;
  be_u32 kind_entry;    // NodeKindEntry
  be_u32 event_cursor;  // NodeEvent
  // Ended by a record with tag -1, so its length is found by walking it.
  be_u32 points;        // NodeLockPoint array
  be_i32 child_state;
  be_i32 link_id;
  be_i32 link_target_id;
  be_f32 hit_radius;
  NodeVec3 bounds_offset;
  be_f32 size_factor;
  be_i32 selection_value;
  // Index into `points`; a negative value selects no record.
  be_i32 point_index;
  be_i32 id;
  be_u32 linked_record;
  be_i32 aimed_shot_limit;
  be_i32 aimed_shot_count;
  // Embedded rather than pointed to: its own guest address serves as the animation handle.
  models::SpriteAnimHandle sprite_anim;
  // The path seek reads the third element as the node's start depth and compares it with the frame
  // origin.
  NodeVec3 velocity;
  NodeVec3 world_position;
  be_f32 anim_rate;
  be_f32 path_scale;
  be_f32 motion_x;
  be_f32 motion_y;
  NodeVec3 anchor_vector;
  NodeMatrix local_matrix;
  NodeVec3 position_offset;
  // ComputeTask7NodeValue overwrites this with the animation's position after advancing it.
  be_f32 post_release_timer;
  be_f32 extra_rotation[2];
  // The path seek resets this and then adds one unit per animation step.
  be_f32 age;
  be_f32 in_range_time;
  // Moved together with `position` when the player pushes the node.
  NodeVec3 damped_vector;
  be_u32 model_instance;
  be_i32 detail_level;
  be_f32 display_scale;
  be_i32 shot_point_index;
  be_i32 path_index;
  be_f32 part_pitch;
  be_f32 part_yaw;
  be_f32 work_value_c;
  be_f32 part_pitch_offset;
  be_f32 part_yaw_offset;
  NodeVec3 pair_offset;
  be_i32 behaviour_state;
  be_f32 path_timer;
  be_u32 work_word_c;
  be_f32 fire_timer;
  be_f32 trigger_range;
  be_f32 reference_distance;
  be_i32 hitter_player;
  be_u32 hitting_actor;
  be_i32 hitting_actor_kind;
  NodeVec3 hit_point;
  be_i32 last_launch_kind;
  be_i32 last_launch_point;
  NodeMotionBlock motion_block;
  NodeVec3 anchor_point;
  be_i32 attached_count;
  be_u32 armed_child;  // Task7Node
  be_i32 released_count;
  be_i32 release_counter;
  be_u32 trail_effect;
  be_f32 trail_factors[4];
  be_f32 trail_sizes[4];
  be_f32 trail_spins[2];
  NodeMatrix release_matrix_a;
  NodeMatrix release_matrix_b;
  // Set to 255 once teardown has unlinked the entry.
  be_i32 entry_id;
  be_u32 one_shot_voice;
  be_u32 loop_voice;
  be_f32 chain_object_scale;
  scene::SceneObjectHandle scene_object_a;
  scene::SceneObjectHandle scene_object_b;
  uint8_t pair_shown;
  // Fills the word begun by the single byte at 896, so the next handle starts at 900 and the last,
  // at 908, ends the record at 912.
  uint8_t pad_897[3];
  scene::SceneObjectHandle scene_object_c;
  scene::SceneObjectHandle scene_object_d;
  scene::SceneObjectHandle scene_object_e;
};
KORVEND_RECORD_SIZE(Task7Node, 912);
KORVEND_FIELD_AT(Task7Node, position, 8);
KORVEND_FIELD_AT(Task7Node, secondary_vector, 20);
KORVEND_FIELD_AT(Task7Node, rotation, 32);
KORVEND_FIELD_AT(Task7Node, descriptor, 148);
KORVEND_FIELD_AT(Task7Node, strength, 172);
KORVEND_FIELD_AT(Task7Node, kind_entry, 188);
KORVEND_FIELD_AT(Task7Node, points, 196);
KORVEND_FIELD_AT(Task7Node, id, 240);
KORVEND_FIELD_AT(Task7Node, sprite_anim, 256);
KORVEND_FIELD_AT(Task7Node, pair_offset, 468);
KORVEND_FIELD_AT(Task7Node, motion_block, 536);
KORVEND_FIELD_AT(Task7Node, entry_id, 872);
KORVEND_FIELD_AT(Task7Node, scene_object_a, 888);
KORVEND_FIELD_AT(Task7Node, pair_shown, 896);
KORVEND_FIELD_AT(Task7Node, scene_object_e, 908);

// (layer AND 0x7F) << 24 | (stage AND 0xFF) << 16 | (record AND 0xFF) << 8
// | (entry AND 0xFF): bit 31 of an id is always clear.
constexpr int32_t MakeNodeId(int32_t layer, int32_t stage, int32_t record, int32_t entry) {
  // Layer 1, stage 2, record 3, entry 4 give 0x01020304. Masking keeps a part from spilling into
  // its neighbour but also wraps it: record 256 packs as 0 and gives the same id as record 0. With
  // bit 31 clear an id is never negative, which lets lookups refuse negative ids early.
  return static_cast<int32_t>((static_cast<uint32_t>(layer) & 0x7Fu) << 24 | (static_cast<uint32_t>(stage) & 0xFFu) << 16 |
                              (static_cast<uint32_t>(record) & 0xFFu) << 8 | (static_cast<uint32_t>(entry) & 0xFFu));
}

}  // namespace korvend::nodes
