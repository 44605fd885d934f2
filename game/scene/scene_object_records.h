#pragma once
// The records of a scene object: the object itself, the per-object node
// records built from its model's tree, the part records its drawing finds,
// and the state record callers save and restore. Callers keep a handle word
// per object and pass the handle's address to every call; an empty handle
// (0) is legal input everywhere.

#include "game/data/scene_package_records.h"
#include "game/draw/draw_item.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::scene {

// Flag word (+0): the low 12 bits are the layer's run state, the bits under
// kSceneObjectDescFlagMask are options from the description.
inline constexpr uint32_t kSceneObjectSetUp = 0x1;
inline constexpr uint32_t kSceneObjectEndReached = 0x2;
inline constexpr uint32_t kSceneObjectFinished = 0x4;
inline constexpr uint32_t kSceneObjectLoop = 0x10000;
// Reverse: the end of the range only clamps, reaching the start ends.
inline constexpr uint32_t kSceneObjectReverse = 0x20000;
inline constexpr uint32_t kSceneObjectPaused = 0x100000;
// Drawing options: mirrored in x, in y, and the draw items' 0x10000000 bit.
inline constexpr uint32_t kSceneObjectMirrorX = 0x1000000;
inline constexpr uint32_t kSceneObjectMirrorY = 0x2000000;
inline constexpr uint32_t kSceneObjectItemBit = 0x400000;
inline constexpr uint32_t kSceneObjectDescFlagMask = 0xFFFFF000;

// Node flags (SceneNode +0).
inline constexpr uint32_t kSceneNodeFromModel = 0x1;
inline constexpr uint32_t kSceneNodeHidden = 0x2;
inline constexpr uint32_t kSceneNodeOwnTime = 0x4;
// The node's mask passes draw with mode 0 instead of the mask mode.
inline constexpr uint32_t kSceneNodeMaskPlain = 0x40;

inline constexpr uint32_t kScenePartReserve = 64;
inline constexpr uint32_t kScenePartCacheSize = 12;

// One object's record of one ModelNodeDesc of its model, linked as a tree.
struct SceneNode {
  be_u32 flags;
  GuestPtr<data::ModelNodeDesc> desc;
  be_i32 index;  // ordinal in the node buffer
  uint8_t draw_state[68];
  be_f32 own_time;  // used instead of the object's time under kSceneNodeOwnTime
  GuestPtr<SceneNode> parent;
  GuestPtr<SceneNode> first_child;
  GuestPtr<SceneNode> next_sibling;
};
KORVEND_RECORD_SIZE(SceneNode, 96);
KORVEND_FIELD_AT(SceneNode, desc, 4);
KORVEND_FIELD_AT(SceneNode, index, 8);
KORVEND_FIELD_AT(SceneNode, draw_state, 12);
KORVEND_FIELD_AT(SceneNode, own_time, 80);
KORVEND_FIELD_AT(SceneNode, parent, 84);
KORVEND_FIELD_AT(SceneNode, first_child, 88);
KORVEND_FIELD_AT(SceneNode, next_sibling, 92);

// One named point the drawing routine found; FindSceneObjectPart answers the
// address of `values`.
struct ScenePartRecord {
  be_u32 name;  // guest string address
  be_f32 values[5];
};
KORVEND_RECORD_SIZE(ScenePartRecord, 24);
KORVEND_FIELD_AT(ScenePartRecord, values, 4);

// A cached lookup: the name with its terminator, and the found position.
struct ScenePartCacheEntry {
  char name[32];
  be_u32 array;
  be_u32 record;
};
KORVEND_RECORD_SIZE(ScenePartCacheEntry, 40);
KORVEND_FIELD_AT(ScenePartCacheEntry, array, 32);
KORVEND_FIELD_AT(ScenePartCacheEntry, record, 36);

// The 516-byte name-sorted part table with its lookup cache (its own header).
struct ScenePartTable;

struct SceneObject {
  be_u32 flags;
  be_u32 model_id;  // (bank slot << 16) | model index
  GuestPtr<data::SceneModel> model;  // 0 when the id resolves nothing
  GuestPtr<data::ModelGroup> root_group;
  be_f32 start;  // playback range
  be_f32 end;
  be_u32 model_word_24;  // the model's +12, raw
  be_f32 step;           // time step per update
  be_i32 width;
  be_i32 height;
  be_f32 time;  // kept inside [start, end]
  be_f32 rate;
  be_f32 layer;
  be_f32 position[3];
  be_f32 pivot[3];
  be_f32 scale[3];
  be_f32 rotation[3];
  be_f32 alpha;
  GuestPtr<data::ModelNodeDesc> node;  // current node, 0 for the whole model
  GuestPtr<SceneNode> scene_node;      // the SceneNode of `node`, or 0
  GuestPtr<data::AnimationLabel> start_label;
  GuestPtr<data::AnimationLabel> end_label;
  GuestPtr<data::AnimationLabel> queued_start_label;  // taken over when a loop wraps
  GuestPtr<data::AnimationLabel> queued_end_label;
  be_f32 mirror;  // the drawing transform's factor k
  uint8_t draw_state_132[36];
  // Mask state: the last stored mesh mask frame (kept between draws), then
  // the walk's position relative to the current mask and its counters, which
  // are written only.
  be_f32 mask_alpha;          // alpha the stored mask frame was drawn with
  draw::DrawItem mask_item;   // the stored mask frame
  be_u32 mask_state;          // SceneMaskState
  uint8_t mask_kind;          // ModelNodeDesc kind of the current mask node
  uint8_t masked_kind;        // ModelNodeDesc kind of the current masked node
  uint8_t mask_item_drawn;    // 1 once the stored item went out as a first-pass item
  uint8_t pad_351;
  be_u32 mask_items;          // items drawn under the current mask
  be_u32 mask_first_passes;   // first-pass items under the current mask
  be_u32 mask_second_passes;  // second-pass items under the current mask
  be_u32 mask_frames;         // frames met under any mask during this draw
  uint8_t mask_pass_plain;    // 1 while the node handled has kSceneNodeMaskPlain
  uint8_t pad_369[3];
  GuestPtr<SceneNode> node_buffer;
  be_i32 node_count;
  GuestPtr<ScenePartTable> parts;
};
KORVEND_RECORD_SIZE(SceneObject, 384);
KORVEND_FIELD_AT(SceneObject, model_id, 4);
KORVEND_FIELD_AT(SceneObject, model, 8);
KORVEND_FIELD_AT(SceneObject, root_group, 12);
KORVEND_FIELD_AT(SceneObject, start, 16);
KORVEND_FIELD_AT(SceneObject, end, 20);
KORVEND_FIELD_AT(SceneObject, model_word_24, 24);
KORVEND_FIELD_AT(SceneObject, step, 28);
KORVEND_FIELD_AT(SceneObject, width, 32);
KORVEND_FIELD_AT(SceneObject, height, 36);
KORVEND_FIELD_AT(SceneObject, time, 40);
KORVEND_FIELD_AT(SceneObject, rate, 44);
KORVEND_FIELD_AT(SceneObject, layer, 48);
KORVEND_FIELD_AT(SceneObject, position, 52);
KORVEND_FIELD_AT(SceneObject, pivot, 64);
KORVEND_FIELD_AT(SceneObject, scale, 76);
KORVEND_FIELD_AT(SceneObject, rotation, 88);
KORVEND_FIELD_AT(SceneObject, alpha, 100);
KORVEND_FIELD_AT(SceneObject, node, 104);
KORVEND_FIELD_AT(SceneObject, scene_node, 108);
KORVEND_FIELD_AT(SceneObject, start_label, 112);
KORVEND_FIELD_AT(SceneObject, end_label, 116);
KORVEND_FIELD_AT(SceneObject, queued_start_label, 120);
KORVEND_FIELD_AT(SceneObject, queued_end_label, 124);
KORVEND_FIELD_AT(SceneObject, mirror, 128);
KORVEND_FIELD_AT(SceneObject, mask_alpha, 168);
KORVEND_FIELD_AT(SceneObject, mask_item, 172);
KORVEND_FIELD_AT(SceneObject, mask_state, 344);
KORVEND_FIELD_AT(SceneObject, mask_kind, 348);
KORVEND_FIELD_AT(SceneObject, masked_kind, 349);
KORVEND_FIELD_AT(SceneObject, mask_item_drawn, 350);
KORVEND_FIELD_AT(SceneObject, mask_items, 352);
KORVEND_FIELD_AT(SceneObject, mask_first_passes, 356);
KORVEND_FIELD_AT(SceneObject, mask_second_passes, 360);
KORVEND_FIELD_AT(SceneObject, mask_frames, 364);
KORVEND_FIELD_AT(SceneObject, mask_pass_plain, 368);
KORVEND_FIELD_AT(SceneObject, node_buffer, 372);
KORVEND_FIELD_AT(SceneObject, node_count, 376);
KORVEND_FIELD_AT(SceneObject, parts, 380);

// The caller's record of an object's settable state; every word raw.
struct SceneObjectState {
  be_u32 object;
  be_u32 option_flags;  // the object's flags & kSceneObjectDescFlagMask
  be_u32 model_id;
  be_u32 position[3];
  be_u32 rotation[3];
  be_u32 pivot[3];
  be_u32 scale[3];
  be_u32 rate;
  be_u32 alpha;
  be_u32 node;
  be_u32 start_label;
  be_u32 word_76;  // never written
  be_u32 end_label;
  be_u32 layer;
  be_u32 time;
  be_u32 start;
  be_u32 end;
  be_u32 model_word_24;
};
KORVEND_RECORD_SIZE(SceneObjectState, 104);
KORVEND_FIELD_AT(SceneObjectState, model_id, 8);
KORVEND_FIELD_AT(SceneObjectState, position, 12);
KORVEND_FIELD_AT(SceneObjectState, rotation, 24);
KORVEND_FIELD_AT(SceneObjectState, pivot, 36);
KORVEND_FIELD_AT(SceneObjectState, scale, 48);
KORVEND_FIELD_AT(SceneObjectState, rate, 60);
KORVEND_FIELD_AT(SceneObjectState, alpha, 64);
KORVEND_FIELD_AT(SceneObjectState, node, 68);
KORVEND_FIELD_AT(SceneObjectState, start_label, 72);
KORVEND_FIELD_AT(SceneObjectState, word_76, 76);
KORVEND_FIELD_AT(SceneObjectState, end_label, 80);
KORVEND_FIELD_AT(SceneObjectState, layer, 84);
KORVEND_FIELD_AT(SceneObjectState, time, 88);
KORVEND_FIELD_AT(SceneObjectState, start, 92);
KORVEND_FIELD_AT(SceneObjectState, end, 96);
KORVEND_FIELD_AT(SceneObjectState, model_word_24, 100);

// The word a caller keeps per object.
using SceneObjectHandle = GuestPtr<SceneObject>;
using SceneHandlePtr = GuestPtr<SceneObjectHandle>;

}  // namespace korvend::scene
