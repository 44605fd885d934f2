/*
 * Builds instances, rebuilds them in place and takes them apart. Creation allocates and clears the
 * block, stores the caller's choices and then runs the shared initialisation, which resolves the
 * type entry, model and parts and asks for a transform slot. Rebuilding releases the attachments
 * first, then clears the same block and runs that initialisation again. The release routines zero
 * the words they let go, so a later release finds no old handle in them.
 */
#include "game/scene/model_instance_life.h"

#include "game/math/image_constants_math.h"
#include "game/effects/linked_objects.h"
#include "game/collision/transform_slots.h"
#include "game/scene/image_constants_model_instances.h"
#include "game/scene/image_constants_model_types.h"
#include "game/ui/game_memory.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::scene {
namespace {

// Type 0 is rejected although the table is indexed directly by type, so its first element is not
// handed out.
bool IsInstanceType(int32_t type) { return type > 0 && type < kModelInstanceTypeCount; }

uint32_t AddressOf(be_u32& word) { return GuestPtrTo(&word).address(); }

// The detach call receives the address of the slot word, not its value, so it must run while the
// word still holds its id and the instance's memory is still allocated.
void ReleaseSlot(be_u32& slot) {
  if (slot == 0) return;
  effects::DetachLinkedObject(AddressOf(slot));
  slot = 0;
}

// Unlike slots, handles are passed by value and without a zero test, so the effect call is also
// made for handles that were not set.
void ReleaseHandle(be_u32& handle) {
  effects::MarkInstanceUsed(handle, 1);
  handle = 0;
}

void ReleasePairs(be_u32* first, be_u32* second, int32_t count) {
  for (int32_t k = 0; k < count; ++k) {
    effects::MarkInstanceUsed(first[k], 1);
    effects::MarkInstanceUsed(second[k], 1);
    first[k] = 0;
    second[k] = 0;
  }
}

void RemoveTransformSlotOf(ModelInstance& m) {
  if (m.transform_slot != 0) collision::FindTransformSlot(m.transform_slot);
}

}  // namespace

GuestPtr<ModelInstanceTypeEntry> GetModelInstanceTypeEntry(int32_t type) {
  if (!IsInstanceType(type)) return GuestPtr<ModelInstanceTypeEntry>{};
  return GuestPtrTo(&(*ModelInstanceTypeTable)[type]);
}

// The model comes from the variant table when the type has one, else from the default model. The
// result can still be null if the chosen address is zero.
GuestPtr<SpriteModel> SelectTypeModelData(int32_t type, int32_t variant, int32_t index) {
  GuestPtr<ModelInstanceTypeEntry> entry = GetModelInstanceTypeEntry(type);
  if (!entry) return GuestPtr<SpriteModel>{};
  uint32_t table_address = entry->variant_table;
  if (table_address == 0) return GuestPtr<SpriteModel>{entry->default_model};
  // Variants are limited to 0..3, so -1 gives 0 and 7 gives 3; the value stored in the instance is
  // not changed.
  int32_t clamped = variant < 0 ? 0 : (variant > 2 ? 3 : variant);
  const ModelVariantTable& table = *GuestRecord<ModelVariantTable>(table_address);
  // The table's count guards what the element arithmetic alone would read
  // past; a stray element draws the type's default model instead.
  int64_t element = static_cast<int64_t>(index) + int64_t{kModelVariantsPerTable} * clamped;
  if (element < 0 || element >= table.count) {
    VELA_LOG("scene", spdlog::level::warn,
             "Model type {}: variant {} index {} is element {} outside its table of {}; default model used", type,
             variant, index, element, static_cast<int32_t>(table.count));
    return GuestPtr<SpriteModel>{entry->default_model};
  }
  return GuestPtr<SpriteModel>{*GuestRecord<be_u32>(table_address + 4 + 4 * static_cast<uint32_t>(element))};
}

GuestPtr<ModelInstanceParts> SelectTypePartsRecord(int32_t type, int32_t index) {
  GuestPtr<ModelInstanceTypeEntry> entry = GetModelInstanceTypeEntry(type);
  if (!entry || entry->parts == 0) return GuestPtr<ModelInstanceParts>{};
  uint32_t parts = entry->parts;
  // For these two types the second record directly follows the first. The same index also takes
  // part in the model choice, so index 2 affects both.
  if ((type == 3 || type == 42) && index == 2) parts += sizeof(ModelInstanceParts);
  return GuestPtr<ModelInstanceParts>{parts};
}

// Type, variant and index must be set beforehand. Handles and slots are overwritten with zero, not
// released, so anything still attached has to be released before this runs.
void InitModelInstance(GuestPtr<ModelInstance> instance) {
  if (!instance) return;
  ModelInstance& m = *instance;
  const float zero = *math::kZero;
  m.pose[kPosePivot] = *kModelPivotStart;
  m.type_entry = GetModelInstanceTypeEntry(m.type);
  m.model = SelectTypeModelData(m.type, m.variant, m.index);
  m.parts = SelectTypePartsRecord(m.type, m.index);
  // The slot is zeroed here so that the early return below leaves the instance with a valid "none"
  // value.
  m.model_space_class = 0;
  m.transform_slot = 0;
  m.draw_mode = 6;
  m.level = *math::kOne;
  for (be_u32& slot : m.link_slots) slot = 0;
  m.effect_object_slot = 0;
  m.link_value = zero;
  for (be_u32& handle : m.part_point_handles) handle = 0;
  m.part_point_slot = 0;
  for (int32_t k = 0; k < 6; ++k) m.pair_first[k] = m.pair_second[k] = 0;
  for (int32_t k = 0; k < 10; ++k) m.pivot_first[k] = m.pivot_second[k] = 0;
  m.pulse = zero;
  m.countdown = zero;
  m.countdown_slot = 0;
  m.pulse_rate = *kModelPulseRateStart;
  for (be_u32& slot : m.entry_slots) slot = 0;
  for (be_f32& value : m.entry_levels) value = zero;
  for (be_u32& slot : m.linked_slots) slot = 0;
  GuestPtr<ModelInstanceTypeEntry> entry = m.type_entry;
  if (!entry) {
    // Only a re-initialisation can get here; without an entry there is no
    // key to place, so the instance keeps no slot.
    VELA_LOG("scene", spdlog::level::warn, "Model instance 0x{:08X}: type {} outside 1..42; no transform slot",
             instance.address(), static_cast<int32_t>(m.type));
    return;
  }
  m.transform_slot = collision::AddTransformSlotSwapped(entry->transform_key, 0, 2);
}

GuestPtr<ModelInstance> CreateModelInstance(int32_t type, int32_t variant, int32_t index, uint32_t flags,
                                            uint32_t owner_word) {
  if (!IsInstanceType(type)) return GuestPtr<ModelInstance>{};
  uint32_t block = ui::AllocGameMemory(kModelInstanceSize, kModelInstanceOwnerTag.address());
  if (block == 0) return GuestPtr<ModelInstance>{};
  GuestPtr<ModelInstance> instance{block};
  ModelInstance& m = *instance;
  // Clearing the whole block gives the fields that the initialisation does not set, such as the
  // overrides and stored point count, a zero start.
  std::memset(static_cast<void*>(&m), 0, sizeof(ModelInstance));
  m.type = type;
  m.index = index;
  m.variant = variant;
  m.owner_word = owner_word;
  // Kind A wins when both kind bits are given: flags 0x3 become 0x1058F, with none of the bits
  // that only kind B adds.
  if ((flags & kModelKindA) != 0) {
    flags |= kModelKindAFeatures;
  } else if ((flags & kModelKindB) != 0) {
    flags |= kModelKindBFeatures;
  }
  m.flags = flags;
  InitModelInstance(instance);
  return instance;
}

// Attachments go first because releasing them reads slot words inside the block that is freed at
// the end.
void DestroyModelInstance(GuestPtr<ModelInstance> instance) {
  if (!instance) return;
  ReleaseModelInstanceAttachments(instance);
  RemoveTransformSlotOf(*instance);
  ui::FreeGameMemory(instance.address());
}

// The type is not checked up front: one outside the range still drops the old attachments and
// leaves an instance with null entry, model and parts, and the answer is 0.
uint32_t ReinitModelInstance(GuestPtr<ModelInstance> instance, int32_t type, int32_t variant, int32_t index) {
  if (!instance) return 0;
  ModelInstance& m = *instance;
  ReleaseModelInstanceAttachments(instance);
  RemoveTransformSlotOf(m);
  // Flags and owner word are saved across the clear because the caller does not pass them again.
  // The flags already hold the kind's feature bits, so these are not added a second time. Level,
  // overrides and stored points do not survive.
  uint32_t owner_word = m.owner_word;
  uint32_t flags = m.flags;
  std::memset(static_cast<void*>(&m), 0, sizeof(ModelInstance));
  m.type = type;
  m.variant = variant;
  m.index = index;
  m.flags = flags;
  m.owner_word = owner_word;
  InitModelInstance(instance);
  return m.transform_slot;
}

void ReleaseFlag4Attachments(GuestPtr<ModelInstance> instance) {
  if (!instance) return;
  for (be_u32& slot : instance->link_slots) ReleaseSlot(slot);
  instance->link_value = *math::kZero;
}

void ReleaseFlag8Attachments(GuestPtr<ModelInstance> instance) {
  if (!instance) return;
  for (be_u32& handle : instance->part_point_handles) {
    // The pair is set to zeros while the handle is still known, since the next call clears it.
    effects::SetInstancePair(handle, 0, 0);
    ReleaseHandle(handle);
  }
  ReleaseSlot(instance->part_point_slot);
}

void ReleaseFlag400Attachments(GuestPtr<ModelInstance> instance) {
  if (!instance) return;
  ModelInstance& m = *instance;
  for (int32_t k = 0; k < 12; ++k) {
    // An empty slot is skipped together with its level, so only levels of slots that were in use
    // are reset.
    if (m.entry_slots[k] == 0) continue;
    effects::DetachLinkedObject(AddressOf(m.entry_slots[k]));
    m.entry_levels[k] = *math::kZero;
    m.entry_slots[k] = 0;
  }
}

void ReleaseFlag800Attachments(GuestPtr<ModelInstance> instance) {
  if (!instance) return;
  for (be_u32& slot : instance->linked_slots) ReleaseSlot(slot);
}

// Lets go of the objects and handles of every feature regardless of the flag bits, which stay set.
// A bit that is still on can therefore have its objects made again by a later feature update.
void ReleaseModelInstanceAttachments(GuestPtr<ModelInstance> instance) {
  if (!instance) return;
  ModelInstance& m = *instance;
  ReleaseFlag4Attachments(instance);
  ReleaseSlot(m.effect_object_slot);
  ReleaseFlag8Attachments(instance);
  ReleasePairs(m.pair_first, m.pair_second, 6);
  ReleasePairs(m.pivot_first, m.pivot_second, 10);
  ReleaseSlot(m.countdown_slot);
  ReleaseFlag400Attachments(instance);
  ReleaseFlag800Attachments(instance);
}

void ClearModelInstanceAttachments(GuestPtr<ModelInstance> instance) { ReleaseModelInstanceAttachments(instance); }

}  // namespace korvend::scene
