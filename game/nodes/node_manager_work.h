/*
 * Lays out the block of state that the node manager's passes share, from the spawn script's
 * position and the node counts to matrices and timers. Some of it is read by byte offset
 * elsewhere, so field order, widths and padding are fixed, and the lines after the struct state
 * the expected places. Links to the container, script records and nodes are held as 32-bit guest
 * addresses, not host pointers.
 */
#pragma once
// Task 7's work area (`NodeManagerWork`, 836 bytes) and its status bits.
// Other subsystems read +56 (`managerFlags`), +502 / +504 (the two display
// counts), +540 (`trackedNode`) and +804 (`ratioValue`); the reserved bytes
// keep those places.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::nodes {

// `managerFlags` bits.
inline constexpr uint32_t kNoBlockers = 0x2;
inline constexpr uint32_t kScriptComplete = 0x4;
inline constexpr uint32_t kRecordSpawned = 0x10;
inline constexpr uint32_t kScriptEndReached = 0x20;
inline constexpr uint32_t kForceComplete = 0x80;  // set from outside: activation stops, the script counts as complete
inline constexpr uint32_t kHoldCompletion = 0x100;

// `controlFlags`: the spawn script places only kind 0 or objective nodes.
inline constexpr uint32_t kRestrictedSpawning = 0x40;

// 32 addresses of 4 bytes fill offsets 72 to 199, so another size would move locked_node_count and
// the fields after it.
inline constexpr int32_t kLockedNodeListSize = 32;

// Init clears the whole record, so a field starts at 0 unless InitNodeManagerTask sets it
// afterwards.
struct NodeManagerWork {
  be_u32 control_flags;
  be_f32 progress;
  be_f32 frame_origin[3];
  // 0 means no node list: exit stores it after deleting the container, and FindTask7 then answers
  // null.
  be_u32 container;     // NodeContainer
  be_u32 node_states;   // NodeStateMap
  be_u32 script_entry;  // StageScriptEntry
  be_u32 current_record;  // StageScriptRecord
  be_i32 next_threshold;
  be_i32 record_index;
  be_u32 next_record;  // StageScriptRecord
  uint8_t reserved_48[8];
  be_u32 manager_flags;
  be_i32 entry_index;
  be_i32 child_index;
  uint8_t state_reset_pending;
  uint8_t pad_69[3];
  be_u32 locked_node_list[kLockedNodeListSize];  // Task7Node
  be_i32 locked_node_count;
  be_i32 activated_count;
  be_i32 offscreen_warning_countdown;
  // Counts spawned launches, not frames. It starts at 0, so the first launch takes it to -1 and
  // already plays a cue.
  be_i32 launch_warning_countdown;
  be_i32 destruction_comment_countdown;
  be_i32 cleared_comment_countdown;
  uint8_t reserved_224[260];
  // The 2-byte counts run from 484 up to stage_number at 512; hud_count_a is the tenth, at 484 + 9
  // * 2 = 502.
  be_i16 total_node_count;
  be_i16 active_node_count;
  be_i16 active_exempt_count;
  be_i16 blocking_node_count;
  be_i16 active_required_count;
  be_i16 child_node_count;
  be_i16 player_destroyed_count;
  be_i16 objective_placed_count;
  be_i16 destroyed_count;
  be_i16 hud_count_a;
  be_i16 hud_count_b;
  be_i16 untallied_destroyed_count;
  be_i16 player_flagged_destroyed_count;
  be_i16 flagged_destroyed_count;
  be_i32 stage_number;
  // Handed to PoseNodeModel by the address of its first element, so the three floats must stay
  // together.
  be_f32 reference_point[3];
  be_f32 reference_screen_point[3];
  be_u32 tracked_node;  // Task7Node
  be_f32 view_matrix[16];
  be_f32 placement_matrix[16];
  uint8_t reserved_672[132];
  be_f32 ratio_value;
  be_f32 upper_band_time;
  be_f32 lower_band_time;
  be_f32 previous_upper_band_time;
  be_f32 previous_lower_band_time;
  be_f32 return_timer;
  uint8_t ratio_held;
  uint8_t pad_829[7];
};
// A new field has to come out of reserved bytes of the same width, or the size and the offsets
// below no longer hold.
KORVEND_RECORD_SIZE(NodeManagerWork, 836);
KORVEND_FIELD_AT(NodeManagerWork, container, 20);
KORVEND_FIELD_AT(NodeManagerWork, node_states, 24);
KORVEND_FIELD_AT(NodeManagerWork, next_record, 44);
KORVEND_FIELD_AT(NodeManagerWork, manager_flags, 56);
KORVEND_FIELD_AT(NodeManagerWork, state_reset_pending, 68);
KORVEND_FIELD_AT(NodeManagerWork, locked_node_list, 72);
KORVEND_FIELD_AT(NodeManagerWork, cleared_comment_countdown, 220);
KORVEND_FIELD_AT(NodeManagerWork, total_node_count, 484);
KORVEND_FIELD_AT(NodeManagerWork, hud_count_a, 502);
KORVEND_FIELD_AT(NodeManagerWork, hud_count_b, 504);
KORVEND_FIELD_AT(NodeManagerWork, flagged_destroyed_count, 510);
KORVEND_FIELD_AT(NodeManagerWork, stage_number, 512);
KORVEND_FIELD_AT(NodeManagerWork, reference_screen_point, 528);
KORVEND_FIELD_AT(NodeManagerWork, tracked_node, 540);
KORVEND_FIELD_AT(NodeManagerWork, placement_matrix, 608);
KORVEND_FIELD_AT(NodeManagerWork, ratio_value, 804);
KORVEND_FIELD_AT(NodeManagerWork, ratio_held, 828);

}  // namespace korvend::nodes
