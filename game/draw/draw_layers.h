#pragma once
// The 19 draw layers of the DrawAssetModule: list insertion behind the
// submission path, and the reset that empties them all.

#include "game/draw/draw_layer_pool.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::draw {

// Layer n (0..18) of the module.
GuestPtr<DrawLayer> DrawLayerAt(int32_t n);

// Builds a layer as the module constructor leaves it: layer class, default
// sentinel item, empty list.
void ConstructDrawLayer(GuestPtr<DrawLayer> layer);

// The layers' slot 0, run on every layer at each reset: nothing to do.
void ResetDrawLayer(GuestPtr<DrawLayer> layer);

// Empties every layer and frees every pool entry.
void ResetDrawLayers();

// What AppendDrawLayerEntry answers when the pool has no free entry.
inline constexpr uint32_t kNoDrawLayerEntry = 0xFFFFFFFFu;

// Adds a copy of record at the end of layer, with an entry from the layer's
// allocation slot: the record's kind word, or kNoDrawLayerEntry with the
// layer unchanged when no entry is free.
uint32_t AppendDrawLayerEntry(GuestPtr<DrawLayer> layer, GuestPtr<DrawLayerRecord> record);

// The insertion itself, from a record on the host side: the new entry, or
// null with the layer unchanged when no entry is free.
GuestPtr<DrawLayerEntry> AddDrawLayerEntry(GuestPtr<DrawLayer> layer, const DrawLayerRecord& record);

// The same on layer n; the new entry, or null when none was free or n is
// outside 0..18 (logged).
GuestPtr<DrawLayerEntry> QueueDrawItemOnLayer(int32_t n, GuestPtr<DrawLayerRecord> record);

}  // namespace korvend::draw
