/*
 * Reads and changes placed models by looking up the entry for a key and, where a part is named,
 * resolving the part through FindPart. Setters write straight into the entry or part record and
 * compute no pose. Transform and matrix setters mark the root dirty instead, and
 * AdvanceModelAnimation poses the parts on a later update. A world matrix read right after
 * SetModelNodeTransform is therefore still the one from before the change.
 */
#include "game/models/model_accessors.h"

#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/models/image_constants_models.h"
#include "game/models/model_entries.h"
#include "game/models/model_records.h"

#include <cstring>

namespace korvend::models {
namespace {

constexpr uint32_t kFadeModeShift = 30;
constexpr uint32_t kFadeModeMask = 0xC0000000;

// Only the low byte of `part` counts, so 0x0102 means part 2. `entry_out` is filled before the
// part is resolved and may be set even when the answer is null, so callers test the returned part
// first.
ModelPart* FindPart(uint32_t key, uint32_t part, ModelEntry** entry_out = nullptr) {
  ModelEntry* entry = LookupModelEntry(key);
  if (entry == nullptr) return nullptr;
  if (entry_out != nullptr) *entry_out = entry;
  return ResolveModelPart(*entry, part & 0xFF);
}

// A null source leaves the vector as it was, which lets a caller change just the position, say.
// The array reference keeps its length, so sizeof is 12 bytes, and the words are copied in guest
// byte order.
void CopyVec3(be_f32 (&to)[3], GuestPtr<be_f32> from) {
  if (from) std::memcpy(static_cast<void*>(to), from.get(), sizeof(to));
}

void CopyVec3Out(GuestPtr<be_f32> to, const be_f32 (&from)[3]) {
  if (to) std::memcpy(static_cast<void*>(to.get()), from, sizeof(from));
}

// The flag goes on the root whichever part changed, because AdvanceModelAnimation tests only the
// root's flags.
void MarkDirty(ModelEntry& entry) { entry.root.flags = entry.root.flags | kPartDirty; }

}  // namespace

GuestGlobal<std::array<be_f32, 4>> gModelSphereBuffer{"ModelSphereBuffer", PinnedAt{0x84A3F270}};

uint32_t IsModelPlaying(uint32_t key) {
  const ModelEntry* entry = LookupModelEntry(key);
  return entry != nullptr && (entry->root.flags & kPartPlaying) != 0 ? 1 : 0;
}

uint32_t SetModelPartVisible(uint32_t key, uint32_t part, uint32_t visible) {
  ModelPart* record = FindPart(key, part);
  if (record == nullptr) return 0;
  record->flags = visible == 0 ? record->flags | kPartHidden : record->flags & ~kPartHidden;
  return 1;
}

uint32_t SetModelPartAlpha(uint32_t key, uint32_t part, float alpha) {
  ModelEntry* entry = nullptr;
  ModelPart* record = FindPart(key, part, &entry);
  if (record == nullptr) return 0;
  // Masked again because FindPart masks only its own copy: part 0x100 is the root too.
  if ((part & 0xFF) == 0) {
    entry->alpha = alpha;
  } else {
    record->alpha = alpha;
  }
  return 1;
}

uint32_t SetModelPartMatrix(uint32_t key, uint32_t part, GuestPtr<be_f32> matrix) {
  ModelEntry* entry = nullptr;
  ModelPart* record = FindPart(key, part, &entry);
  if (record == nullptr) return 0;
  if (matrix) {
    std::memcpy(static_cast<void*>(record->world), matrix.get(), sizeof(record->world));
    record->flags = record->flags | kPartWorldSet;
  }
  MarkDirty(*entry);
  return 1;
}

uint32_t GetModelMatrix(uint32_t key, uint32_t part, GuestPtr<be_f32> out) {
  ModelPart* record = FindPart(key, part);
  if (record == nullptr) return 0;
  if (out) std::memcpy(static_cast<void*>(out.get()), record->world, sizeof(record->world));
  // Points into the live record, so what the caller sees there changes when the part's matrix is
  // next written.
  return GuestPtrTo(record->world).address();
}

uint32_t GetModelPartTransform(uint32_t key, uint32_t part, GuestPtr<be_f32> position, GuestPtr<be_f32> rotation,
                               GuestPtr<be_f32> scale) {
  ModelPart* record = FindPart(key, part);
  if (record == nullptr) return 0;
  CopyVec3Out(position, record->position);
  CopyVec3Out(rotation, record->rotation);
  CopyVec3Out(scale, record->scale);
  return 1;
}

uint32_t SetModelNodeTransform(uint32_t key, uint32_t part, GuestPtr<be_f32> position, GuestPtr<be_f32> rotation,
                               GuestPtr<be_f32> scale) {
  ModelEntry* entry = nullptr;
  ModelPart* record = FindPart(key, part, &entry);
  if (record == nullptr) return 0;
  CopyVec3(record->position, position);
  CopyVec3(record->rotation, rotation);
  CopyVec3(record->scale, scale);
  MarkDirty(*entry);
  return 1;
}

uint32_t SetModelPartFadeMode(uint32_t key, uint32_t part, uint32_t mode) {
  ModelPart* record = FindPart(key, part);
  if (record == nullptr) return 0;
  // Keeps the lower 30 bits of the mode word. Mode 2 sets 0x80000000, and mode 5 is cut to 1 and
  // sets 0x40000000.
  record->mode = (record->mode & ~kFadeModeMask) | (mode & 3) << kFadeModeShift;
  return 1;
}

uint32_t SetModelSpriteParam(uint32_t key, uint32_t value) {
  ModelEntry* entry = LookupModelEntry(key);
  if (entry == nullptr) return 0;
  entry->sprite_param = value;
  return 1;
}

uint32_t GetModelBoundingSphere(uint32_t key, GuestPtr<be_f32> out) {
  ModelEntry* entry = LookupModelEntry(key);
  if (entry == nullptr) return 0;
  // Callers without a destination share one buffer, so each such call overwrites the previous
  // result.
  be_f32* sphere = out ? out.get() : gModelSphereBuffer->data();
  ModelHeader& header = *GuestRecord<ModelHeader>(entry->header);
  // The push keeps the current top of the matrix stack intact for the caller, so the pop below
  // must stay paired with it.
  math::MatrixPushLoad(GuestPtrTo(entry->root.world));
  math::MatrixTransformPoint(GuestPtrTo(sphere), GuestPtrTo(header.bound_centre));
  math::MatrixPop();
  sphere[3] = header.bound_radius;
  return GuestPtrTo(sphere).address();
}

uint32_t SetModelPaused(uint32_t key, uint32_t paused) {
  ModelEntry* entry = LookupModelEntry(key);
  // A model that isn't playing can be neither paused nor resumed; the call answers 0 and leaves
  // the pause flag alone.
  if (entry == nullptr || (entry->root.flags & kPartPlaying) == 0) return 0;
  entry->root.flags = (paused & 1) != 0 ? entry->root.flags | kPartPaused : entry->root.flags & ~kPartPaused;
  return 1;
}

uint32_t SetModelAnimSpeed(uint32_t key, float speed) {
  ModelEntry* entry = LookupModelEntry(key);
  if (entry == nullptr) return 0;
  // The sign also sets the direction: AdvanceModelAnimation runs forward only for a speed above 0.
  entry->speed = speed;
  return 1;
}

uint32_t SetModelDrawFlags(uint32_t key, uint32_t word) {
  ModelEntry* entry = LookupModelEntry(key);
  if (entry == nullptr) return 0;
  entry->draw_flags = word;
  return 1;
}

void SetModelSpecialByte(uint32_t key, uint32_t byte) {
  if (ModelEntry* entry = LookupModelEntry(key)) entry->special = static_cast<uint8_t>(byte);
}

float GetModelEntryTime(uint32_t key) {
  const ModelEntry* entry = LookupModelEntry(key);
  // ClearFloat is 0, so a missing model looks the same as one standing at time 0.
  return entry != nullptr ? entry->time.get() : ClearFloat->get();
}

}  // namespace korvend::models
