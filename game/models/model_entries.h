#pragma once
// The registry's entries: creation by key or placement, lookup, the class
// records, the transform-slot bindings of the attachment lists, and
// destruction with the release of the part trees.

#include "game/models/model_records.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::models {

// Part p of the entry: 0 the root, 1..nodeCount the entry's run; null for
// any other p, and for p >= 1 while the run pointer is 0.
ModelPart* ResolveModelPart(ModelEntry& entry, uint32_t part);

// A placement of the key at the position and rotation (each the placement
// default when 0); the new key or 0.
uint32_t CreateModel(uint32_t key, GuestPtr<be_f32> position, GuestPtr<be_f32> rotation);
// The new key (bank, index, instance number; low byte 0) or 0, nothing linked.
uint32_t CreateModelEntry(const ModelPlacement& placement);
void InitModelEntry(uint32_t registry, uint32_t entry, uint32_t header, const ModelPlacement& placement,
                    uint32_t parts);
uint32_t DestroyModelEntry(uint32_t registry, uint32_t entry);
// 1 after destroying the key's entry, 0 when there is none.
uint32_t DestroyModel(uint32_t key);
// Destroys every entry, empties the list and zeroes both pools; 1.
uint32_t DestroyAllModelEntries(uint32_t registry);
void ReleasePartTree(uint32_t part);

// The first entry whose key is (key AND 0xFFFFFF00), or null.
ModelEntry* LookupModelEntry(uint32_t key);
// The key's class record (banks 1 and 2 of ModelClassTables), or 0.
uint32_t GetModelClassRecord(uint32_t key);
// The key of the first entry whose placement tag is `tag`, or 0.
uint32_t GetModelEntryKeyByTag(uint32_t tag);

// Binds each type-4 attachment's part to a new transform slot.
void BindModelAttachments(ModelEntry& entry);
// Removes the slots of the type-4 attachments; with `pinned_stay`, those
// whose pinned bit is set stay bound.
void UnbindModelAttachments(ModelEntry& entry, bool pinned_stay);

}  // namespace korvend::models
