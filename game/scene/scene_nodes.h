#pragma once
// A scene object's node records: one 96-byte SceneNode per ModelNodeDesc of
// its model, built when the model is bound and linked as a tree (parent,
// first child, next sibling). They hold what the shared model cannot: a hide
// flag and an own time per node. Within a group the records are made from
// the last description to the first, a group's children right after it, so
// a parent's first child is its group's last description and sibling links
// lead towards the first.

#include "game/scene/scene_object_records.h"

#include <cstdint>

namespace korvend::scene {

// Binds `model` (+8) and its root group (+12); for a model with a root group
// sets the segment, the model's words and the node buffer (+372, +376; left
// as they are when the game heap refuses it). 1 when the model has a root
// group, else 0.
int32_t BuildSceneObjectNodes(SceneObject& object, uint32_t model);
// One record per description of `group` and its child groups, from the
// buffer's record *counter on; `counter_address` is a guest s32.
void BuildSceneNodes(uint32_t group, uint32_t parent, uint32_t buffer, uint32_t counter_address);
// The record built from `desc` in `node`'s subtree or after it in its sibling
// chain (first child before next sibling), or 0.
uint32_t FindSceneNodeByRecord(uint32_t node, uint32_t desc);

// Makes the node named `name` current (0 or an unknown name: the whole
// model) and re-applies the segment. 1 for a set-up object, else 0.
int32_t SelectSceneObjectNode(SceneHandlePtr handle, uint32_t name);
// The ModelNodeDesc named `name` in the object's model, or 0.
uint32_t FindSceneObjectNode(SceneHandlePtr handle, uint32_t name);
// Sets (low byte of `on` non-zero) or clears the hide flag of the node of
// `desc`, or of every node for `desc` 0.
void SetSceneObjectNodeFlag(SceneHandlePtr handle, uint32_t desc, uint32_t on);
// As SetSceneObjectNodeFlag, and for a given `desc` on its descendants too.
void SetSceneObjectSubtreeFlag(SceneHandlePtr handle, uint32_t desc, uint32_t on);
// Gives the node of `desc` its own time: the flag follows the low byte of
// `on`, the time is stored either way.
void SetSceneObjectNodeTime(SceneHandlePtr handle, uint32_t desc, uint32_t on, float time);
// The hide flag on `first`, its sibling chain and all their descendants.
void SetSceneNodeChainFlag(uint32_t first, uint32_t on);

}  // namespace korvend::scene
