#pragma once
// The records of a pose rig: the header, its node array, the animation it is
// bound to and the one solver state that every solve reads.

#include "game/figures/pose/pose_channel.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::figures {

inline constexpr uint32_t kPoseChildCapacity = 16;
inline constexpr uint32_t kPoseChannelsPerNode = 9;
// Channels 0-2 translation x, y, z; 3-5 rotation; 6-8 scale.
inline constexpr uint32_t kPoseTranslationChannels = 0;
inline constexpr uint32_t kPoseRotationChannels = 3;
inline constexpr uint32_t kPoseScaleChannels = 6;

// How the tree walk transforms a node.
enum PoseNodeKind : uint8_t {
  kPoseNodeChannels = 0,  // 0 and 1: its own channels
  kPoseNodeSolved = 2,    // its channels, then the orientation solver on its chain
  kPoseNodeStored = 3,    // the pose matrix an ancestor's solve stored
  kPoseNodeBone = 4,      // along x by its rest length, with an animated scale
};
// A kind-2 node's form.
inline constexpr uint8_t kPoseFormAim = 1;
inline constexpr uint8_t kPoseFormTwoBone = 2;

struct PoseRigNode {
  be_u32 index;
  be_u32 id;                 // the description record's first word
  uint8_t kind;              // PoseNodeKind
  uint8_t form;              // solver form, or a two-bone middle node's bend side
  uint8_t clear_rotation;    // non-zero: the top's rotation and scale reset after the translation
  uint8_t child_count;       // 0..16
  PoseChannel channels[kPoseChannelsPerNode];
  be_f32 target[3];          // an IK end node's target
  be_f32 translation[3];     // the current pose, evaluated then blended
  be_f32 rotation[3];        // Euler angles
  be_f32 scale[3];
  be_f32 last_target[3];
  be_f32 applied_translation[3];  // the values the last pose was built with
  be_f32 applied_rotation[3];
  be_f32 applied_scale[3];
  be_f32 captured_target[3];      // where blending starts
  be_f32 captured_translation[3];
  be_f32 captured_rotation[3];
  be_f32 captured_scale[3];
  be_f32 pose_matrix[16];         // the top after the node's transform, in the figure's frame
  GuestPtr<PoseRigNode> children[kPoseChildCapacity];
};
KORVEND_RECORD_SIZE(PoseRigNode, 716);
KORVEND_FIELD_AT(PoseRigNode, kind, 8);
KORVEND_FIELD_AT(PoseRigNode, child_count, 11);
KORVEND_FIELD_AT(PoseRigNode, channels, 12);
KORVEND_FIELD_AT(PoseRigNode, target, 444);
KORVEND_FIELD_AT(PoseRigNode, last_target, 492);
KORVEND_FIELD_AT(PoseRigNode, captured_target, 540);
KORVEND_FIELD_AT(PoseRigNode, pose_matrix, 588);
KORVEND_FIELD_AT(PoseRigNode, children, 652);

// A node's description record (56 bytes, big-endian).
struct PoseNodeDesc {
  be_u32 id;
  uint8_t pad_4;
  uint8_t kind;
  uint8_t form;
  uint8_t clear_rotation;
  uint8_t pad_8[4];
  be_f32 rest_values[kPoseChannelsPerNode];
  uint8_t pad_48[3];
  uint8_t child_count;
  GuestPtr<be_u16> child_indices;
};
KORVEND_RECORD_SIZE(PoseNodeDesc, 56);
KORVEND_FIELD_AT(PoseNodeDesc, rest_values, 12);
KORVEND_FIELD_AT(PoseNodeDesc, child_count, 51);
KORVEND_FIELD_AT(PoseNodeDesc, child_indices, 52);

// A rig's description: its word, node count and node records.
struct PoseRigDesc {
  be_u16 desc_word;
  be_i16 node_count;
  uint8_t pad_4[4];
  GuestPtr<PoseNodeDesc> nodes;
};
KORVEND_RECORD_SIZE(PoseRigDesc, 12);

// An animation record (resource data); fields not listed are not read.
struct PoseAnimation {
  uint8_t pad_0[2];
  be_u16 flags;        // kPoseAnimRelativeTargets, kPoseAnimWideList
  be_u16 frame_count;
  uint8_t pad_6[6];
  be_u32 channel_list;  // (node index, channel mask) pairs
  uint8_t pad_16[4];
  be_u32 key_stream;
};
KORVEND_RECORD_SIZE(PoseAnimation, 24);
KORVEND_FIELD_AT(PoseAnimation, channel_list, 12);
KORVEND_FIELD_AT(PoseAnimation, key_stream, 20);

// IK targets are relative to the solved node.
inline constexpr uint16_t kPoseAnimRelativeTargets = 0x1;
// The channel list has 16-bit entries (else bytes).
inline constexpr uint16_t kPoseAnimWideList = 0x2;

// The rig header. Fields from first_frame to the second frame count are
// written at binding for the figure's code; the pose code reads none.
struct PoseRig {
  be_u32 owner;
  be_i16 node_count;
  be_u16 frame_count;
  be_u16 desc_word;
  be_u16 anim_flags;       // the bound animation's flags
  be_u32 skip_word;        // bit 0 set: the node (word >> 1) and its subtree are not walked
  be_u32 node_descs;
  GuestPtr<PoseRigNode> nodes;
  be_u32 first_frame;
  be_u32 end_frame;
  be_f32 rate;
  be_u16 frame_rate;
  uint8_t pad_38[2];
  be_u32 bind_word;
  be_u16 frame_count_copy;
  uint8_t pad_46[2];
  be_u32 wide_list;
  be_u32 narrow_list;
  be_u32 stream_position;  // the next key header a started channel reads
  uint8_t walk_stop_logged;  // a stopped walk of this rig has been logged
  uint8_t pad_61[11];
};
KORVEND_RECORD_SIZE(PoseRig, 72);
KORVEND_FIELD_AT(PoseRig, skip_word, 12);
KORVEND_FIELD_AT(PoseRig, nodes, 20);
KORVEND_FIELD_AT(PoseRig, bind_word, 40);
KORVEND_FIELD_AT(PoseRig, stream_position, 56);

// Replaces (mode bit 0) or offsets (bit 1) one end node's target from outside.
struct PoseTargetSlot {
  be_u32 mode;
  be_u32 node_index;
  be_f32 value[3];
  be_f32 reported[3];  // the target before the slot applied
};
KORVEND_RECORD_SIZE(PoseTargetSlot, 32);

inline constexpr uint32_t kPoseTargetSlotCount = 4;
inline constexpr uint32_t kPoseSlotReplace = 0x1;
inline constexpr uint32_t kPoseSlotAdd = 0x2;

struct PoseSolverState {
  be_u32 flags;
  be_f32 yaw_offset;
  be_f32 root_height_delta;  // written by the solve
  be_f32 blend_factor;       // 0 the captured pose, 1 the evaluated one
  PoseTargetSlot slots[kPoseTargetSlotCount];
  be_u32 root_node;
  be_u32 yaw_node;
  be_f32 root_offset[3];  // written by the solve (x and z)
};
KORVEND_RECORD_SIZE(PoseSolverState, 164);
KORVEND_FIELD_AT(PoseSolverState, slots, 16);
KORVEND_FIELD_AT(PoseSolverState, root_node, 144);
KORVEND_FIELD_AT(PoseSolverState, root_offset, 152);

inline constexpr uint32_t kPoseFlagBlend = 0x2;
inline constexpr uint32_t kPoseFlagCapture = 0x4;
inline constexpr uint32_t kPoseFlagYawOffset = 0x20;
inline constexpr uint32_t kPoseFlagRootHeight = 0x40;
// Never reach a solve: SetPoseSolverState clears them.
inline constexpr uint32_t kPoseFlagsCleared = 0x8 | 0x10;

// Shared by every rig; valid during one solve.
extern GuestGlobal<PoseSolverState> gPoseSolverState;

}  // namespace korvend::figures
