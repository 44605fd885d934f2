/*
 * Gives other modules access to the running manager through gActiveEffectManager, or to a single
 * object by address. The kind entries are handed out as addresses inside the work area, so they
 * are valid only while the manager's task exists. Objects made here come from the same pool the
 * manager walks and are removed by its purge, not by these functions.
 */
#include "game/effects/effect_object_access.h"

#include "game/effects/effect_manager_task.h"
#include "game/effects/effect_pool_lists.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_inverse.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_pointer.h"

#include <cstring>

namespace korvend::effects {

uint32_t AllocEffectObject(uint32_t work) {
  EffectManagerWork& w = *GuestRecord<EffectManagerWork>(work);
  if (w.list == 0u) return 0;
  const uint32_t object = InsertFreshEffectObject(w.list, kEffectLive);
  if (object != 0u) w.object_count = w.object_count + 1u;
  return object;
}

uint32_t AllocDefaultEffectObject() {
  const uint32_t work = *gActiveEffectManager;
  return work == 0u ? 0u : AllocEffectObject(work);
}

uint32_t GetEffectKindEntry(int32_t kind) {
  const uint32_t work = *gActiveEffectManager;
  if (work == 0u || kind < 0 || kind >= kEffectKindCount) return 0;
  // Kind 3 lies at work + 16 + 3 * 128, which is work + 400.
  return work + offsetof(EffectManagerWork, kind_entries) + static_cast<uint32_t>(kind) * sizeof(EffectKindEntry);
}

float GetEffectTimeScale() {
  const EffectManagerWork* work = ActiveEffectManager();
  return work == nullptr ? math::kZero->get() : work->time_scale.get();
}

uint32_t SetEffectKindMatrix(int32_t kind, uint32_t matrix) {
  const uint32_t entry = GetEffectKindEntry(kind);
  if (entry == 0u || matrix == 0u) return 0;
  EffectKindEntry& e = *GuestRecord<EffectKindEntry>(entry);
  // memmove allows a source that overlaps the entry. The inverse is then taken from the stored
  // copy, so it matches the matrix even if the source lay inside this entry.
  std::memmove(e.matrix, GuestRecord<be_f32>(matrix), sizeof(e.matrix));
  math::CopyInvertMatrix4x4(GuestPtr<be_f32>(entry + offsetof(EffectKindEntry, derived_matrix)),
                            GuestPtr<be_f32>(entry));
  return 1;
}

void SetEffectObjectSuspended(uint32_t object, uint32_t value) {
  if (object == 0u) return;
  EffectObject& o = *GuestRecord<EffectObject>(object);
  // Other bits of value are ignored: 3 suspends and 2 resumes.
  o.flags = (o.flags & ~kEffectSuspended) | ((value & 1u) != 0u ? kEffectSuspended : 0u);
}

// Follows the manager's own step except that suspension does not stop the handler. An object
// dropped here stays in the list until the next purge.
void StepEffectObjectLink(uint32_t object) {
  if (object == 0u) return;
  EffectObject& o = *GuestRecord<EffectObject>(object);
  if ((o.flags & kEffectLive) == 0u) return;
  if (o.run_state == 0u && o.update_handler != 0u) CallGuest<void>(o.update_handler.get(), object);
  const uint32_t flags = o.flags;
  if ((flags & (kEffectAutoRemove | kEffectFinished)) == (kEffectAutoRemove | kEffectFinished)) {
    o.flags = flags & ~kEffectLive;
  }
  o.age = o.age + 1u;
}

}  // namespace korvend::effects
