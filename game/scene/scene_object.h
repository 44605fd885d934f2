#pragma once
// Scene objects: one model of a scene data bank instanced with its own
// placement, alpha and animation time. Callers keep a handle word per object
// in their work areas and pass the handle's address to every call; an empty
// handle (0) is legal input everywhere.
//
// Built as far as today's callers need. Setting an object up takes the
// description's defaults whether or not its model id resolves (so the time
// moves one unit per step either way), and builds no node tree: a node name
// is remembered but never resolved (+104 stays 0), and an animation name
// resolves only to a label registered with DefineSceneAnimationLabel, not to
// the model's own. Drawing records the call and draws nothing. The part
// table holds what PutScenePart put there (the drawing routine would rebuild
// it on every draw).

#include "game/data/scene_package_records.h"
#include "game/draw/draw_item.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korvend::scene {

// Flag word (+0): the low 12 bits are kept by the scene code, the bits under
// kSceneObjectDescFlagMask come from the description.
inline constexpr uint32_t kSceneObjectSetUp = 0x1;
inline constexpr uint32_t kSceneObjectEndReached = 0x2;
inline constexpr uint32_t kSceneObjectFinished = 0x4;
inline constexpr uint32_t kSceneObjectLoop = 0x10000;
// "hold" / "reverse": the end of the range holds, reaching the start ends.
inline constexpr uint32_t kSceneObjectHold = 0x20000;
inline constexpr uint32_t kSceneObjectPaused = 0x100000;
inline constexpr uint32_t kSceneObjectDescFlagMask = 0xFFFFF000;

inline constexpr uint32_t kScenePartCapacity = 64;
inline constexpr uint32_t kScenePartCacheSize = 12;

// One named point the drawing routine found; FindSceneObjectPart answers the
// address of `values` (x, y, ..., a float at +16 of it).
struct ScenePartRecord {
  be_u32 name;  // guest string address
  be_f32 values[5];
};
KORVEND_RECORD_SIZE(ScenePartRecord, 24);
KORVEND_FIELD_AT(ScenePartRecord, values, 4);

struct ScenePartCacheEntry {
  char name[32];
  be_u32 array;
  be_u32 record;
};
KORVEND_RECORD_SIZE(ScenePartCacheEntry, 40);

// A name-sorted array of part records with a 12-entry lookup cache.
struct ScenePartTable {
  uint8_t bookkeeping[12];
  GuestPtr<ScenePartRecord> first;
  GuestPtr<ScenePartRecord> end;
  GuestPtr<ScenePartRecord> reserved_end;
  be_u32 unused_24;
  ScenePartCacheEntry cache[kScenePartCacheSize];
  be_u32 cache_count;
  be_u32 cache_next;
};
KORVEND_RECORD_SIZE(ScenePartTable, 516);
KORVEND_FIELD_AT(ScenePartTable, first, 12);
KORVEND_FIELD_AT(ScenePartTable, end, 16);
KORVEND_FIELD_AT(ScenePartTable, reserved_end, 20);
KORVEND_FIELD_AT(ScenePartTable, cache, 28);
KORVEND_FIELD_AT(ScenePartTable, cache_count, 508);
KORVEND_FIELD_AT(ScenePartTable, cache_next, 512);

struct SceneObject {
  be_u32 flags;
  be_u32 model_id;  // (bank slot << 16) | model index
  be_u32 model;     // the bound SceneModel, 0 when the id resolves nothing
  be_u32 root_group;
  be_f32 start;  // playback range
  be_f32 end;
  be_f32 model_word_24;
  be_f32 step;  // time step per update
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
  be_u32 node;       // current ModelNodeDesc, 0 for the whole model
  be_u32 scene_node;  // the SceneNode built from it
  GuestPtr<data::AnimationLabel> start_marker;
  GuestPtr<data::AnimationLabel> end_marker;
  GuestPtr<data::AnimationLabel> queued_start_marker;  // taken over when a loop wraps
  GuestPtr<data::AnimationLabel> queued_end_marker;
  be_f32 mirror;
  uint8_t draw_state_132[40];
  draw::DrawItem draw_item;
  uint8_t draw_state_344[28];
  be_u32 node_buffer;
  be_i32 node_count;
  GuestPtr<ScenePartTable> parts;
};
KORVEND_RECORD_SIZE(SceneObject, 384);
KORVEND_FIELD_AT(SceneObject, model_id, 4);
KORVEND_FIELD_AT(SceneObject, model, 8);
KORVEND_FIELD_AT(SceneObject, root_group, 12);
KORVEND_FIELD_AT(SceneObject, start, 16);
KORVEND_FIELD_AT(SceneObject, end, 20);
KORVEND_FIELD_AT(SceneObject, step, 28);
KORVEND_FIELD_AT(SceneObject, width, 32);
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
KORVEND_FIELD_AT(SceneObject, start_marker, 112);
KORVEND_FIELD_AT(SceneObject, end_marker, 116);
KORVEND_FIELD_AT(SceneObject, queued_start_marker, 120);
KORVEND_FIELD_AT(SceneObject, queued_end_marker, 124);
KORVEND_FIELD_AT(SceneObject, mirror, 128);
KORVEND_FIELD_AT(SceneObject, draw_item, 172);
KORVEND_FIELD_AT(SceneObject, draw_state_344, 344);
KORVEND_FIELD_AT(SceneObject, node_buffer, 372);
KORVEND_FIELD_AT(SceneObject, node_count, 376);
KORVEND_FIELD_AT(SceneObject, parts, 380);

// The word a caller keeps per object.
using SceneObjectHandle = GuestPtr<SceneObject>;
using SceneHandlePtr = GuestPtr<SceneObjectHandle>;

// Creation. A non-empty handle keeps its object; the data creators set the
// object up again (flags exactly 0x1, range and markers cleared).
void CreateSceneObject(SceneHandlePtr handle);
void CreateSceneObjectFromData(SceneHandlePtr handle, uint32_t model_id, float layer);
void CreateSceneObjectWithNode(SceneHandlePtr handle, uint32_t model_id, uint32_t node_name, float layer);
void CreateSceneObjectWithAnimation(SceneHandlePtr handle, uint32_t model_id, uint32_t node_name, uint32_t start_name,
                                    uint32_t end_name, float layer);
void CreateSceneObjectWithAnimations(SceneHandlePtr handle, uint32_t model_id, uint32_t node_name, uint32_t start_name,
                                     uint32_t end_name, uint32_t queued_start_name, uint32_t queued_end_name,
                                     float layer);
// Frees the part table and the object and empties the handle.
void DestroySceneObject(SceneHandlePtr handle);
// Clears the flag word (the object is no longer set up), keeping the object.
void ResetSceneObject(SceneHandlePtr handle);

// The object the handle holds, 0 when empty.
uint32_t GetSceneObject(SceneHandlePtr handle);
// 1 when the handle holds an object whose flag word is non-zero.
int32_t IsSceneObjectActive(SceneHandlePtr handle);

// Remembers the node name (see SelectedSceneNode); 1 for a set-up object.
int32_t SelectSceneObjectNode(SceneHandlePtr handle, uint32_t node_name);

// Name arguments are guest string addresses. 0 for an empty handle or an
// object that is not set up; a name that resolves nothing stores 0.
int32_t SetSceneObjectAnimation(SceneHandlePtr handle, uint32_t start_name, uint32_t end_name);
// Names of 0 keep their marker; the queued pair is kept too.
int32_t SetSceneObjectAnimations(SceneHandlePtr handle, uint32_t start_name, uint32_t end_name,
                                 uint32_t queued_start_name, uint32_t queued_end_name);
// One step: time += rate x step, then the end handling of the flags.
void AdvanceSceneObjectAnimation(SceneHandlePtr handle);
// 1 when the last step finished the animation, and 1 for an empty handle.
int32_t IsSceneObjectAnimationDone(SceneHandlePtr handle);

// The setters answer 1, or 0 for an empty handle, and work whether or not the
// object is set up.
int32_t SetSceneObjectTime(SceneHandlePtr handle, float time);  // clamped into the range
float GetSceneObjectTime(SceneHandlePtr handle);                // kZero for an empty handle
int32_t SetSceneObjectLoop(SceneHandlePtr handle, uint32_t on);  // low byte
int32_t PauseSceneObject(SceneHandlePtr handle);
int32_t ResumeSceneObject(SceneHandlePtr handle);
int32_t SetSceneObjectPosition(SceneHandlePtr handle, GuestPtr<be_f32> xyz);
int32_t SetSceneObjectAlpha(SceneHandlePtr handle, float alpha);  // into [kZero, kOne]
float GetSceneObjectAlpha(SceneHandlePtr handle);                 // kZero for an empty handle

// Records the call (SceneObjectDraws); draws nothing yet.
void DrawSceneObject(SceneHandlePtr handle);
// Address of the part's first value (x, then y; a float at +16), 0 when the
// name is absent or the handle empty.
uint32_t FindSceneObjectPart(SceneHandlePtr handle, uint32_t name);

// What the stand-in keeps on the host side, for the tests of its callers.
struct SceneObjectDraw {
  uint32_t handle;
  uint32_t object;
  float time;
};
// Makes `name` (a guest string) resolve to a label at `time`, for every
// model. Answers the label's address, 0 when the label table is full.
uint32_t DefineSceneAnimationLabel(uint32_t name, float time);
// Adds a part (x, y, and the value at +16 of x) to the object's sorted part
// table, replacing one of the same name; 0 when the handle is empty or the
// table full.
uint32_t PutScenePart(SceneHandlePtr handle, uint32_t name, float x, float y, float value16);
// The node name last selected on the object, empty when none.
std::string SelectedSceneNode(SceneHandlePtr handle);
const std::vector<SceneObjectDraw>& SceneObjectDraws();
// Forgets the labels, the selected nodes and the recorded draws.
void ClearSceneObjectStandIns();

}  // namespace korvend::scene
