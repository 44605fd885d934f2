#pragma once
// Accessors of a model instance and lookups in the instance type table that
// need no instance. Every instance operation takes a null instance (getters
// answer 0); lookups by type answer 0 outside 1..42.

#include "game/scene/model_instance.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::scene {

int32_t GetModelInstanceType(GuestPtr<ModelInstance> instance);
// The transform slot id, 0 for none.
uint32_t GetModelInstanceLink(GuestPtr<ModelInstance> instance);
void SetModelInstanceFlags(GuestPtr<ModelInstance> instance, uint32_t bits);
// Answers the flags as they were before the bits were cleared.
uint32_t ClearModelInstanceFlags(GuestPtr<ModelInstance> instance, uint32_t bits);
void SetModelInstanceStateWord(GuestPtr<ModelInstance> instance, uint32_t word);
// Stores the level clamped to [zero, one] (NaN gives zero) and answers it; a
// null instance answers the +56 start constant.
float SetModelInstanceLevel(GuestPtr<ModelInstance> instance, float level);
// Appends up to twelve 12-byte points in all, drops the rest, and releases
// the flag 0x400 attachments once any are stored; answers the stored count.
int32_t AddModelInstancePoints(GuestPtr<ModelInstance> instance, GuestPtr<ModelPoint> points, int32_t count);

uint32_t GetInstanceTypeWord(int32_t type);
// 1 when the type's model (variant table element, else the default model)
// has the node id in its mode-0 list; copies its translation and angles to
// the outputs that are given.
int32_t LookupInstanceTypeSubEntry(int32_t type, int32_t element, int32_t node_id, GuestPtr<be_f32> translation,
                                   GuestPtr<be_f32> angles);

// The sprite rectangle (four floats) that represents a type: the element of
// node 1 (else the first node) of the first of the mode list's node lists
// whose element has a rectangle. Each answers 1 when found.
int32_t FindTypeEntrySpriteRect(GuestPtr<ModelInstanceTypeEntry> entry, GuestPtr<be_f32> rect);
int32_t GetTypeEntrySpriteRect(GuestPtr<ModelInstanceTypeEntry> entry, GuestPtr<be_f32> rect);
int32_t GetModelInstanceSpriteRect(GuestPtr<ModelInstance> instance, GuestPtr<be_f32> rect);
int32_t GetTypeSpriteRect(int32_t type, GuestPtr<be_f32> rect);

}  // namespace korvend::scene
