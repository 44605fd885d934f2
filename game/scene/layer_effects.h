#pragma once
// The layer effects: a fixed field of effect objects around a scene-layer
// mode's scene (33 field objects along one transform, five ring objects and
// the handled object carrying the transform), and the single timed effect
// object of a mode. The effect objects themselves belong to the effect
// system; this module creates, places and releases them.

#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::scene {

inline constexpr int kLayerFieldObjectCount = 33;
inline constexpr int kLayerRingObjectCount = 5;
// Steps each object runs at creation so it shows in its steady state.
inline constexpr int kLayerEffectPreSteps = 240;

struct LayerEffectBlock {
  be_u32 handled;     // the handled object carrying the layer transform
  be_i32 countdown;   // frames until the field objects are re-placed
  be_u32 ring[kLayerRingObjectCount];
  uint8_t pad_28[4];
  be_u32 field[kLayerFieldObjectCount];
  be_f32 field_second[3];  // the field objects' shared second vector
};
KORVEND_RECORD_SIZE(LayerEffectBlock, 176);
KORVEND_FIELD_AT(LayerEffectBlock, countdown, 4);
KORVEND_FIELD_AT(LayerEffectBlock, ring, 8);
KORVEND_FIELD_AT(LayerEffectBlock, field, 32);
KORVEND_FIELD_AT(LayerEffectBlock, field_second, 164);

extern GuestGlobal<LayerEffectBlock> gLayerEffectBlock;

// The effect ids and the handled object's kind word: the second variant
// when the parameter set's class 7 answers 2 for task 11's key.
struct LayerEffectKinds {
  uint32_t field_id;
  uint32_t ring_id;
  uint32_t handled_kind;
};
LayerEffectKinds SelectLayerEffectKinds();

// Picks effect ids and kind by the parameter set's class, builds the layer
// transform, creates the 39 objects and pre-steps each. Objects a previous
// call left are released first.
void CreateLayerEffects();
// Lets every object of the block go and clears the handles.
void ReleaseLayerEffects();
// Each frame: rebuilds the transform, sets game point A, re-places the field
// objects when the countdown runs out and the ring objects always.
void UpdatePlacedObjects();

// Update handlers of the mode family.
void UpdateLayerEffectEntries(GuestPtr<stage::SceneLayerWork> work);
void UpdateLayerObjectAndEffects(GuestPtr<stage::SceneLayerWork> work);
void UpdateLayerTimedEffect(GuestPtr<stage::SceneLayerWork> work);

}  // namespace korvend::scene
