/*
 * Shares draw entries by value and writes image texture coordinates. RegisterEffectEntry builds a
 * candidate from an id and two textures, searches the list for an equal one and adds it only when
 * none is found, so equal values share one address. LoadEffectResourceList works apart from that
 * list and reads only the image bank.
 */
#include "game/effects/effect_entries.h"

#include "game/draw/asset_slots.h"
#include "game/effects/effect_manager_task.h"
#include "game/effects/effect_pool_lists.h"
#include "game/effects/image_constants_effects.h"
#include "game/math/image_constants_math.h"
#include "game/tasks/task_manager.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::effects {
namespace {

bool gFallbackWarned = false;

uint32_t TextureOf(uint32_t images, int k) {
  if (images == 0u) return 0;
  const int32_t word = GuestRecord<be_i32>(images)[k];
  return word < 0 ? 0u : draw::GetImageTexture(static_cast<uint32_t>(word));
}

// Compares whole values byte by byte, which is why the candidate is cleared before it is filled.
// The walk ends on coming back to list.head.
uint32_t FindEntry(const EffectEntryValue& candidate) {
  const EffectEntryList& list = *gEffectEntryList;
  for (uint32_t node = list.sentinel.links.next; node != list.head; node = GuestRecord<ListLinks>(node)->next) {
    const uint32_t value = node + offsetof(EffectEntryNode, value);
    if (std::memcmp(GuestRecord<uint8_t>(value), &candidate, sizeof(candidate)) == 0) return value;
  }
  return 0;
}

uint32_t AddEntry(const EffectEntryValue& candidate) {
  const uint32_t list = gEffectEntryList.address();
  const uint32_t node = CallVirtual<uint32_t>(list, kPoolTakeSlot);
  if (node == 0u) {
    if (!gFallbackWarned) {
      VELA_LOG("effects", spdlog::level::warn,
               "RegisterEffectEntry: the {} entries are taken; id 0x{:08X} draws with the untextured fallback",
               kEffectEntryCapacity, uint32_t{candidate.flags});
      gFallbackWarned = true;
    }
    // The fallback is not linked into the list, so the same value is searched for and a slot tried
    // again at its next registration.
    return kFallbackEffectEntry.address();
  }
  EffectEntryList& l = *gEffectEntryList;
  LinkAtTail(l.head, node);
  l.node_count = l.node_count + 1u;
  std::memcpy(GuestRecord<uint8_t>(node + offsetof(EffectEntryNode, value)), &candidate, sizeof(candidate));
  // Users hold the address of the value inside the node, not of the node itself, and FindEntry
  // returns the same kind of address.
  return node + offsetof(EffectEntryNode, value);
}

void WriteCorners(uint32_t cursor, const draw::ImageEntry& image) {
  const float one = *math::kOne;
  // With values 0, 0.25, 0.5 and 1 the corners are (0, 0.75), (0.5, 0.75), (0.5, 0) and (0, 0).
  const float ua = image.values[0], va = image.values[1], ub = image.values[2], vb = image.values[3];
  const float corners[8] = {ua, one - va, ub, one - va, ub, one - vb, ua, one - vb};
  be_f32* out = GuestRecord<be_f32>(cursor);
  for (int i = 0; i < 8; ++i) out[i] = corners[i];
}

}  // namespace

void RegisterEffectEntry(uint32_t out, uint32_t id, uint32_t images) {
  if (out == 0u || tasks::FindTaskWorkArea(kEffectManagerTaskId) == 0u) return;
  EffectEntryValue candidate{};
  candidate.flags = id;
  candidate.texture_slots[0] = TextureOf(images, 0);
  candidate.texture_slots[1] = TextureOf(images, 1);
  uint32_t value = FindEntry(candidate);
  if (value == 0u) value = AddEntry(candidate);
  *GuestRecord<be_u32>(out) = value;
}

void LoadEffectResourceList(uint32_t cursors, uint32_t images) {
  for (int k = 0; k < 2; ++k) {
    const int32_t word = GuestRecord<be_i32>(images)[k];
    // Only -1 means no image here; another negative word goes on to the lookup, whereas TextureOf
    // turns every negative word into texture 0.
    if (word == -1) continue;
    const uint32_t entry = draw::GetImageBankEntry(static_cast<uint32_t>(word));
    if (entry == 0u) {
      VELA_LOG("effects", spdlog::level::warn,
               "LoadEffectResourceList: image 0x{:08X} names no image; its coordinates stay unwritten",
               static_cast<uint32_t>(word));
      continue;
    }
    WriteCorners(GuestRecord<be_u32>(cursors)[k], *GuestRecord<draw::ImageEntry>(entry));
  }
}

void ResetEffectEntryWarnings() { gFallbackWarned = false; }

}  // namespace korvend::effects
