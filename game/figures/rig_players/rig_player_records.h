#pragma once
// The records of the posed figures' animation: one pose entry per figure,
// each owning two animation players. A player plays one animation of the
// animation file on a pose rig of its own (built from description 0 of the
// description file): its time, speed, marks, start commands and events. The
// entry keeps the node matrices and root vectors composed from both players.

#include "game/figures/pose/pose_records.h"
#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::figures {

inline constexpr int32_t kRigPoseEntryCount = 24;
inline constexpr uint32_t kRigPoseNodeMatrices = 23;

// RigPoseFlags.
inline constexpr uint32_t kRigPoseInUse = 0x80000000;
// The figure accumulates the root's horizontal movement.
inline constexpr uint32_t kRigPoseRootMotion = 0x08000000;

struct RigPoseEntry {
  be_u32 flags;
  be_i32 player_a;  // the base skeleton's player
  be_i32 player_b;  // the overlay's player
  be_f32 placement[16];
  be_f32 node_matrices[kRigPoseNodeMatrices][16];         // figure space
  be_f32 placed_node_matrices[kRigPoseNodeMatrices][16];  // placement space
  be_f32 root_matrix[16];
  be_f32 placed_root_matrix[16];
  be_f32 previous_root_translation[3];
  be_f32 root_point[3];
  be_f32 placed_root_point[3];
  be_f32 root_delta[3];
  be_f32 placed_root_delta[3];
  be_f32 placed_root_angles[3];  // radians
  uint8_t spare[72];
};
KORVEND_RECORD_SIZE(RigPoseEntry, 3292);
KORVEND_FIELD_AT(RigPoseEntry, placement, 12);
KORVEND_FIELD_AT(RigPoseEntry, node_matrices, 76);
KORVEND_FIELD_AT(RigPoseEntry, placed_node_matrices, 1548);
KORVEND_FIELD_AT(RigPoseEntry, root_matrix, 3020);
KORVEND_FIELD_AT(RigPoseEntry, previous_root_translation, 3148);
KORVEND_FIELD_AT(RigPoseEntry, root_point, 3160);
KORVEND_FIELD_AT(RigPoseEntry, placed_root_angles, 3208);

// RigAnimPlayerFlags.
inline constexpr uint32_t kRigPlayerInUse = 0x80000000;
// The time wraps at the end time instead of stopping there.
inline constexpr uint32_t kRigPlayerLoop = 0x40000000;
// SetRigAnimTime acts (set at every start).
inline constexpr uint32_t kRigPlayerTimed = 0x08000000;
// Another animation was requested; the next step starts it.
inline constexpr uint32_t kRigPlayerAnimRequested = 0x04000000;
// The animation started, or its time wrapped, in the current step.
inline constexpr uint32_t kRigPlayerAnimStarted = 0x02000000;
// The last time change hit an end (clamp or wrap).
inline constexpr uint32_t kRigPlayerEndReached = 0x01000000;
// The last time change wrapped around.
inline constexpr uint32_t kRigPlayerWrapped = 0x00800000;
// The player has solved a pose at least once.
inline constexpr uint32_t kRigPlayerPoseReady = 0x00400000;
// A stop mark set by start command 4 waits to become the end mark.
inline constexpr uint32_t kRigPlayerStopPending = 0x00200000;
// A loop that could not wrap (end time at or below the floor) was logged.
inline constexpr uint32_t kRigPlayerLoopEndLogged = 0x00000001;
// The bits every start resets (0x0F000000), and those it then sets.
inline constexpr uint32_t kRigPlayerStartCleared =
    kRigPlayerEndReached | kRigPlayerAnimStarted | kRigPlayerAnimRequested | kRigPlayerTimed;
inline constexpr uint32_t kRigPlayerStartSet = kRigPlayerAnimStarted | kRigPlayerTimed;
// The solver flags every step clears after its solve (blend start, capture
// and the yaw and height one-shots).
inline constexpr uint32_t kRigPlayerStepSolverFlags = 0x65;
// The animation number's index into the animation file.
inline constexpr uint32_t kRigAnimIndexMask = 0x0000FFFF;
inline constexpr uint32_t kRigAnimNone = 0xFFFFFFFF;

struct RigAnimPlayer {
  be_i32 index;  // its own index in the pool
  be_u32 flags;
  be_u32 requested_anim;
  be_u32 current_anim;  // kRigAnimNone until the first start
  be_u32 previous_anim;
  be_f32 base_time;     // where the next timed step starts from
  be_f32 time;          // frames
  be_f32 frame_count;   // the bound rig's end frame at the last start
  be_f32 length;        // end frame - first frame at the last start
  be_f32 speed;
  be_f32 end_time;      // where the time wraps or stops
  be_f32 rate;          // the base time step
  be_f32 start_mark;    // a seek: RigFloatUnset when none
  be_f32 end_mark;      // a limit: RigFloatUnset when none
  be_f32 stop_mark;     // start command 4's limit
  be_f32 blend_factor;
  be_f32 blend_length;
  be_f32 yaw_offset;
  be_u32 solver_flags;
  PoseTargetSlot slots[kPoseTargetSlotCount];
  be_i32 skeleton_selector;
  be_u32 command_list;    // the animation's start commands, or 0
  be_u32 event_position;  // the next event record, or 0
  be_u32 event_bits;      // set and cleared by events 9 and 10
  be_u32 mark_bits;       // bit 0x20 set and cleared by events 4 and 5
  be_u32 event_flags;     // command 0's value; then the flags of the last events run
  be_i32 command2_value;
  be_f32 command3_value;
  be_i32 event_value;     // the payload of the last value event, or -1
  be_f32 command1_value;
  be_i32 command4_value;
  GuestPtr<PoseRig> rig;
};
KORVEND_RECORD_SIZE(RigAnimPlayer, 252);
KORVEND_FIELD_AT(RigAnimPlayer, base_time, 20);
KORVEND_FIELD_AT(RigAnimPlayer, solver_flags, 72);
KORVEND_FIELD_AT(RigAnimPlayer, slots, 76);
KORVEND_FIELD_AT(RigAnimPlayer, skeleton_selector, 204);
KORVEND_FIELD_AT(RigAnimPlayer, event_bits, 216);
KORVEND_FIELD_AT(RigAnimPlayer, event_value, 236);
KORVEND_FIELD_AT(RigAnimPlayer, rig, 248);

inline constexpr uint32_t kRigEventMarkBit = 0x20;

}  // namespace korvend::figures
