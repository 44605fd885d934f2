/*
 * Keeps a model instance's three linked effect slots in step with its owner on each update. Slot A
 * is served first, by one of two paths chosen by the instance's type, and leaves its placed point
 * in a scratch record. Slots B and C then take that point as their source while being positioned
 * at the stage's reference point. Slot words in the instance carry the objects from one update to
 * the next, 0 meaning empty; the scratch record lasts for one call only.
 */
#include "game/scene/linked_effect_slots.h"

#include "game/effects/effect_state_params.h"
#include "game/flow/ltet_points.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/figures/brmv_points.h"
#include "game/object_pool/param_sets/current_param_set.h"
#include "game/effects/effect_objects.h"
#include "game/effects/transform_model_effects.h"
#include "game/effects/handled_effect_objects.h"
#include "game/effects/linked_objects.h"
#include "game/scene/attachment_effects.h"
#include "game/scene/image_constants_model_update.h"
#include "generated/default/guest_thread.h"

#include <cstring>

namespace korvend::scene {
namespace {

// The light list a placed slot-A point is offered to.
constexpr int32_t kLinkedLightList = 0;
// The stage reference point slots B and C sit at.
constexpr uint32_t kLinkedReferencePoint = 0;

// Has to live in guest memory: link and source hold guest addresses of the other fields, such as
// point and factor, and not copies of their values.
struct LinkedScratch {
  be_f32 point[3];
  be_f32 matrix[16];
  be_f32 direction[3];
  be_f32 reference[3];
  be_f32 factor;
  effects::ObjectLinkBlock link;
  effects::EffectTransformSource source;
};

GuestPtr<be_f32> Floats(be_f32* host) { return GuestPtrTo(host); }
// Valid only for host pointers into guest memory, such as fields of the instance, the owner or the
// scratch record.
uint32_t AddressOf(const void* host) { return vela::GuestMemory::GuestAddress(host); }

bool HasStateWordPath(const ModelInstance& inst) {
  return inst.type == kLinkedStateTypeA || inst.type == kLinkedStateTypeB;
}

// Ordinary types: a state-4 object with the two fixed keys, following the
// offset scaled by the entry's scale and then placed by the owner's matrix.
void UpdateOrdinarySlotA(ModelInstance& inst, const AttachmentEntry& entry, ModelUpdateParams& owner,
                         LinkedScratch& s) {
  // No current set gives the object no value to follow.
  GuestPtr<object_pool::ParamSetBody> set = object_pool::GetCurrentParamSet(GuestPtr<be_u32>());
  const uint32_t value = set ? AddressOf(&set->scene_effect_value) : 0u;
  // Creation takes the number itself, while the link block further down takes its address, which
  // is 0 when there is no set.
  const float f = set ? float{set->scene_effect_value} : float{*math::kZero};
  const uint32_t scale = AddressOf(entry.params);
  be_u32& slot = inst.linked_slots[kLinkedSlotA];
  if (slot == 0u) {
    // The point is still zero here. A new object gets its real place in the same call, through the
    // link motion below.
    slot = effects::CreateHandledEffectObjectD(kLinkedModelKeyA, kLinkedModelKeyB, AddressOf(s.point),
                                            AddressOf(owner.angles), scale, f);
    // The slot stays 0, so creation is tried again on the next update; the point is neither placed
    // nor offered to the light list.
    if (slot == 0u) return;
  }
  math::MatrixPushLoad(GuestPtr<be_f32>(AddressOf(owner.matrix)));
  // Scaling before translating scales the offset too: an offset of (1, 2, 3) with scale 2 becomes
  // (2, 4, 6) ahead of the owner's matrix.
  math::MatrixScaleVecUnchecked(GuestPtr<be_f32>(scale));
  math::MatrixTranslate(entry.position[0], entry.position[1], entry.position[2]);
  math::MatrixGetTranslation(Floats(s.point));
  math::MatrixPop();
  s.link = {};
  s.link.position = AddressOf(s.point);
  s.link.second = AddressOf(owner.angles);
  s.link.scale = scale;
  s.link.factor = value;
  effects::UpdateObjectLinkMotion(slot, AddressOf(&s.link));
  flow::OfferLtetLight(kLinkedLightList, Floats(s.point));
}

// Types 37/38: slot A's model follows the state word; a state change drops
// the object first. Answers whether slots B and C are kept.
bool UpdateStateSlotA(ModelInstance& inst, const AttachmentEntry& entry, ModelUpdateParams& owner,
                      LinkedScratch& s) {
  const int32_t state = static_cast<int32_t>(uint32_t{inst.state_word});
  float z = entry.position[2];
  // Any state but 0 lowers the point by the height offset, including values outside the key table.
  if (state != 0) z = z - float{*kLinkedHeightOffset};
  math::MatrixPushLoad(GuestPtr<be_f32>(AddressOf(owner.matrix)));
  // The reverse order of the ordinary path: the offset is applied unscaled and the scale affects
  // only the model's matrix.
  math::MatrixTranslate(entry.position[0], entry.position[1], z);
  math::MatrixScaleVecUnchecked(GuestPtr<be_f32>(AddressOf(entry.params)));
  math::MatrixStore(Floats(s.matrix));
  math::MatrixGetTranslation(Floats(s.point));
  math::MatrixPop();

  be_u32& slot = inst.linked_slots[kLinkedSlotA];
  // previous_state_word is only compared here, not brought up to date, so the object is dropped
  // and made anew on each update in which the two words differ.
  if (inst.state_word != inst.previous_state_word) {
    effects::DetachLinkedObject(AddressOf(&slot));
    slot = 0;
  }
  // Guards the index into the key table; a state outside 0..2 neither creates a model nor moves
  // the present one.
  if (state >= 0 && state < kLinkedStateCount) {
    const uint32_t key = kLinkedStateKeys[state];
    if (slot == 0u) {
      slot = effects::CreateHandledEffectObjectB(key, Floats(s.matrix), 0, kLinkedHandledCount);
    } else {
      effects::SetEffectStateParams(slot, 0, 0, Floats(s.matrix));
    }
  }
  s.link = {};
  s.link.scale = AddressOf(&inst.level);
  effects::UpdateObjectLinkMotion(slot, AddressOf(&s.link));
  flow::OfferLtetLight(kLinkedLightList, Floats(s.point));
  return state != kLinkedQuietState;
}

void ServeSlot(be_u32& slot, uint32_t effect, uint32_t source) {
  // An empty slot gets a new object built from the source, a filled one just takes the new
  // transform, so the effect number counts only at creation.
  if (slot == 0u) {
    slot = effects::CreateEffectObject(effect, -1, source);
  } else {
    effects::ApplyObjectTransform(slot, source);
  }
}

// Slot B (and for types 37/38 slot C), fed from the slot-A point and placed
// at the stage's reference point 0.
void UpdateReferenceSlots(ModelInstance& inst, const ModelUpdateParams& owner, LinkedScratch& s) {
  const bool state_path = HasStateWordPath(inst);
  const float zero = *math::kZero;
  const float unit = *math::kOne;
  // Slots B and C split the level by the owner's fade: with level 0.8 and fade 0.25, B gets 0.2
  // and C gets 0.6.
  s.factor = float{inst.level} * float{owner.fade};
  s.direction[0] = zero;
  s.direction[1] = zero;
  s.direction[2] = unit;
  uint32_t effect = kLinkedEffectOrdinary;
  if (state_path) {
    const bool state2 = static_cast<int32_t>(uint32_t{inst.state_word}) == kLinkedOwnEffectState;
    effect = state2 ? kLinkedEffectState2 : kLinkedEffectOtherState;
    s.direction[2] = state2 ? *kLinkedState2Height : *kLinkedOtherStateHeight;
  }
  s.source = {};
  s.source.position = AddressOf(s.point);
  s.source.second = AddressOf(s.direction);
  // Ordinary types leave the factor address 0, so the product above is not passed on for them.
  if (state_path) s.source.factor = AddressOf(&s.factor);
  const uint32_t source = AddressOf(&s.source);

  be_u32& slot_b = inst.linked_slots[kLinkedSlotB];
  ServeSlot(slot_b, effect, source);
  // Read once here; slot C below uses the same reference position.
  figures::GetBrmvPointPosition(kLinkedReferencePoint, Floats(s.reference));
  effects::SetInstancePosition(slot_b, AddressOf(s.reference));
  if (!state_path) return;

  // Reuses the cell slot B's source pointed to, so slot B must have been served before this.
  s.factor = (unit - float{owner.fade}) * float{inst.level};
  s.source.factor = AddressOf(&s.factor);
  be_u32& slot_c = inst.linked_slots[kLinkedSlotC];
  ServeSlot(slot_c, kLinkedEffectSlotC, source);
  effects::SetInstancePosition(slot_c, AddressOf(s.reference));
}

void DetachSlot(be_u32& slot) {
  if (slot != 0u) effects::DetachLinkedObject(AddressOf(&slot));
  slot = 0;
}

}  // namespace

void UpdateLinkedEffectSlots(GuestPtr<ModelInstance> instance, GuestPtr<ModelUpdateParams> owner) {
  // Returns with the slots as they are; nothing is released here. The owner is not tested, so the
  // caller must pass a valid one.
  if (!instance || !instance->parts || instance->parts->attachments == 0u) return;
  ModelInstance& inst = *instance;
  ModelUpdateParams& o = *owner;
  // Only the first attachment entry is used.
  const AttachmentEntry& entry = *GuestRecord<AttachmentEntry>(inst.parts->attachments);

  GuestStackScratch scratch(sizeof(LinkedScratch));
  LinkedScratch& s = *scratch.as<LinkedScratch>();
  s = {};
  const float zero = *math::kZero;
  for (be_f32& c : s.point) c = zero;

  bool keep_reference_slots = true;
  if (HasStateWordPath(inst)) {
    // Slot A comes first because it fills s.point, which slots B and C are fed from. If an
    // ordinary slot A cannot be created, slot B is served with the zero point.
    keep_reference_slots = UpdateStateSlotA(inst, entry, o, s);
  } else {
    UpdateOrdinarySlotA(inst, entry, o, s);
  }
  if (!keep_reference_slots) {
    DetachSlot(inst.linked_slots[kLinkedSlotB]);
    DetachSlot(inst.linked_slots[kLinkedSlotC]);
    return;
  }
  UpdateReferenceSlots(inst, o, s);
}

}  // namespace korvend::scene
