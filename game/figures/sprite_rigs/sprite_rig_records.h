#pragma once
// The records of task 45's posed sprite figures: the figure record (one per
// slot of the task's work area), its flags, the six figure kinds of the
// title image with their screen test points, and the attachment records.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::figures {

inline constexpr uint32_t kSpriteRigCount = 24;
inline constexpr uint32_t kSpriteRigKindCount = 6;
inline constexpr int32_t kSpriteRigKindLast = 5;

// SpriteRigFlags.
// Stepped and shown only on per-frame requests.
inline constexpr uint32_t kSpriteRigRequestDriven = 0x80000000;
// One-shot: step the figure in this frame (request mode).
inline constexpr uint32_t kSpriteRigStepRequest = 0x40000000;
// One-shot: show the figure in this frame (request mode).
inline constexpr uint32_t kSpriteRigShowRequest = 0x02000000;
// The root delta is not added to the position.
inline constexpr uint32_t kSpriteRigNoRootMotion = 0x00100000;
// The update stops after the request step (also the scene layer's hide bit).
inline constexpr uint32_t kSpriteRigFrozen = 0x00004000;
// The scene layer writes the same bit to hide a figure of a hidden group.
inline constexpr uint32_t kSpriteRigGroupHidden = kSpriteRigFrozen;
inline constexpr uint32_t kSpriteRigShown = 0x00002000;
// Drawn only when the last screen test found the figure on screen.
inline constexpr uint32_t kSpriteRigCullOffScreen = 0x00000004;
inline constexpr uint32_t kSpriteRigOnScreen = 0x00000002;
// A new figure's flags.
inline constexpr uint32_t kSpriteRigOpenFlags = kSpriteRigShown | kSpriteRigCullOffScreen;

// Sprite set 1 draws the ground sprite under the figure.
inline constexpr uint8_t kSpriteRigGroundSpriteSet = 1;
inline constexpr int32_t kSpriteRigSpriteSets = 4;
inline constexpr uint32_t kSpriteRigAttachmentsMax = 3;

struct SpriteRig {
  be_u32 flags;
  be_u32 last_flags;  // flags at the end of the last complete update
  uint8_t slot;
  uint8_t in_use;
  uint8_t kind;
  uint8_t kind_byte;
  be_f32 opacity;
  // The controlling stage script's own words: animation, speed, frames.
  be_u32 script_anim;
  be_f32 script_speed;
  be_i32 script_frames;
  be_f32 placed_root_point[3];
  be_f32 placed_root_angles[3];  // radians
  be_f32 placed_root_delta[3];
  be_f32 test_radius_scale;
  be_f32 scale[3];  // x and z scale the root motion
  be_f32 ground_point[3];
  be_f32 root_point[3];
  be_f32 root_delta[3];
  be_f32 position[3];
  be_f32 rotation[3];  // radians, z then y then x
  be_f32 placement[16];
  be_u32 kind_record;      // its SpriteRigKind
  be_u32 test_list_ref;    // a word holding the ScreenTestPoint list
  be_u32 drawing_word;
  uint8_t sprite_set;      // 0..3
  uint8_t variants[2];     // the kind-0 and kind-1 variant selectors
  uint8_t pad0;
  be_i32 pose_entry;
  be_u32 group_mask;       // bit n hides body groups of group number n
  be_f32 weight;
  be_i32 attachment_count;
  be_i32 attachments[kSpriteRigAttachmentsMax];
  uint8_t spare[2680 - 248];
};
KORVEND_RECORD_SIZE(SpriteRig, 2680);
KORVEND_FIELD_AT(SpriteRig, opacity, 12);
KORVEND_FIELD_AT(SpriteRig, placed_root_point, 28);
KORVEND_FIELD_AT(SpriteRig, test_radius_scale, 64);
KORVEND_FIELD_AT(SpriteRig, position, 116);
KORVEND_FIELD_AT(SpriteRig, placement, 140);
KORVEND_FIELD_AT(SpriteRig, kind_record, 204);
KORVEND_FIELD_AT(SpriteRig, sprite_set, 216);
KORVEND_FIELD_AT(SpriteRig, pose_entry, 220);
KORVEND_FIELD_AT(SpriteRig, attachments, 236);

struct SpriteRigWork {
  SpriteRig rigs[kSpriteRigCount];
};
KORVEND_RECORD_SIZE(SpriteRigWork, 64320);

// SpriteRigKind (36 bytes).
struct SpriteRigKind {
  be_u32 package_slot;  // the kind's sprite package
  uint8_t kind_byte;
  uint8_t bind_set;     // the kind's bind matrices
  uint8_t pad0[2];
  be_u32 groups;        // its body-group list
  be_u32 variants;      // its variant list, 0 for none
  be_u32 test_list_ref;
  be_u32 drawing_word;
  be_u32 pad1;
  be_f32 radius_scale;
  be_u32 name;          // a zero-terminated string
};
KORVEND_RECORD_SIZE(SpriteRigKind, 36);
KORVEND_FIELD_AT(SpriteRigKind, groups, 8);
KORVEND_FIELD_AT(SpriteRigKind, radius_scale, 28);
KORVEND_FIELD_AT(SpriteRigKind, name, 32);

// ScreenTestPoint: lists end with node index -1.
struct ScreenTestPoint {
  be_i32 node;
  be_f32 offset[3];  // in the node's frame
  be_f32 radius;
};
KORVEND_RECORD_SIZE(ScreenTestPoint, 20);
inline constexpr int32_t kScreenTestListEnd = -1;

// RigGroupRecord (32 bytes): one body group of a kind, the sprite drawn
// with a palette of up to four bones; lists end with sprite -2.
inline constexpr uint32_t kRigBonesMax = 4;
inline constexpr int32_t kRigGroupListEnd = -2;
inline constexpr uint32_t kRigGroupNumberMask = 0x1F;
// A group drawn whatever the figure's group mask says.
inline constexpr uint32_t kRigGroupAlwaysDrawn = 0x20;
struct RigGroupRecord {
  be_u32 group_bits;  // group number, kRigGroupAlwaysDrawn
  be_u32 pad0;
  be_i32 sprite;
  be_i32 bone_count;
  be_u32 bones[kRigBonesMax];
};
KORVEND_RECORD_SIZE(RigGroupRecord, 32);
KORVEND_FIELD_AT(RigGroupRecord, sprite, 8);

// RigVariantRecord (36 bytes): lists end with selector -1.
inline constexpr int16_t kRigVariantListEnd = -1;
struct RigVariantRecord {
  be_i16 kind;  // 0 or 1: which of the figure's two selectors applies
  be_i16 selector;
  uint8_t pad0[8];
  be_i32 sprite;
  be_i32 bone_count;
  be_u32 bones[kRigBonesMax];
};
KORVEND_RECORD_SIZE(RigVariantRecord, 36);
KORVEND_FIELD_AT(RigVariantRecord, sprite, 12);

// RigAttachment (256 bytes): flags first, its draw routine last.
inline constexpr uint32_t kRigAttachmentInUse = 0x80000000;
inline constexpr uint32_t kRigAttachmentDrawn = 0x20000000;
inline constexpr uint32_t kRigAttachmentCount = 24;
struct RigAttachment {
  be_u32 flags;
  uint8_t body[248];
  be_u32 draw;  // called with the record, or 0
};
KORVEND_RECORD_SIZE(RigAttachment, 256);

}  // namespace korvend::figures
