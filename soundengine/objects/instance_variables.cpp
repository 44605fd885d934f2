#include "soundengine/objects/instance_variables.h"

#include "generated/default/guest_class.h"
#include "soundengine/groups/sound_owners.h"
#include "soundengine/params/randomized_parameter.h"

#include <cstring>

namespace korvend::soundengine {

uint32_t FindInstanceVariable(uint32_t instance, uint32_t name) {
  if (name == 0u) return 0;
  const char* wanted = GuestRecord<const char>(name);
  uint32_t node = GuestRecord<SoundInstance>(instance)->variables.head;
  while (node != 0u) {
    const uint32_t variable = node - offsetof(RandomizedParameter, node);
    node = GuestRecord<EngineListNode>(node)->next;
    const uint32_t own = CallVirtual<uint32_t>(variable, kVariableSlotGetName);
    if (own != 0u && std::strcmp(GuestRecord<const char>(own), wanted) == 0) return variable;
  }
  return 0;
}

std::span<const GuestFunctionDef> InstanceVariableGuestFunctions() {
  static const GuestFunctionDef functions[] = {GUEST_FUNCTION(FindInstanceVariable)};
  return functions;
}

}  // namespace korvend::soundengine
