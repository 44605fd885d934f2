/*
 * Answers questions about models from a fixed table that SetModelRegistryEntry fills and the
 * getters search through FindEntry. Sphere and matrix answers are guest addresses, with 0 for an
 * unknown key, so callers must test them before reading.
 */
#include "game/play/model_registry_queries.h"

#include "game/math/image_constants_math.h"

#include <algorithm>
#include <cstring>

namespace korvend::play {
namespace {

// The low byte plays no part in a match: 0x1205 and 0x1207 both reduce to 0x1200 and share one
// entry.
constexpr uint32_t kKeyEntryMask = ~0xFFu;

ModelRegistryStandIn* FindEntry(uint32_t key) {
  if ((key & kKeyEntryMask) == 0) return nullptr;
  for (ModelRegistryStandIn& entry : *gModelRegistryStandIns) {
    if (entry.key != 0 && (entry.key & kKeyEntryMask) == (key & kKeyEntryMask)) return &entry;
  }
  return nullptr;
}

}  // namespace

GuestGlobal<ModelRegistryStandIns> gModelRegistryStandIns{"ModelRegistryStandIns"};
GuestGlobal<std::array<be_f32, 4>> gModelSphereBuffer{"ModelSphereBuffer", PinnedAt{0x84A3F270}};

// An entry with a matching key is overwritten whole, stored key included; only a new key takes a
// free slot. With all slots taken, a known key can still be updated.
bool SetModelRegistryEntry(const ModelRegistryStandIn& entry) {
  if (entry.key == 0) return false;
  ModelRegistryStandIn* slot = FindEntry(entry.key);
  if (slot == nullptr) {
    ModelRegistryStandIns& entries = *gModelRegistryStandIns;
    auto free = std::find_if(entries.begin(), entries.end(), [](const ModelRegistryStandIn& e) { return e.key == 0; });
    if (free == entries.end()) return false;
    slot = &*free;
  }
  *slot = entry;
  return true;
}

void ClearModelRegistryEntries() { std::memset(static_cast<void*>(gModelRegistryStandIns.get()), 0, sizeof(ModelRegistryStandIns)); }

uint32_t GetModelDefinitionFlag(uint32_t key) {
  const ModelRegistryStandIn* entry = FindEntry(key);
  return entry != nullptr && (entry->definition_flags & kModelDefinitionBrightFlag) != 0 ? 1u : 0u;
}

uint32_t GetModelBoundingSphere(uint32_t key, GuestPtr<be_f32> destination) {
  const ModelRegistryStandIn* entry = FindEntry(key);
  if (entry == nullptr) return 0;
  // The fallback buffer is shared, so the next call without a destination overwrites this sphere.
  be_f32* out = destination ? destination.get() : gModelSphereBuffer->data();
  std::memcpy(static_cast<void*>(out), entry->sphere, sizeof(entry->sphere));
  return GuestPtrTo(out).address();
}

uint32_t GetModelMatrix(uint32_t key, int32_t part, GuestPtr<be_f32> destination) {
  ModelRegistryStandIn* entry = FindEntry(key);
  if (entry == nullptr || part != 0) return 0;
  if (destination) std::memcpy(static_cast<void*>(destination.get()), entry->matrix, sizeof(entry->matrix));
  // The answer is the entry's own matrix even when a copy was made, so writing through it changes
  // what later calls see.
  return GuestPtrTo(entry->matrix).address();
}

float GetModelEntryTime(uint32_t key) {
  const ModelRegistryStandIn* entry = FindEntry(key);
  return entry != nullptr ? entry->entry_time.get() : math::kZero->get();
}

}  // namespace korvend::play
