/*
 * Takes sound instances off a table set or a single definition. Each entry point walks all
 * registered contexts and their instances, tests every instance and makes it let go through its
 * own virtual slots. Nothing is freed directly here.
 */
#include "soundengine/sounds/table_set_users.h"

#include "generated/default/guest_thread.h"
#include "soundengine/groups/sound_owners.h"
#include "soundengine/objects/sound_context.h"
#include "soundengine/objects/sound_instance.h"
#include "soundengine/objects/sound_instance_slots.h"
#include "soundengine/params/curve_set_table.h"

#include <cstddef>

namespace korvend::soundengine {
namespace {

// The lists link nodes embedded in the objects, so subtracting the offset leads back to the owner:
// a node at 0x1010 with offset 0x10 belongs to the object at 0x1000.
constexpr uint32_t kRegistryNodeOffset = offsetof(SoundContext, registryNode);
constexpr uint32_t kContextLinkOffset = offsetof(SoundInstance, contextLink);

uint32_t NextNode(uint32_t node) { return GuestRecord<EngineListNode>(node)->next; }

// Every instance of every registered context, the next one taken before
// the instance is handed on.
template <typename Visit>
void ForEachRegisteredInstance(Visit visit) {
  for (uint32_t c = gSoundContextRegistry->contexts.head; c != 0u; c = NextNode(c)) {
    const uint32_t context = c - kRegistryNodeOffset;
    for (uint32_t node = GuestRecord<SoundContext>(context)->instances.head; node != 0u;) {
      // Read before the visit, which may take the instance off this list; the visit must leave the
      // next instance in place.
      const uint32_t next = NextNode(node);
      visit(node - kContextLinkOffset);
      node = next;
    }
  }
}

void Unbind(uint32_t instance) {
  // The slot needs somewhere to write its result; the value is not examined.
  GuestStackScratch result(sizeof(be_i32));
  CallVirtual<void>(instance, kInstanceSlotUnbindDefinition, result.address());
}

// The slot count is read again each round: a detach may change the set.
void DetachSlotsOf(uint32_t instance, uint32_t set) {
  const uint32_t slots = GuestRecord<SoundInstance>(instance)->curveSetTable;
  if (slots == 0u) return;
  for (uint32_t i = 0; i < GuestRecord<CurveSetTable>(slots)->capacity; ++i) {
    if (GetTableEntryOwner(slots, i) != set) continue;
    GuestStackScratch result(sizeof(be_i32));
    CallVirtual<void>(instance, kInstanceSlotDetachSlot, i, result.address());
  }
}

}  // namespace

// Detaches just the slots owned by the set; the instance's definition is not unbound here.
void ForEachItemUsingValue(uint32_t set) {
  ForEachRegisteredInstance([set](uint32_t instance) { DetachSlotsOf(instance, set); });
}

void ForEachMatchingItem(uint32_t set) {
  ForEachRegisteredInstance([set](uint32_t instance) {
    if (UsesSourceTable(instance, set) != 0u) Unbind(instance);
  });
}

// Narrower than the set-wide version: other definitions stay bound.
void ForEachBoundItem(uint32_t definition) {
  ForEachRegisteredInstance([definition](uint32_t instance) {
    if (IsBoundTo(instance, definition) != 0u) Unbind(instance);
  });
}

std::span<const GuestFunctionDef> TableSetUserGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(ForEachItemUsingValue),
      GUEST_FUNCTION(ForEachMatchingItem),
      GUEST_FUNCTION(ForEachBoundItem),
  };
  return functions;
}

}  // namespace korvend::soundengine
