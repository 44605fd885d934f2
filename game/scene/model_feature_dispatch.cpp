/*
 * Runs a model instance's optional features for one update, steered by its flag bits. For a
 * feature that is on and has its part data, the matching update routine runs; otherwise what the
 * feature holds is in general released, so clearing a bit is enough to let its effects go. Flags
 * may be cut down by view level for the length of the call and are put back at the end. The part
 * features come first, then the emit points, then the routine tied to the instance's type.
 */
#include "game/scene/model_feature_dispatch.h"

#include "game/effects/effect_state_params.h"
#include "game/math/image_constants_math.h"
#include "game/effects/model_effect_objects.h"
#include "game/effects/handled_effect_objects.h"
#include "game/effects/linked_objects.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/scene/attachment_effects.h"
#include "game/scene/effect_entry_states.h"
#include "game/scene/effect_entry_table.h"
#include "game/scene/facing_pose_matrices.h"
#include "game/scene/image_constants_model_update.h"
#include "game/scene/linked_effect_slots.h"
#include "game/scene/model_instance_life.h"
#include "game/scene/model_instance_slots.h"
#include "game/scene/model_point_effects.h"
#include "game/scene/model_view_level.h"
#include "game/scene/part_point_effects.h"
#include "game/scene/pivot_attachment_effects.h"
#include "game/scene/spinning_model.h"
#include "game/scene/type_emit_points.h"
#include "generated/default/guest_thread.h"

namespace korvend::scene {
namespace {

// True when at least one of the bits is set, so a mask of two features passes with either.
bool Has(const ModelInstance& m, uint32_t bits) { return (m.flags & bits) != 0u; }

// The view-level test applies only to level-tested instances outside the
// scene layer; the same condition picks the view path of the point feature.
bool UsesViewPath(const ModelInstance& m) { return Has(m, kModelKindB) && stage::IsSceneLayerFlagSet() == 0u; }

void DropFeaturesByViewLevel(ModelInstance& m) {
  // Level 0 is the starting value handed to the level test, which writes its answer through a
  // guest pointer.
  GuestStackScratch level(sizeof(be_i32));
  *level.as<be_i32>() = 0;
  ComputeModelViewLevel(m.type, GuestPtr<be_f32>(GuestPtrTo(&m.params[0]).address()), 0, GuestPtr<be_i32>(level.address()),
                        *math::kOne);
  const int32_t value = *level.as<be_i32>();
  if (value == kModelViewLevelReduced) {
    // The bits are cleared and not just skipped, so the dispatch below takes the release branches
    // for these features. Levels other than the three named here drop nothing.
    m.flags = m.flags & ~kReducedLevelDrops;
  } else if (value == kModelViewLevelSmall || value == kModelViewLevelTiny) {
    m.flags = m.flags & ~kSmallLevelDrops;
  }
}

// The arrays run in parallel and count must fit both: 6 for the pairs, 10 for the pivots. The
// words are zeroed so that no released object stays referenced.
void ReleasePairs(be_u32* first, be_u32* second, int count) {
  for (int k = 0; k < count; ++k) {
    effects::MarkInstanceUsed(first[k], 1);
    effects::MarkInstanceUsed(second[k], 1);
    first[k] = 0u;
    second[k] = 0u;
  }
}

// Takes the slot by reference because the detach call needs the address of the word and not its
// content. An empty slot returns at once, so this can run on every update while a feature is off.
void DetachSlot(be_u32& slot) {
  if (slot == 0u) return;
  effects::DetachLinkedObject(GuestPtrTo(&slot).address());
  slot = 0u;
}

void RunEffectObjectFeature(ModelInstance& m, GuestPtr<ModelUpdateParams> owner) {
  if (!Has(m, kModelFeatureEffectObject)) {
    DetachSlot(m.effect_object_slot);
    return;
  }
  const GuestPtr<be_f32> matrix = GuestPtrTo(&owner->matrix[0]);
  const uint32_t value = GuestPtrTo(&owner->effect_value).address();
  if (m.effect_object_slot == 0u) {
    // Creation takes the effect value itself, the parameter call below takes its address.
    m.effect_object_slot = effects::CreateModelEffectObject(matrix.address(), 1, 0, owner->effect_value);
  }
  // Tested again because creation can leave the slot 0; a new object gets its parameters in the
  // same update, and a slot still empty is tried again on the next.
  if (m.effect_object_slot != 0u) effects::SetEffectStateParams(m.effect_object_slot, 0, value, matrix);
}

// The entry table's forms; a table whose first word ends it, or an owner
// holding the feature, runs neither form and releases nothing.
void RunEntryTableFeature(GuestPtr<ModelInstance> instance, const ModelInstanceParts& parts,
                          GuestPtr<ModelUpdateParams> owner) {
  ModelInstance& m = *instance;
  if (!Has(m, kModelFeatureEntryTable)) {
    ReleaseFlag400Attachments(instance);
    return;
  }
  // Instances without a table of their own share the default one.
  const uint32_t table = parts.effect_entries != 0u ? parts.effect_entries.get()
                                                    : GuestPtrTo(kDefaultEffectEntryTable->data()).address();
  if (*GuestRecord<be_u32>(table) == kEffectEntryEnd) return;
  if ((m.owner_word & kOwnerHoldsEntryTable) != 0u) return;
  const GuestPtr<InstanceEffectEntry> entries(table);
  // Kind B wins when both kind bits are set; with neither set, nothing runs and nothing is
  // released.
  if (Has(m, kModelKindB)) {
    const uint32_t keys = parts.model_keys != 0u ? parts.model_keys.get()
                                                 : GuestPtrTo(kDefaultTableModelKeys->data()).address();
    UpdateEffectEntryTable(instance, entries, owner, GuestPtr<ModelKeyEntry>(keys));
  } else if (Has(m, kModelKindA)) {
    UpdateEffectEntryStates(instance, entries, owner, GuestPtr<PartMount>(parts.mounts.get()),
                            GuestPtrTo(kDefaultStateModelKeys->data()));
  }
}

// The caller must have checked parts. A feature bit without its part data counts as off in the
// tests that name such data, so the matching release runs.
void RunPartsFeatures(GuestPtr<ModelInstance> instance, GuestPtr<ModelUpdateParams> owner) {
  ModelInstance& m = *instance;
  const GuestPtr<ModelInstanceParts> parts = m.parts;
  const ModelInstanceParts& p = *parts;

  if (Has(m, kModelFeatureLinks) && p.attachments != 0u) {
    UpdateAttachmentModelEffects(instance, owner);
  } else {
    ReleaseFlag4Attachments(instance);
  }
  RunEffectObjectFeature(m, owner);
  if (Has(m, kModelFeaturePartPoints) && p.points != 0u) {
    // Both routines serve the same feature; the choice is made anew on each update, from the kind
    // bit and the scene layer's flag.
    if (UsesViewPath(m)) {
      UpdateModelPointEffects(instance, parts, owner);
    } else {
      UpdatePartPointEffects(instance, parts, owner);
    }
  } else {
    ReleaseFlag8Attachments(instance);
  }
  if (Has(m, kModelFeaturePairs) && p.attachments != 0u) {
    UpdateAttachmentEffects(instance, parts, owner);
  } else {
    ReleasePairs(m.pair_first, m.pair_second, 6);
  }
  // Either pivot bit is enough to run the update; the release needs both clear or no pivot data.
  if (Has(m, kModelFeaturePivotsA | kModelFeaturePivotsB) && p.pivot_attachments != 0u) {
    UpdatePivotAttachmentEffects(instance, parts, owner);
  } else {
    ReleasePairs(m.pivot_first, m.pivot_second, 10);
  }
  RunEntryTableFeature(instance, p, owner);
  // Only the flag is tested here. UpdateLinkedEffectSlots checks the attachments itself and, when
  // there are none, leaves the slots untouched.
  if (Has(m, kModelFeatureLinkedSlots)) {
    UpdateLinkedEffectSlots(instance, owner);
  } else {
    ReleaseFlag800Attachments(instance);
  }
}

void RunTypeRoutine(GuestPtr<ModelInstance> instance, GuestPtr<ModelUpdateParams> owner) {
  const int32_t type = instance->type;
  if (type == kFacingPoseType) UpdateFacingPoseMatrices(instance, owner);
  if (type == kCaptureType) CaptureModelMatrix(instance, owner);
  if (type == kSpinningType) UpdateSpinningModel(instance, owner);
}

}  // namespace

void DispatchModelInstanceFeatures(GuestPtr<ModelInstance> instance, GuestPtr<ModelUpdateParams> owner) {
  if (!instance || !owner) return;
  ModelInstance& m = *instance;
  // Taken before the view-level drops, which write to m.flags itself because the feature routines
  // read the bits from there.
  const uint32_t saved_flags = m.flags;
  if (UsesViewPath(m)) DropFeaturesByViewLevel(m);

  // Without parts the part features are neither updated nor released.
  if (m.parts) RunPartsFeatures(instance, owner);

  if (Has(m, kModelFeatureEmitPoints)) {
    // An instance without a type entry passes a null emit slot and still makes the call.
    const uint32_t slot = m.type_entry ? m.type_entry->type_word.get() : 0u;
    UpdateTypeEmitPoints(instance, GuestPtr<TypeEmitSlot>(slot), owner);
  } else {
    DetachSlot(m.countdown_slot);
  }
  RunTypeRoutine(instance, owner);
  // Brings back the dropped bits, so the next update judges the view level afresh. Any change a
  // feature routine made to m.flags during this call is overwritten too.
  m.flags = saved_flags;
}

}  // namespace korvend::scene
