/*
 * Supplies the one-slot method table and the deleting destructor of a 12-byte container base, and
 * hands out the table's address so that a derived destructor can store it.
 */
#include "soundengine/voices/small_container.h"

#include "generated/default/guest_class.h"
#include "soundengine/core/allocator.h"

namespace korvend::soundengine {
namespace {

constexpr uint32_t kSmallContainerBytes = 12;

GuestClassTable<1> kSmallContainerTable{"kSmallContainerTable", {GuestSlot<&DeleteSmallContainer>()}};

}  // namespace

uint32_t DeleteSmallContainer(uint32_t object, uint32_t flags) {
  *GuestRecord<be_u32>(object) = kSmallContainerTable.address();
  // The size is the base's own, so a larger class needs its own deleting function, as the 28-byte
  // voice bank has.
  if ((flags & 1u) != 0u) FreeTaggedBlock(object, kSmallContainerBytes);
  return object;
}

uint32_t SmallContainerTable() { return kSmallContainerTable.address(); }

std::span<const GuestFunctionDef> SmallContainerGuestFunctions() {
  static const GuestFunctionDef functions[] = {GUEST_FUNCTION(DeleteSmallContainer)};
  return functions;
}

std::span<GuestGlobalBase* const> SmallContainerGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kSmallContainerTable};
  return globals;
}

}  // namespace korvend::soundengine
