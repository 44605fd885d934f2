/*
 * Creates effect objects at a model's attachment points and refreshes them on later updates. Both
 * update functions walk up to six table entries, stopping early at the end mark, and entry k owns
 * the handle slots with index k. A zero slot means no object yet, so the first pass fills it and
 * later passes reuse the handle. Parameters travel through guest stack scratch, because the effect
 * calls take guest addresses.
 */
#include "game/scene/attachment_effects.h"

#include "game/effects/effect_state_params.h"
#include "game/math/image_constants_math.h"
#include "game/effects/effect_objects.h"
#include "game/effects/composite_model_effects.h"
#include "game/effects/model_effect_objects.h"
#include "game/effects/handled_effect_objects.h"
#include "game/scene/image_constants_model_update.h"
#include "game/sprites/image_constants_sprite_meshes.h"
#include "game/text/image_constants_text.h"
#include "generated/default/guest_thread.h"

#include <algorithm>
#include <cmath>

namespace korvend::scene {
namespace {

// The source refers to the two vectors beside it by guest address, so all three must live in the
// same guest scratch for the length of the update.
struct AttachmentScratch {
  be_f32 position[3];
  be_f32 second[3];
  effects::EffectTransformSource source;
};

uint32_t AddressOf(const void* record) { return vela::GuestMemory::GuestAddress(record); }

// Refreshes the object in the slot, or creates one at the scratch position
// along its second vector. Once a creation has pointed the source at them,
// later refreshes of the same call carry them too.
void ServeEffectSlot(be_u32& slot, uint32_t effect_id, AttachmentScratch& s) {
  if (slot != 0u) {
    effects::ApplyObjectTransform(slot, AddressOf(&s.source));
    return;
  }
  s.source.position = AddressOf(s.position);
  s.source.second = AddressOf(s.second);
  // The returned handle is what later updates refresh; if it is 0, the next update tries to create
  // the object again.
  slot = effects::CreateEffectObject(effect_id, -1, AddressOf(&s.source));
}

// One step of the attachment level per served entry.
float StepAttachmentLevel(ModelInstance& instance, const ModelUpdateParams& owner) {
  float level = instance.link_value;
  if (owner.flags & kParamsAttachmentRise) {
    level = std::min(level + float{*sprites::kSpriteGridTwo}, float{*math::kOne});
  } else {
    level = std::max(level - float{*text::kTabAdvanceScale}, float{*math::kZero});
  }
  instance.link_value = level;
  return level;
}

}  // namespace

void UpdateAttachmentEffects(GuestPtr<ModelInstance> instance, GuestPtr<ModelInstanceParts> parts,
                             GuestPtr<ModelUpdateParams> owner) {
  if (!instance || !parts || parts->attachments == 0u) return;
  ModelInstance& inst = *instance;
  const AttachmentEntry* entries = GuestRecord<AttachmentEntry>(parts->attachments);

  GuestStackScratch scratch(sizeof(AttachmentScratch));
  AttachmentScratch& s = *scratch.as<AttachmentScratch>();
  const float zero = *math::kZero;
  for (be_f32& c : s.position) c = zero;
  s.second[0] = zero;
  s.second[1] = zero;
  s.second[2] = float{*math::kOne};
  // Clearing the source leaves its position and second addresses at 0, so refreshes before the
  // first creation carry the matrix and word alone.
  s.source = {};
  s.source.matrix = AddressOf(owner->matrix);
  // The word is 0 for a primary owner here, but 1 in UpdateAttachmentModelEffects.
  s.source.word = (owner->flags & kParamsPrimary) ? 0u : 1u;

  for (int32_t k = 0; k < kAttachmentCount; ++k) {
    const AttachmentEntry& entry = entries[k];
    if (entry.flags == kAttachmentListEnd) break;
    // The source holds the address of this array, so it must be refilled before the slots of each
    // entry are served.
    for (int32_t i = 0; i < 3; ++i) s.position[i] = entry.position[i];
    const uint32_t flags = static_cast<uint32_t>(int32_t{entry.flags});
    // The two bits are independent: entry flags 0x6 serve both slots, 0x2 only the first.
    if (flags & kAttachmentEffectA) ServeEffectSlot(inst.pair_first[k], kAttachmentEffectIdA, s);
    if (flags & kAttachmentEffectB) ServeEffectSlot(inst.pair_second[k], kAttachmentEffectIdB, s);
  }
}

void UpdateAttachmentModelEffects(GuestPtr<ModelInstance> instance, GuestPtr<ModelUpdateParams> owner) {
  if (!instance) return;
  ModelInstance& inst = *instance;
  if (!inst.parts || inst.parts->attachments == 0u) return;
  const AttachmentEntry* entries = GuestRecord<AttachmentEntry>(inst.parts->attachments);
  ModelUpdateParams& o = *owner;
  const uint32_t matrix = AddressOf(o.matrix);

  struct Scratch {
    be_u32 word;
    be_f32 block[3];
  };
  GuestStackScratch scratch(sizeof(Scratch));
  Scratch& s = *scratch.as<Scratch>();
  s.word = (o.flags & kParamsPrimary) ? 1u : 0u;

  for (int32_t k = 0; k < kAttachmentCount; ++k) {
    const AttachmentEntry& entry = entries[k];
    if (entry.flags == kAttachmentListEnd) break;
    if (!(static_cast<uint32_t>(int32_t{entry.flags}) & kAttachmentModelEffect)) continue;
    be_u32& slot = inst.link_slots[k];
    // This kind takes only the matrix and leaves the attachment level unstepped, as the walk moves
    // on before reaching it.
    if (inst.flags & kModelKindB) {
      if (slot == 0u) {
        slot = effects::CreateTypeEightEffectObject(matrix, AddressOf(entry.position), AddressOf(entry.params));
      }
      effects::SetEffectStateParams(slot, 0, 0, GuestPtr<be_f32>(matrix));
      continue;
    }
    const float level = StepAttachmentLevel(inst, o);
    const float speed = o.speed;
    s.block[0] = speed;
    if (inst.flags & kModelSpeedPair) {
      s.block[1] = float{o.pose_scale};
      s.block[2] = speed;
    } else {
      const float weight = *kAttachmentSpeedWeight;
      s.block[1] = float{*math::kOne};
      // For a positive speed the third value blends speed with level. If the weight were 0.25,
      // speed 2 and level 1 would give 0.5 + 0.75 = 1.25. A zero or negative speed passes through
      // unblended.
      s.block[2] = speed > float{*math::kZero} ? std::fma(weight, speed, (float{*math::kOne} - weight) * level) : speed;
    }
    if (slot == 0u) {
      slot = effects::CreateTypeFiveEffectObject(matrix, 0, AddressOf(entry.position), AddressOf(entry.params),
                                                 float{*math::kZero});
    }
    // This runs for a newly created object too, so it receives its speeds in the same update.
    effects::SetEffectStateParams(slot, AddressOf(&s.word), AddressOf(s.block), GuestPtr<be_f32>(matrix));
  }
}

}  // namespace korvend::scene
